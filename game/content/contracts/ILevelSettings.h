#pragma once
// One loaded block of level records of a level type (up to 50, in document order).
#include <vector>

#include "content/contracts/LevelDiff.h"

class ILevelSettings {
public:
    virtual ~ILevelSettings() = default;
    virtual const std::vector<LevelDiffPtr>& LevelDiffs() const = 0;
};
