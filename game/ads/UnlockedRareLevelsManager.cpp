/*
 * Opens a rare level for a watched ad and keeps, under one save key per level, how it was
 * unlocked.
 */
#include "ads/UnlockedRareLevelsManager.h"

#include "content/LevelStatusManager.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"

namespace quillmoor::ads {

bool UnlockedRareLevelsManager::FeatureActive() {
    return GlobalGameData::UnlockRareLevelsByAds_Active();
}

void UnlockedRareLevelsManager::UnlockLevelByAds(int lvl) {
    content::LevelStatusManager::SetNewStatusForLevel(LevelTypes::Rare, lvl,
                                                      content::LevelStatusManager::Status::Active);
    Saves::SetInt(engine::Format(kKeyFormat, lvl), static_cast<int>(UnlockRareLevelTypes::ads));
    Saves::Save();
}

UnlockRareLevelTypes UnlockedRareLevelsManager::GetUnlockType(int lvl) {
    // A level with no stored value reads as none. UnlockLevelByAds writes through the same
    // kKeyFormat, so both must keep using it.
    return static_cast<UnlockRareLevelTypes>(
        Saves::GetInt(engine::Format(kKeyFormat, lvl), static_cast<int>(UnlockRareLevelTypes::none)));
}

} // namespace quillmoor::ads
