/*
 * Runs a horizontal strip of equally wide pages that reuses its elements and can settle on a page.
 * Init builds or adopts the elements and subscribes to the scroll view; drags, tweens and
 * GoToIndex then all reach ProcessChange, which finds the direction from the last position and
 * lets MoveElement carry one element to the other end. Snaps and arrow moves take the handler off
 * and lock the arrows while their tween runs, and the tween's completion puts both back. mNowGo
 * marks an arrow move, during which Snap and GoToIndex do nothing.
 */
#include "ui/toolkit/CarouselScrollViewHorizontalAdvanced.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace quillmoor::ui {

namespace {

// Nearest integer, halves to even (2.5 gives 2, 3.5 gives 4). The value is first taken to four decimals so
// that a position meant to lie exactly between two pages is not pushed off the half by float noise.
double RoundHalfEven(double value) {
    // Without this, 3.49999 would round to 3; taken to 3.5 first, it becomes 4.
    const double v = std::round(value * 10000.0) / 10000.0;
    const double floor = std::floor(v);
    const double diff = v - floor;
    if (diff > 0.5) {
        return floor + 1;
    }
    if (diff < 0.5) {
        return floor;
    }
    // Also holds below zero, where GoToIndex uses it: -2.5 has floor -3, which is odd, so the
    // result is -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

} // namespace

void CarouselScrollViewHorizontalAdvanced::VisitFields(engine::FieldVisitor& v) {
    v.Field("viewPortRT", viewPortRT);
    v.Field("contentRT", contentRT);
    v.Field("m_LeftBtn", m_LeftBtn);
    v.Field("m_RightBtn", m_RightBtn);
    v.Field("elemTemplate", elemTemplate);
    v.Field("paddingLeft", paddingLeft);
    v.Field("paddingRight", paddingRight);
    v.Field("elSpacing", elSpacing);
    v.Field("mSetElemWidthAsViewPort", mSetElemWidthAsViewPort);
    v.Field("m_CenterElemsAfterMove", m_CenterElemsAfterMove);
    v.Field("m_UseConstElems", m_UseConstElems);
    v.Field("m_ConstElems", m_ConstElems);
}

void CarouselScrollViewHorizontalAdvanced::Awake() {
    // Arrows work only as a pair: with one button missing neither is wired, and RefreshArrows and
    // SetArrowsInteractable leave the other alone too.
    if (m_LeftBtn && m_RightBtn) {
        // Removing first keeps one subscription per button, so one click moves one page.
        m_LeftBtn->onClick.RemoveListener(this, &CarouselScrollViewHorizontalAdvanced::GoLeft);
        m_LeftBtn->onClick.AddListener(this, &CarouselScrollViewHorizontalAdvanced::GoLeft);
        m_RightBtn->onClick.RemoveListener(this, &CarouselScrollViewHorizontalAdvanced::GoRight);
        m_RightBtn->onClick.AddListener(this, &CarouselScrollViewHorizontalAdvanced::GoRight);
    }
}

// The handle is filled on first use and again if it reads as null; callers still have to expect
// null.
engine::ScrollRect* CarouselScrollViewHorizontalAdvanced::ScrollView() {
    if (!mScrollRect_) {
        mScrollRect_ = engine::Handle<engine::ScrollRect>(GetComponent<engine::ScrollRect>());
    }
    return mScrollRect_.Get();
}

float CarouselScrollViewHorizontalAdvanced::ContentX() const {
    return contentRT ? contentRT->AnchoredPosition().x : 0;
}

float CarouselScrollViewHorizontalAdvanced::ContentWidth() const {
    return contentRT ? contentRT->Size().x : 0;
}

// [Init and clearing]

std::vector<ICarouselScrollViewElementPublic*> CarouselScrollViewHorizontalAdvanced::Init(int elemsCount) {
    // Every Init starts from an empty list, so the owner need not clear before calling it again.
    ClearAll();
    engine::GameObject* templ = elemTemplate.Get();
    if (templ && !m_UseConstElems) {
        templ->SetActive(true);
    }
    auto* templRT = templ ? templ->GetComponent<engine::RectTransform>() : nullptr;
    // Has to come before mElemWidth is read below, or the pages would be laid out with the
    // template's old width.
    if (mSetElemWidthAsViewPort && templRT) {
        SizeToViewPort(templRT);
    }
    mElems.clear();
    // A negative count is treated as an empty list.
    mAllElemsCntCount = std::max(0, elemsCount);
    mElemWidth = templRT ? templRT->Size().x : 0;
    mViewPortWidth = viewPortRT ? viewPortRT->Size().x : 0;
    const float w = mElemWidth;

    // Fixed elements are adopted instead of cloned. Null entries are skipped without leaving a
    // gap, since j counts only the living ones, and the spacing between them still uses the
    // template's width.
    if (m_UseConstElems) {
        int j = 0;
        for (engine::Handle<CarouselScrollViewElement>& handle : m_ConstElems) {
            CarouselScrollViewElement* elem = handle.Get();
            if (!elem) {
                continue;
            }
            elem->GetGameObject()->SetActive(true);
            mElems.push_back(elem);
            if (mSetElemWidthAsViewPort) {
                SizeToViewPort(elem->ElementRT());
            }
            PlaceElem(elem, paddingLeft + static_cast<float>(j) * w + static_cast<float>(j) * elSpacing);
            elem->SetElementID(j);
            ++mCreatedElemsCnt;
            ++j;
        }
        // Recycling is on whatever the number of fixed elements. With three elements for three
        // items, ids 0 to 2 already touch both ends, and MoveElement's end checks keep them in
        // place.
        mExistsTempElement = true;
    } else if (templ && mAllElemsCntCount > 0) {
        auto create = [this, templ](int id, float x) {
            engine::GameObject* copy = engine::Templates::Instantiate(*templ, contentRT->GetGameObject());
            if (!copy) {
                return false;
            }
            copy->SetActive(true);
            // Clones are recorded apart from mElems, which may also hold fixed elements, so that
            // ClearElems knows what it may destroy.
            mCopies.emplace_back(copy);
            auto* elem = copy->GetComponent<CarouselScrollViewElement>();
            // A template without the element component is fine: the clone gets one here.
            if (!elem) {
                elem = copy->AddComponent<CarouselScrollViewElement>();
            }
            elem->SetElementID(id);
            PlaceElem(elem, x);
            mElems.push_back(elem);
            ++mCreatedElemsCnt;
            return true;
        };
        // Stops once the viewport is more than full (an exact fit takes the next one too) or at the count,
        // which also bounds a template without width.
        for (int i = 0; i < mAllElemsCntCount; ++i) {
            const float fi = static_cast<float>(i);
            if (!create(i, paddingLeft + fi * (w + elSpacing))) {
                break;
            }
            // With viewport and page both 300 wide, spacing 20 and no padding, page 0 fills
            // exactly 300, which is not more than 300, so page 1 follows; 620 then ends the loop.
            if (paddingLeft + (fi + 1) * w + fi * elSpacing + paddingRight > mViewPortWidth ||
                i + 1 == mAllElemsCntCount) {
                break;
            }
        }
        // One more element as the spare, page 2 in that example. If every item already has an
        // element, recycling stays off.
        if (mCreatedElemsCnt < mAllElemsCntCount) {
            const int next = mCreatedElemsCnt;
            create(next, paddingLeft + static_cast<float>(next) * (w + elSpacing));
            mExistsTempElement = true;
        }
    }

    if (templ) {
        templ->SetActive(false);
    }
    if (contentRT) {
        const float n = static_cast<float>(mAllElemsCntCount);
        // Five such pages give 1500 + 4 * 20 = 1580. The max keeps an empty list from subtracting
        // a spacing.
        const float width = paddingLeft + n * w + std::max(0.0f, n - 1) * elSpacing + paddingRight;
        contentRT->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, std::max(0.0f, width));
    }
    // From here on the content must have its final width: the stored position and both arrows
    // depend on it.
    AddAutoHandler();
    if (engine::ScrollRect* sr = ScrollView()) {
        mLastScrollRectPos = sr->NormalizedPosition();
    }
    RefreshArrows();
    return Elems();
}

