#pragma once
// The item strip: a horizontally scrolling row with one element per item still to find, in random order.
// A swipe that goes mostly upwards lifts the touched element into the drag layer above the picture, where it
// follows the finger; when it comes within GlobalGameData::ItemsMatchMinDist of its item's place while the
// distance changes by no more than GlobalGameData::ItemsMatchMaxSpeed between two tests (one per frame, so
// the rule is looser at higher frame rates), it is matched. Let go anywhere else, it flies back to its slot:
// OnItemReleaseEvent, then OnDragItemWrongMatchEvent, then OnActionFinishedEvent.
//
// Lift rule, screen pixels from the press point s to the current point c: lifted when 20 < |c.y - s.y| < 160
// and the angle at s between straight up and c is at most 70 degrees; otherwise the strip scrolls.
//
// Slots: slot i sits at x = elementSize.x / 2 + (elementSize.x + 10) * i + paddingLeft of the container;
// the container is paddingLeft + (elementSize.x + 10) * count + paddingRight wide.
//
// Template fields: "paddingLeft", "paddingRight", "elementSize" [w, h], "elementTemplate" (a view template
// resource), "containerRT", "dragpanel" (RectTransforms), "scrollPanel" (the ScrollRect), "slots" (the
// ItemsListSlotsGraphic that draws the slot cards; optional).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "gameplay/IFoundItemsCountChecker.h"
#include "gameplay/ITutorItemListUIActionChecker.h"
#include "gameplay/ITutorItemsListUI.h"

namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine

namespace quillmoor::gameplay {

class IGameItemUI;
class ItemsListPanelUIElement;
class ItemsListSlotsGraphic;

class ItemsListPanelUI final : public engine::Component,
                               public ITutorItemsListUI,
                               public ITutorItemListUIActionChecker,
                               public IFoundItemsCountChecker {
public:
    static constexpr float kSlotGap = 10;
    static constexpr int kShownOnStart = 4; // elements that slide in
    static constexpr float kSlideInSeconds = 0.3f;
    static constexpr float kSlideInStagger = 0.15f;
    static constexpr float kMoveToItemSeconds = 0.5f;
    // [Lift rule]
    static constexpr float kLiftMinDy = 20;
    static constexpr float kLiftMaxDy = 160;
    static constexpr float kLiftMaxAngle = 70;

    // [Template fields]
    float paddingLeft = 0;
    float paddingRight = 0;
    engine::Vec2 elementSize{200, 200};
    std::string elementTemplate = "prefabs/Gameplay/ItemsListPanelUIElement";
    engine::RectTransform* containerRT = nullptr;
    engine::RectTransform* dragpanel = nullptr;
    engine::ScrollRect* scrollPanel = nullptr;
    ItemsListSlotsGraphic* slots = nullptr;

    engine::Event<const std::string&> OnDragItemMatchEvent;
    engine::Event<> OnDragItemWrongMatchEvent;
    engine::Event<ItemsListPanelUIElement*> OnItemReleaseEvent;

    ItemsListPanelUI();
    ~ItemsListPanelUI() override;

    // Builds the strip for a level: `ratio` is UI units per picture unit.
    void Init(float ratio, const std::vector<IGameItemUI*>& items);
    // Right after Init for a saved level: the found items leave the strip.
    void RestoreData(const std::vector<std::string>& foundItems);
    // The first elements slide in (0.75 s with four or more); drags wait until it ends.
    void ShowStartAnim(std::function<void()> complete);
    void ActivatePanel();
    void DeactivatePanel();
    // An element is pressed (lifted or not).
    bool ExistDraggedItem() const;

    // [ITutorItemsListUI]
    ITutorInUIListItem* GetItemByName(const std::string& itemName) override;
    void MoveToItem(ITutorInUIListItem* targetItem, std::function<void()> complete) override;
    void StopMoveToItem() override;
    bool ExistsItemForHint() const override;
    void UnLockPanelAndItems() override;
    // [ITutorItemListUIActionChecker]
    engine::Event<>& OnActionStartedEvent() override { return m_onActionStarted; }
    engine::Event<>& OnActionFinishedEvent() override { return m_onActionFinished; }
    engine::Event<>& OnActionWrongItemDragEvent() override { return m_onActionWrongItemDrag; }
    engine::Event<ITutorInUIListItem*>& OnActionCorrectItemDragEvent() override {
        return m_onActionCorrectItemDrag;
    }
    // [IFoundItemsCountChecker]
    engine::Event<int, int>& OnItemsCountChangedEvent() override { return m_onItemsCountChanged; }
    // Elements in the strip, plus the lifted one.
    int ItemsLeftCount() const override;
    int ItemsAllCount() const override { return mElemsCountOnStart; }

    // [State, for tests and tools]
    static engine::Vec2 SlotPosition(int index, engine::Vec2 elementSize, float paddingLeft);
    engine::Vec2 SlotPos(int index) const { return SlotPosition(index, elementSize, paddingLeft); }
    const std::vector<ItemsListPanelUIElement*>& Elements() const { return mCurItemsElements; }
    ItemsListPanelUIElement* DraggedElement() const { return mDragedElement; }
    bool IsTracking() const { return mTrackDrag; }
    bool IsLifted() const { return mMoveItem; }
    bool IsAnimating() const { return mItemsListNowAnim || mNowDraggableItemReturnToList; }
    float Ratio() const { return mRatio; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnElementPointerDown(ItemsListPanelUIElement* element);
    void OnElementMatch(const std::string& itemName);
    void OnElementWrongMatch();
    void Lift(engine::Vec2 current);
    void ResetDragElement();
    void SetContainerWidth();
    void ParkFirstElements();
    void PlaceAtSlots();
    void SetScrolling(bool enabled);
    void KillSeq();
    void Vibrate();
    void RaiseCountChanged();
    void Subscribe(ItemsListPanelUIElement* element);

    float mRatio = 1;
    std::vector<ItemsListPanelUIElement*> mCurItemsElements;
    bool mTrackDrag = false;
    bool mMoveItem = false;
    engine::Vec2 mStartDragPoint;
    ItemsListPanelUIElement* mDragedElement = nullptr;
    int mDragedElementIndxInList = 0;
    int mElemsCountOnStart = 0;
    bool mItemsListNowAnim = false;
    bool mNowDraggableItemReturnToList = false;
    engine::Sequence mMoveSeq;
    std::array<engine::Vec2, kShownOnStart> mElemsDefPos{};
    engine::Event<> m_onActionStarted;
    engine::Event<> m_onActionFinished;
    engine::Event<> m_onActionWrongItemDrag;
    engine::Event<ITutorInUIListItem*> m_onActionCorrectItemDrag;
    engine::Event<int, int> m_onItemsCountChanged;
};

} // namespace quillmoor::gameplay
