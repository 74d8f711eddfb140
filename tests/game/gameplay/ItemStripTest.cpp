// The item strip on the real play screen (the gameplay test driver's), driven frame by frame through the
// engine's input queue: the lift geometry, the match rule at several frame rates with the shipped tunables,
// the order of the release events, the counts, the slide-in, restore and scrolling to an element.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "core/util/VXTools.h"
#include "core/wiring/GameplayTestDriver.h"
#include "engine/base/Clock.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gameplay/IGameItemUI.h"
#include "gameplay/ItemsListPanelUI.h"
#include "gameplay/ItemsListPanelUIElement.h"
#include "gameplay/ItemsListSlotsGraphic.h"
#include "platform/Vibrator.h"

using namespace quillmoor::gameplay;
using engine::Input;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

class ItemStrip : public gameplaytest::GameplayTest {
protected:
    // The play screen with a packaged level, stepped at `fps` until the strip has slid in.
    GameplayTestDriver* Start(const std::string& scene = "name_level_1", double fps = 60) {
        m_dt = 1.0 / fps;
        GameplayTestDriver::Options options;
        options.sceneBundlePath = gameplaytest::ScenePath(scene);
        options.logLayout = false;
        m_driver = GameplayTestDriver::Build(options);
        EXPECT_NE(m_driver, nullptr);
        if (!m_driver) {
            return nullptr;
        }
        EXPECT_GE(StepUntil([&] { return m_driver->Ready(); }, static_cast<int>(8 * fps), m_dt), 0);
        Strip()->OnItemReleaseEvent.Add([this](ItemsListPanelUIElement*) { m_events.push_back("release"); });
        Strip()->OnDragItemWrongMatchEvent.Add([this] { m_events.push_back("wrong-match"); });
        Strip()->OnDragItemMatchEvent.Add(
            [this](const std::string& name) { m_events.push_back("match " + name); });
        Strip()->OnActionStartedEvent().Add([this] { m_events.push_back("started"); });
        Strip()->OnActionFinishedEvent().Add([this] { m_events.push_back("finished"); });
        return m_driver;
    }
    ItemsListPanelUI* Strip() const { return m_driver->Strip(); }

    // One frame with a pointer event (screen pixels, bottom-left origin).
    void Down(Vec2 p) { Frame(Input::PointerAction::Down, p); }
    void MoveTo(Vec2 p) { Frame(Input::PointerAction::Move, p); }
    void Up(Vec2 p) { Frame(Input::PointerAction::Up, p); }
    void Frame(Input::PointerAction action, Vec2 p) {
        Input::InjectPointer(action, p);
        m_pointer = p;
        Step(1, m_dt);
    }
    void Hold(double seconds) {
        for (int i = 0; i < static_cast<int>(std::ceil(seconds / m_dt)); ++i) {
            MoveTo(m_pointer);
        }
    }
    // Moves the pointer to `p` at `speed` pixels a second, one event a frame.
    void Glide(Vec2 p, float speed) {
        const Vec2 from = m_pointer;
        const float length = std::hypot(p.x - from.x, p.y - from.y);
        const int frames = std::max(1, static_cast<int>(std::ceil(length / (speed * m_dt))));
        for (int i = 1; i <= frames; ++i) {
            const float k = static_cast<float>(i) / frames;
            MoveTo({from.x + (p.x - from.x) * k, from.y + (p.y - from.y) * k});
        }
    }
    // Waits until nothing of the strip moves any more.
    void Settle() {
        StepUntil([&] { return !Strip()->IsAnimating(); }, 120, m_dt), Step(2, m_dt);
    }
    // Where the lifted element's picture is on the screen.
    Vec2 PictureOnScreen(ItemsListPanelUIElement* element) const {
        const engine::Vec3 s = m_driver->MainCamera()->WorldToScreenPoint(element->WorldPos());
        return {s.x, s.y};
    }
    float FollowShare() const {
        return std::min(1.0f, static_cast<float>(m_dt) / GlobalGameData::ItemDragDuration);
    }

    GameplayTestDriver* m_driver = nullptr;
    double m_dt = testsupport::kFrame;
    Vec2 m_pointer;
    std::vector<std::string> m_events;
};

