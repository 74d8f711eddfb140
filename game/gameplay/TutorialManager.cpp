/*
 * Runs the first-level tutorial, in which a hand moves from an entry of the item list to the
 * matching item in the scene. TutorialManager creates the hand and a controller, and destroys both
 * when the game finishes or the hint is over. The controller picks the item in coroutines and
 * restarts or ends them on the player's drag events, while TutorArrow plays the movement as a
 * tween sequence. List entries and scene items can disappear between frames, so the coroutines
 * look them up again after waiting. A one-time hint reports its end through a callback run from
 * the controller's Stop or OnDestroy.
 */
#include "gameplay/TutorialManager.h"

#include "core/state/GlobalGameData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/ITutorGameFinishChecker.h"
#include "gameplay/ITutorInGameItem.h"
#include "gameplay/ITutorInUIListItem.h"
#include "gameplay/ITutorItemListUIActionChecker.h"
#include "gameplay/ITutorItemsInGame.h"
#include "gameplay/ITutorItemsListUI.h"

namespace quillmoor::gameplay {

namespace {
// The manager that woke last. As a handle it reads as null once that manager is destroyed.
engine::Handle<TutorialManager> s_manager;
}

// [TutorArrow]

void TutorArrow::VisitFields(engine::FieldVisitor& v) {
    v.Field("tapGO", tapGO);
    v.Field("idleGO", idleGO);
    v.Field("mMoveDuration", mMoveDuration);
}

void TutorArrow::Awake() {
    mCG = GetComponent<engine::CanvasGroup>();
}

void TutorArrow::OnDisable() {
    mSeq.Kill();
}

void TutorArrow::OnDestroy() {
    mSeq.Kill();
}

// Shows one of the two hand pictures and hides the other; either may be absent.
void TutorArrow::SetPose(bool tap) {
    if (tapGO) {
        tapGO->SetActive(tap);
    }
    if (idleGO) {
        idleGO->SetActive(!tap);
    }
}

bool TutorArrow::TapPose() const {
    return tapGO && tapGO->ActiveSelf();
}

float TutorArrow::Alpha() const {
    engine::CanvasGroup* cg = mCG.Get();
    return cg ? cg->Alpha() : 1.0f;
}

// Prepares the hand for a new sequence: old one stopped, object active, invisible, at the start
// point. It has to run before AppendCycle, which reads the start position back from the transform.
void TutorArrow::Begin(engine::Vec3 start) {
    mSeq.Kill();
    GetGameObject()->SetActive(true);
    // Looked up again when the handle is empty, so the fade does not depend on Awake having found
    // the group.
    if (!mCG.Get()) {
        mCG = GetComponent<engine::CanvasGroup>();
    }
    if (engine::CanvasGroup* cg = mCG.Get()) {
        cg->SetAlpha(0);
    }
    GetTransform().SetPosition(start);
    engine::Vec3 local = GetTransform().LocalPosition();
    // Flattens the hand into its parent's plane, whatever depth the given world position had.
    local.z = 0;
    GetTransform().SetLocalPosition(local);
    SetPose(false);
}

// Adds one full pass to mSeq: fade in, press, move, release, fade out. It lasts two fades, five
// pauses and one move: with a fade of 0.5, a pause of 0.2 and a move of 1 second, that would be 3
// seconds.
void TutorArrow::AppendCycle(engine::Vec3 finish) {
    // The callbacks hold a handle and not `this`, so one that fires after the hand is destroyed
    // does nothing.
    engine::Handle<TutorArrow> self(this);
    auto pose = [self](bool tap) {
        return [self, tap] {
            if (TutorArrow* arrow = self.Get()) {
                arrow->SetPose(tap);
            }
        };
    };
    const engine::Vec3 start = GetTransform().Position();
    // Runs at the head of each pass and brings the hand back from the finish point. With a canvas
    // group the hand is transparent at this moment, so the jump is not seen.
    mSeq.AppendCallback([self, start] {
        if (TutorArrow* arrow = self.Get()) {
            arrow->GetTransform().SetPosition(start);
            arrow->SetPose(false);
        }
    });
    if (engine::CanvasGroup* cg = mCG.Get()) {
        mSeq.Append(engine::UiTweens::Fade(*cg, 1, kFadeSeconds).SetEase(engine::Ease::Linear));
    } else {
        // Without a canvas group an equal wait keeps the timing of the pass unchanged.
        mSeq.AppendInterval(kFadeSeconds);
    }
    mSeq.AppendInterval(kPauseSeconds).AppendCallback(pose(true)).AppendInterval(kPauseSeconds);
    // Only x and y come from the target; the hand keeps the depth it started with.
    const engine::Vec3 to{finish.x, finish.y, start.z};
    mSeq.Append(engine::Tweens::Move(GetTransform(), to, mMoveDuration).SetEase(engine::Ease::Linear));
    mSeq.AppendInterval(kPauseSeconds).AppendCallback(pose(false)).AppendInterval(kPauseSeconds);
    if (engine::CanvasGroup* cg = mCG.Get()) {
        mSeq.Append(engine::UiTweens::Fade(*cg, 0, kFadeSeconds).SetEase(engine::Ease::Linear));
    } else {
        mSeq.AppendInterval(kFadeSeconds);
    }
    mSeq.AppendInterval(kPauseSeconds);
}

void TutorArrow::StartAnimMoveLoop(engine::Vec3 start, engine::Vec3 finish) {
    Begin(start);
    // Created after Begin has killed the old sequence and before AppendCycle, which appends to
    // whatever mSeq holds.
    mSeq = engine::Tweens::NewSequence();
    mSeq.SetLink(GetGameObject());
    AppendCycle(finish);
    // Repeats without end, between the two points taken at the start; neither follows later
    // movement of the list or the item.
    mSeq.SetLoops(-1);
}

void TutorArrow::StartAnimMoveOnce(engine::Vec3 start, engine::Vec3 finish, std::function<void()> complete) {
    Begin(start);
    mSeq = engine::Tweens::NewSequence();
    mSeq.SetLink(GetGameObject());
    AppendCycle(finish);
    // Comes after the final pause of the single pass. If the sequence is killed earlier,
    // `complete` is not called.
    mSeq.OnComplete([complete] {
        if (complete) {
            complete();
        }
    });
}

void TutorArrow::Hide() {
    mSeq.Kill();
    GetGameObject()->SetActive(false);
}

void TutorArrow::Deactivate() {
    GetGameObject()->SetActive(false);
}

// [TutorLevel1Controller]

void TutorLevel1Controller::Init(ITutorArrow* arrow, ITutorItemsListUI* itemsList,
                                 ITutorItemsInGame* itemsInGame, ITutorItemListUIActionChecker* actionChecker,
                                 engine::Camera* gameCam) {
    StopAllCoroutines();
    mHasRoutine = false;
    mTutorArrow = arrow;
    // The interface pointer alone cannot tell that the hand was destroyed. This handle to the same
    // object can, and it is checked before later uses of the pointer.
    mArrowComponent = dynamic_cast<engine::Component*>(arrow);
    mTutorItemsListUI = itemsList;
    mTutorItemsInGame = itemsInGame;
    mTutorItemListUIActionChecker = actionChecker;
    mGameCam = gameCam;
    if (mTutorArrow) {
        mTutorArrow->Deactivate();
    }
}

void TutorLevel1Controller::Attach() {
    ITutorItemListUIActionChecker* c = mTutorItemListUIActionChecker;
    if (!c) {
        return;
    }
    // Removing first keeps a repeated start from registering the handlers twice, which would
    // handle each event twice.
    Detach();
    c->OnActionStartedEvent().Add(this, &TutorLevel1Controller::OnActionStarted);
    c->OnActionFinishedEvent().Add(this, &TutorLevel1Controller::OnActionFinished);
    c->OnActionWrongItemDragEvent().Add(this, &TutorLevel1Controller::OnActionWrongItemDrag);
    c->OnActionCorrectItemDragEvent().Add(this, &TutorLevel1Controller::OnActionCorrectItemDrag);
    mAttached = true;
}

void TutorLevel1Controller::Detach() {
    ITutorItemListUIActionChecker* c = mTutorItemListUIActionChecker;
    if (!c) {
        return;
    }
    c->OnActionStartedEvent().Remove(this, &TutorLevel1Controller::OnActionStarted);
    c->OnActionFinishedEvent().Remove(this, &TutorLevel1Controller::OnActionFinished);
    c->OnActionWrongItemDragEvent().Remove(this, &TutorLevel1Controller::OnActionWrongItemDrag);
    c->OnActionCorrectItemDragEvent().Remove(this, &TutorLevel1Controller::OnActionCorrectItemDrag);
    mAttached = false;
}

void TutorLevel1Controller::StartTutor() {
    Attach();
    StopAllCoroutines();
    mRoutine = StartCoroutine(LoopRoutine(false));
}

void TutorLevel1Controller::StartTutorOnce(std::function<void()> complete) {
    // The coroutine does not call this itself. It runs from Stop, on the player's first reported
    // action, or from OnDestroy, so the hand keeps looping until then.
    mOnceCompleteCallback = std::move(complete);
    Attach();
    StopAllCoroutines();
    mRoutine = StartCoroutine(LoopRoutine(true));
}

// Converts a point seen by the game camera into the main camera's world, through the part of the
// screen the game camera draws to. For a viewport rectangle at (0, 0.2) of size (1, 0.6), an item
// at viewport (0.5, 1) maps to (0.5, 0.8). If either camera is gone, the item's own position is
// used.
engine::Vec3 TutorLevel1Controller::TargetPoint(const ITutorInGameItem& item) const {
    engine::Camera* game = mGameCam.Get();
    engine::Camera* main = engine::Camera::Main();
    if (!game || !main) {
        return item.WorldPos();
    }
    const engine::Vec3 v = game->WorldToViewportPoint(item.WorldPos());
    const engine::Rect r = game->ViewportRect();
    return main->ViewportToWorldPoint({r.x + v.x * r.width, r.y + v.y * r.height, 0});
}

// Brings the list to the active item's entry and then starts the endless hand movement. `once`
// does not limit the repetitions: it skips the waits for an active item and for the idle interval,
// so the hint begins at once or, with no active item, ends without showing the hand.
engine::Routine TutorLevel1Controller::LoopRoutine(bool once) {
    if (!once) {
        co_await engine::Wait::NextFrame();
        while (!mTutorItemsInGame || !mTutorItemsInGame->GetActiveItem()) {
            co_await engine::Wait::NextFrame();
        }
    }
    ITutorInGameItem* active = mTutorItemsInGame ? mTutorItemsInGame->GetActiveItem() : nullptr;
    if (!active) {
        co_return;
    }
    if (!once) {
        co_await engine::Wait::Seconds(GlobalGameData::TutorLevel1_StupidPlayerInterval());
    }
    // The active item is a scene item: it may be gone (the scene destroyed) after any wait.
    active = mTutorItemsInGame ? mTutorItemsInGame->GetActiveItem() : nullptr;
    if (!active || active->IsNull() || !mTutorItemsListUI) {
        co_return;
    }
    ITutorInUIListItem* element = mTutorItemsListUI->GetItemByName(active->ItemName());
    if (!element || element->IsNull()) {
        co_return;
    }
    // The flag is shared with the callback, so it stays valid if the list calls back after this
    // coroutine has been stopped.
    auto moved = std::make_shared<bool>(false);
    mTutorItemsListUI->MoveToItem(element, [moved] { *moved = true; });
    while (!*moved) {
        co_await engine::Wait::NextFrame();
    }
    // Item and entry are both fetched again, since scrolling took time and the active item may
    // have changed or gone.
    active = mTutorItemsInGame->GetActiveItem();
    if (!active || active->IsNull() || !mTutorItemsListUI) {
        co_return;
    }
    element = mTutorItemsListUI->GetItemByName(active->ItemName());
    if (!element || element->IsNull() || !mTutorArrow || !mArrowComponent.Get()) {
        co_return;
    }
    mTutorArrow->StartAnimMoveLoop(element->WorldPos(), TargetPoint(*active));
}

// Repeats the hint for the item the player has just dragged, without scrolling the list. It plays
// single passes instead of an endless loop, so each pass takes fresh positions, and it ends when
// the entry or the item can no longer be found.
engine::Routine TutorLevel1Controller::CorrectItemRoutine(ITutorInUIListItem* element) {
    // Copied before the first wait, as the entry may not outlive it; from here on the name alone
    // identifies the pair.
    const std::string name = element ? element->ItemName() : std::string();
    co_await engine::Wait::Seconds(GlobalGameData::TutorLevel1_StupidPlayerInterval());
    if (!mTutorItemsListUI || !mTutorItemsInGame) {
        co_return;
    }
    for (;;) {
        // Looked up again every cycle: the dragged element and the item may go at any frame.
        ITutorInUIListItem* el = mTutorItemsListUI->GetItemByName(name);
        ITutorInGameItem* item = mTutorItemsInGame->GetActiveItemByName(name);
        if (!el || el->IsNull() || !item || item->IsNull() || !mTutorArrow || !mArrowComponent.Get()) {
            co_return;
        }
        auto done = std::make_shared<bool>(false);
        mTutorArrow->StartAnimMoveOnce(el->WorldPos(), TargetPoint(*item), [done] { *done = true; });
        while (!*done) {
            co_await engine::Wait::NextFrame();
        }
    }
}

// Ends the current hint but leaves the event handlers attached. The coroutines have to go along
// with the hand, because a killed movement does not report completion and CorrectItemRoutine would
// keep waiting for it.
void TutorLevel1Controller::Stop() {
    StopAllCoroutines();
    if (mTutorArrow && mArrowComponent.Get()) {
        mTutorArrow->Hide();
    }
    if (mTutorItemsListUI) {
        mTutorItemsListUI->StopMoveToItem();
        mTutorItemsListUI->UnLockPanelAndItems();
    }
    // Moved to a local and cleared before the call, because the callback can destroy this
    // controller, and OnDestroy would otherwise run it a second time. No member may be touched
    // after the call.
    if (std::function<void()> once = std::move(mOnceCompleteCallback)) {
        mOnceCompleteCallback = nullptr;
        once();
    }
}

// Unlike StartTutor it does not attach the handlers, since it is called from them.
void TutorLevel1Controller::StartLoop() {
    StopAllCoroutines();
    mRoutine = StartCoroutine(LoopRoutine(false));
}

void TutorLevel1Controller::OnActionStarted() {
    Stop();
}

void TutorLevel1Controller::OnActionFinished() {
    // In a one-time hint Stop runs the callback, which makes the manager destroy this controller.
    // The handle shows whether `this` still exists before the loop is restarted.
    engine::Handle<TutorLevel1Controller> self(this);
    Stop();
    if (self.Get()) {
        StartLoop();
    }
}

void TutorLevel1Controller::OnActionWrongItemDrag() {
    engine::Handle<TutorLevel1Controller> self(this);
    Stop();
    if (self.Get()) {
        StartLoop();
    }
}

void TutorLevel1Controller::OnActionCorrectItemDrag(ITutorInUIListItem* element) {
    engine::Handle<TutorLevel1Controller> self(this);
    Stop();
    if (self.Get()) {
        StopAllCoroutines();
        // The dragged item was the right one, so the next hint stays with it instead of returning
        // to the active item.
        mRoutine = StartCoroutine(CorrectItemRoutine(element));
    }
}

void TutorLevel1Controller::OnDestroy() {
    StopAllCoroutines();
    if (mTutorArrow && mArrowComponent.Get()) {
        mTutorArrow->Hide();
    }
    if (mTutorItemsListUI) {
        mTutorItemsListUI->StopMoveToItem();
        mTutorItemsListUI->UnLockPanelAndItems();
    }
    // Detached before the callback below, so the checker holds no handler of this controller while
    // outside code runs.
    Detach();
    // A hint run ended by the level's end still completes its hint flow.
    if (std::function<void()> once = std::move(mOnceCompleteCallback)) {
        mOnceCompleteCallback = nullptr;
        once();
    }
}

// [TutorialManager]

TutorialManager* TutorialManager::Instance() {
    return s_manager.Get();
}

void TutorialManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("tutorUIView", tutorUIView);
}

