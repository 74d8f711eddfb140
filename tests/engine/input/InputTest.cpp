/*
 * Feeds pointer and key events into the input queue and checks what each frame reports. Injected
 * events stay queued until BeginFrame, which turns them into touch phases and key states for that
 * frame. When a press and its release arrive together, the release is held for a later frame so
 * that game code sees both. The script tests go one level higher: parsed text is played frame by
 * frame through the same queue and observed through listeners.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {
// Input is static and shared by all tests, so it is reset on both sides to keep queued events and
// held touches from leaking.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};
using A = Input::PointerAction;
} // namespace

TEST_F(InputTest, PhasesAcrossFrames) {
    std::vector<TouchPhase> seen;
    Input::InjectPointer(A::Down, {10, 10});
    Input::BeginFrame();
    seen.push_back(Input::GetTouch(0).phase);
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    // No event was injected for this frame, so the held touch turns from Began to Stationary.
    Input::BeginFrame();
    seen.push_back(Input::GetTouch(0).phase);
    Input::InjectPointer(A::Move, {20, 15});
    Input::BeginFrame();
    seen.push_back(Input::GetTouch(0).phase);
    // The delta is the movement since the last position: (20, 15) minus (10, 10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 5));
    Input::InjectPointer(A::Up, {20, 15});
    Input::BeginFrame();
    seen.push_back(Input::GetTouch(0).phase);
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
    // An ended touch still counts during the frame that reports its end and disappears at the next
    // BeginFrame.
    EXPECT_EQ(Input::TouchCount(), 1);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                             TouchPhase::Ended}));
}

TEST_F(InputTest, PressAndReleaseInsideOneFrameAreBothSeen) {
    Input::InjectPointer(A::Down, {5, 5});
    Input::InjectPointer(A::Up, {5, 5});
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    EXPECT_FALSE(Input::PointerReleasedThisFrame());
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
}

// Both moves merge into one Moved frame at the last position, (6, 0). The release waits for the
// following frame, so the final movement is not swallowed by Ended.
TEST_F(InputTest, MovesBeforeARelease) {
    Input::InjectPointer(A::Down, {0, 0});
    Input::BeginFrame();
    Input::InjectPointer(A::Move, {3, 0});
    Input::InjectPointer(A::Move, {6, 0});
    Input::InjectPointer(A::Up, {6, 0});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(6, 0));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysReportDownOncePerPress) {
    int pressed = 0;
    // The listener holds a reference to the local counter, so it must be removed before the test
    // returns.
    auto id = Input::KeyPressed().Add([&](KeyCode k) { pressed += k == KeyCode::Escape; });
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::Escape, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(pressed, 1);
    Input::KeyPressed().Remove(id);
}

#include "EngineTest.h"
#include "engine/input/InputScript.h"

TEST(InputScript, ErrorsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"f1 down 10", "line 1: down needs X Y"},
        {"\n# c\nx5 tap 1 2", "line 3: expected f<N> or <S>s"},
        {"f0 tap 1 2", "line 1: bad frame"},
        {"f2 key banana", "line 1: key needs a key name"},
        {"1.5s jump", "line 1: unknown action 'jump'"},
    };
    for (auto& [text, want] : cases) {
        std::string err;
        EXPECT_FALSE(InputScript::Parse(text, err)) << text;
        EXPECT_NE(err.find(want), std::string::npos) << err;
    }
}

class InputScriptTest : public testsupport::EngineTest {};

TEST_F(InputScriptTest, ScriptedDragFlowsThroughTheInputQueue) {
    std::string err;
    auto script = InputScript::Parse("f2 drag 100 100 100 40 3\nf10 key escape\nf12 quit\n", err);
    ASSERT_TRUE(script) << err;
    InstallInput(Rt());
    // The height of 960 is needed to flip the script's y axis: 960 - 100 = 860 at the start of the
    // drag and 960 - 40 = 920 at its end.
    Input::SetScreen({540, 960}, 160);
    InputScriptPlayer player(Rt(), *script);
    std::vector<TouchPhase> phases;
    std::vector<float> ys;
    auto id = Input::PointerChanged().Add([&](const Touch& t) {
        phases.push_back(t.phase);
        ys.push_back(t.position.y);
    });
    bool escape = false;
    for (int f = 0; f < 12; ++f) {
        Step();
        // GetKeyDown holds for a single frame, so the result has to be collected on every step.
        escape = escape || Input::GetKeyDown(KeyCode::Escape);
    }
    Input::PointerChanged().Remove(id);
    // The drag's last argument, 3, gives three moves between the press and the release, five
    // changes in all.
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_FLOAT_EQ(ys.front(), 860); // top-left script coordinates become bottom-left screen coordinates
    EXPECT_FLOAT_EQ(ys.back(), 920);
    EXPECT_TRUE(escape);
    EXPECT_TRUE(Rt().QuitRequested());
    EXPECT_TRUE(player.Finished());
}

TEST_F(InputScriptTest, FrameAndTimeTimedEventsMixedInOneScriptEachArriveOnTime) {
    std::string err;
    // 0.1 s is frame 6 at 60 fps: the time-timed quit must not hold back the later frame-timed keys, nor
    // they it.
    auto script = InputScript::Parse("f20 key escape\n0.1s keydown space\nf3 keydown tab\n", err);
    ASSERT_TRUE(script) << err;
    InstallInput(Rt());
    InputScriptPlayer player(Rt(), *script);
    std::vector<std::pair<int, KeyCode>> pressed;
    auto id = Input::KeyPressed().Add(
        [&](KeyCode k) { pressed.emplace_back(static_cast<int>(Rt().frameCount), k); });
    Step(25);
    Input::KeyPressed().Remove(id);
    ASSERT_EQ(pressed.size(), 3u);
    EXPECT_EQ(pressed[0], std::make_pair(3, KeyCode::Tab));
    EXPECT_EQ(pressed[1].second, KeyCode::Space);
    // A time is reached by adding up frame durations, so one frame of slack is allowed, while
    // frame-timed keys must match exactly.
    EXPECT_NEAR(pressed[1].first, 6, 1);
    EXPECT_EQ(pressed[2], std::make_pair(20, KeyCode::Escape));
    EXPECT_TRUE(player.Finished());
}