void CarouselScrollViewHorizontalAdvanced::ClearAll() {
    engine::ScrollRect* sr = ScrollView();
    if (sr) {
        // Movement is stopped before the reset, or leftover speed could carry the content away
        // from the start again.
        sr->StopMovement();
        sr->SetHorizontalNormalizedPosition(0);
    }
    mAllElemsCntCount = 0;
    mCreatedElemsCnt = 0;
    mElemWidth = 0;
    mViewPortWidth = 0;
    mExistsTempElement = false;
    ClearElems();
    mViewPortWidth = viewPortRT ? viewPortRT->Size().x : 0;
    if (contentRT) {
        contentRT->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, 0);
    }
    RemoveHandlers();
    if (sr) {
        mLastScrollRectPos = sr->NormalizedPosition();
    }
}

// Destroys the clones only. Fixed elements are just dropped from the list and keep their objects,
// ready for the next Init.
void CarouselScrollViewHorizontalAdvanced::ClearElems() {
    for (engine::Handle<engine::GameObject>& copy : mCopies) {
        if (engine::GameObject* go = copy.Get()) {
            go->SetActive(false); // not drawn in the frame before it goes
            engine::Object::Destroy(go);
        }
    }
    mCopies.clear();
    mElems.clear();
}

std::vector<ICarouselScrollViewElementPublic*> CarouselScrollViewHorizontalAdvanced::Elems() const {
    return {mElems.begin(), mElems.end()};
}

