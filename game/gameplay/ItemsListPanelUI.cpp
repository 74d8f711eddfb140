/*
 * Builds a shuffled strip of elements, lets the player lift one out and drag it, and takes it back
 * unless it matched. mCurItemsElements holds the order on screen, index i standing at slot i; a
 * lifted element leaves the vector until ResetDragElement inserts it again. A press starts
 * tracking, Update turns it into a lift and feeds the pointer to the element, and the element's
 * events report the result. Update does nothing while either animation flag is set. Init and
 * RestoreData leave the first elements parked with such a flag set, so ShowStartAnim has to follow
 * before dragging works.
 */
#include "gameplay/ItemsListPanelUI.h"

#include <algorithm>
#include <cmath>

#include "core/sound/SoundsController.h"
#include "core/state/GlobalGameData.h"
#include "core/util/VXTools.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/IGameItemUI.h"
#include "gameplay/ItemsListPanelUIElement.h"
#include "gameplay/ItemsListSlotsGraphic.h"
#include "platform/Vibrator.h"

namespace quillmoor::gameplay {

ItemsListPanelUI::ItemsListPanelUI() = default;
ItemsListPanelUI::~ItemsListPanelUI() = default;

void ItemsListPanelUI::VisitFields(engine::FieldVisitor& v) {
    v.Field("paddingLeft", paddingLeft);
    v.Field("paddingRight", paddingRight);
    v.Field("elementSize", elementSize);
    v.Field("elementTemplate", elementTemplate);
    v.Field("containerRT", containerRT);
    v.Field("dragpanel", dragpanel);
    v.Field("scrollPanel", scrollPanel);
    v.Field("slots", slots);
}

// Gives the middle of a slot, hence the half width. With a width of 100, a gap of 10 and a left
// padding of 20, index 2 lies at 50 + 220 + 20 = 290.
engine::Vec2 ItemsListPanelUI::SlotPosition(int index, engine::Vec2 size, float padLeft) {
    return {size.x * 0.5f + (size.x + kSlotGap) * index + padLeft, 0};
}

// The slide-in and the scroll to an item share mMoveSeq, so starting one stops the other.
void ItemsListPanelUI::KillSeq() {
    mMoveSeq.Kill();
    mMoveSeq = {};
}

// Each handler is removed before it is added, so subscribing an element twice still calls it once
// per event.
void ItemsListPanelUI::Subscribe(ItemsListPanelUIElement* element) {
    element->OnPointerDownEvent.Remove(this, &ItemsListPanelUI::OnElementPointerDown);
    element->OnPointerDownEvent.Add(this, &ItemsListPanelUI::OnElementPointerDown);
    element->OnMatchDetectedEvent.Remove(this, &ItemsListPanelUI::OnElementMatch);
    element->OnMatchDetectedEvent.Add(this, &ItemsListPanelUI::OnElementMatch);
    element->OnWrongMatchDetectedEvent.Remove(this, &ItemsListPanelUI::OnElementWrongMatch);
    element->OnWrongMatchDetectedEvent.Add(this, &ItemsListPanelUI::OnElementWrongMatch);
}

void ItemsListPanelUI::Init(float ratio, const std::vector<IGameItemUI*>& items) {
    mTrackDrag = false;
    mMoveItem = false;
    mStartDragPoint = {};
    mDragedElement = nullptr;
    mItemsListNowAnim = false;
    mNowDraggableItemReturnToList = false;
    mDragedElementIndxInList = 0;
    mElemsCountOnStart = 0;
    KillSeq();
    if (scrollPanel) {
        scrollPanel->StopMovement();
        scrollPanel->SetHorizontalNormalizedPosition(0);
    }
    // Only forgets the pointers; the element objects are destroyed in DeactivatePanel.
    mCurItemsElements.clear();

    mRatio = ratio;
    // Stays the total for the counter through restores and matches, while the vector shrinks.
    mElemsCountOnStart = static_cast<int>(items.size());
    mElemsDefPos.fill({});

    // Draws indices without putting them back, so each item appears exactly once: from 0, 1, 2 a
    // draw at position 1 takes item 1 and leaves 0 and 2. The upper bound of Range has to be
    // exclusive, or the draw could run past the end.
    std::vector<int> remaining(items.size());
    for (size_t i = 0; i < remaining.size(); ++i) {
        remaining[i] = static_cast<int>(i);
    }
    std::vector<IGameItemUI*> shuffled;
    shuffled.reserve(items.size());
    while (!remaining.empty()) {
        const int at = engine::Random::Range(0, static_cast<int>(remaining.size()));
        shuffled.push_back(items[static_cast<size_t>(remaining[static_cast<size_t>(at)])]);
        remaining.erase(remaining.begin() + at);
    }

    engine::GameObject* container = containerRT ? containerRT->GetGameObject() : GetGameObject();
    for (size_t i = 0; i < shuffled.size(); ++i) {
        engine::GameObject* go = engine::Templates::Instantiate(elementTemplate, container);
        auto* element = go ? go->GetComponent<ItemsListPanelUIElement>() : nullptr;
        if (!element) {
            engine::Log::Error(engine::Format(
                "[ItemsListPanelUI::Init] the element template {0} could not be made", elementTemplate));
            if (go) {
                engine::Object::DestroyImmediate(go);
            }
            continue;
        }
        go->GetTransform().SetLocalPosition({0, 0, 0});
        go->GetTransform().SetLocalScale({1, 1, 1});
        element->Init(elementSize, ratio, shuffled[i]);
        if (engine::RectTransform* rt = element->RT()) {
            // The slot comes from the number of elements made so far, not from i, so a failed
            // element leaves no gap in the strip.
            rt->SetAnchoredPosition(SlotPos(static_cast<int>(mCurItemsElements.size())));
        }
        Subscribe(element);
        mCurItemsElements.push_back(element);
    }
    SetContainerWidth();
    // Has to come after the elements are placed, because it saves their positions as the targets
    // of the slide-in.
    ParkFirstElements();
    UnLockPanelAndItems();
    RaiseCountChanged();
}

// Each element brings its own gap, the last one too: three elements of 100 with a gap of 10 and
// paddings of 20 give 20 + 330 + 20 = 370. Call it whenever the number of elements changes, so
// that the slots and the scroll range follow.
void ItemsListPanelUI::SetContainerWidth() {
    if (slots) {
        slots->SetCount(static_cast<int>(mCurItemsElements.size()));
    }
    if (!containerRT) {
        return;
    }
    const float width = paddingLeft +
                        (elementSize.x + kSlotGap) * static_cast<float>(mCurItemsElements.size()) +
                        paddingRight;
    containerRT->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, width);
}

