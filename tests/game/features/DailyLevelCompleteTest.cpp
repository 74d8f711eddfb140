// The level-complete screen a daily play flow gets from the game's own screens: the first form with the
// daily-quests panel even where a regular win would get the second form, whose next level is not a daily one.
#include <gtest/gtest.h>

#include <vector>

#include "../ui/UiRootFixture.h"
#include "core/state/GlobalGameData.h"
#include "features/contracts/IDQPanelChangeValuesAnimateStarter.h"
#include "features/dc/DailyFlowServices.h"
#include "features/dq/DailyQuestsUIPanel.h"
#include "ui/NextLevelScreens.h"

namespace {

using quillmoor::modules::dc::DailyFlowServices;
using quillmoor::modules::dq::DailyQuestsUIPanel;
using quillmoor::modules::dq::IDQPanelChangeValuesAnimateStarter;
using quillmoor::ui::NextLevelScreen;
using quillmoor::ui::NextLevelScreenResult;
using quillmoor::ui::NextLevelScreenV2;
using quillmoor::ui::UIManager;

// Shows the level-complete screen through DailyFlowServices::Current() and checks which form turns
// up under m_root, whether it carries the quest panel, and what the flow's callback receives once
// Continue is tapped. The constructor puts the game in a state where a regular win would get the
// second form, so finding the first one means something. Each test then waits for the button to
// become live, taps it and compares the answers collected by Record.
class DailyLevelCompleteTest : public uiroottest::UiRootTest {
protected:
    DailyLevelCompleteTest() {
        m_configs.config.NextLevelScreenV2_Active = 1;
        m_configs.config.MaxLoopLevel = 30;
        m_configs.config.DailyQuestsActive = 1;
        GlobalGameData::SetConfigManager(&m_configs);
        GlobalGameData::SelectedSectionType = LevelTypes::Regular;
        GlobalGameData::SelectedLevelType = LevelTypes::DailyChallenges;
        GlobalGameData::SetAchievedLevel(4);
        UIManager::ActivateGameMode(true);
    }
    // m_configs is a member of this fixture, so the global pointer to it has to be cleared here,
    // while the object still exists.
    ~DailyLevelCompleteTest() override { GlobalGameData::SetConfigManager(nullptr); }

    NextLevelScreen* First() const { return m_root->GetComponentInChildren<NextLevelScreen>(); }
    NextLevelScreenV2* Second() const { return m_root->GetComponentInChildren<NextLevelScreenV2>(); }
    // A button counts as tappable only when the handle is set, its whole parent chain is active
    // and it accepts input. The tests step up to 120 frames for this before they tap.
    static bool Live(const engine::Handle<engine::Button>& b) {
        return b && b->GetGameObject()->ActiveInHierarchy() && b->Interactable();
    }
    // Answers are appended rather than overwritten, so comparing the whole vector also catches a
    // missing or repeated answer. The starter keeps only the last value passed.
    DailyFlowServices::NextLevelStateCallback Record() {
        return [this](NextLevelScreenResult r, IDQPanelChangeValuesAnimateStarter* s) {
            m_answers.push_back(r);
            m_starter = s;
        };
    }

    gamedatatest::FakeConfigs m_configs;
    std::vector<NextLevelScreenResult> m_answers;
    IDQPanelChangeValuesAnimateStarter* m_starter = nullptr;
};

TEST_F(DailyLevelCompleteTest, ADailyWinShowsTheFirstFormWithTheQuestPanelWhereARegularWinGetsTheSecond) {
    ASSERT_TRUE(UIManager::NextLevelScreenV2Applies()) << "a regular win here would get the second form";
    DailyFlowServices::Current().ShowNextLevelState(false, false, Record());
    NextLevelScreen* screen = First();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Second(), nullptr);
    EXPECT_TRUE(screen->QuestPanelShown());
    ASSERT_NE(screen->m_DQPanel->GetComponentInChildren<DailyQuestsUIPanel>(true), nullptr);
    ASSERT_TRUE(StepFramesUntil([screen] { return Live(screen->m_ContinueBtn); }, 120));
    ASSERT_TRUE(Tap(screen->m_ContinueBtn.Get()));
    ASSERT_EQ(m_answers, std::vector<NextLevelScreenResult>{NextLevelScreenResult::ContinueClick});
    EXPECT_EQ(m_starter, screen) << "the flow animates the panel through the screen";
}

TEST_F(DailyLevelCompleteTest, TheFormWithoutTheQuestPanelIsTheFirstFormToo) {
    DailyFlowServices::Current().ShowNextLevelStateOrig(Record());
    NextLevelScreen* screen = First();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Second(), nullptr);
    EXPECT_FALSE(screen->QuestPanelShown());
    ASSERT_TRUE(StepFramesUntil([screen] { return Live(screen->m_ContinueBtn); }, 120));
    ASSERT_TRUE(Tap(screen->m_ContinueBtn.Get()));
    // The same button gives a different answer here: without the quest panel there are no counters
    // to animate, so one tap yields the final Home and no ContinueClick comes first.
    EXPECT_EQ(m_answers, std::vector<NextLevelScreenResult>{NextLevelScreenResult::Home});
}

} // namespace
