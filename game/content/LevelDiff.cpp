/*
 * Picks a level's scene and sprite count for the current cohort, falling back to the base value,
 * and turns the record's type name into a LevelTypes value.
 */
#include "content/LevelDiff.h"

#include "core/CohortTypes.h"
#include "core/GlobalGameData.h"
#include "engine/base/Format.h"

std::string LevelDiff::GetSceneName() const {
    if (!GlobalGameData::LevelsConfigCohortEnabled()) {
        return scene;
    }
    const std::string* variant = &scene;
    switch (GlobalGameData::CurrentCohortType()) {
    case CohortTypes::D:
        variant = &scene_D;
        break;
    case CohortTypes::C:
        variant = &scene_C;
        break;
    case CohortTypes::B:
        variant = &scene_B;
        break;
    default:
        break;
    }
    return variant->empty() ? scene : *variant;
}

int LevelDiff::GetSprites() const {
    if (!GlobalGameData::LevelsConfigCohortEnabled()) {
        return sprites;
    }
    int variant = sprites;
    switch (GlobalGameData::CurrentCohortType()) {
    case CohortTypes::D:
        variant = sprites_D;
        break;
    case CohortTypes::C:
        variant = sprites_C;
        break;
    case CohortTypes::B:
        variant = sprites_B;
        break;
    default:
        break;
    }
    // Here -1 marks a variant as not set, so 0 is a real override: sprites 40 with sprites_C 0
    // gives 0 for cohort C.
    return variant == -1 ? sprites : variant;
}

LevelTypes LevelDiff::GetLvlType() const {
    for (LevelTypes type : kAllLevelTypes) {
        // Only the enum's name is lowered, so a typeName with a capital letter matches nothing and
        // gives Regular.
        if (typeName == engine::ToLower(ToString(type))) {
            return type;
        }
    }
    return LevelTypes::Regular;
}
