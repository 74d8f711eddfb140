/*
 * Feeds pointer input to small UI scenes through the fixture's Tap, Down, Move, Up and Drag, and
 * checks which objects receive which events and in what order. Recording components append to one
 * log held by the fixture, so a single string shows the order across objects as well as within
 * one. The tests cover draw order, parent lookup, groups, masks, the drag threshold, world
 * receivers and an object destroyed while pressed. Positions are pixels on a 540 x 960 screen,
 * with (270, 480) as the centre.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerReceiver2D.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

// Writes every event it gets into a shared log as "<object>:<event>".
class Recorder final : public Component,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    // Has to be set before the first event arrives, since Add() dereferences it without a check;
    // Record() does so right after adding the component.
    std::vector<std::string>* log = nullptr;
    void Add(const char* what) { log->push_back(GetGameObject()->Name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("beginDrag"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("endDrag"); }
};

// Only clicks (and presses), no drags.
class ClickOnly final : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(GetGameObject()->Name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(GetGameObject()->Name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(GetGameObject()->Name() + ":click"); }
};

// Owns the log that the recording components of a test write to.
class EventSystemTest : public UiTest {
protected:
    // Adds a recorder of type T to the rectangle's object and connects it to the shared log.
    template <class T = Recorder> T* Record(RectTransform* rect) {
        T* r = rect->GetGameObject()->AddComponent<T>();
        r->log = &m_log;
        return r;
    }
    // Joins the entries with single spaces; an empty log gives an empty string, which the tests
    // use for "nobody was told".
    std::string Log() const {
        std::string s;
        for (const auto& e : m_log) {
            s += (s.empty() ? "" : " ") + e;
        }
        return s;
    }
    std::vector<std::string> m_log;
};

TEST_F(EventSystemTest, TheLastDrawnTargetIsHitAndHandlersAreFoundUpTheParents) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "Panel", {300, 300});
    AddImage(panel);
    Record<ClickOnly>(panel);
    RectTransform* icon = MakeRect(panel->GetGameObject(), "Icon", {100, 100});
    AddImage(icon); // no handler of its own: the panel gets its events
    RectTransform* later = MakeRect(canvas, "Later", {100, 100}, {120, 0});
    AddImage(later);
    Record<ClickOnly>(later);
    Step();

    Tap({270, 480});
    EXPECT_EQ(Log(), "Panel:down Panel:up Panel:click");
    m_log.clear();
    // x = 380 lies in the panel (120 to 420) and in the later sibling (340 to 440).
    Tap({270 + 110, 480}); // the panel and the later sibling overlap here: the later one is on top
    EXPECT_EQ(Log(), "Later:down Later:up Later:click");
    m_log.clear();
    // Outside both rectangles, so no handler is called.
    Tap({20, 20});
    EXPECT_EQ(Log(), "");
}

TEST_F(EventSystemTest, CanvasesAreHitBySortingOrderAndTransparentBlockersStopThePointer) {
    Canvas* low = MakeCanvas("Low", {}, 0, 0);
    RectTransform* button = MakeRect(low, "Button", {200, 200});
    AddImage(button);
    Record<ClickOnly>(button);
    Canvas* high = MakeCanvas("High", {}, 0, 10);
    RectTransform* blocker = MakeRect(high, "Blocker", {}, {}, {});
    // Covers the whole canvas, so it lies over the button wherever the pointer goes.
    blocker->Stretch();
    AddImage(blocker, {0, 0, 0, 0}); // invisible, still a raycast target
    Record<ClickOnly>(blocker);
    Step();

    Tap({270, 480});
    EXPECT_EQ(Log(), "Blocker:down Blocker:up Blocker:click");
    // Asks the raycast directly, without a press, to show that the button is not what lies under
    // the pointer.
    EXPECT_FALSE(EventSystem::Current().Raycast({270, 480}).Object() == button->GetGameObject());

    m_log.clear();
    // The raycast target flag decides whether the image stops the pointer, not its alpha, which
    // stays 0 throughout.
    blocker->GetGameObject()->GetComponent<Image>()->SetRaycastTarget(false);
    Tap({270, 480});
    EXPECT_EQ(Log(), "Button:down Button:up Button:click");

    m_log.clear();
    blocker->GetGameObject()->GetComponent<Image>()->SetRaycastTarget(true);
    high->SetSortingOrder(-5);
    Tap({270, 480});
    EXPECT_EQ(Log(), "Button:down Button:up Button:click") << "the blocker's canvas is below now";
}

TEST_F(EventSystemTest, CanvasGroupsTurnOffRaycastsAndInteractionBelowThem) {
    Canvas* canvas = MakeCanvas();
    // Lies behind the window and logs whatever gets through it.
    RectTransform* back = MakeRect(canvas, "Back", {400, 400});
    AddImage(back);
    Record<ClickOnly>(back);
    RectTransform* window = MakeRect(canvas, "Window", {300, 300});
    auto* group = window->GetGameObject()->AddComponent<CanvasGroup>();
    RectTransform* okRect = MakeRect(window->GetGameObject(), "Ok", {100, 100});
    AddImage(okRect);
    auto* ok = okRect->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    ok->onClick.AddListener([&] { ++clicks; });
    Step();

    Tap({270, 480});
    EXPECT_EQ(clicks, 1);

    group->SetInteractable(false);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1) << "hit, but not interactable";
    // The empty log shows that a group which is not interactable still stops the pointer: the tap
    // does not fall through to Back.
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(ok->IsInteractable());

    group->SetInteractable(true);
    group->SetBlocksRaycasts(false);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Log(), "Back:down Back:up Back:click") << "the pointer passed through the window";

    // The button can be hit again, but its listener is gone, so the count stays at 1.
    group->SetBlocksRaycasts(true);
    ok->onClick.RemoveAllListeners();
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ADragBeyondTheThresholdCancelsTheClickAndReleasesThePress) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = MakeRect(canvas, "View", {400, 400});
    AddImage(view, {0, 0, 0, 0});
    // View handles the drags and also the enter and exit events, which Row has no handlers for.
    Record(view); // drag handler
    RectTransform* row = MakeRect(view->GetGameObject(), "Row", {400, 100});
    AddImage(row);
    Record<ClickOnly>(row);
    Step();

    // Within the threshold (10 px at 160 dpi): still a click.
    Drag({270, 480}, {270, 489}, 3);
    EXPECT_EQ(Log(), "View:enter Row:down Row:up Row:click View:exit");

    m_log.clear();
    // Moves 50 pixels in five steps. Row gets its up before View's beginDrag and no click
    // afterwards, so a pressed row does not stay pressed while its parent scrolls. One View:drag
    // is logged per step.
    Drag({270, 480}, {270, 530}, 5);
    EXPECT_EQ(Log(),
              "View:enter Row:down Row:up View:beginDrag View:drag View:drag View:drag View:drag View:drag "
              "View:endDrag View:exit");

    // On a screen of twice the dpi the threshold doubles.
    m_log.clear();
    Input::SetScreen({540, 960}, 320);
    // 18 pixels would be a drag at 160 dpi, but lie within the 20 pixels that apply at 320 dpi.
    Drag({270, 480}, {270, 498}, 3);
    EXPECT_EQ(Log(), "View:enter Row:down Row:up Row:click View:exit");
}

TEST_F(EventSystemTest, ReleaseOutsideThePressedObjectIsNoClick) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect(canvas, "A", {100, 100}, {-100, 0});
    AddImage(a);
    Record<ClickOnly>(a);
    RectTransform* b = MakeRect(canvas, "B", {100, 100}, {100, 0});
    AddImage(b);
    Record<ClickOnly>(b);
    Step();
    // Pressed at the centre of A and released at the centre of B. The up goes to the object that
    // was pressed, and B hears nothing because the press did not begin on it.
    Down({170, 480});
    Up({370, 480});
    EXPECT_EQ(Log(), "A:down A:up");
}

TEST_F(EventSystemTest, MasksKeepThePointerFromHiddenParts) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = MakeRect(canvas, "View", {200, 200});
    view->GetGameObject()->AddComponent<RectMask2D>();
    RectTransform* inside = MakeRect(view->GetGameObject(), "Row", {200, 600});
    AddImage(inside);
    Record<ClickOnly>(inside);
    Step();
    // y = 630 is on the row (180 to 780) but beyond the mask (380 to 580); the tap at 530 below is
    // inside both.
    Tap({270, 480 + 150}); // on the row, but outside the mask
    EXPECT_EQ(Log(), "");
    Tap({270, 480 + 50});
    EXPECT_EQ(Log(), "Row:down Row:up Row:click");
}

TEST_F(EventSystemTest, WorldReceiversAreHitThroughTheCameraAfterTheCanvases) {
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(4.8f); // 960 pixels = 9.6 units: 100 pixels a unit
    GameObject* sprite = GameObject::Create("Sprite");
    sprite->GetTransform().SetPosition({1, 2, 0});
    auto* receiver = sprite->AddComponent<PointerReceiver2D>();
    int downs = 0, clicks = 0;
    receiver->onDown.AddListener([&](PointerEventData&) { ++downs; });
    // The press raycast is still available at the click, with the hit point in world units: 120
    // pixels right of the centre are 1.2 units.
    receiver->onClick.AddListener([&](PointerEventData& e) {
        ++clicks;
        EXPECT_NEAR(e.pointerPressRaycast.worldPosition.x, 1.2f, 1e-3f);
    });
    Canvas* canvas = MakeCanvas();
    // Spans y 630 to 730 across the full width, so it covers the tap at y = 680.
    RectTransform* bar = MakeRect(canvas, "Bar", {540, 100}, {0, 200});
    AddImage(bar);
    Step();

    Tap({270 + 120, 480 + 200}); // world (1.2, 2): the sprite, but the bar lies over it
    EXPECT_EQ(downs, 0);
    // With the bar inactive the same tap finds no canvas target and goes on to the world receiver.
    bar->GetGameObject()->SetActive(false);
    Tap({270 + 120, 480 + 200});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    // World (0, 0) is away from the sprite at (1, 2), so the count stays.
    Tap({270, 480});
    EXPECT_EQ(downs, 1);
    (void)camera;
}

TEST_F(EventSystemTest, DestroyingThePressedObjectMidPressIsSafe) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect(canvas, "A", {100, 100});
    AddImage(a);
    // Uses the full Recorder, so that a late up, click, drag or exit would show in the log as
    // well.
    Record(a);
    Step();
    Down({270, 480});
    // Destruction is deferred, so the object outlives this call and disappears during the Step()
    // that follows, with the pointer still down.
    Object::Destroy(a->GetGameObject());
    Step(); // gone at the end of the frame
    // A 40 pixel move, far enough to start a drag, to a point that was still on A. The log must
    // end at the down all the same.
    Move({270, 520});
    Up({270, 520});
    EXPECT_EQ(Log(), "A:enter A:down");
    // The event data no longer refers to the destroyed object once the press is over.
    EXPECT_FALSE(EventSystem::Current().PointerData().PointerPress());
}

} // namespace
} // namespace uitest