// The press is on slot 0; the pointer then moves once, in one frame, by the case's offset, and goes on in
// that direction for three more frames unless the case stops there.
TEST_F(ItemStrip, LiftGeometryFrameByFrame) {
    ASSERT_NE(Start(), nullptr);
    struct Case {
        const char* name;
        Vec2 offset; // screen pixels, y up
        bool lifts;  // in the frame of the move
        bool goesOn; // three more steps of the same offset
    };
    const float a75 = 75 * kPi / 180, a60 = 60 * kPi / 180;
    const Case cases[] = {
        {"15 px up", {0, 15}, false, false},
        {"25 px up", {0, 25}, true, false},
        {"100 px at 75 degrees from vertical", {-100 * std::sin(a75), 100 * std::cos(a75)}, false, true},
        {"100 px at 60 degrees from vertical", {-100 * std::sin(a60), 100 * std::cos(a60)}, true, true},
    };
    engine::RectTransform* content = Strip()->containerRT;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_events.clear();
        const Vec2 s = m_driver->SlotScreenPos(0);
        const std::string first = Strip()->Elements().front()->ItemName();
        const float contentX = content->AnchoredPosition().x;
        Down(s);
        EXPECT_TRUE(Strip()->IsTracking());
        EXPECT_FALSE(Strip()->IsLifted());
        MoveTo({s.x + c.offset.x, s.y + c.offset.y});
        EXPECT_EQ(Strip()->IsLifted(), c.lifts);
        Hold(0.1);
        EXPECT_EQ(Strip()->IsLifted(), c.lifts) << "nothing changes while the pointer rests";
        if (c.goesOn) {
            for (int i = 0; i < 3; ++i) {
                MoveTo({m_pointer.x + c.offset.x, m_pointer.y + c.offset.y});
            }
            EXPECT_EQ(Strip()->IsLifted(), c.lifts);
            if (c.lifts) {
                EXPECT_FLOAT_EQ(content->AnchoredPosition().x, contentX)
                    << "no scrolling under a lifted element";
            } else {
                EXPECT_LT(content->AnchoredPosition().x, contentX - 200) << "the strip follows the swipe";
            }
        }
        Up(m_pointer);
        EXPECT_FALSE(Strip()->IsTracking());
        if (c.lifts) {
            EXPECT_EQ(m_events, (std::vector<std::string>{"started", "release", "wrong-match", "finished"}));
        } else {
            EXPECT_EQ(m_events, (std::vector<std::string>{"started", "finished"}))
                << "a press released unlifted";
        }
        Settle();
        Strip()->scrollPanel->StopMovement();
        Strip()->scrollPanel->SetHorizontalNormalizedPosition(0);
        Step(1, m_dt);
        EXPECT_EQ(Strip()->Elements().front()->ItemName(), first) << "the element is back in its slot";
        EXPECT_EQ(Strip()->Elements().front()->State(), ItemsListPanelUIElement::AnimStates::InList);
    }
}

