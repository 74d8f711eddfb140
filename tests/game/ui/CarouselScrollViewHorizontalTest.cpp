// The horizontal paging carousel: recycling while GoToIndex walks to a page, the snap to the nearest page
// on release (halves to even), the arrow moves and their limits, the glide that moves no element, fixed
// elements that survive Init, and the faults it must not have: a carousel disabled mid-move keeps working,
// one page does not divide by zero and an element without width does not loop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/toolkit/CarouselScrollViewHorizontalAdvanced.h"

using quillmoor::ui::CarouselScrollViewElement;
using quillmoor::ui::CarouselScrollViewHorizontalAdvanced;
using quillmoor::ui::ICarouselScrollViewElementPublic;

namespace {

constexpr float kW = 600; // the viewport's width, and the pages'
constexpr float kH = 400;

class CarouselTest : public popuptest::PopupTest {
protected:
    // A viewport with its scroll view and carousel, its content anchored at its left, an element template
    // of `elemWidth` (0: sized to the viewport) and both arrows.
    void Build(float elemWidth = 0, float spacing = 0, bool fixed = false) {
        engine::GameObject* view = engine::GameObject::Create("View", m_canvas);
        view->SetActive(false); // wakes once its fields are set, as a template's object does
        auto* viewRT = view->AddComponent<engine::RectTransform>();
        viewRT->SetSizeDelta({kW, kH});
        view->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
        engine::GameObject* content = engine::GameObject::Create("Content", view);
        auto* contentRT = content->AddComponent<engine::RectTransform>();
        // Anchored and pivoted at the left edge, the content has x = 0 at page 0 and moves to
        // negative x: page 3 is at -3 * 600 = -1800.
        contentRT->SetAnchors({0, 0}, {0, 1});
        contentRT->SetPivot({0, 0.5f});
        contentRT->SetSizeDelta({0, 0});
        engine::GameObject* templ = engine::GameObject::Create("Page", content);
        auto* templRT = templ->AddComponent<engine::RectTransform>();
        // With elemWidth 0 the 100 is only a placeholder, since the carousel is then told below to
        // size its elements to the viewport.
        templRT->SetSizeDelta({elemWidth > 0 ? elemWidth : 100, kH});
        templ->AddComponent<CarouselScrollViewElement>();
        m_scroll = view->AddComponent<engine::ScrollRect>();
        m_scroll->SetContent(contentRT);
        m_scroll->SetVertical(false);
        m_left = MakeArrow(view, "Left");
        m_right = MakeArrow(view, "Right");
        m_carousel = view->AddComponent<CarouselScrollViewHorizontalAdvanced>();
        m_carousel->viewPortRT = engine::Handle<engine::RectTransform>(viewRT);
        m_carousel->contentRT = engine::Handle<engine::RectTransform>(contentRT);
        m_carousel->elemTemplate = engine::Handle<engine::GameObject>(templ);
        m_carousel->m_LeftBtn = engine::Handle<engine::Button>(m_left);
        m_carousel->m_RightBtn = engine::Handle<engine::Button>(m_right);
        m_carousel->elSpacing = spacing;
        m_carousel->mSetElemWidthAsViewPort = elemWidth == 0;
        m_carousel->m_CenterElemsAfterMove = true;
        if (fixed) {
            m_carousel->m_UseConstElems = true;
            // Three fixed pages, so a test that uses them should call Init with 3.
            for (int i = 0; i < 3; ++i) {
                engine::GameObject* page = engine::GameObject::Create("Fixed" + std::to_string(i), content);
                page->AddComponent<engine::RectTransform>()->SetSizeDelta({kW, kH});
                m_carousel->m_ConstElems.emplace_back(page->AddComponent<CarouselScrollViewElement>());
            }
        }
        // Wakes the carousel, so the fields above must be set by now.
        view->SetActive(true);
        // Records the number an element has after it was moved, so m_changed lists the pages that
        // came into use, in order.
        m_carousel->OnElementChangedEvent.AddListener(
            [this](ICarouselScrollViewElementPublic* e) { m_changed.push_back(e->ElemID()); });
        Step();
    }
    engine::Button* MakeArrow(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({60, 60});
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }

    float X() const { return m_carousel->ContentX(); }
    // Read in the carousel's own element order, which is left to right, so a recycled element
    // shows up at the other end of the list.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (ICarouselScrollViewElementPublic* e : m_carousel->Elems()) {
            ids.push_back(e->ElemID());
        }
        return ids;
    }
    // Every element stands at the left edge of the page it is numbered for.
    void ExpectElemsOnTheirPages(float pageWidth) const {
        for (ICarouselScrollViewElementPublic* e : m_carousel->Elems()) {
            auto* rt = e->GetElementComponent<engine::RectTransform>();
            EXPECT_NEAR(rt->AnchoredPosition().x, e->ElemID() * pageWidth, 0.01f)
                << "element " << e->ElemID();
        }
    }
    // Presses and lets go near the corner of the screen, away from the view in its middle, so
    // nothing is dragged and only the release is noticed. Each action gets its own frame.
    void Release() {
        engine::Input::InjectPointer(engine::Input::PointerAction::Down, {5, 5});
        Step();
        engine::Input::InjectPointer(engine::Input::PointerAction::Up, {5, 5});
        Step();
    }
    // The two extra frames make up for the fraction lost in the cast, so a move of that length has
    // surely ended: 0.2 s gives 12 + 2 = 14 frames.
    void StepSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) + 2; ++i) {
            Step();
        }
    }
    // One listener is the idle state. The carousel takes its position handler off while it moves
    // the content itself, so 0 means it was lost and 2 that it was added twice.
    size_t Handlers() const { return m_scroll->onValueChanged.ListenerCount(); }

    engine::ScrollRect* m_scroll = nullptr;
    CarouselScrollViewHorizontalAdvanced* m_carousel = nullptr;
    engine::Button* m_left = nullptr;
    engine::Button* m_right = nullptr;
    std::vector<int> m_changed;
};

TEST_F(CarouselTest, InitMakesTheVisiblePagesAndOneSpareAndGoToIndexRecyclesOnTheWay) {
    Build();
    m_carousel->Init(5);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2})) << "an exact fit takes the next page too, then a spare";
    EXPECT_TRUE(m_carousel->HasSpare());
    EXPECT_FLOAT_EQ(m_carousel->ContentWidth(), 5 * kW);
    ExpectElemsOnTheirPages(kW);
    EXPECT_FALSE(m_left->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(m_right->GetGameObject()->ActiveSelf());

    m_carousel->GoToIndex(3);
    EXPECT_FLOAT_EQ(X(), -3 * kW);
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 4}));
    // From 0, 1, 2 the first element becomes page 3 and then the next one page 4, which leaves 2,
    // 3, 4.
    EXPECT_EQ(m_changed, (std::vector<int>{3, 4})) << "two half-page steps moved the first element each";
    ExpectElemsOnTheirPages(kW);
    EXPECT_TRUE(m_left->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(m_right->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Handlers(), 1u);

    m_changed.clear();
    m_carousel->GoToIndex(0);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
    // The same walk backwards: the last element, page 4, becomes page 1, and then page 3 becomes
    // page 0.
    EXPECT_EQ(m_changed, (std::vector<int>{1, 0}));
    ExpectElemsOnTheirPages(kW);
}

TEST_F(CarouselTest, ReleasingThePointerSnapsToTheNearestPageWithHalvesToEven) {
    Build();
    struct Case {
        float pages;
        int expected;
    };
    // The halves are 1.5 and 2.5, which both end on page 2, and 3.5, which ends on 4; rounding
    // halves up would send 2.5 to 3. The other cases check plain rounding in both directions.
    for (Case c :
         {Case{1.5f, 2}, Case{2.5f, 2}, Case{1.4f, 1}, Case{3.6f, 4}, Case{0.2f, 0}, Case{3.5f, 4}}) {
        SCOPED_TRACE(c.pages);
        m_carousel->Init(5);
        // The cast drops the fraction, so 3.6 goes to page 3. This brings the elements near the
        // spot first, because the direct placement on the next line moves none of them.
        m_carousel->GoToIndex(static_cast<int>(c.pages));
        m_carousel->contentRT->SetAnchoredPosition({-c.pages * kW, 0}); // a glide left it here
        Step();
        Release();
        StepSeconds(CarouselScrollViewHorizontalAdvanced::kMoveSeconds);
        EXPECT_NEAR(X(), -c.expected * kW, 0.05f);
        EXPECT_FALSE(m_carousel->IsMoving());
        EXPECT_EQ(Handlers(), 1u) << "the position handler is back";
        EXPECT_TRUE(m_left->Interactable());
        const std::vector<int> ids = Ids();
        // The content could stop at the right x with no element there, so the target page must
        // also be among the elements.
        EXPECT_NE(std::find(ids.begin(), ids.end(), c.expected), ids.end()) << "the page is shown";
        ExpectElemsOnTheirPages(kW);
    }
}

