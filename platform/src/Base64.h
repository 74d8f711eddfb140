#pragma once
// Standard base64 (RFC 4648, with padding) for the bytes inside a saved-game record.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

std::string Base64Encode(std::span<const uint8_t> bytes);
// Nullopt for anything but canonical padded base64 (wrong length, foreign characters, misplaced padding).
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

} // namespace platform::detail
