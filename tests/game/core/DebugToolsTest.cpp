// The debug tools of debug builds: the level set and the restart from typed text, the hints and the opened
// level types, the time-scale button's steps (and its standstill while paused), the drag durations that keep
// their value on text that is no number, and the panel that F12 opens and closes and that keeps the log.
// In any other build they do not exist (the DebugPanelBuildCheck test checks the binary).
#include <gtest/gtest.h>

#if QM_DEBUG_TOOLS
#include <algorithm>
#include <string>

#include "GameDataFixture.h"
#include "content/LevelStatusManager.h"
#include "core/state/GlobalGameData.h"
#include "core/wiring/DebugPanel.h"
#include "core/wiring/DebugTools.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace {

class DebugToolsTest : public gamedatatest::GameDataTest {
protected:
    // The input is installed on the runtime before a test body runs, because the panel test
    // injects F12 through it.
    DebugToolsTest() { engine::InstallInput(Rt()); }
    // The time scale and the injected input are reached through static calls, so they are put back
    // here instead of being left to the next test; the step test, for one, ends with the scale at
    // 3.
    ~DebugToolsTest() override {
        engine::Time::SetTimeScale(1);
        engine::Input::Reset();
    }
};

TEST_F(DebugToolsTest, LevelTextSetsTheLevelAndARestartNeverGoesBelowOne) {
    struct Case {
        const char* text;
        bool restart;
        bool accepted;
        int level;
    };
    // Spaces around a number are accepted, and a restart raises 0 and -3 to 1. Empty text, letters
    // and a fraction are refused and must leave the level alone.
    const Case cases[] = {
        {" 7 ", false, true, 7}, {"12", true, true, 12}, {"0", true, true, 1},   {"1", true, true, 1},
        {"-3", true, true, 1},   {"", true, false, 5},   {"x", false, false, 5}, {"4.5", true, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.restart ? " restart" : " set"));
        // No accepted row results in 5, so finding 5 afterwards shows that the refused text
        // changed nothing.
        GlobalGameData::SetAchievedLevel(5);
        const bool accepted = c.restart ? DebugTools::Restart(c.text) : DebugTools::SetLevel(c.text);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(GlobalGameData::AchievedLevel(), c.level);
    }
}

TEST_F(DebugToolsTest, TheTimeScaleStepsOneToFourAndRoundAndStandsStillWhilePaused) {
    struct Case {
        float before;
        int after;
    };
    // The value after 4 is 1. A scale of 2.4 goes to 3 just as 2 does, while 0 (paused) and 8
    // (outside the cycle) stay as they are.
    for (const Case& c :
         {Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{4, 1}, Case{2.4f, 3}, Case{0, 0}, Case{8, 8}}) {
        SCOPED_TRACE(c.before);
        engine::Time::SetTimeScale(c.before);
        EXPECT_EQ(DebugTools::StepTimeScale(), c.after);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), static_cast<float>(c.after));
    }
    engine::Time::SetTimeScale(3);
    EXPECT_EQ(DebugTools::TimeScaleLabel(), "TimeScale\n3");
}

TEST_F(DebugToolsTest, DragDurationsTakeNumbersAndKeepTheirValueOtherwise) {
    GlobalGameData::ItemDragDuration = 0.05f;
    GlobalGameData::ItemsListDragDuration = 0.04f;
    EXPECT_TRUE(DebugTools::SetItemDragDuration("0.2"));
    EXPECT_FLOAT_EQ(GlobalGameData::ItemDragDuration, 0.2f);
    // Both refused texts come after an accepted 0.2, so the next check tells a kept value from one
    // reset to 0 or to the starting 0.05.
    EXPECT_FALSE(DebugTools::SetItemDragDuration(""));
    EXPECT_FALSE(DebugTools::SetItemDragDuration("fast"));
    EXPECT_FLOAT_EQ(GlobalGameData::ItemDragDuration, 0.2f);
    EXPECT_TRUE(DebugTools::SetItemsListDragDuration(" 0.1 "));
    EXPECT_FLOAT_EQ(GlobalGameData::ItemsListDragDuration, 0.1f);
    // The durations are static fields, so the test leaves them at the values it began with.
    GlobalGameData::ItemDragDuration = 0.05f;
    GlobalGameData::ItemsListDragDuration = 0.04f;
}

TEST_F(DebugToolsTest, HintsComeFiftyAPress) {
    // Starting from 3 and not 0 shows that a press adds to the count: 3 + 50 + 50 = 103.
    GlobalGameData::SetBoosterHintCount(3);
    DebugTools::AddHints();
    DebugTools::AddHints();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 103);
}

TEST_F(DebugToolsTest, F12OpensAndClosesThePanelWhichKeepsTheLogAndDrawsNothingWithoutAContext) {
    DebugPanel* panel = DebugPanel::Install();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(DebugPanel::Install(), panel) << "one per process";
    Step();
    EXPECT_FALSE(panel->IsOpen());
    // The first pass opens the panel and the second closes it. The key is released within the
    // pass, with a step of its own, so that the second pass is a new press and not a key still
    // held.
    for (bool expected : {true, false}) {
        engine::Input::InjectKey(DebugPanel::kToggleKey, true);
        Step();
        engine::Input::InjectKey(DebugPanel::kToggleKey, false);
        Step();
        EXPECT_EQ(panel->IsOpen(), expected);
    }
    engine::Log::Info("[DebugToolsTest] a line for the reporter");
    // The loop above left the panel closed, so this also shows that lines are collected while it
    // is not open.
    const auto lines = panel->ReporterLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[DebugToolsTest] a line for the reporter"), lines.end());
    EXPECT_EQ(panel->DrawnFrames(), 0);
    // Ten lines more than the limit overflow the list whatever it held before, so its size must
    // then equal the limit exactly.
    for (int i = 0; i < static_cast<int>(DebugPanel::kReporterLines) + 10; ++i) {
        engine::Log::Info("[DebugToolsTest] filler");
    }
    EXPECT_EQ(panel->ReporterLines().size(), DebugPanel::kReporterLines) << "the oldest lines go";
    // The panel is shared by the whole process, so the test removes it; Instance() must then be
    // null and not point at the destroyed component.
    engine::Object::DestroyImmediate(panel->GetGameObject());
    EXPECT_EQ(DebugPanel::Instance(), nullptr);
}

} // namespace
#else
TEST(DebugToolsTest, AreNotInThisBuild) {
    SUCCEED();
}
#endif