TEST_F(CarouselTest, ASwipeRecyclesWhileHeldAndSnapsToTheNearestPageOnRelease) {
    Build();
    m_carousel->Init(5);
    // The canvas draws its 1080 x 1920 reference at 540 x 960: a unit is half a pixel. The view's middle is
    // the screen's; a swipe of 400 pixels to the left is 800 units, a third of a page past page 1.
    const engine::Vec2 start{420, 480};
    engine::Input::InjectPointer(engine::Input::PointerAction::Down, start);
    Step();
    for (int i = 1; i <= 40; ++i) {
        // Each move is 10 pixels, or 20 units, and the pointer goes from x = 420 to x = 20. The
        // view covers 120 to 420, so the drag has to go on after the pointer has left it.
        engine::Input::InjectPointer(engine::Input::PointerAction::Move, {start.x - 10.0f * i, start.y});
        Step();
    }
    EXPECT_LT(X(), -kW) << "the content followed the pointer";
    // At 800 units pages 1 and 2 are in view, so the element of page 0 was free to become page 3.
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3})) << "recycled while the pointer was held";
    EXPECT_EQ(m_changed, (std::vector<int>{3}));
    engine::Input::InjectPointer(engine::Input::PointerAction::Up, {start.x - 400, start.y});
    Step();
    StepSeconds(0.3f);
    // 800 / 600 is about 1.33, which rounds to page 1 and so to x = -600.
    EXPECT_NEAR(X(), -kW, 0.05f) << "snapped back to the nearest page";
    EXPECT_NEAR(m_scroll->Velocity().x, 0, 1e-3f) << "the glide stopped with the snap";
    ExpectElemsOnTheirPages(kW);
}

TEST_F(CarouselTest, ArrowsMoveOnePageAndStopAtTheEnds) {
    Build();
    m_carousel->Init(5);
    m_carousel->GoLeft();
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(X(), 0) << "the first page is the left end";
    m_right->Press();
    EXPECT_TRUE(m_carousel->ArrowMoveRunning());
    // Called while the arrow move runs and must be ignored; the move then still ends on page 1, as
    // checked after the wait.
    m_carousel->GoToIndex(4);
    EXPECT_NE(X(), -4 * kW) << "GoToIndex waits for no arrow move: it does nothing";
    StepSeconds(0.2f);
    EXPECT_NEAR(X(), -kW, 0.05f);
    EXPECT_FALSE(m_carousel->ArrowMoveRunning());
    m_carousel->GoToIndex(4);
    // Already on the last page: one page further would be -3000, but the target stays at -4 * 600
    // = -2400.
    m_carousel->GoRight();
    StepSeconds(0.2f);
    EXPECT_NEAR(X(), -4 * kW, 0.05f) << "the target is limited to the right end";
    EXPECT_NEAR(m_scroll->HorizontalNormalizedPosition(), 1, 1e-4f);
    EXPECT_FALSE(m_right->GetGameObject()->ActiveSelf());
    m_left->Press();
    StepSeconds(0.2f);
    EXPECT_NEAR(X(), -3 * kW, 0.05f);
    ExpectElemsOnTheirPages(kW);
}

TEST_F(CarouselTest, AGlideWithoutThePointerMovesTheArrowsButNoElement) {
    Build();
    m_carousel->Init(5);
    m_carousel->contentRT->SetAnchoredPosition({-2.5f * kW, 0});
    Step();
    EXPECT_TRUE(m_left->GetGameObject()->ActiveSelf()) << "the arrows follow";
    // The view now stands between pages 2 and 3, yet page 3 has no element: recycling happens only
    // while the pointer is held or the carousel itself moves the content.
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(m_changed.empty());
}

