/*
 * Carries one strip element through its motions as a small state machine kept in mCurAnimState. A
 * press gets out only in the InList state; StartMove then saves the slot, moves the element to the
 * drag layer and starts following, and LateUpdate takes one step per frame that ends in
 * CheckMatch. The drag ends there with a match, which destroys the element, or in ReturnToOrig,
 * which uses the slot that StartMove saved. Slides along the row run in mMoveSeq, lift and return
 * in mScaleSeq, and a new motion first stops what it would fight with.
 */
#include "gameplay/ItemsListPanelUIElement.h"

#include <algorithm>
#include <cmath>

#include "core/sound/SoundsController.h"
#include "core/state/GlobalGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/IGameItemUI.h"

namespace quillmoor::gameplay {

ItemsListPanelUIElement::ItemsListPanelUIElement() = default;
ItemsListPanelUIElement::~ItemsListPanelUIElement() = default;

void ItemsListPanelUIElement::VisitFields(engine::FieldVisitor& v) {
    v.Field("img", img);
}

void ItemsListPanelUIElement::Awake() {
    mRT = GetComponent<engine::RectTransform>();
    m_img = img;
}

engine::RectTransform* ItemsListPanelUIElement::ImageRT() const {
    return img ? img->GetRectTransform() : nullptr;
}

IGameItemUI* ItemsListPanelUIElement::ItemInGame() const {
    return mItemInGame.Get();
}

// Measured at the picture, not at the element's own transform, so during a drag the match test
// uses the raised picture the player sees.
engine::Vec3 ItemsListPanelUIElement::WorldPos() const {
    return img ? img->GetTransform().Position() : GetTransform().Position();
}

// Also true while destruction is pending, so a holder of the pointer sees a matched element as
// gone right after CheckMatch.
bool ItemsListPanelUIElement::IsNull() const {
    engine::GameObject* go = GetGameObject();
    return !go || go->IsBeingDestroyed();
}

bool ItemsListPanelUIElement::IsInGame() const {
    IGameItemUI* item = mItemInGame.Get();
    return item && item->IsInGame();
}

engine::Vec2 ItemsListPanelUIElement::AnchoredPos() const {
    engine::RectTransform* rt = mRT.Get();
    return rt ? rt->AnchoredPosition() : engine::Vec2{};
}

// Without an item the layer is -1, the name empty and the picture blank.
void ItemsListPanelUIElement::Init(engine::Vec2 size, float ratioKoeff, IGameItemUI* itemInGame) {
    if (!mRT) {
        mRT = GetComponent<engine::RectTransform>();
    }
    mItemInGame = itemInGame;
    mCurAnimState = AnimStates::InList;
    mItemLayer = itemInGame ? itemInGame->ItemLayer() : -1;
    mUsedName = itemInGame ? itemInGame->ItemName() : std::string();
    mRatioKoeff = ratioKoeff;
    if (img) {
        img->SetSprite(itemInGame ? itemInGame->CurrentSprite() : nullptr);
        // Taken as the picture's rest position, which lift and return rely on, so Init has to run
        // while the picture is not raised.
        mDefImgPos = img->GetRectTransform()->AnchoredPosition();
    }
    if (engine::RectTransform* rt = mRT.Get()) {
        rt->SetSizeDelta(size);
    }
}

// Ends following as well as the slide, because both drive the element's position and must not run
// together.
void ItemsListPanelUIElement::StopMoveSeq() {
    mMoveSeq.Kill();
    mMoveSeq = {};
    m_following = false;
}

void ItemsListPanelUIElement::StopScaleSeq() {
    mScaleSeq.Kill();
    mScaleSeq = {};
}

void ItemsListPanelUIElement::StartMove(engine::RectTransform* parent, engine::Vec2 screenPos) {
    StopMoveSeq();
    StopScaleSeq();
    if (mIsFound || !parent) {
        return;
    }
    SoundsController::PlaySound(SoundTypes::ItemDrag);
    m_startMovePos = screenPos;
    mLastDist = kLiftLastDist;
    mHomeContainer = GetGameObject()->Parent();
    // Read before SetParent: the anchored position is relative to the parent, and the return
    // flight needs it in the home container's terms.
    mOrigPos = AnchoredPos();
    engine::RectTransform* imgRT = ImageRT();
    mOrigImgSizeDelta = imgRT ? imgRT->SizeDelta() : engine::Vec2{};
    GetGameObject()->SetParent(parent->GetGameObject(), true);
    GetTransform().SetLocalScale({1, 1, 1});
    mNewParentRT = parent;
    if (imgRT) {
        imgRT->SetAnchoredPosition(mDefImgPos);
    }
    mCurAnimState = AnimStates::ShowScale;
    if (imgRT) {
        engine::Vec2 size = mOrigImgSizeDelta;
        // Picture size in the drag layer: a sprite of 120 x 80 pixels with a ratio of 1.5 grows to
        // 180 x 120. Without a sprite the strip size stays.
        if (img->GetSprite()) {
            const engine::Rect& px = img->GetSprite()->PixelRect();
            size = {px.width * mRatioKoeff, px.height * mRatioKoeff};
        }
        mScaleSeq = engine::Tweens::NewSequence();
        mScaleSeq
            .Append(engine::UiTweens::SizeDelta(*imgRT, size, kLiftSeconds).SetEase(engine::Ease::Linear))
            .Join(engine::UiTweens::AnchorPosY(*imgRT, static_cast<float>(GlobalGameData::CursorAddY()),
                                               kLiftSeconds)
                      .SetEase(engine::Ease::Linear))
            .OnComplete([this] { mCurAnimState = AnimStates::Drag; })
            .SetLink(this);
    } else {
        mCurAnimState = AnimStates::Drag;
    }
    // Following starts at once, while the picture is still growing, so a match can come in
    // ShowScale too.
    MoveSeq(screenPos);
}

// Only stores the target; a later call in the same frame just replaces it. StopMoveSeq clears
// m_following, so the flag is set after it.
void ItemsListPanelUIElement::MoveSeq(engine::Vec2 targetScreenPos) {
    StopMoveSeq();
    if (mIsFound) {
        return;
    }
    m_followTarget = targetScreenPos;
    m_following = true;
}

void ItemsListPanelUIElement::LateUpdate() {
    FollowStep();
}

// Needs the parent set by StartMove. When a step is skipped, no match test runs and mLastDist
// keeps its value.
void ItemsListPanelUIElement::FollowStep() {
    if (!m_following || mIsFound) {
        return;
    }
    engine::RectTransform* parent = mNewParentRT.Get();
    if (!parent) {
        return;
    }
    engine::Vec2 target = m_followTarget;
    // Runs the element ahead of the finger, upwards only but sideways in both directions. With
    // both multipliers 0.5 and a press at (200, 300), a finger at (160, 400) gives the target
    // (140, 450); at y = 250 the height is not shifted.
    if (GlobalGameData::ItemDynamicShift_Active()) {
        target.y +=
            std::max(0.0f, target.y - m_startMovePos.y) * GlobalGameData::ItemDynamicShift_YMultiplier();
        target.x += (target.x - m_startMovePos.x) * GlobalGameData::ItemDynamicShift_XMultiplier();
    }
    engine::Vec2 local;
    if (!parent->ScreenPointToLocalPoint(target, local)) {
        return;
    }
    const float duration = GlobalGameData::ItemDragDuration;
    // With a duration of 0.1 s and a frame of 0.02 s the share is 0.2, so from 100 towards 200 the
    // element reaches 120. The cap at 1 prevents overshooting on long frames, and a duration of 0
    // jumps straight to the target.
    const float share = duration > 0 ? std::min(1.0f, engine::Time::DeltaTime() / duration) : 1.0f;
    engine::Vec3 at = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({at.x + (local.x - at.x) * share, at.y + (local.y - at.y) * share, 0});
    CheckMatch();
}

bool ItemsListPanelUIElement::CheckMatch() {
    if (mIsFound) {
        return false;
    }
    IGameItemUI* item = mItemInGame.Get();
    if (!item || !item->IsInGame()) {
        return false;
    }
    engine::Canvas* canvas = mRT ? mRT->GetCanvas() : nullptr;
    const engine::Vec2 screen = item->CenteredScreenPos();
    // Without a canvas the screen point itself serves as the world point.
    engine::Vec3 q{screen.x, screen.y, 0};
    if (canvas && !canvas->ScreenToWorld(screen, q)) {
        return false;
    }
    const engine::Vec3 p = WorldPos();
    const float d = std::hypot(p.x - q.x, p.y - q.y);
    const float last = mLastDist;
    // Stored even when the test fails, so the next test compares with this one. With a minimum
    // distance of 50 and a maximum speed of 10, distances 70, 45, 40 match at 40: 45 is near
    // enough but changed by 25.
    mLastDist = d;
    if (d > GlobalGameData::ItemsMatchMinDist() ||
        std::fabs(last - d) > GlobalGameData::ItemsMatchMaxSpeed()) {
        return false;
    }
    EnableInput(false);
    // Set before the event, so listeners already see the element as found, and StartMove, MoveSeq
    // and FollowStep refuse to act on it.
    mIsFound = true;
    StopMoveSeq();
    StopScaleSeq();
    GetGameObject()->SetActive(false);
    engine::Object::Destroy(GetGameObject());
    // Raised last, when the element is inactive and handed to Destroy.
    OnMatchDetectedEvent.Raise(mUsedName);
    return true;
}

void ItemsListPanelUIElement::MoveToNewPosInList(engine::Vec2 newMovePos) {
    StopMoveSeq();
    if (!mRT) {
        return;
    }
    // Where MoveToOldPosInList will go back to, so that call only makes sense after this one.
    mOldPosInList = AnchoredPos();
    mLastDist = 0;
    mCurAnimState = AnimStates::MoveToNewPos;
    mMoveSeq = engine::Tweens::NewSequence();
    mMoveSeq
        .Append(engine::UiTweens::AnchorPos(*mRT.Get(), newMovePos, kSlideToNewSeconds)
                    .SetEase(engine::Ease::OutSine))
        .OnComplete([this] { mCurAnimState = AnimStates::InList; })
        .SetLink(this);
}

void ItemsListPanelUIElement::MoveToOldPosInList(std::function<void()> complete) {
    StopMoveSeq();
    if (!mRT) {
        return;
    }
    mLastDist = kIdleLastDist;
    mCurAnimState = AnimStates::MoveToOldPos;
    mMoveSeq = engine::Tweens::NewSequence();
    mMoveSeq
        .Append(engine::UiTweens::AnchorPos(*mRT.Get(), mOldPosInList, kSlideBackSeconds)
                    .SetEase(engine::Ease::Linear))
        .OnComplete([this, complete = std::move(complete)] {
            mCurAnimState = AnimStates::InList;
            if (complete) {
                complete();
            }
        })
        .SetLink(this);
}

// Needs the home container saved by StartMove; without it the tweens stop and complete is not
// called.
void ItemsListPanelUIElement::ReturnToOrig(std::function<void()> complete) {
    StopMoveSeq();
    StopScaleSeq();
    engine::GameObject* home = mHomeContainer.Get();
    if (!home) {
        return;
    }
    // Back under the home container before the tween starts, since mOrigPos is relative to it.
    GetGameObject()->SetParent(home, true);
    mHomeContainer.Reset();
    mLastDist = kIdleLastDist;
    mCurAnimState = AnimStates::MoveToOrig;
    // Raised before the flight, whereas complete runs after it, once the state is InList and the
    // element can be pressed again.
    OnWrongMatchDetectedEvent.Raise();
    SoundsController::PlaySound(SoundTypes::ItemReturnToList);
    engine::RectTransform* imgRT = ImageRT();
    mScaleSeq = engine::Tweens::NewSequence();
    if (mRT) {
        mScaleSeq.Append(
            engine::UiTweens::AnchorPos(*mRT.Get(), mOrigPos, kReturnSeconds).SetEase(engine::Ease::Linear));
    }
    // Undoes the lift alongside the flight; only y is restored because the lift raised the picture
    // only in y.
    if (imgRT) {
        mScaleSeq
            .Join(engine::UiTweens::SizeDelta(*imgRT, mOrigImgSizeDelta, kReturnSeconds)
                      .SetEase(engine::Ease::Linear))
            .Join(engine::UiTweens::AnchorPosY(*imgRT, mDefImgPos.y, kReturnSeconds)
                      .SetEase(engine::Ease::Linear));
    }
    mScaleSeq
        .OnComplete([this, complete = std::move(complete)] {
            mCurAnimState = AnimStates::InList;
            if (complete) {
                complete();
            }
        })
        .SetLink(this);
}

void ItemsListPanelUIElement::EnableInput(bool enabled) {
    if (img) {
        img->SetRaycastTarget(enabled);
    }
}

void ItemsListPanelUIElement::OnPointerDown(engine::PointerEventData&) {
    // An element that is sliding, lifted or flying back cannot be picked up.
    if (mCurAnimState != AnimStates::InList) {
        return;
    }
    OnPointerDownEvent.Raise(this);
}

void ItemsListPanelUIElement::OnDisable() {
    StopMoveSeq();
    StopScaleSeq();
}

// The tween callbacks capture this, so they are stopped before the component goes away.
void ItemsListPanelUIElement::OnDestroy() {
    StopMoveSeq();
    StopScaleSeq();
    mItemInGame.Reset();
    if (engine::Image* image = m_img.Get()) {
        image->SetSprite(std::shared_ptr<engine::Sprite>());
    }
}

} // namespace quillmoor::gameplay
