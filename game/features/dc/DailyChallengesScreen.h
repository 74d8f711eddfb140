#pragma once
// The daily-challenges tab of the main menu.
//
// STAND-IN until the daily-challenges screen exists: nothing is drawn; it records that it was shown (and
// why) or hidden, and logs "[DailyChallengesScreen] shown <request> medal <0|1>" and
// "[DailyChallengesScreen] hidden", so that the flows that return to it can be followed. Like the screen it
// sends the enter event for a show from the today card or the bottom tab.
#include "features/contracts/IDailyChallengesScreen.h"

namespace quillmoor::modules::dc {

class DailyChallengesScreen final : public IDailyChallengesScreen {
public:
    using ShowRequestTypes = DailyChallengesScreenShowRequestTypes;

    static DailyChallengesScreen& Instance();

    void ShowDailyChallengesScreen(ShowRequestTypes showReqType, bool needShowMedalAnim) override;
    void HideDailyChallengesScreen() override;

    // What it recorded.
    bool Shown() const { return m_shown; }
    int ShowCount() const { return m_showCount; }
    ShowRequestTypes LastRequest() const { return m_lastRequest; }
    bool LastMedal() const { return m_lastMedal; }
    void ResetForTests() { *this = DailyChallengesScreen(); }

private:
    bool m_shown = false;
    int m_showCount = 0;
    ShowRequestTypes m_lastRequest = ShowRequestTypes::BottomMenu;
    bool m_lastMedal = false;
};

} // namespace quillmoor::modules::dc