void TutorialManager::Awake() {
    s_manager = this;
}

void TutorialManager::OnDestroy() {
    // A manager that has already been replaced by a newer one must not clear the newer one's
    // entry.
    if (s_manager.Get() == this) {
        s_manager.Reset();
    }
}

TutorLevel1Controller*
TutorialManager::InitLevel1Tutor(ITutorGameFinishChecker* gameFinishChecker,
                                 ITutorItemsListUI* tutorItemsListUI, ITutorItemsInGame* tutorItemsInGame,
                                 ITutorItemListUIActionChecker* tutorItemListUIActionChecker,
                                 engine::Camera* gameCam) {
    // Ends a previous tutorial first, so two hands or controllers do not run side by side. This
    // also completes a one-time hint that was still open.
    StopLevel1Tutor();
    m_gameFinishChecker = gameFinishChecker;
    m_finishCheckerComponent = dynamic_cast<engine::Component*>(gameFinishChecker);
    // Records whether the checker's lifetime can be followed at all. An empty handle then means
    // destroyed for a component, and nothing for other implementations.
    m_finishCheckerIsComponent = m_finishCheckerComponent.Get() != nullptr;
    if (gameFinishChecker) {
        gameFinishChecker->OnGameFinishEvent().Remove(this, &TutorialManager::StopLevel1Tutor);
        gameFinishChecker->OnGameFinishEvent().Add(this, &TutorialManager::StopLevel1Tutor);
    }
    engine::GameObject* parent = tutorUIView ? tutorUIView->GetGameObject() : GetGameObject();
    engine::GameObject* hand = engine::Templates::Instantiate(TutorArrow::kTemplatePath, parent);
    TutorArrow* arrow = hand ? hand->GetComponent<TutorArrow>() : nullptr;
    if (!arrow) {
        engine::Log::Error("[TutorialManager::InitLevel1Tutor] the hand's template could not be made");
        if (hand) {
            engine::Object::DestroyImmediate(hand);
        }
    } else {
        hand->GetTransform().SetLocalScale({1, 1, 1});
        hand->GetTransform().SetLocalPosition({0, 0, 0});
        m_arrow = arrow;
    }
    // Created even without a hand: its coroutines can still bring the list to the item, and they
    // end before the movement.
    auto* controller = GetGameObject()->AddComponent<TutorLevel1Controller>();
    m_tutorLevel1Controller = controller;
    controller->Init(arrow, tutorItemsListUI, tutorItemsInGame, tutorItemListUIActionChecker, gameCam);
    return controller;
}