// Stacks the first elements on one spot and keeps their real positions in mElemsDefPos. The flag
// keeps Update from lifting anything until ShowStartAnim has finished.
void ItemsListPanelUI::ParkFirstElements() {
    mItemsListNowAnim = true;
    const size_t n = std::min<size_t>(kShownOnStart, mCurItemsElements.size());
    // This is the slot just past the shown group: if four were shown, slots 0 to 3 would all slide
    // in from slot 4.
    const engine::Vec2 parked{elementSize.x * 0.5f + paddingLeft + (elementSize.x + kSlotGap) * kShownOnStart,
                              0};
    for (size_t i = 0; i < n; ++i) {
        engine::RectTransform* rt = mCurItemsElements[i]->RT();
        mElemsDefPos[i] = rt->AnchoredPosition();
        rt->SetAnchoredPosition(parked);
    }
}

void ItemsListPanelUI::PlaceAtSlots() {
    for (size_t i = 0; i < mCurItemsElements.size(); ++i) {
        mCurItemsElements[i]->RT()->SetAnchoredPosition(SlotPos(static_cast<int>(i)));
    }
}

// Expects the strip that Init built. A name removes the first element that carries it, and an
// unknown name is ignored. With A, B, C, D and B found, A, C, D move to slots 0, 1, 2 and the
// counter hears 3 left of 4.
void ItemsListPanelUI::RestoreData(const std::vector<std::string>& foundItems) {
    const size_t parked = std::min<size_t>(kShownOnStart, mCurItemsElements.size());
    for (size_t i = 0; i < parked; ++i) {
        mCurItemsElements[i]->RT()->SetAnchoredPosition(mElemsDefPos[i]);
    }
    for (const std::string& name : foundItems) {
        auto it = std::find_if(mCurItemsElements.begin(), mCurItemsElements.end(),
                               [&name](ItemsListPanelUIElement* e) { return e->ItemName() == name; });
        if (it != mCurItemsElements.end()) {
            // Fetched before the erase, which makes the iterator invalid.
            engine::GameObject* go = (*it)->GetGameObject();
            mCurItemsElements.erase(it);
            go->SetActive(false);
            engine::Object::Destroy(go);
        }
    }
    PlaceAtSlots();
    SetContainerWidth();
    // Parks again because other elements may now be in front, and mElemsDefPos must hold their
    // positions.
    ParkFirstElements();
    RaiseCountChanged();
}

