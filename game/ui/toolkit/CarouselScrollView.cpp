/*
 * Keeps a long vertical list scrolling with a handful of rows. Init measures template and
 * viewport, builds the rows, sizes the content for all items and subscribes to the scroll view.
 * From then on scroll changes and GoToIndex go through ProcessValue, which derives a direction
 * from the last stored position, while LateUpdate picks a direction from the row edges; both end
 * in MoveOne, the one place where a row changes ends. All of them share the sorted row list and
 * the heights cached by Init, so a template or viewport resized later is not noticed until the
 * next Init.
 */
#include "ui/toolkit/CarouselScrollView.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTypes.h"
#include "ui/toolkit/ScrollWidgets.h"

namespace quillmoor::ui {

namespace {
// Largest drop of the normalized position in one GoToIndex step: from 1 to 0 takes about 200
// steps.
constexpr float kNormalizedStep = 0.005f;
} // namespace

namespace {
// A row leaves: its object is switched off at once and destroyed at the frame's end.
void DestroyElem(CarouselScrollViewElement* row) {
    row->GetGameObject()->SetActive(false);
    engine::Object::Destroy(row->GetGameObject());
}
} // namespace

// [CarouselScrollView]

void CarouselScrollView::VisitFields(engine::FieldVisitor& v) {
    v.Field("viewPortRT", viewPortRT);
    v.Field("contentRT", contentRT);
    v.Field("elemTemplate", elemTemplate);
    v.Field("paddingTop", paddingTop);
    v.Field("paddingBottom", paddingBottom);
    v.Field("elSpacing", elSpacing);
}

// Looks the component up on first use and again whenever the cached handle reads as null. The
// result can still be null, so callers check it.
engine::ScrollRect* CarouselScrollView::mScrollRect() {
    if (!mScrollRect_) {
        mScrollRect_ = GetGameObject()->GetComponent<engine::ScrollRect>();
    }
    return mScrollRect_.Get();
}

// Rows destroyed elsewhere are skipped, so the result can be shorter than RowCount().
std::vector<ICarouselScrollViewElement*> CarouselScrollView::Elems() const {
    std::vector<ICarouselScrollViewElement*> out;
    out.reserve(mElems.size());
    for (const auto& h : mElems) {
        if (CarouselScrollViewElement* e = h.Get()) {
            out.push_back(e);
        }
    }
    return out;
}

float CarouselScrollView::ContentHeight() const {
    const engine::RectTransform* content = contentRT.Get();
    return content ? content->Size().y : 0;
}

// Returns null when the template, the content, the clone or its element component is missing. In
// those cases neither mElems nor mCreatedElemsCnt has changed, so the two stay in step and Init
// can simply stop.
CarouselScrollViewElement* CarouselScrollView::CreateRow(int index) {
    engine::GameObject* tmpl = elemTemplate.Get();
    engine::RectTransform* content = contentRT.Get();
    if (!tmpl || !content) {
        return nullptr;
    }
    engine::GameObject* go = engine::Templates::Instantiate(*tmpl, content->GetGameObject());
    if (!go) {
        return nullptr;
    }
    go->GetTransform().SetLocalScale({1, 1, 1});
    go->GetTransform().SetLocalPosition({0, 0, 0});
    auto* row = go->GetComponent<CarouselScrollViewElement>();
    if (!row) {
        return nullptr;
    }
    if (engine::RectTransform* rt = row->ElementRT()) {
        // With paddingTop 10, height 100 and spacing 5, index 2 lands at -(10 + 200 + 10) = -220.
        rt->SetAnchoredPosition({0, -(paddingTop + index * mElemHeight + index * elSpacing)});
    }
    row->SetElementID(index);
    mElems.emplace_back(row);
    ++mCreatedElemsCnt;
    return row;
}

std::vector<ICarouselScrollViewElementPublic*> CarouselScrollView::Init(int elemsCount) {
    engine::ScrollRect* scroll = mScrollRect();
    if (scroll) {
        // Back to the top first, because the rows built below cover only the first items.
        scroll->SetVerticalNormalizedPosition(1);
    }
    mAllElemsCntCount = 0;
    mCreatedElemsCnt = 0;
    mElemHeight = 0;
    mViewPortHeight = 0;
    mExistsTempElement = false;
    // CreateRow never switches a row on itself, so the template is on while it is cloned and goes
    // off after the last copy.
    if (engine::GameObject* tmpl = elemTemplate.Get()) {
        tmpl->SetActive(true);
    }
    mElems.clear();

    mAllElemsCntCount = elemsCount;
    if (engine::GameObject* tmpl = elemTemplate.Get()) {
        if (auto* rt = tmpl->GetComponent<engine::RectTransform>()) {
            // One height serves every row: slots, viewport fill and recycling all assume rows as
            // tall as the template.
            mElemHeight = rt->Size().y;
        }
    }
    if (engine::RectTransform* view = viewPortRT.Get()) {
        mViewPortHeight = view->Size().y;
    }

    for (int i = 0; i < elemsCount; ++i) {
        if (!CreateRow(i)) {
            break;
        }
        // Height used up by rows 0 to i with both paddings. For a viewport of 350, paddings of 10,
        // height 100 and spacing 5 it runs 120, 225, 330, 435, so four rows are built. An exact
        // fit stops as well.
        const float filled = paddingTop + (i + 1) * mElemHeight + i * elSpacing + paddingBottom;
        if (filled >= mViewPortHeight || i + 1 == elemsCount) {
            break;
        }
    }
    // The spare row is added only if items remain without one. It is also what turns recycling on:
    // when every item has its own row, MoveOne returns at once.
    if (mCreatedElemsCnt > 0 && mCreatedElemsCnt < elemsCount) {
        if (CreateRow(mCreatedElemsCnt)) {
            mExistsTempElement = true;
        }
    }

    if (engine::GameObject* tmpl = elemTemplate.Get()) {
        tmpl->SetActive(false);
    }
    if (engine::RectTransform* content = contentRT.Get()) {
        // The content is sized for all items, not for the rows that exist, so the scroll range is
        // right from the start. Twenty items in the example above give 10 + 2000 + 95 + 10 = 2115.
        const float height =
            paddingTop + elemsCount * mElemHeight + (elemsCount - 1) * elSpacing + paddingBottom;
        content->SetSizeWithCurrentAnchors(engine::Axis::Vertical, height);
    }
    StartListening();
    if (scroll) {
        // Taken after the resize, which can shift the normalized position; the next change gets
        // its direction by comparison with this value.
        mLastScrollRectPos = scroll->NormalizedPosition();
    }

    std::vector<ICarouselScrollViewElementPublic*> out;
    out.reserve(mElems.size());
    for (const auto& h : mElems) {
        if (CarouselScrollViewElement* e = h.Get()) {
            out.push_back(e);
        }
    }
    return out;
}

void CarouselScrollView::StartListening() {
    engine::ScrollRect* scroll = mScrollRect();
    if (!scroll) {
        return;
    }
    // Removing before adding keeps a single subscription however often Init runs; a second one
    // would process every change twice.
    scroll->onValueChanged.RemoveListener(this, &CarouselScrollView::OnScrollValueChanged);
    scroll->onValueChanged.AddListener(this, &CarouselScrollView::OnScrollValueChanged);
    mListening = true;
}

void CarouselScrollView::StopListening() {
    if (engine::ScrollRect* scroll = mScrollRect()) {
        scroll->onValueChanged.RemoveListener(this, &CarouselScrollView::OnScrollValueChanged);
    }
    // LateUpdate checks this flag too, so the catch-up ends together with the subscription.
    mListening = false;
}

void CarouselScrollView::OnScrollValueChanged(engine::Vec2 position) {
    ProcessValue(position.y);
    // ProcessValue has already stored y after comparing it, which leaves x.
    mLastScrollRectPos.x = position.x;
}

// Row edges against the viewport: the row's top measured up from the viewport's top (0 or negative while
// the top is in view).
float CarouselScrollView::RowTop(CarouselScrollViewElement* row) const {
    const engine::RectTransform* content = contentRT.Get();
    engine::RectTransform* rt = row ? row->ElementRT() : nullptr;
    // With the content at 250, a row at -220 gives 30: its top is 30 units above the viewport's
    // top. A missing content or row gives 0.
    return content && rt ? content->AnchoredPosition().y + rt->AnchoredPosition().y : 0;
}

// The last row may move below it once its bottom is in view. A row wholly visible is the usual case; a row
// that a fast glide already carried above the view counts too, or the rows would stop following for good.
bool CarouselScrollView::LastRowLetsNextIn(CarouselScrollViewElement* last) const {
    // In the example from Init the spare row 4 sits at -430, so item 5 is let in once the content
    // reaches 180 (180 - 430 - 100 = -350). Row 0, whose bottom is at -110, is then 70 units out
    // of view and free to move.
    return RowTop(last) - mElemHeight >= -mViewPortHeight;
}

// The mirror rule for the first row: its top is in view (or a glide carried it below the view's top).
bool CarouselScrollView::FirstRowLetsPreviousIn(CarouselScrollViewElement* first) const {
    return RowTop(first) <= 0;
}

void CarouselScrollView::SortRows() {
    // A dead handle sorts as -1, ahead of item 0, where the null checks on the first row find it.
    std::sort(mElems.begin(), mElems.end(), [](const auto& a, const auto& b) {
        const CarouselScrollViewElement* ea = a.Get();
        const CarouselScrollViewElement* eb = b.Get();
        return (ea ? ea->ElementID() : -1) < (eb ? eb->ElementID() : -1);
    });
}

void CarouselScrollView::ProcessValue(float normalizedY) {
    if (mElems.empty()) {
        return;
    }
    // UP is the way the content travels: the normalized y falls as the player scrolls down the
    // list. An unchanged y counts as DOWN, and the edge checks in MoveOne then decide whether
    // anything moves.
    const MoveTypes move = normalizedY < mLastScrollRectPos.y ? MoveTypes::UP : MoveTypes::DOWN;
    mLastScrollRectPos.y = normalizedY;
    MoveOne(move);
}

void CarouselScrollView::LateUpdate() {
    // A glide that outran the rows: they follow, one a frame, also once the view stands still. A frame in
    // which a change already moved a row moves none here.
    if (!mListening || !mExistsTempElement || mElems.empty() ||
        mLastMoveFrame == engine::Time::FrameCount()) {
        return;
    }
    CarouselScrollViewElement* first = mElems.front().Get();
    CarouselScrollViewElement* last = mElems.back().Get();
    if (!first || !last) {
        return;
    }
    // Stricter than MoveOne's own test: there must be a gap past one end, and the row at the other
    // end must be wholly out of sight. A first row of height 100 qualifies only when its top is
    // more than 100 above the view, so no visible row is taken away.
    if (last->ElementID() + 1 < mAllElemsCntCount && RowTop(last) - mElemHeight > -mViewPortHeight &&
        RowTop(first) > mElemHeight) {
        MoveOne(MoveTypes::UP);
    } else if (first->ElementID() > 0 && RowTop(first) < 0 &&
               RowTop(last) - mElemHeight < -mViewPortHeight - mElemHeight) {
        MoveOne(MoveTypes::DOWN);
    }
}

// Returns true only if a row changed ends. The list must not be empty, since front() and back()
// are used unchecked; both callers test that first.
bool CarouselScrollView::MoveOne(MoveTypes move) {
    if (!mExistsTempElement) {
        return false;
    }
    CarouselScrollViewElement* first = mElems.front().Get();
    CarouselScrollViewElement* last = mElems.back().Get();
    if (!first || !last) {
        return false;
    }
    CarouselScrollViewElement* moved = nullptr;
    if (move == MoveTypes::UP) {
        if (last->ElementID() + 1 == mAllElemsCntCount || !LastRowLetsNextIn(last)) {
            return false;
        }
        first->GetGameObject()->SetAsLastSibling();
        // Derived from the neighbour, yet equal to CreateRow's slot: after row 4 at -430 comes
        // -430 - 100 - 5 = -535, the place of index 5.
        const float y = last->ElementRT()->AnchoredPosition().y - mElemHeight - elSpacing;
        first->ElementRT()->SetAnchoredPosition({first->ElementRT()->AnchoredPosition().x, y});
        first->SetElementID(last->ElementID() + 1);
        moved = first;
    } else {
        if (first->ElementID() == 0 || !FirstRowLetsPreviousIn(first)) {
            return false;
        }
        last->GetGameObject()->SetAsFirstSibling();
        const float y = first->ElementRT()->AnchoredPosition().y + mElemHeight + elSpacing;
        last->ElementRT()->SetAnchoredPosition({last->ElementRT()->AnchoredPosition().x, y});
        last->SetElementID(first->ElementID() - 1);
        moved = last;
    }
    // Sorting and the frame stamp come before the event, so a handler that calls Elems() already
    // sees the new order.
    SortRows();
    mLastMoveFrame = engine::Time::FrameCount();
    OnElementChangedEvent.Raise(moved);
    return true;
}

float CarouselScrollView::StepTowards(float target) {
    engine::ScrollRect* scroll = mScrollRect();
    // Never goes past the target: from 1 towards 0.992 it gives 0.995, then 0.992. The scroll view
    // must exist, which GoToIndex has checked.
    const float y = std::max(target, scroll->VerticalNormalizedPosition() - kNormalizedStep);
    scroll->SetVerticalNormalizedPosition(y);
    return y;
}

void CarouselScrollView::GoToIndex(int needindex) {
    engine::ScrollRect* scroll = mScrollRect();
    if (!scroll) {
        return;
    }
    // The hidden part is the whole scroll range. With content 2115 and viewport 350 it is 1765,
    // and index 5 lies 5 * 105 = 525 down, so the target is 1 - 525 / 1765, about 0.70. The top
    // padding is not counted and stays visible above the row.
    const float hidden = ContentHeight() - mViewPortHeight;
    const float indexPos = (mElemHeight + elSpacing) * needindex;
    // Content no taller than the viewport has nowhere to scroll: the list stays at the top.
    float target = hidden > 0 ? 1 - indexPos / hidden : 1;
    if (dynamic_cast<CarouselScrollViewDependOnParentScrollRect*>(this) == nullptr) {
        engine::Log::Info(engine::Format("GoToIndex:index: {0}; indexPos:{1}; contentSize: {2}; "
                                         "normalizedScrollPos: {3}",
                                         needindex, indexPos, ContentHeight(), target));
    }
    // Rows of the last screen cannot reach the top: index 19 gives 1 - 1995 / 1765, about -0.13,
    // and becomes 0, the end of the list.
    if (target > 1) {
        target = 1;
    } else if (target <= 0) {
        target = 0;
    }
    float current = scroll->VerticalNormalizedPosition();
    // Walks in steps because each ProcessValue call moves at most one row; a single jump would
    // leave the rows behind. It only goes down the list, which suits a start from the top.
    while (target < current) {
        const float next = StepTowards(target);
        if (next >= current) {
            break; // the view did not move: nothing further would
        }
        current = next;
        ProcessValue(current);
    }
    // Needed after the walk as well, because a step in content units can overshoot: steps of 200
    // towards an offset of 525 stop at 600.
    scroll->SetVerticalNormalizedPosition(target);
}

void CarouselScrollView::ClearAll() {
    if (engine::ScrollRect* scroll = mScrollRect()) {
        // The subscription is still in place here, so this jump may still recycle a row and raise
        // the event.
        scroll->SetVerticalNormalizedPosition(1);
    }
    mAllElemsCntCount = 0;
    mCreatedElemsCnt = 0;
    mElemHeight = 0;
    mExistsTempElement = false;
    // Rows go before the content shrinks: until StopListening runs, ProcessValue ignores changes
    // because the list is empty.
    ClearElems();
    if (engine::RectTransform* view = viewPortRT.Get()) {
        mViewPortHeight = view->Size().y;
    }
    if (engine::RectTransform* content = contentRT.Get()) {
        content->SetSizeWithCurrentAnchors(engine::Axis::Vertical, 0);
    }
    StopListening();
    if (engine::ScrollRect* scroll = mScrollRect()) {
        mLastScrollRectPos = scroll->NormalizedPosition();
    }
}

// Leaves the counters, the content height and the subscription as they are; ClearAll resets those.
void CarouselScrollView::ClearElems() {
    for (const auto& h : mElems) {
        if (CarouselScrollViewElement* e = h.Get()) {
            DestroyElem(e);
        }
    }
    mElems.clear();
}

// [CarouselScrollViewDependOnParentScrollRect]

void CarouselScrollViewDependOnParentScrollRect::VisitFields(engine::FieldVisitor& v) {
    CarouselScrollView::VisitFields(v);
    v.Field("m_AutoMoveStep", m_AutoMoveStep);
}

// Moves the content itself and reads the position back from the scroll view. Without a content the
// position comes back unchanged, which ends GoToIndex's loop.
float CarouselScrollViewDependOnParentScrollRect::StepTowards(float /*target*/) {
    engine::ScrollRect* scroll = mScrollRect();
    engine::RectTransform* content = contentRT.Get();
    if (!content) {
        return scroll->VerticalNormalizedPosition();
    }
    // A step of 0 or less would never arrive: such a list walks a row at a time instead.
    float step = m_AutoMoveStep;
    if (step <= 0) {
        // The average height per item, 2115 / 20 = 105.75 in the example. The inner max avoids a
        // division by zero, the outer one keeps the step at 1 or more.
        step = std::max(1.0f, ContentHeight() / std::max(1, ItemsCount()));
    }
    const engine::Vec2 p = content->AnchoredPosition();
    content->SetAnchoredPosition({p.x, p.y + step});
    return scroll->VerticalNormalizedPosition();
}

} // namespace quillmoor::ui
