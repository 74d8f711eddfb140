/*
 * Marks a Regular level Active, keeps the way it was opened under a key built from its number, and
 * reads that back without consulting the level's status.
 */
#include "ads/UnlockedRegularLevelsManager.h"

#include "content/LevelStatusManager.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"

namespace quillmoor::ads {

bool UnlockedRegularLevelsManager::FeatureActive() {
    return GlobalGameData::UnlockRegularLevelsByAds_Active();
}

void UnlockedRegularLevelsManager::UnlockLevel(int lvl, UnlockRegularLevelTypes type) {
    content::LevelStatusManager::SetNewStatusForLevel(LevelTypes::Regular, lvl,
                                                      content::LevelStatusManager::Status::Active);
    Saves::SetInt(engine::Format(kKeyFormat, lvl), static_cast<int>(type));
    Saves::Save();
}

UnlockRegularLevelTypes UnlockedRegularLevelsManager::GetUnlockType(int lvl) {
    // The fallback is named because `ads` is 0: a default of 0 would report a level without a
    // stored kind as opened by an ad.
    return static_cast<UnlockRegularLevelTypes>(
        Saves::GetInt(engine::Format(kKeyFormat, lvl), static_cast<int>(UnlockRegularLevelTypes::none)));
}

} // namespace quillmoor::ads
