/*
 * Resolves a record's cohort-dependent values at read time: both getters ask the one installed
 * selector which variant applies, take that variant's field and fall back to the plain one when it
 * is unset. Nothing is cached, so a new selector affects existing records from the next call on.
 */
#include "content/contracts/LevelDiff.h"

#include "engine/base/Format.h"

namespace {
LevelDiff::VariantSelector s_variantSelector = nullptr;

LevelDiff::Variant CurrentVariant() {
    return s_variantSelector ? s_variantSelector() : LevelDiff::Variant::Plain;
}
} // namespace

void LevelDiff::SetVariantSelector(VariantSelector selector) {
    s_variantSelector = selector;
}

std::string LevelDiff::GetSceneName() const {
    const std::string* variant = &scene;
    switch (CurrentVariant()) {
    case Variant::D:
        variant = &scene_D;
        break;
    case Variant::C:
        variant = &scene_C;
        break;
    case Variant::B:
        variant = &scene_B;
        break;
    case Variant::Plain:
        break;
    }
    // With scene "level_7" and an empty scene_B, variant B still yields "level_7".
    return variant->empty() ? scene : *variant;
}

int LevelDiff::GetSprites() const {
    int variant = sprites;
    switch (CurrentVariant()) {
    case Variant::D:
        variant = sprites_D;
        break;
    case Variant::C:
        variant = sprites_C;
        break;
    case Variant::B:
        variant = sprites_B;
        break;
    case Variant::Plain:
        break;
    }
    // Only -1 counts as unset: with sprites 12, a sprites_B of -1 gives 12 but a sprites_B of 0
    // gives 0.
    return variant == -1 ? sprites : variant;
}

// An empty name also ends as Regular, so a caller that needs to know whether the record names a
// type at all has to look at typeName.
LevelTypes LevelDiff::GetLvlType() const {
    for (LevelTypes type : kAllLevelTypes) {
        if (typeName == engine::ToLower(ToString(type))) {
            return type;
        }
    }
    return LevelTypes::Regular;
}