TEST_F(CarouselTest, FixedElementsSurviveInitAndTemplateCopiesDoNot) {
    Build(0, 0, true);
    auto first = m_carousel->Init(3);
    ASSERT_EQ(first.size(), 3u);
    engine::GameObject* fixed0 = first[0]->ElementGameObject();
    auto again = m_carousel->Init(3);
    EXPECT_EQ(again[0]->ElementGameObject(), fixed0);
    // Destroyed objects are gone only after a frame, so checking the fixed page before this step
    // would prove nothing.
    Step();
    EXPECT_NE(engine::Handle<engine::GameObject>(fixed0).Get(), nullptr);
    ExpectElemsOnTheirPages(kW);

    // Makes a second view and points the members at it; from here on the test works with template
    // copies.
    Build();
    // Kept as a handle, since it can be asked about the object after that has been destroyed,
    // which a raw pointer cannot.
    engine::Handle<engine::GameObject> copy(m_carousel->Init(5)[0]->ElementGameObject());
    m_carousel->Init(5);
    Step();
    EXPECT_EQ(copy.Get(), nullptr) << "the old copies were destroyed";
}

TEST_F(CarouselTest, DisabledInTheMiddleOfAMoveItTakesBackItsIdleState) {
    Build();
    for (bool arrow : {true, false}) {
        SCOPED_TRACE(arrow ? "arrow move" : "snap");
        m_carousel->Init(5);
        if (arrow) {
            m_carousel->GoRight();
        } else {
            // 1.6 pages is -960 and the nearest page is 2 at -1200, so the release has a real
            // distance to cover and the move is still running one frame later.
            m_carousel->contentRT->SetAnchoredPosition({-1.6f * kW, 0});
            Step();
            Release();
        }
        Step();
        // Without a running move the rest of the pass would test nothing, so the test stops here.
        ASSERT_TRUE(m_carousel->IsMoving());
        m_carousel->GetGameObject()->SetActive(false);
        // No frame passes between off and on, so the idle state has to be restored by the switch
        // itself and not by a later update.
        m_carousel->GetGameObject()->SetActive(true);
        EXPECT_FALSE(m_carousel->IsMoving());
        EXPECT_FALSE(m_carousel->ArrowMoveRunning());
        EXPECT_EQ(Handlers(), 1u);
        EXPECT_TRUE(m_left->Interactable());
        EXPECT_TRUE(m_right->Interactable());
        m_carousel->GoToIndex(3);
        EXPECT_FLOAT_EQ(X(), -3 * kW) << "GoToIndex works again";
        m_carousel->GoRight();
        StepSeconds(0.2f);
        EXPECT_NEAR(X(), -4 * kW, 0.05f) << "and so do the arrows";
        ExpectElemsOnTheirPages(kW);
    }
}

TEST_F(CarouselTest, OnePageCannotScrollAndMovesStayAtZero) {
    Build();
    m_carousel->Init(1);
    EXPECT_EQ(Ids(), (std::vector<int>{0}));
    EXPECT_FALSE(m_carousel->HasSpare());
    // The content is as wide as the viewport, so the range to scroll is zero and the move's target
    // is held at 0.
    m_carousel->GoRight();
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(X(), 0);
    Release();
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(X(), 0);
    // The normalised position is a share of the scroll range, and with a range of zero a plain
    // division would give NaN.
    EXPECT_FALSE(std::isnan(m_scroll->HorizontalNormalizedPosition()));
    EXPECT_FALSE(m_right->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(m_left->GetGameObject()->ActiveSelf());
}

TEST_F(CarouselTest, AnElementWithoutWidthNeitherLoopsInInitNorInGoToIndex) {
    // The tiny width is not zero, so Build does not size the elements to the viewport; the
    // template's width is set to zero below, before Init reads it.
    Build(0.0001f, 50); // sized to nothing, with spacing between
    m_carousel->mSetElemWidthAsViewPort = false;
    m_carousel->elemTemplate->GetComponent<engine::RectTransform>()->SetSizeDelta({0, kH});
    m_carousel->Init(5);
    // Five elements with 50 between them cover at most 250 of the 600 units, so a loop that waited
    // for the viewport to fill would run past the count.
    EXPECT_EQ(Ids().size(), 5u) << "creation stops at the count";
    m_carousel->GoToIndex(3);
    // With no width a page is just its spacing, so page 3 is at -3 * (0 + 50) = -150.
    EXPECT_FLOAT_EQ(X(), -150);
}

} // namespace
