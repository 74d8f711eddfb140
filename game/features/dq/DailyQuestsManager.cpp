#include "features/dq/DailyQuestsManager.h"

namespace quillmoor::modules::dq {

namespace {
gameplay::GamePlayController* s_gamePlayController = nullptr;
} // namespace

void DailyQuestsManager::Init(gameplay::GamePlayController* gamePlayController) {
    s_gamePlayController = gamePlayController;
}

void DailyQuestsManager::Play(std::function<void()> complete) {
    if (complete) {
        complete();
    }
}

int DailyQuestsManager::GetBaseLevelSavedLinkedIndex(int /*year*/, int /*month*/, int /*day*/) {
    return -1;
}

gameplay::GamePlayController* DailyQuestsManager::GamePlayController() {
    return s_gamePlayController;
}

} // namespace quillmoor::modules::dq
