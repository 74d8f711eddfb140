#pragma once
// The level catalogue documents that ship with the application: one level-settings chunk per level
// type and block of 50 levels, and the levels-types document with every type's section settings.
#include <string>
#include <vector>

#include "levelgen/LevelInputs.h"

namespace levelgen {

struct TextFile {
    std::string path; // resource path with its ".json" extension, e.g. "platforms/android/diffs/rare/..."
    std::string text;
};

class LevelCatalog {
public:
    static std::vector<TextFile> Documents(const LevelInputs& inputs);
};

} // namespace levelgen
