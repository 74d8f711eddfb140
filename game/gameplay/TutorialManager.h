#pragma once
// The first-level tutorial and the hint's pointing hand. TutorialManager (one in the main scene) sets up a
// run: the hand ("prefabs/Tutor/TutorArrow") under its UI parent and a TutorLevel1Controller that reacts to
// the strip. A looping run (the first level) waits TutorLevel1_StupidPlayerInterval seconds of nothing,
// scrolls the strip to the next item's element and loops the hand from it to the item's place; a hint run
// does the same at once and ends at the player's first touch on the strip. A run ends when the level ends
// (OnGameFinishEvent) or another run is set up; only one exists at a time.
//
// TutorArrow is the hand: fade in 0.3 s, 0.2 s, tap pose, 0.2 s, move (mMoveDuration, linear), 0.2 s, idle
// pose, 0.2 s, fade out 0.3 s, 0.2 s; 2.6 s a cycle with the default duration.
//
// Template fields: TutorialManager "tutorUIView"; TutorArrow "tapGO", "idleGO", "mMoveDuration".
#include <functional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "gameplay/ITutorArrow.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class RectTransform;
} // namespace engine

namespace quillmoor::gameplay {

class ITutorGameFinishChecker;
class ITutorInGameItem;
class ITutorInUIListItem;
class ITutorItemListUIActionChecker;
class ITutorItemsInGame;
class ITutorItemsListUI;

class TutorArrow final : public engine::Component, public ITutorArrow {
public:
    static constexpr const char* kTemplatePath = "prefabs/Tutor/TutorArrow";
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kPauseSeconds = 0.2f;

    // [Template fields]
    engine::GameObject* tapGO = nullptr;
    engine::GameObject* idleGO = nullptr;
    float mMoveDuration = 1.0f;

    void StartAnimMoveLoop(engine::Vec3 start, engine::Vec3 finish) override;
    void StartAnimMoveOnce(engine::Vec3 start, engine::Vec3 finish, std::function<void()> complete) override;
    void Hide() override;
    void Deactivate() override;
    bool IsAnimating() const { return mSeq.IsActive(); }
    bool TapPose() const;
    float Alpha() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Begin(engine::Vec3 start);
    void AppendCycle(engine::Vec3 finish);
    void SetPose(bool tap);

    engine::Handle<engine::CanvasGroup> mCG;
    engine::Sequence mSeq;
};

class TutorLevel1Controller final : public engine::Component {
public:
    void Init(ITutorArrow* arrow, ITutorItemsListUI* itemsList, ITutorItemsInGame* itemsInGame,
              ITutorItemListUIActionChecker* actionChecker, engine::Camera* gameCam);
    void StartTutor();
    void StartTutorOnce(std::function<void()> complete);
    // Where the hand points for an item: its place seen through the game camera, in the main camera's world.
    engine::Vec3 TargetPoint(const ITutorInGameItem& item) const;

protected:
    void OnDestroy() override;

private:
    void Attach();
    void Detach();
    void Stop();
    void StartLoop();
    engine::Routine LoopRoutine(bool once);
    engine::Routine CorrectItemRoutine(ITutorInUIListItem* element);
    void OnActionStarted();
    void OnActionFinished();
    void OnActionWrongItemDrag();
    void OnActionCorrectItemDrag(ITutorInUIListItem* element);

    ITutorArrow* mTutorArrow = nullptr;
    engine::Handle<engine::Component> mArrowComponent;
    ITutorItemsListUI* mTutorItemsListUI = nullptr;
    ITutorItemsInGame* mTutorItemsInGame = nullptr;
    ITutorItemListUIActionChecker* mTutorItemListUIActionChecker = nullptr;
    engine::Handle<engine::Camera> mGameCam;
    engine::RoutineHandle mRoutine{};
    bool mHasRoutine = false;
    std::function<void()> mOnceCompleteCallback;
    bool mAttached = false;
};

class TutorialManager final : public engine::Component {
public:
    // [Template fields]
    engine::RectTransform* tutorUIView = nullptr;

    static TutorialManager* Instance();

    // Only while the achieved level is 1: a looping run.
    void StartLevel1Tutor(ITutorGameFinishChecker* gameFinishChecker, ITutorItemsListUI* tutorItemsListUI,
                          ITutorItemsInGame* tutorItemsInGame,
                          ITutorItemListUIActionChecker* tutorItemListUIActionChecker,
                          engine::Camera* gameCam);
    // The hint hand; `complete` once the run has ended (at the first strip action or with the level).
    void StartLevel1TutorOnce(ITutorGameFinishChecker* gameFinishChecker, ITutorItemsListUI* tutorItemsListUI,
                              ITutorItemsInGame* tutorItemsInGame,
                              ITutorItemListUIActionChecker* tutorItemListUIActionChecker,
                              engine::Camera* gameCam, std::function<void()> complete);
    void StopLevel1Tutor();

    bool RunActive() const { return m_tutorLevel1Controller.Get() != nullptr; }
    TutorArrow* Arrow() const { return m_arrow.Get(); }
    TutorLevel1Controller* Controller() const { return m_tutorLevel1Controller.Get(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    TutorLevel1Controller* InitLevel1Tutor(ITutorGameFinishChecker* gameFinishChecker,
                                           ITutorItemsListUI* tutorItemsListUI,
                                           ITutorItemsInGame* tutorItemsInGame,
                                           ITutorItemListUIActionChecker* tutorItemListUIActionChecker,
                                           engine::Camera* gameCam);

    engine::Handle<TutorLevel1Controller> m_tutorLevel1Controller;
    engine::Handle<TutorArrow> m_arrow;
    ITutorGameFinishChecker* m_gameFinishChecker = nullptr;
    engine::Handle<engine::Component> m_finishCheckerComponent;
    bool m_finishCheckerIsComponent = false;
};

} // namespace quillmoor::gameplay
