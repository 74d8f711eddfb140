#pragma once
// The daily-quests panel: the day's three quests, each with its name and its counter ("3/5") or a check
// mark, the state of the day's secret level (locked until the three quests are done, then open with a play
// button, then completed once won) and the time left until local midnight, when a new quest day begins.
//
// Two copies exist, told apart by m_ScreenType: the level library's (ChooseLevel), which fills itself each
// time it is enabled, records what it showed, refills at midnight and removes itself while daily quests are
// off; and the level-complete screen's (FinishScreen), which first shows the quests as the player last saw
// them (InitPreShow) and then animates what changed since (ShowAnim). The last shown quests pass from one
// copy to the other for the whole run of the application. Hosts reach it through IDailyQuestsPanel.
//
// Also here: DailyQuests_HeightAddon and DailyQuests_TopOffsetChanger (layout room for the panel while daily
// quests are on, applied once when they wake) and DailyQuestsFinishScreenRays (the rays behind the
// level-complete screen's panel).
#include <functional>
#include <optional>
#include <vector>

#include "core/sound/SoundsController.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "features/contracts/IDailyQuestsPanel.h"
#include "features/dq/DailyQuestsManager.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
namespace quillmoor::modules::tweens {
class SequenceTween;
}

namespace quillmoor::modules::dq {

class DailyQuestsUIPanel : public engine::Component, public IDailyQuestsPanel {
public:
    enum class State : int { Locked = 0, Open = 1, Completed = 2 };
    enum class ScreenTypes : int { ChooseLevel = 0, FinishScreen = 1 };
    static constexpr const char* COUNTER_FORMAT = "{0}/{1}";
    static constexpr const char* kTimerKey = "key_dq_timer_format";
    static constexpr float kCounterSeconds = 0.3f;
    static constexpr float kCounterFadeSeconds = 0.14f;
    static constexpr float kCheckMarkSeconds = 0.2f;
    static constexpr float kCheckMarkFromScale = 1.22f;
    static constexpr float kFirstCheckMarkScaleDelay = 0.1f;

    // [Template fields]
    std::vector<engine::Handle<engine::Text>> m_CounterTexts;
    std::vector<engine::Handle<engine::Text>> m_NameTexts;
    std::vector<engine::Handle<engine::GameObject>> m_CheckMarks; // each carries an Image
    engine::Handle<engine::Text> m_TimerText;
    engine::Handle<engine::GameObject> m_LockedStateGO; // with a CanvasGroup
    engine::Handle<engine::GameObject> m_OpenedStateGO; // with a CanvasGroup
    engine::Handle<engine::GameObject> m_CompletedStateGO;
    std::vector<engine::Handle<engine::Button>> m_PlayBtns;
    ScreenTypes m_ScreenType = ScreenTypes::ChooseLevel;
    engine::Handle<tweens::SequenceTween> m_ShowOpenStateSeq;

    // [IDailyQuestsPanel]
    engine::Event<>& OnStartLevelClickEvent() override { return m_onStartLevelClick; }
    void InitPreShow() override;
    void ShowAnim(std::function<void()> complete) override;

    // Fills the panel from the manager's quests and starts the countdown.
    void Init();
    // Fills the panel from these quests.
    void Init(const std::vector<DailyQuestsManager::QuestData>& questsData);
    void OnPlayClick();
    void ActivateSecretLevelOpened();

    State CurState() const { return m_CurState; }
    bool AnimationRunning() const { return mSeq.IsActive(); }

    // The quests last shown or animated to, shared by both copies; none before the first show.
    static const std::optional<std::vector<DailyQuestsManager::QuestData>>& LastQuestsData();
    static engine::DateTime LastShowDate();
    static void ResetForTests();
    // Where the panel's sound effects go (the sound controller; tests record them).
    static inline void (*s_playSound)(SoundTypes) = &SoundsController::PlaySound;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine UpdateTimer();
    void StartTimer();
    void WriteTimer(const engine::DateTime& now);

    engine::Event<> m_onStartLevelClick;
    engine::DateTime mInitDate;
    bool mCanUpdate = false;
    engine::Sequence mSeq;
    engine::RoutineHandle mTimer;
    State m_CurState = State::Locked;
};

class DailyQuests_HeightAddon : public engine::Component {
public:
    float m_HeightAddon = 0;
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

class DailyQuests_TopOffsetChanger : public engine::Component {
public:
    float m_OffsetFeatureOnAddon = 0;
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

class DailyQuestsFinishScreenRays : public engine::Component {
public:
    static constexpr float kTurnSeconds = 10.0f;
    static constexpr float kFadeInSeconds = 0.5f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence mShowSeq;
    engine::Sequence mIdleSeq;
    engine::Handle<engine::Image> mImg;
};

} // namespace quillmoor::modules::dq