// With the shipped tunables, at 30, 60 and 120 frames a second: a pass that crosses the item's place in one
// fast step (the picture lands on the place in one test, coming from 100 px away, and is 250 px past it the
// next frame) is no match and goes back to the strip; gliding onto the place at 600 px a second and resting
// there is a match.
TEST_F(ItemStrip, FastPassIsNoMatchAndLingeringIsAtEveryFrameRate) {
    for (double fps : {30.0, 60.0, 120.0}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        ASSERT_NE(Start("name_level_1", fps), nullptr);
        engine::Handle<ItemsListPanelUIElement> element(Strip()->Elements().front());
        const std::string name = element->ItemName();
        const Vec2 target = m_driver->ItemScreenPos(name);
        const Vec2 s = m_driver->SlotScreenPos(0);
        const Vec2 lift{s.x, s.y + GameplayTestDriver::kLiftRise};

        m_events.clear();
        Down(s);
        MoveTo(lift);
        ASSERT_TRUE(Strip()->IsLifted());
        Hold(0.2); // the picture has grown and risen above the finger
        // Rest with the picture 100 px below the place: too far to match.
        MoveTo(m_driver->FingerPointForPicture({target.x, target.y - 100}, lift));
        Hold(0.6);
        ASSERT_EQ(m_driver->FoundCount(), 0);
        const Vec2 before = PictureOnScreen(element.Get());
        EXPECT_NEAR(std::hypot(before.x - target.x, before.y - target.y), 100, 3);
        // One fast step onto the place, then on past it.
        const float share = FollowShare();
        MoveTo(m_driver->FingerPointForPicture(
            {before.x + (target.x - before.x) / share, before.y + (target.y - before.y) / share}, lift));
        ASSERT_EQ(m_driver->FoundCount(), 0) << "the step onto the place, 100 px in one test, matched";
        const Vec2 on = PictureOnScreen(element.Get());
        EXPECT_LT(std::hypot(on.x - target.x, on.y - target.y), 3)
            << "the test ran with the picture on the place";
        MoveTo(m_driver->FingerPointForPicture({target.x, target.y + 250 / share}, lift));
        Hold(0.3);
        Up(m_pointer);
        EXPECT_EQ(m_driver->FoundCount(), 0) << "a fast pass is no match";
        EXPECT_EQ(m_events, (std::vector<std::string>{"started", "release", "wrong-match", "finished"}));
        Settle();

        // The same element, from the same slot, glides onto its place and rests there.
        ASSERT_EQ(Strip()->Elements().front(), element.Get());
        m_events.clear();
        Down(s);
        MoveTo(lift);
        ASSERT_TRUE(Strip()->IsLifted());
        Glide(m_driver->FingerPointFor(name, lift), 600);
        Hold(0.3);
        EXPECT_EQ(m_driver->FoundCount(), 1) << "lingering on the place is a match";
        ASSERT_FALSE(m_events.empty());
        EXPECT_EQ(m_events.back(), "match " + name);
        Up(m_pointer);
        engine::Object::DestroyImmediate(m_driver->GetGameObject());
        Step(1, m_dt);
    }
}

TEST_F(ItemStrip, TheLiftedElementCountsAsLeftUntilItsMatch) {
    ASSERT_NE(Start(), nullptr);
    platform::Vibrator::ResetForTests();
    platform::Vibrator::Init();
    GlobalGameData::SetVibrationEnabled(true);
    std::vector<std::pair<int, int>> counts;
    Strip()->OnItemsCountChangedEvent().Add([&](int left, int all) { counts.emplace_back(left, all); });
    ItemsListPanelUIElement* element = Strip()->Elements().front();
    const Vec2 s = m_driver->SlotScreenPos(0);
    const Vec2 lift{s.x, s.y + GameplayTestDriver::kLiftRise};
    Down(s);
    EXPECT_EQ(Strip()->ItemsLeftCount(), 8) << "a press alone changes nothing";
    MoveTo(lift);
    ASSERT_TRUE(Strip()->IsLifted());
    EXPECT_EQ(Strip()->Elements().size(), 7u);
    EXPECT_EQ(Strip()->ItemsLeftCount(), 8);
    EXPECT_TRUE(Strip()->ExistDraggedItem());
    EXPECT_EQ(platform::Vibrator::VibrationCount(), 1) << "a lift vibrates";
    Glide(m_driver->FingerPointFor(element->ItemName(), lift), 800);
    Hold(0.3);
    ASSERT_EQ(m_driver->FoundCount(), 1);
    EXPECT_EQ(Strip()->ItemsLeftCount(), 7);
    EXPECT_FALSE(Strip()->ExistDraggedItem());
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{7, 8}}));
    EXPECT_EQ(Strip()->ItemsAllCount(), 8);
    EXPECT_EQ(Strip()->slots->Count(), 7) << "one slot card fewer";
    EXPECT_EQ(platform::Vibrator::VibrationCount(), 2) << "so does a match";
    EXPECT_EQ(platform::Vibrator::TotalMilliseconds(), 2 * GlobalGameData::VibroSuccessMSec());
    platform::Vibrator::ResetForTests();
}

