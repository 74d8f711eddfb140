#include "ads/UnlockedRegularLevelsManager.h"

#include "core/saves/Saves.h"
#include "engine/base/Format.h"

namespace quillmoor::ads {

UnlockRegularLevelTypes UnlockedRegularLevelsManager::GetUnlockType(int lvl) {
    return static_cast<UnlockRegularLevelTypes>(
        Saves::GetInt(engine::Format(kKeyFormat, lvl), static_cast<int>(UnlockRegularLevelTypes::none)));
}

} // namespace quillmoor::ads
