#pragma once
// One level's record in a level-settings document. Field names are the document's keys; the cohort variants
// apply only while the levels-config cohort switch is on.
#include <memory>
#include <string>

#include "content/contracts/LevelTypes.h"

struct LevelDiff {
    int lvl = 0; // number within the list the record belongs to
    std::string scene;
    std::string scene_B; // empty: `scene`
    std::string scene_C;
    std::string scene_D;
    int tutorlevel = 0;
    int tutorlevel_B = -1;
    int tutorlevel_C = -1;
    int tutorlevel_D = -1;
    int sprites = 0;    // items to find
    int sprites_B = -1; // -1: `sprites`
    int sprites_C = -1;
    int sprites_D = -1;
    std::string
        typeName;    // document key "typename": lower-case name of the record's own type, "" = the list's
    int lvlorig = 0; // number within its own type, for a record of another type placed in this list

    // The scene name for the user's cohort.
    std::string GetSceneName() const;
    // The item count for the user's cohort.
    int GetSprites() const;
    // The type named by `typeName` (exact lower-case match); anything else is Regular.
    LevelTypes GetLvlType() const;

    // Which cohort variant of the records applies. The user's cohort is app-core state, which sits above
    // the level records, so the global game state installs the selector; without one the plain values apply.
    enum class Variant { Plain, B, C, D };
    using VariantSelector = Variant (*)();
    static void SetVariantSelector(VariantSelector selector);
};

// Records are shared with the catalogue that loaded them and never changed by their readers.
using LevelDiffPtr = std::shared_ptr<const LevelDiff>;