void ItemsListPanelUI::ShowStartAnim(std::function<void()> complete) {
    KillSeq();
    SoundsController::PlaySound(SoundTypes::ItemsListShow);
    mMoveSeq = engine::Tweens::NewSequence();
    const size_t n = std::min<size_t>(kShownOnStart, mCurItemsElements.size());
    for (size_t i = 0; i < n; ++i) {
        engine::RectTransform* rt = mCurItemsElements[i]->RT();
        // Element i starts i staggers after the first, so the group arrives one behind another
        // from the shared parking spot.
        mMoveSeq.Insert(kSlideInStagger * static_cast<float>(i),
                        engine::UiTweens::AnchorPos(*rt, mElemsDefPos[i], kSlideInSeconds)
                            .SetEase(engine::Ease::OutQuad));
    }
    // The flag is cleared before the callback runs, so the caller already finds a strip that can
    // be dragged. The callback holds a plain this, which is why the sequence is linked to this
    // component.
    mMoveSeq
        .OnComplete([this, complete = std::move(complete)] {
            mItemsListNowAnim = false;
            if (complete) {
                complete();
            }
        })
        .SetLink(this);
}

void ItemsListPanelUI::ActivatePanel() {
    GetGameObject()->SetActive(true);
}

void ItemsListPanelUI::DeactivatePanel() {
    for (ItemsListPanelUIElement* element : mCurItemsElements) {
        engine::Object::Destroy(element->GetGameObject());
    }
    mCurItemsElements.clear();
    // A lifted element is no longer in the vector, so the loop above does not reach it.
    if (mDragedElement) {
        engine::Object::Destroy(mDragedElement->GetGameObject());
        mDragedElement = nullptr;
    }
    mTrackDrag = false;
    mMoveItem = false;
    GetGameObject()->SetActive(false);
}

bool ItemsListPanelUI::ExistDraggedItem() const {
    return mDragedElement != nullptr;
}

// A lifted element still counts until it is matched: of five, four are in the vector and one is in
// the hand. One that is pressed but not lifted is still in the vector and must not be added again.
int ItemsListPanelUI::ItemsLeftCount() const {
    return static_cast<int>(mCurItemsElements.size()) + (mMoveItem && mDragedElement ? 1 : 0);
}

void ItemsListPanelUI::RaiseCountChanged() {
    m_onItemsCountChanged.Raise(ItemsLeftCount(), mElemsCountOnStart);
}

void ItemsListPanelUI::Vibrate() {
    if (GlobalGameData::VibrationEnabled() && platform::Vibrator::IsInitialised()) {
        platform::Vibrator::Vibrate(GlobalGameData::VibroSuccessMSec());
    }
}

void ItemsListPanelUI::SetScrolling(bool enabled) {
    if (!scrollPanel) {
        return;
    }
    // Ends any leftover glide before the axis is switched off, so the strip stands still under a
    // drag.
    if (!enabled) {
        scrollPanel->StopMovement();
    }
    scrollPanel->SetHorizontal(enabled);
}

// [Pointer]

void ItemsListPanelUI::OnElementPointerDown(ItemsListPanelUIElement* element) {
    // One element is held at a time; a second press is ignored until the first has been reset.
    if (mDragedElement || !engine::Input::PointerDown()) {
        return;
    }
    mStartDragPoint = engine::Input::PointerPosition();
    mDragedElement = element;
    mTrackDrag = true;
    m_onActionStarted.Raise();
}

