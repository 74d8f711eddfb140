#pragma once
// One element of the item strip, made from its view template: the item's picture ("img"), over the slot
// cards the strip draws. Pressing it tells the strip; lifted, it follows the finger in the drag layer at the
// size the item has in the picture, a little above the finger, and tests once a frame whether it has reached
// its item's place slowly enough; let go, it flies back to its slot.
//
// Following: every frame the element covers the share dt / GlobalGameData::ItemDragDuration of the way left
// to the finger's point (all of it once a frame is that long), which is what a linear follow tween of that
// duration, restarted on every frame, does in its one step; then the match test runs once.
//
// Template fields: "img" (an Image, a child of the element).
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/EventHandlers.h"
#include "gameplay/ITutorInUIListItem.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace quillmoor::gameplay {

class IGameItemUI;

class ItemsListPanelUIElement final : public engine::Component,
                                      public ITutorInUIListItem,
                                      public engine::IPointerDownHandler {
public:
    enum class AnimStates : int {
        InList = 0,
        ShowScale = 1,
        Drag = 2,
        MoveToOrig = 3,
        MoveToOldPos = 4,
        MoveToNewPos = 5
    };

    static constexpr float kLiftSeconds = 0.15f;
    static constexpr float kReturnSeconds = 0.15f;
    static constexpr float kSlideToNewSeconds = 0.3f;
    static constexpr float kSlideBackSeconds = 0.15f;
    static constexpr float kLiftLastDist = 10000000.0f; // the first test after a lift cannot match
    static constexpr float kIdleLastDist = 1000000.0f;

    // [Template fields]
    engine::Image* img = nullptr;

    engine::Event<ItemsListPanelUIElement*> OnPointerDownEvent;
    engine::Event<const std::string&> OnMatchDetectedEvent;
    engine::Event<> OnWrongMatchDetectedEvent;

    ItemsListPanelUIElement();
    ~ItemsListPanelUIElement() override;

    // [ITutorInUIListItem]
    engine::Vec3 WorldPos() const override;
    const std::string& ItemName() const override { return mUsedName; }
    bool IsNull() const override;
    int ItemLayer() const override { return mItemLayer; }
    bool IsInGame() const override;

    void Init(engine::Vec2 size, float ratioKoeff, IGameItemUI* itemInGame);
    // Lifts the element into `parent` (the drag layer) at the screen point.
    void StartMove(engine::RectTransform* parent, engine::Vec2 screenPos);
    // The point the element follows from now on (screen pixels).
    void MoveSeq(engine::Vec2 targetScreenPos);
    void Move(engine::Vec2 targetScreenPos) { MoveSeq(targetScreenPos); }
    // One match test; true when it matched (the element is then gone).
    bool CheckMatch();
    void MoveToNewPosInList(engine::Vec2 newMovePos);
    void MoveToOldPosInList(std::function<void()> complete);
    void ReturnToOrig(std::function<void()> complete);
    void EnableInput(bool enabled);

    AnimStates State() const { return mCurAnimState; }
    bool IsFound() const { return mIsFound; }
    float LastDist() const { return mLastDist; }
    IGameItemUI* ItemInGame() const;
    engine::RectTransform* RT() const { return mRT.Get(); }
    engine::RectTransform* ImageRT() const;

    // [IPointerDownHandler]
    void OnPointerDown(engine::PointerEventData& eventData) override;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopMoveSeq();
    void StopScaleSeq();
    void FollowStep();
    engine::Vec2 AnchoredPos() const;

    int mItemLayer = -1;
    std::string mUsedName;
    engine::Handle<IGameItemUI> mItemInGame;
    float mRatioKoeff = 1;
    engine::Handle<engine::GameObject> mHomeContainer;
    engine::Handle<engine::RectTransform> mRT;
    engine::Handle<engine::Image> m_img; // the template's img, kept safely for the teardown
    engine::Vec2 mOrigPos;
    engine::Vec2 mOrigImgSizeDelta;
    engine::Vec2 mOldPosInList;
    engine::Vec2 mDefImgPos;
    engine::Handle<engine::RectTransform> mNewParentRT;
    AnimStates mCurAnimState = AnimStates::InList;
    engine::Sequence mMoveSeq;
    engine::Sequence mScaleSeq;
    bool mIsFound = false;
    float mLastDist = kIdleLastDist;
    engine::Vec2 m_startMovePos;
    bool m_following = false;
    engine::Vec2 m_followTarget; // screen pixels
};

} // namespace quillmoor::gameplay
