#pragma once
// Recycling lists. A long vertical list never creates one row per item: it creates only the rows that fill
// its viewport plus one spare and, while the player scrolls, moves a row that has left the view to the other
// end, gives it the number of the item that now belongs there and asks its owner to refill it
// (OnElementChangedEvent). At most one row moves per change of the scroll position, so a fling that covers
// several rows in one frame is caught up on the following changes.
//
// Owner pattern: unsubscribe the row handler, ClearAll, Init(N), GoToIndex(i), fill every returned row
// through GetElementComponent<T>() and ElemID, then subscribe the row handler.
//
// Positions: a row's anchored y is its top edge measured down from the content's top (0 or negative; rows
// are anchored and pivoted at the content's top-left); the content's anchored y is the scroll offset (0 at
// the top, growing as the player scrolls down); the normalized position is 1 at the top, 0 at the bottom.
//
// CarouselScrollView lives on a plain engine scroll view; CarouselScrollViewDependOnParentScrollRect on a
// ScrollRectDependOnParentScrollRect (the level library's nested list), and differs only in how GoToIndex
// walks: in steps of m_AutoMoveStep content units.
#include <cstdint>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "ui/toolkit/CarouselScrollViewElement.h"

namespace engine {
class FieldVisitor;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace quillmoor::ui {

class ScrollRectDependOnParentScrollRect;

class CarouselScrollView : public engine::Component {
public:
    enum class MoveTypes { UP = 0, DOWN = 1 };

    // [Template fields]
    engine::Handle<engine::RectTransform> viewPortRT;
    engine::Handle<engine::RectTransform> contentRT;
    engine::Handle<engine::GameObject> elemTemplate;
    float paddingTop = 0;
    float paddingBottom = 0;
    float elSpacing = 0;

    // Raised with a row that was moved and renumbered.
    engine::Event<ICarouselScrollViewElementPublic*> OnElementChangedEvent;

    // Builds the rows for `elemsCount` items; the rows in ElementID order, for the owner to fill. Rows of an
    // earlier Init stay: owners call ClearAll (or ClearElems) first.
    std::vector<ICarouselScrollViewElementPublic*> Init(int elemsCount);
    // Scrolls so that row `needindex` is at the top, recycling on the way; called right after Init.
    void GoToIndex(int needindex);
    // The current rows, sorted by ElementID.
    std::vector<ICarouselScrollViewElement*> Elems() const;
    int RowCount() const { return static_cast<int>(mElems.size()); }
    // Empties the list and stops listening to the scroll view.
    void ClearAll();
    // Destroys every row and empties the row list.
    void ClearElems();

    int ItemsCount() const { return mAllElemsCntCount; }
    bool RecyclingOn() const { return mExistsTempElement; }
    float ContentHeight() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    virtual engine::ScrollRect* mScrollRect();
    // One step of GoToIndex towards a lower normalized position; returns the position now.
    virtual float StepTowards(float target);
    void OnScrollValueChanged(engine::Vec2 position);
    // Processes one change of the normalized y.
    void ProcessValue(float normalizedY);
    void StartListening();
    void StopListening();
    void LateUpdate() override;

private:
    bool MoveOne(MoveTypes move);
    float RowTop(CarouselScrollViewElement* row) const;
    bool LastRowLetsNextIn(CarouselScrollViewElement* last) const;
    bool FirstRowLetsPreviousIn(CarouselScrollViewElement* first) const;
    CarouselScrollViewElement* CreateRow(int index);
    void SortRows();

    engine::Handle<engine::ScrollRect> mScrollRect_;
    // The rows, sorted by ElementID ascending; a row destroyed by other means reads as null.
    std::vector<engine::Handle<CarouselScrollViewElement>> mElems;
    int mAllElemsCntCount = 0;
    int mCreatedElemsCnt = 0;
    float mElemHeight = 0;
    float mViewPortHeight = 0;
    bool mExistsTempElement = false;
    bool mListening = false;
    int64_t mLastMoveFrame = -1;
    engine::Vec2 mLastScrollRectPos;
};

class CarouselScrollViewDependOnParentScrollRect : public CarouselScrollView {
public:
    static constexpr float kDefaultAutoMoveStep = 200;
    float m_AutoMoveStep = kDefaultAutoMoveStep; // content units per step of GoToIndex

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    float StepTowards(float target) override;
};

} // namespace quillmoor::ui