void ItemsListPanelUI::Update() {
    // Tracking is paused here, not cancelled: a release during an animation is noticed by the
    // check below once the flags are clear.
    if (mNowDraggableItemReturnToList || mItemsListNowAnim || !mTrackDrag) {
        return;
    }
    if (!engine::Input::PointerDown() || engine::Input::PointerReleasedThisFrame()) {
        ResetDragElement();
        return;
    }
    if (!mDragedElement) {
        engine::Log::Error("[ItemsListPanelUI::Update] mDragedElement == null!!");
        ResetDragElement();
        return;
    }
    const engine::Vec2 c = engine::Input::PointerPosition();
    // Lifts on a single-pointer drag that leans towards +y. A move of (30, 40) has a dy of 40 and
    // leans about 37 degrees from that direction, while (40, 5) has a dy of 5 and leans about 83.
    // The limits on both values keep sideways drags for scrolling.
    if (!mMoveItem && engine::Input::TouchCount() <= 1) {
        const engine::Vec2 s = mStartDragPoint;
        const float angle = vxtools::VXTools::GetAngleWith3Points({s.x, s.y + 100}, s, c);
        const float dy = std::fabs(c.y - s.y);
        if (dy < kLiftMaxDy && angle <= kLiftMaxAngle && dy > kLiftMinDy) {
            Lift(c);
        }
    }
    if (mMoveItem && mDragedElement) {
        mDragedElement->MoveSeq(c);
    }
}

// Takes the element out of the strip and closes the gap. Lifting B from A, B, C, D stores index 1
// and sends A, C, D to slots 0, 1, 2. An element that is not found stores the vector's size, which
// means the end when it returns.
void ItemsListPanelUI::Lift(engine::Vec2 current) {
    SetScrolling(false);
    mMoveItem = true;
    auto it = std::find(mCurItemsElements.begin(), mCurItemsElements.end(), mDragedElement);
    mDragedElementIndxInList = static_cast<int>(it - mCurItemsElements.begin());
    if (it != mCurItemsElements.end()) {
        mCurItemsElements.erase(it);
    }
    mDragedElement->StartMove(dragpanel, current);
    engine::Log::Info("[ItemsListPanelUI::Update] 8");
    for (size_t i = 0; i < mCurItemsElements.size(); ++i) {
        mCurItemsElements[i]->MoveToNewPosInList(SlotPos(static_cast<int>(i)));
    }
    engine::Log::Info("[ItemsListPanelUI::Update] 9");
    if (mDragedElement->IsInGame()) {
        m_onActionCorrectItemDrag.Raise(mDragedElement);
    } else {
        m_onActionWrongItemDrag.Raise();
    }
    Vibrate();
}

// Ends a press in every case. A lifted element goes back to its old place; after a match
// mDragedElement is already null, so only the tracking state and the scrolling are reset.
void ItemsListPanelUI::ResetDragElement() {
    if (mDragedElement && mMoveItem) {
        ItemsListPanelUIElement* element = mDragedElement;
        OnItemReleaseEvent.Raise(element);
        mNowDraggableItemReturnToList = true;
        // With an empty strip no element could report back, so the flag is set only when there is
        // one to clear it.
        if (!mCurItemsElements.empty()) {
            mItemsListNowAnim = true;
            for (size_t i = 0; i < mCurItemsElements.size(); ++i) {
                // Only the last element carries the callback that clears the flag; the others get
                // an empty function.
                const bool last = i + 1 == mCurItemsElements.size();
                mCurItemsElements[i]->MoveToOldPosInList(
                    last ? std::function<void()>([this] { mItemsListNowAnim = false; })
                         : std::function<void()>());
            }
        }
        const int count = static_cast<int>(mCurItemsElements.size());
        engine::Log::Info(engine::Format("[ItemsListPanelUI::ResetDragElement] CurItemsElementsCount:{0}; "
                                         "DragedElementIndxInItemsElems:{1}",
                                         count, mDragedElementIndxInList));
        // The stored index counts in the vector without the lifted element, so inserting B at 1
        // into A, C, D restores A, B, C, D. An index beyond the end is cut to the count, since
        // inserting past the end is undefined.
        int index = mDragedElementIndxInList;
        if (index > count) {
            engine::Log::Error(
                "[ItemsListPanelUI::ResetDragElement] Some error here!!! index is out of List!!!");
            index = count;
        }
        mCurItemsElements.insert(mCurItemsElements.begin() + std::max(0, index), element);
        element->ReturnToOrig([this] { mNowDraggableItemReturnToList = false; });
    }
    mDragedElement = nullptr;
    const bool wasTracking = mTrackDrag;
    mTrackDrag = false;
    mMoveItem = false;
    SetScrolling(true);
    // Raised only when a press was tracked, so a reset with nothing pressed does not report an
    // action that never started.
    if (wasTracking) {
        m_onActionFinished.Raise();
    }
}

