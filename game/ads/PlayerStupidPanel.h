#pragma once
// The idle-player panel: when the player has played GamePlayHintOffer_StupidSecs without finding an item, has
// no hints left and a rewarded ad is ready at GameplayHint, a small panel slides in from the side of the
// level screen offering two hints for one ad. Its bar drains over GamePlayHintOffer_ProgressSecs while its
// button wiggles now and then; then it slides away. At most once per level. A watched ad gives two hints and
// opens the thank-you popup (AfterHint2ForAdPopupController).
//
// The panel is a component of the level screen (the template "prefabs/Gameplay/PlayerStupidPanel", which the
// level's canvas hosts); the one live panel registers itself when it wakes, and the level session drives it
// through the static entry points (IGameplayAds forwards to them). Without a panel in the level screen no
// check runs and `onShow` never comes. Paused frames (GlobalGameData::Pause) count neither towards the idle
// time nor the drain. The hints of a watched ad are given by the show's own answer, whatever became of the
// panel.
#include <functional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class FieldVisitor;
class Image;
class RectTransform;
} // namespace engine

namespace quillmoor::ads {

class PlayerStupidPanel : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr const char* kTemplatePath = "prefabs/Gameplay/PlayerStupidPanel";

    enum class ShowStates { Hided = 0, Showed = 1 };

    // [Template fields]
    engine::Handle<engine::Button> m_AddHint2Btn; // the offer's ad button, which wiggles
    engine::Handle<engine::Image> m_ProgressImg;  // the draining bar (fill amount 1 full, 0 empty)
    engine::Handle<engine::RectTransform> m_MovePanel;
    engine::Vec2 m_HidePos;
    engine::Vec2 m_ShowPos;

    // [Entry points] `onShow` may be empty.
    // The level's offer count back to 0, the panel hidden, a fresh idle check.
    static void OnNewLevelStarted(std::function<void()> onShow);
    // A found item: the idle check starts again.
    static void OnSuccessMove(std::function<void()> onShow);
    // No check; the panel hidden.
    static void OnLevelEnded();

    static PlayerStupidPanel* Instance() { return sInstance.Get(); }
    // Whether the live panel runs its idle check.
    static bool IsIdleCheckRunning();
    ShowStates ShowState() const { return mShowState; }
    int CheckCnt() const { return mCheckCnt; }
    bool IsDraining() const { return mProgressRoutine.IsRunning(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartIdleCheck(std::function<void()> onShow);
    void StopIdleCheck();
    void ShowPanel(std::function<void()> onShow);
    void HidePanel();
    void StartWiggle();
    void StopSequences();
    void OnAdClicked();
    void SetBarFill(float fill);
    static engine::Routine IdleCheck(engine::Handle<PlayerStupidPanel> self, std::function<void()> onShow);
    static engine::Routine Drain(engine::Handle<PlayerStupidPanel> self);

    static inline engine::Handle<PlayerStupidPanel> sInstance;
    engine::Sequence mMoveSeq;
    engine::Sequence mProgressSeq;
    engine::Sequence mIdleSeq;
    engine::RoutineHandle mCheckRoutine;
    engine::RoutineHandle mProgressRoutine;
    ShowStates mShowState = ShowStates::Hided;
    int mCheckCnt = 0;
};

} // namespace quillmoor::ads
