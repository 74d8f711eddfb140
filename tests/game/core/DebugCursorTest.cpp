// The animated cursor of debug builds on its view: it follows the pointer, a press puts its parts Down and a
// release Idle, every entry of a state's list animates at once (the animation as long as its longest entry),
// and asking for the state a part is in plays nothing.
#include <gtest/gtest.h>

#if QM_DEBUG_TOOLS
#include "../ui/PopupFixture.h"
#include "core/wiring/DebugCursor.h"
#include "core/wiring/DebugPanel.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"

namespace {

class DebugCursorTest : public popuptest::PopupTest {
protected:
    DebugCursorTest() { RegisterDebugCursorComponents(); }
};

TEST_F(DebugCursorTest, FollowsThePointerAndItsPartsAnimateAllEntriesTogether) {
    engine::GameObject* go = engine::Templates::Instantiate(DebugPanel::kCursorView, m_canvas);
    ASSERT_NE(go, nullptr) << engine::Templates::LastError();
    Step();
    auto* cursor = go->GetComponent<AnimatedCursor>();
    auto* part = go->GetComponent<AnimatedCursor_CustomPart0>();
    ASSERT_NE(cursor, nullptr);
    ASSERT_EQ(cursor->Parts().size(), 1u);
    EXPECT_EQ(part->CurState(), CursorStates::Idle);

    engine::Input::InjectPointer(engine::Input::PointerAction::Down, {100, 200});
    Step();
    EXPECT_EQ(part->CurState(), CursorStates::Down);
    EXPECT_FLOAT_EQ(part->RunningDuration(), 0.15f) << "the longer of 0.08 s and 0.15 s";
    auto* rt = go->GetComponent<engine::RectTransform>();
    const engine::Vec2 at = rt->WorldToScreenPoint(go->GetTransform().Position());
    EXPECT_NEAR(at.x, 100, 1);
    EXPECT_NEAR(at.y, 200, 1);
    StepSeconds(0.2);
    EXPECT_NEAR(go->Find("Dot")->GetTransform().LocalScale().x, 0.6f, 0.01f);
    EXPECT_NEAR(go->Find("Ring")->GetTransform().LocalRotationZ(), 45, 0.5f);

    part->SetState(CursorStates::Down); // already down: nothing plays
    EXPECT_FLOAT_EQ(part->RunningDuration(), 0);
    engine::Input::InjectPointer(engine::Input::PointerAction::Up, {100, 200});
    Step();
    EXPECT_EQ(part->CurState(), CursorStates::Idle);
    EXPECT_FLOAT_EQ(part->RunningDuration(), 0.2f);
    StepSeconds(0.3);
    EXPECT_NEAR(go->Find("Dot")->GetTransform().LocalScale().x, 1, 0.01f);
    part->SetState(CursorStates::Up); // never asked for: nothing
    EXPECT_EQ(part->CurState(), CursorStates::Idle);
}

} // namespace
#endif