// The strip's order is a shuffle by the engine's seeded random: every item once, the same for one seed.
TEST_F(ItemStrip, TheStripHoldsEveryItemOnceInAShuffledOrder) {
    ASSERT_NE(Start("name_level_1001"), nullptr);
    std::vector<IGameItemUI*> items = m_driver->Scene()->GetAllActiveGameItems();
    const auto order = [&](uint64_t seed) {
        engine::Random::Seed(seed);
        Strip()->DeactivatePanel();
        Strip()->ActivatePanel();
        Strip()->Init(Strip()->Ratio(), items);
        Step(1, m_dt);
        std::vector<std::string> names;
        for (ItemsListPanelUIElement* element : Strip()->Elements()) {
            names.push_back(element->ItemName());
        }
        return names;
    };
    std::vector<std::string> listOrder;
    for (IGameItemUI* item : items) {
        listOrder.push_back(item->ItemName());
    }
    const std::vector<std::string> a = order(1), b = order(2), again = order(1);
    std::vector<std::string> sorted = a, expected = listOrder;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    EXPECT_EQ(a, again);
    EXPECT_NE(a, b);
    EXPECT_NE(a, listOrder);
}

// The lift rule measures the angle between straight up and the drag. Directions that are parallel in fact
// can come out a hair past a cosine of 1 in floating point; the helper clamps, so a perfectly straight drag
// reads 0 degrees (and an opposite one 180) instead of no number at all, which would never lift.
TEST(LiftAngle, ParallelDirectionsGiveZeroOrStraightAngles) {
    int checked = 0;
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const float t = static_cast<float>(degrees) * kPi / 180;
        const Vec2 dir{std::cos(t), std::sin(t)};
        for (float near : {1.0f, 3.0f, 100.0f}) {
            for (float far : {0.5f, 25.0f, 160.0f, 333.0f}) {
                const Vec2 s{540, 300};
                const float same = vxtools::VXTools::GetAngleWith3Points(
                    {s.x + dir.x * near, s.y + dir.y * near}, s, {s.x + dir.x * far, s.y + dir.y * far});
                const float opposite = vxtools::VXTools::GetAngleWith3Points(
                    {s.x + dir.x * near, s.y + dir.y * near}, s, {s.x - dir.x * far, s.y - dir.y * far});
                ASSERT_FALSE(std::isnan(same)) << degrees << " degrees";
                EXPECT_NEAR(same, 0, 0.1f);
                EXPECT_NEAR(opposite, 180, 0.1f);
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 72 * 12);
}

TEST_F(ItemStrip, AnElementExactlyOnItsPlaceMatchesOnlyFromTheSecondTest) {
    ASSERT_NE(Start(), nullptr);
    ItemsListPanelUIElement* element = Strip()->Elements().front();
    element->StartMove(Strip()->dragpanel, m_driver->SlotScreenPos(0));
    EXPECT_FLOAT_EQ(element->LastDist(), ItemsListPanelUIElement::kLiftLastDist);
    // Put the picture right on the item's place.
    const Vec2 target = m_driver->ItemScreenPos(element->ItemName());
    const Vec2 picture = PictureOnScreen(element);
    engine::Vec3 at = element->GetTransform().Position();
    engine::Vec3 world = m_driver->MainCamera()->ScreenToWorldPoint({target.x, target.y, 0});
    engine::Vec3 pic = m_driver->MainCamera()->ScreenToWorldPoint({picture.x, picture.y, 0});
    element->GetTransform().SetPosition({at.x + world.x - pic.x, at.y + world.y - pic.y, at.z});
    EXPECT_FALSE(element->CheckMatch()) << "the first test after a lift";
    EXPECT_NEAR(element->LastDist(), 0, 1e-3f);
    EXPECT_TRUE(element->CheckMatch());
    EXPECT_TRUE(element->IsFound());
}

TEST_F(ItemStrip, FewerThanFourElementsSlideInAndEndWithTheLastOne) {
    ASSERT_NE(Start(), nullptr);
    std::vector<IGameItemUI*> items = m_driver->Scene()->GetAllActiveGameItems();
    for (size_t count : {size_t{2}, size_t{6}}) {
        SCOPED_TRACE(count);
        Strip()->DeactivatePanel();
        Strip()->ActivatePanel();
        Strip()->Init(Strip()->Ratio(), std::vector<IGameItemUI*>(items.begin(), items.begin() + count));
        Step(1, m_dt); // the elements of the previous build go at the end of the frame
        EXPECT_TRUE(Strip()->IsAnimating());
        bool done = false;
        Strip()->ShowStartAnim([&] { done = true; });
        const int frames = StepUntil([&] { return done; }, 120, m_dt);
        // The last of min(4, count) starts 0.15 s after the one before and takes 0.3 s.
        const double seconds = 0.15 * (std::min<size_t>(4, count) - 1) + 0.3;
        EXPECT_NEAR(frames, seconds * 60, 2);
        EXPECT_FALSE(Strip()->IsAnimating());
        for (size_t i = 0; i < Strip()->Elements().size(); ++i) {
            EXPECT_EQ(Strip()->Elements()[i]->RT()->AnchoredPosition().x,
                      Strip()->SlotPos(static_cast<int>(i)).x);
        }
    }
}

TEST_F(ItemStrip, RestoringThreeOfTenLeavesSevenInTheFirstSlots) {
    ASSERT_NE(Start("name_level_1001"), nullptr);
    std::vector<IGameItemUI*> items = m_driver->Scene()->GetAllActiveGameItems();
    ASSERT_GE(items.size(), 10u);
    items.resize(10);
    Strip()->DeactivatePanel();
    Strip()->ActivatePanel();
    Step(1, m_dt);
    std::vector<std::pair<int, int>> counts;
    Strip()->OnItemsCountChangedEvent().Add([&](int left, int all) { counts.emplace_back(left, all); });
    Strip()->Init(Strip()->Ratio(), items);
    Strip()->RestoreData({items[1]->ItemName(), items[4]->ItemName(), items[9]->ItemName(), "no_such_item"});
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{10, 10}, {7, 10}}));
    ASSERT_EQ(Strip()->Elements().size(), 7u);
    bool done = false;
    Strip()->ShowStartAnim([&] { done = true; });
    StepUntil([&] { return done; }, 120, m_dt);
    for (size_t i = 0; i < 7; ++i) {
        ItemsListPanelUIElement* e = Strip()->Elements()[i];
        EXPECT_EQ(e->RT()->AnchoredPosition().x, Strip()->SlotPos(static_cast<int>(i)).x) << e->ItemName();
        EXPECT_NE(e->ItemName(), items[4]->ItemName());
    }
    const engine::Rect content = Strip()->containerRT->GetRect();
    EXPECT_FLOAT_EQ(content.width,
                    Strip()->paddingLeft + (Strip()->elementSize.x + 10) * 7 + Strip()->paddingRight);
}