void TutorialManager::StartLevel1Tutor(ITutorGameFinishChecker* gameFinishChecker,
                                       ITutorItemsListUI* tutorItemsListUI,
                                       ITutorItemsInGame* tutorItemsInGame,
                                       ITutorItemListUIActionChecker* tutorItemListUIActionChecker,
                                       engine::Camera* gameCam) {
    // At any other achieved level the call does nothing, and a running tutorial is left alone. The
    // one-time variant has no such condition.
    if (GlobalGameData::AchievedLevel() != 1) {
        return;
    }
    InitLevel1Tutor(gameFinishChecker, tutorItemsListUI, tutorItemsInGame, tutorItemListUIActionChecker,
                    gameCam)
        ->StartTutor();
}

void TutorialManager::StartLevel1TutorOnce(ITutorGameFinishChecker* gameFinishChecker,
                                           ITutorItemsListUI* tutorItemsListUI,
                                           ITutorItemsInGame* tutorItemsInGame,
                                           ITutorItemListUIActionChecker* tutorItemListUIActionChecker,
                                           engine::Camera* gameCam, std::function<void()> complete) {
    engine::Handle<TutorialManager> self(this);
    InitLevel1Tutor(gameFinishChecker, tutorItemsListUI, tutorItemsInGame, tutorItemListUIActionChecker,
                    gameCam)
        ->StartTutorOnce([self, complete] {
            if (TutorialManager* manager = self.Get()) {
                manager->StopLevel1Tutor();
            }
            if (complete) {
                complete();
            }
        });
}

void TutorialManager::StopLevel1Tutor() {
    // Unsubscribes unless the checker was a component that has since been destroyed, in which case
    // the raw pointer must not be used.
    if (m_gameFinishChecker && (!m_finishCheckerIsComponent || m_finishCheckerComponent.Get())) {
        m_gameFinishChecker->OnGameFinishEvent().Remove(this, &TutorialManager::StopLevel1Tutor);
    }
    m_gameFinishChecker = nullptr;
    if (TutorLevel1Controller* controller = m_tutorLevel1Controller.Get()) {
        // The handle is cleared before the destruction because the controller's OnDestroy can run
        // the one-time callback, which calls this method again. The inner call then finds no
        // controller and removes the hand, and the outer one finds the hand's handle empty.
        m_tutorLevel1Controller.Reset();
        engine::Object::DestroyImmediate(controller);
    }
    if (TutorArrow* arrow = m_arrow.Get()) {
        m_arrow.Reset();
        engine::Object::DestroyImmediate(arrow->GetGameObject());
    }
}

} // namespace quillmoor::gameplay