void CarouselScrollViewHorizontalAdvanced::SizeToViewPort(engine::RectTransform* rt) {
    if (!rt || !viewPortRT) {
        return;
    }
    const engine::Vec2 size = viewPortRT->Size();
    rt->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(engine::Axis::Vertical, size.y);
}

void CarouselScrollViewHorizontalAdvanced::PlaceElem(ICarouselScrollViewElement* elem, float x) {
    engine::RectTransform* rt = elem->ElementRT();
    if (!rt) {
        return;
    }
    // Left edges measured from the content's left.
    const engine::Vec2 anchorMin = rt->AnchorMin(), anchorMax = rt->AnchorMax();
    // Moves anchors and pivot to the left edge so that the anchored x is that edge, which
    // MoveElement relies on. The width is read beforehand and written back, because a stretched
    // rect takes its width from its anchors. Vertical anchors and y stay as they were.
    if (anchorMin.x != 0 || anchorMax.x != 0 || rt->Pivot().x != 0) {
        const engine::Vec2 size = rt->Size();
        rt->SetAnchors({0, anchorMin.y}, {0, anchorMax.y});
        rt->SetPivot({0, rt->Pivot().y});
        rt->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, size.x);
    }
    rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
}

// [Position handler and recycling]

void CarouselScrollViewHorizontalAdvanced::AddAutoHandler() {
    if (engine::ScrollRect* sr = ScrollView()) {
        // Drops every listener of this scroll view, not just this class's own, so other code
        // cannot count on a subscription here surviving an Init or a move.
        sr->onValueChanged.RemoveAllListeners();
        sr->onValueChanged.AddListener(this, &CarouselScrollViewHorizontalAdvanced::OnScrollValueChanged);
    }
}

void CarouselScrollViewHorizontalAdvanced::RemoveHandlers() {
    if (engine::ScrollRect* sr = ScrollView()) {
        sr->onValueChanged.RemoveAllListeners();
    }
}

void CarouselScrollViewHorizontalAdvanced::OnScrollValueChanged(engine::Vec2) {
    RefreshArrows();
    // A glide after the release only moves the arrows; the snap that follows recycles.
    if (engine::Input::PointerDown()) {
        ProcessChange();
    }
}

void CarouselScrollViewHorizontalAdvanced::ProcessChange() {
    engine::ScrollRect* sr = ScrollView();
    if (mElems.empty() || !sr) {
        return;
    }
    // Read from the scroll view rather than passed in, so tweens and GoToIndex can call this while
    // the handler is off. An unchanged x returns early and is never mistaken for a direction.
    const engine::Vec2 pos = sr->NormalizedPosition();
    if (pos.x == mLastScrollRectPos.x) {
        return;
    }
    const bool grew = pos.x > mLastScrollRectPos.x;
    mLastScrollRectPos = pos;
    // A growing position means the content travels left, so the next element is needed on the
    // right.
    MoveElement(grew ? MoveTypes::LEFT : MoveTypes::RIGHT);
}

void CarouselScrollViewHorizontalAdvanced::MoveElement(MoveTypes type) {
    if (!mExistsTempElement || mElems.empty() || type == MoveTypes::NONE) {
        return;
    }
    // c is 0 at the start and falls as the list scrolls on, so an element's x plus c is its left
    // edge within the viewport.
    const float w = mElemWidth, V = mViewPortWidth, c = ContentX();
    ICarouselScrollViewElement* moved = nullptr;
    if (type == MoveTypes::LEFT) {
        ICarouselScrollViewElement* last = mElems.back();
        const float xL = last->ElementRT()->AnchoredPosition().x;
        // The last element's left edge must lie inside the first 80 percent of the viewport. With
        // V and w 300, spacing 20 and item 2 at 640, c = -410 gives 230, below 240. Item 0, whose
        // right edge is then at -110, moves to 640 + 300 + 20 = 960 and becomes item 3.
        if (last->ElementID() + 1 == mAllElemsCntCount || !(0 < xL + c && xL + c < 0.8f * V)) {
            return;
        }
        moved = mElems.front();
        moved->ElementRT()->SetAsLastSibling();
        PlaceElem(moved, xL + w + elSpacing);
        moved->SetElementID(last->ElementID() + 1);
    } else {
        ICarouselScrollViewElement* first = mElems.front();
        const float xF = first->ElementRT()->AnchoredPosition().x;
        // The mirror case tests the first element's right edge. With item 1 at 320 and c = -400 it
        // is 220, between 60 and 300, so the last element moves to 320 - 300 - 20 = 0 and becomes
        // item 0.
        if (first->ElementID() == 0 || !(0.2f * V < xF + w + c && xF + w + c < V)) {
            return;
        }
        moved = mElems.back();
        moved->ElementRT()->SetAsFirstSibling();
        PlaceElem(moved, xF - w - elSpacing);
        moved->SetElementID(first->ElementID() - 1);
    }
    // Sorted before the event, so that a listener finds the elements in item order and the next
    // move finds the right front and back.
    SortElems();
    OnElementChangedEvent.Invoke(moved);
}