TEST_F(ItemStrip, MoveToItemScrollsThePreviousElementToTheLeftEdge) {
    ASSERT_NE(Start("name_level_1001"), nullptr);
    engine::ScrollRect* scroll = Strip()->scrollPanel;
    const auto moveTo = [&](size_t index) {
        bool done = false;
        Strip()->MoveToItem(Strip()->Elements()[index], [&] { done = true; });
        const int frames = StepUntil([&] { return done; }, 120, m_dt);
        EXPECT_NEAR(frames, 31, 1) << "half a second";
        return scroll->HorizontalNormalizedPosition();
    };
    EXPECT_FLOAT_EQ(moveTo(0), 0);
    EXPECT_FLOAT_EQ(moveTo(1), 0);
    const engine::Rect content = scroll->ContentBounds(), view = scroll->ViewBounds();
    EXPECT_NEAR(moveTo(5), (Strip()->elementSize.x + 10) * 4 / (content.width - view.width), 1e-3f);
    EXPECT_EQ(Strip()->GetItemByName(Strip()->Elements()[5]->ItemName()), Strip()->Elements()[5]);

    // A strip narrower than its view stays at 0 whatever element is asked for.
    std::vector<IGameItemUI*> items = m_driver->Scene()->GetAllActiveGameItems();
    Strip()->DeactivatePanel();
    Strip()->ActivatePanel();
    Strip()->Init(Strip()->Ratio(), std::vector<IGameItemUI*>(items.begin(), items.begin() + 3));
    Step(1, m_dt);
    EXPECT_FLOAT_EQ(moveTo(2), 0);
}

} // namespace