void ItemsListPanelUI::OnElementMatch(const std::string& itemName) {
    const std::string name = itemName; // the element that raised it is on its way out
    // Cleared before the reset, which would otherwise put the matched element back into the strip,
    // and before the count is raised, so that it drops by one.
    mDragedElement = nullptr;
    SetContainerWidth();
    ResetDragElement();
    OnDragItemMatchEvent.Raise(name);
    Vibrate();
    RaiseCountChanged();
}

void ItemsListPanelUI::OnElementWrongMatch() {
    OnDragItemWrongMatchEvent.Raise();
}

// [Hint and tutorial]

ITutorInUIListItem* ItemsListPanelUI::GetItemByName(const std::string& itemName) {
    for (ItemsListPanelUIElement* element : mCurItemsElements) {
        if (element->ItemName() == itemName) {
            return element;
        }
    }
    return nullptr;
}

// Scrolls by normalized position, where 0 is the left end and 1 the right. A target that is not in
// the strip counts as index 0 and scrolls to the start.
void ItemsListPanelUI::MoveToItem(ITutorInUIListItem* targetItem, std::function<void()> complete) {
    KillSeq();
    int index = 0;
    for (size_t i = 0; i < mCurItemsElements.size(); ++i) {
        if (mCurItemsElements[i] == targetItem) {
            index = static_cast<int>(i);
            break;
        }
    }
    const int count = static_cast<int>(mCurItemsElements.size());
    // The inner max keeps the upper limit at 0 for an empty strip, as clamp needs limits in order.
    // With widths of 100, gaps of 10 and index 4, k is 3 and the offset 330; content of 1000 in a
    // view of 400 can scroll 600, which gives 330 / 600 = 0.55.
    const int k = std::clamp(index - 1, 0, std::max(0, count - 1));
    float target = 0;
    if (scrollPanel) {
        const engine::Rect content = scrollPanel->ContentBounds();
        const engine::Rect view = scrollPanel->ViewBounds();
        const float scrollable = content.width - view.width;
        // A strip narrower than its view does not scroll: every element is in sight at position 0.
        target = scrollable > 0 ? std::clamp((elementSize.x + kSlotGap) * k / scrollable, 0.0f, 1.0f) : 0.0f;
    }
    const float current =
        scrollPanel ? std::clamp(scrollPanel->HorizontalNormalizedPosition(), 0.0f, 1.0f) : 0;
    // The tween holds a handle instead of the raw pointer, so a step after the scroll panel is
    // gone writes nothing.
    engine::Handle<engine::ScrollRect> scroll(scrollPanel);
    auto write = [scroll](float position) {
        if (engine::ScrollRect* s = scroll.Get()) {
            s->SetHorizontalNormalizedPosition(position);
        }
    };
    mMoveSeq = engine::Tweens::NewSequence();
    mMoveSeq
        .Append(
            engine::Tweens::Value(current, target, kMoveToItemSeconds, write).SetEase(engine::Ease::Linear))
        .OnComplete([write, target, complete = std::move(complete)] {
            // Sets the exact end position before the caller goes on.
            write(target);
            if (complete) {
                complete();
            }
        })
        .SetLink(this);
}

void ItemsListPanelUI::StopMoveToItem() {
    KillSeq();
}

// A lifted element is out of the vector, so this is false while the last one is being dragged.
bool ItemsListPanelUI::ExistsItemForHint() const {
    return !mCurItemsElements.empty();
}

// Reaches only elements in the vector; one that is lifted at the time is left as it is.
void ItemsListPanelUI::UnLockPanelAndItems() {
    if (containerRT) {
        if (auto* image = containerRT->GetComponent<engine::Image>()) {
            image->SetRaycastTarget(true);
        }
    }
    for (ItemsListPanelUIElement* element : mCurItemsElements) {
        element->EnableInput(true);
    }
}

void ItemsListPanelUI::OnDisable() {
    KillSeq();
}

void ItemsListPanelUI::OnDestroy() {
    KillSeq();
}

} // namespace quillmoor::gameplay