void CarouselScrollViewHorizontalAdvanced::SortElems() {
    std::stable_sort(mElems.begin(), mElems.end(),
                     [](const ICarouselScrollViewElement* a, const ICarouselScrollViewElement* b) {
                         return a->ElementID() < b->ElementID();
                     });
}

// [Arrows]

void CarouselScrollViewHorizontalAdvanced::RefreshArrows() {
    if (!m_LeftBtn || !m_RightBtn) {
        return;
    }
    const float c = ContentX();
    // The arrows switch half a page from either end. With pages of 300 and a content of 1580, the
    // left one shows below c = -150 and the right one above c = -1130, so the last page at -1280
    // has no right arrow.
    m_LeftBtn->GetGameObject()->SetActive(c < -0.5f * mElemWidth);
    m_RightBtn->GetGameObject()->SetActive(ContentWidth() + c > 1.5f * mElemWidth);
}

void CarouselScrollViewHorizontalAdvanced::SetArrowsInteractable(bool interactable) {
    if (!m_LeftBtn || !m_RightBtn) {
        return;
    }
    m_LeftBtn->SetInteractable(interactable);
    m_RightBtn->SetInteractable(interactable);
}

// [Snap and moves]

void CarouselScrollViewHorizontalAdvanced::Update() {
    if (m_CenterElemsAfterMove && engine::Input::PointerReleasedThisFrame()) {
        Snap();
    }
}

// Divides the scrolled distance by the page pitch, width plus spacing. With a range of 1580 - 300
// = 1280 and a pitch of 320, position 0.6 is 768 / 320 = 2.4, so page 2. There is no upper limit
// here, because PageNormalized clamps the target.
int CarouselScrollViewHorizontalAdvanced::NearestPage() {
    engine::ScrollRect* sr = ScrollView();
    const double page = static_cast<double>(mElemWidth) + elSpacing;
    const double range = static_cast<double>(ContentWidth()) - mViewPortWidth;
    if (!sr || page <= 0 || range <= 0) {
        return 0;
    }
    const double p = RoundHalfEven(sr->HorizontalNormalizedPosition() * range / page);
    return p < 0 ? 0 : static_cast<int>(p);
}

float CarouselScrollViewHorizontalAdvanced::PageNormalized(int page) {
    const double range = static_cast<double>(ContentWidth()) - mViewPortWidth;
    if (range <= 0) {
        return 0; // nothing to scroll: one page, or none
    }
    // The inverse of NearestPage: page 2 gives 640 / 1280 = 0.5. Page 5 of that list would be 1.25
    // and is clamped to 1, so a step past the end rests on the last page.
    const double target = (static_cast<double>(mElemWidth) + elSpacing) * page / range;
    return static_cast<float>(std::clamp(target, 0.0, 1.0));
}

void CarouselScrollViewHorizontalAdvanced::Snap() {
    // An arrow move in progress keeps its own target. A running snap is killed below instead, and
    // the completion of the new tween restores what the old one had switched off.
    if (mNowGo) {
        return;
    }
    RemoveHandlers();
    SetArrowsInteractable(false);
    mMoveSeq.Kill();
    if (engine::ScrollRect* sr = ScrollView()) {
        sr->StopMovement();
    }
    TweenTo(PageNormalized(NearestPage()), false);
}

void CarouselScrollViewHorizontalAdvanced::GoLeft() {
    Move(-1);
}

void CarouselScrollViewHorizontalAdvanced::GoRight() {
    Move(+1);
}

