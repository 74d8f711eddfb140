#pragma once
// A horizontal recycling list whose elements are usually pages as wide as the viewport (the months of the
// daily challenges): the player swipes, and on release the content snaps to the nearest page; the optional
// left and right arrows move exactly one page; GoToIndex jumps to a page without animation. Only as many
// copies of the element template exist as fit in the viewport, plus one spare that the list moves from one
// end to the other (renumbering it and raising OnElementChangedEvent) while the content moves. It can show a
// fixed, authored set of elements instead (m_UseConstElems), which survive Init and ClearAll.
//
// Positions: an element's anchored x is its left edge from the content's left; the content's x is 0 on the
// first page and -k * (w + elSpacing) on page k; the normalized position runs from 0 (left end) to 1.
//
// Sound behaviour beyond the plain recipe:
//   - disabled or destroyed in the middle of a snap or an arrow move, the tween stops without completing,
//     and the list takes back its idle state at once (its position handler, usable arrows, no move
//     running), so later moves, snaps and GoToIndex calls work when it is enabled again;
//   - content no wider than the viewport (one page) cannot scroll: its snap and arrow targets are 0;
//   - an element width of 0 or less does not make GoToIndex (which walks in half-page steps) or Init (which
//     creates elements until the viewport is full) loop: GoToIndex then jumps, and Init stops at the count;
//   - the scroll view's own glide stops when a snap or a move begins, so that it does not carry the content
//     past the page the snap lands on.
//
// Owner pattern: remove the element handler, Init(count), GoToIndex(current), fill every element of Elems,
// add the handler again.
//
// Index: [Template fields] [Operations] [State]
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"
#include "ui/toolkit/CarouselScrollViewElement.h"

namespace engine {
class Button;
class FieldVisitor;
class GameObject;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace quillmoor::ui {

class CarouselScrollViewHorizontalAdvanced : public engine::Component {
public:
    enum class MoveTypes { LEFT = 0, RIGHT = 1, NONE = 2 };
    static constexpr float kMoveSeconds = 0.15f;

    // [Template fields]
    engine::Handle<engine::RectTransform> viewPortRT;
    engine::Handle<engine::RectTransform> contentRT;
    engine::Handle<engine::Button> m_LeftBtn; // the arrows work only when both are set
    engine::Handle<engine::Button> m_RightBtn;
    engine::Handle<engine::GameObject> elemTemplate;
    float paddingLeft = 0;
    float paddingRight = 0;
    float elSpacing = 0;
    bool mSetElemWidthAsViewPort = false;
    bool m_CenterElemsAfterMove = false;
    bool m_UseConstElems = false;
    std::vector<engine::Handle<CarouselScrollViewElement>> m_ConstElems;

    // [Operations]
    // Builds or places the elements for `elemsCount` items (clearing the earlier ones first) and returns
    // them.
    std::vector<ICarouselScrollViewElementPublic*> Init(int elemsCount);
    // Jumps to page `needindex`, recycling on the way; no animation. Nothing while an arrow move runs.
    void GoToIndex(int needindex);
    // One page to the left or right, animated.
    void GoLeft();
    void GoRight();
    // The current elements, sorted by ElementID.
    std::vector<ICarouselScrollViewElementPublic*> Elems() const;
    void ClearAll();
    void ClearElems();

    // Raised with an element that was moved and renumbered.
    engine::UiEvent<ICarouselScrollViewElementPublic*> OnElementChangedEvent;

    // [State]
    int ItemsCount() const { return mAllElemsCntCount; }
    float ElemWidth() const { return mElemWidth; }
    float ViewPortWidth() const { return mViewPortWidth; }
    bool HasSpare() const { return mExistsTempElement; }
    bool IsMoving() const { return mMoveSeq.IsActive(); }
    bool ArrowMoveRunning() const { return mNowGo; }
    float ContentX() const;
    float ContentWidth() const;
    engine::ScrollRect* ScrollView();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnScrollValueChanged(engine::Vec2 value);
    void AddAutoHandler();
    void RemoveHandlers();
    void ProcessChange();
    void MoveElement(MoveTypes type);
    void SortElems();
    void RefreshArrows();
    void SetArrowsInteractable(bool interactable);
    void Snap();
    void Move(int pages);
    // The page nearest to the current position (halves to even, never below 0).
    int NearestPage();
    // The normalized x of `page`, limited to 0..1 (0 when the content cannot scroll).
    float PageNormalized(int page);
    void TweenTo(float target, bool arrowMove);
    void StopMoveAndRestore();
    void PlaceElem(ICarouselScrollViewElement* elem, float x);
    void SizeToViewPort(engine::RectTransform* rt);

    engine::Handle<engine::ScrollRect> mScrollRect_;
    std::vector<ICarouselScrollViewElement*> mElems;
    std::vector<engine::Handle<engine::GameObject>> mCopies; // template copies, owned
    int mAllElemsCntCount = 0;
    int mCreatedElemsCnt = 0;
    float mElemWidth = 0;
    float mViewPortWidth = 0;
    bool mExistsTempElement = false;
    bool mNowGo = false;
    engine::Vec2 mLastScrollRectPos;
    engine::Tween mMoveSeq;
};

} // namespace quillmoor::ui
