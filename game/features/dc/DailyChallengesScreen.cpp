#include "features/dc/DailyChallengesScreen.h"

#include "engine/base/Log.h"
#include "services/GameEventsAnalyticsManager.h"

namespace quillmoor::modules::dc {

DailyChallengesScreen& DailyChallengesScreen::Instance() {
    static DailyChallengesScreen screen;
    return screen;
}

void DailyChallengesScreen::ShowDailyChallengesScreen(ShowRequestTypes showReqType, bool needShowMedalAnim) {
    m_shown = true;
    ++m_showCount;
    m_lastRequest = showReqType;
    m_lastMedal = needShowMedalAnim;
    engine::Log::Info(std::string("[DailyChallengesScreen] shown ") + ToString(showReqType) + " medal " +
                      (needShowMedalAnim ? "1" : "0"));
    // The enter event is the screen's own: a return from a level is no new visit.
    using services::GameEventsAnalyticsManager;
    if (showReqType == ShowRequestTypes::Banner) {
        GameEventsAnalyticsManager::SendEvent__daily_challenges_screen_enter(
            DailyChallengesScreenEnterTypes::banner);
    } else if (showReqType == ShowRequestTypes::BottomMenu) {
        GameEventsAnalyticsManager::SendEvent__daily_challenges_screen_enter(
            DailyChallengesScreenEnterTypes::bottom_menu);
    }
}

void DailyChallengesScreen::HideDailyChallengesScreen() {
    if (m_shown) {
        engine::Log::Info("[DailyChallengesScreen] hidden");
    }
    m_shown = false;
}

} // namespace quillmoor::modules::dc
