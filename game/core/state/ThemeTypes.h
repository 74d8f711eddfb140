#pragma once
// The colour theme; stored as its number.
#include <cstdint>

enum class ThemeTypes : uint8_t { Default = 0, Dark = 1, None = 255 /* not read yet */ };
