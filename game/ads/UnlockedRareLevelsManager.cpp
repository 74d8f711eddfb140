#include "ads/UnlockedRareLevelsManager.h"

#include "core/saves/Saves.h"
#include "engine/base/Format.h"

namespace quillmoor::ads {

UnlockRareLevelTypes UnlockedRareLevelsManager::GetUnlockType(int lvl) {
    return static_cast<UnlockRareLevelTypes>(
        Saves::GetInt(engine::Format(kKeyFormat, lvl), static_cast<int>(UnlockRareLevelTypes::none)));
}

} // namespace quillmoor::ads