void CarouselScrollViewHorizontalAdvanced::Move(int pages) {
    // A move still running ends first, with its completion, so that the new one owns the state it sets.
    if (mMoveSeq.IsActive()) {
        mMoveSeq.Complete();
    }
    // Set only after Complete(), because the completion of an earlier arrow move clears this flag.
    mNowGo = true;
    RemoveHandlers();
    SetArrowsInteractable(false);
    if (engine::ScrollRect* sr = ScrollView()) {
        sr->StopMovement();
    }
    // After Complete() the content rests on the old target, so two quick clicks advance two pages.
    // The lower limit is applied here, the upper one in PageNormalized.
    const int page = std::max(0, NearestPage() + pages);
    TweenTo(PageNormalized(page), true);
}

void CarouselScrollViewHorizontalAdvanced::GoToIndex(int needindex) {
    if (mNowGo || !contentRT) {
        return;
    }
    // The content's x runs negative: index 3 at a pitch of 320 is -960. The index is not clamped,
    // so it has to be that of an existing item.
    const float target = -static_cast<float>(needindex) * (mElemWidth + elSpacing);
    // Compared in whole units, so float noise starts no walk. This return comes before the handler
    // is removed, which therefore stays subscribed.
    if (RoundHalfEven(target) == RoundHalfEven(ContentX())) {
        return;
    }
    RemoveHandlers();
    // Half a page at a time, so that the elements are recycled on the way; without a width to step by the
    // content jumps.
    const float step = 0.5f * mElemWidth;
    auto moveBy = [this](float dx) {
        const engine::Vec2 p = contentRT->AnchoredPosition();
        contentRT->SetAnchoredPosition({p.x + dx, p.y});
        ProcessChange();
    };
    if (step > 0) {
        if (target < ContentX()) {
            while (target < ContentX()) {
                moveBy(-step);
            }
        } else {
            while (target > ContentX()) {
                moveBy(step);
            }
        }
    }
    // The walk stops at or just past the target: seven steps of 150 reach -1050 for -960. This
    // line sets the exact place.
    contentRT->SetAnchoredPosition({target, contentRT->AnchoredPosition().y});
    AddAutoHandler();
    RefreshArrows();
}

void CarouselScrollViewHorizontalAdvanced::TweenTo(float target, bool arrowMove) {
    engine::ScrollRect* sr = ScrollView();
    if (!sr) {
        if (arrowMove) {
            mNowGo = false;
        }
        return;
    }
    // The tween's callbacks hold a handle instead of the raw pointer, so a scroll view destroyed
    // during the move reads as null.
    engine::Handle<engine::ScrollRect> view(sr);
    mMoveSeq = engine::Tweens::To([view] { return view ? view->HorizontalNormalizedPosition() : 0.0f; },
                                  [view](float x) {
                                      if (view) {
                                          view->SetHorizontalNormalizedPosition(x);
                                      }
                                  },
                                  target, kMoveSeconds)
                   .SetEase(engine::Ease::InSine)
                   .OnUpdate([this] { ProcessChange(); })
                   .OnComplete([this, view, target, arrowMove] {
                       ProcessChange();
                       if (view) {
                           view->SetHorizontalNormalizedPosition(target);
                       }
                       // The handler returns only after the final position is set, so that last
                       // write does not come in as a scroll change.
                       AddAutoHandler();
                       SetArrowsInteractable(true);
                       if (arrowMove) {
                           mNowGo = false;
                       }
                   })
                   .SetLink(GetGameObject());
}

void CarouselScrollViewHorizontalAdvanced::StopMoveAndRestore() {
    if (!mMoveSeq.IsActive() && !mNowGo) {
        return;
    }
    // Stopped without its completion: take back what the move had switched off.
    mMoveSeq.Kill();
    mNowGo = false;
    // A list that holds nothing stays unsubscribed, as ClearAll left it.
    if (!mElems.empty() || mAllElemsCntCount > 0) {
        AddAutoHandler();
    }
    SetArrowsInteractable(true);
    if (engine::ScrollRect* sr = ScrollView()) {
        // The content may have stopped between two pages; the next change has to be compared with
        // this place, not with the one before the move.
        mLastScrollRectPos = sr->NormalizedPosition();
    }
}

// Without this, a move cut off by disabling could leave mNowGo set, and Snap and GoToIndex would
// then refuse to work.
void CarouselScrollViewHorizontalAdvanced::OnDisable() {
    StopMoveAndRestore();
}

void CarouselScrollViewHorizontalAdvanced::OnDestroy() {
    // The tween's callbacks use this component, so it must not outlive it. Nothing is restored,
    // since the object is going away.
    mMoveSeq.Kill();
}

} // namespace quillmoor::ui
