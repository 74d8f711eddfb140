/*
 * Fills a daily-quests panel from quest data, animates its counters and check marks when counts
 * have changed, and runs the countdown to midnight. Init() and InitPreShow both go through
 * Init(questsData), which puts the rows and the state objects into a resting look; ShowAnim then
 * departs from that look with one tween sequence kept in mSeq. Panels hand the last shown quests
 * and their date to each other through one static record. InitPreShow therefore has to run before
 * ShowAnim, which overwrites that record. The remaining components make layout room for the panel
 * and turn and fade in a rays image.
 */
#include "features/dq/DailyQuestsUIPanel.h"

#include <algorithm>
#include <memory>

#include "core/loca/LocalizationManager.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/ExtensionMethods.h"
#include "ui/toolkit/SequenceTween.h"

namespace quillmoor::modules::dq {

namespace {

using QuestData = DailyQuestsManager::QuestData;

struct Shared {
    std::optional<std::vector<QuestData>> lastQuestsData;
    std::optional<engine::DateTime> lastShowDate; // the first use of the class when unset
};

// Built on the first call and kept until the process ends, so the record outlives the panels that
// write it.
Shared& S() {
    static Shared shared;
    return shared;
}

engine::DateTime Now() {
    return engine::Clock::Now();
}

// Compares calendar days and not elapsed time: 23:59 and 00:01 two minutes later differ, while
// 00:01 and 23:59 of one day match.
bool SameDate(const engine::DateTime& a, const engine::DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

// An empty list counts as not done. std::all_of alone is true for no elements, and Init would then
// show the secret level as open without a single quest.
bool AllDone(const std::vector<QuestData>& quests) {
    return !quests.empty() &&
           std::all_of(quests.begin(), quests.end(), [](const QuestData& q) { return q.Done(); });
}

// An index past the end gives null, so a template with fewer texts or marks than there are quests
// just goes without those rows.
template <class T> T* At(const std::vector<engine::Handle<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

void SetScale(engine::GameObject* go, float scale) {
    if (go) {
        go->GetTransform().SetLocalScale({scale, scale, 1});
    }
}

// An object that is null or has no CanvasGroup is skipped. When interactable is left out, the
// group keeps its current flag, which is how Init treats the locked state.
void SetGroup(engine::GameObject* go, float alpha, std::optional<bool> interactable = std::nullopt) {
    if (auto* group = go ? go->GetComponent<engine::CanvasGroup>() : nullptr) {
        group->SetAlpha(alpha);
        if (interactable) {
            group->SetInteractable(*interactable);
        }
    }
}

} // namespace

// The reference points into the shared record, so its content changes with a later Init of a
// ChooseLevel panel or a later ShowAnim. Copy it to keep a snapshot, as InitPreShow does.
const std::optional<std::vector<QuestData>>& DailyQuestsUIPanel::LastQuestsData() {
    return S().lastQuestsData;
}

// The first call fixes the date to the current time; later calls return the stored value until
// Init or ShowAnim replaces it.
engine::DateTime DailyQuestsUIPanel::LastShowDate() {
    if (!S().lastShowDate) {
        S().lastShowDate = Now();
    }
    return *S().lastShowDate;
}

void DailyQuestsUIPanel::ResetForTests() {
    S() = Shared();
}

// The visitor receives the quoted names and not the member names, so a renamed member can keep its
// string.
void DailyQuestsUIPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_CounterTexts", m_CounterTexts);
    v.Field("m_NameTexts", m_NameTexts);
    v.Field("m_CheckMarks", m_CheckMarks);
    v.Field("m_TimerText", m_TimerText);
    v.Field("m_LockedStateGO", m_LockedStateGO);
    v.Field("m_OpenedStateGO", m_OpenedStateGO);
    v.Field("m_CompletedStateGO", m_CompletedStateGO);
    v.Field("m_PlayBtns", m_PlayBtns);
    v.EnumField("m_ScreenType", m_ScreenType,
                {{"ChooseLevel", ScreenTypes::ChooseLevel}, {"FinishScreen", ScreenTypes::FinishScreen}});
    v.Field("m_ShowOpenStateSeq", m_ShowOpenStateSeq);
}

void DailyQuestsUIPanel::Awake() {
    LastShowDate(); // the shared date starts at the class's first use
    for (const engine::Handle<engine::Button>& handle : m_PlayBtns) {
        if (engine::Button* button = handle.Get()) {
            // Removing first leaves one registration per button, even if a button stands twice in
            // m_PlayBtns. A second registration would raise the start event twice for one click.
            button->onClick.RemoveListener(this, &DailyQuestsUIPanel::OnPlayClick);
            button->onClick.AddListener(this, &DailyQuestsUIPanel::OnPlayClick);
        }
    }
}

// A FinishScreen panel does nothing here and waits for InitPreShow. A ChooseLevel panel refills on
// each enable, so hiding and showing it is enough to pick up new counts.
void DailyQuestsUIPanel::OnEnable() {
    if (m_ScreenType != ScreenTypes::ChooseLevel) {
        return;
    }
    if (!GlobalGameData::DailyQuestsActive()) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    Init();
}

// The countdown handle is cleared along with the routines, so the StartTimer of the next show
// begins without an old one to stop.
void DailyQuestsUIPanel::OnDisable() {
    mSeq.Kill();
    StopAllCoroutines();
    mTimer = {};
}

// ShowAnim's completion callback holds a raw pointer to this panel, so the sequence must not
// outlive it.
void DailyQuestsUIPanel::OnDestroy() {
    mSeq.Kill();
}

// Rebuilds the whole look from scratch: it first undoes what ShowAnim may have left behind
// (enlarged marks, faded counters), then fills the rows, then picks the state.
void DailyQuestsUIPanel::Init(const std::vector<QuestData>& questsData) {
    mInitDate = Now();
    // A FinishScreen panel must not record here. InitPreShow would otherwise move the shared date
    // to today, and ShowAnim could no longer tell that the last show was on another day.
    if (m_ScreenType == ScreenTypes::ChooseLevel) {
        S().lastQuestsData = questsData;
        S().lastShowDate = mInitDate;
    }
    for (size_t i = 0; i < m_CheckMarks.size(); ++i) {
        engine::GameObject* mark = At(m_CheckMarks, i);
        SetScale(mark, 1);
        if (mark) {
            mark->SetActive(false);
        }
    }
    for (size_t i = 0; i < m_CounterTexts.size(); ++i) {
        if (engine::Text* counter = At(m_CounterTexts, i)) {
            SetScale(counter->GetGameObject(), 1);
            ExtensionMethods::SetAlpha(*counter, 1);
            counter->GetGameObject()->SetActive(false);
        }
    }
    SetGroup(m_LockedStateGO.Get(), 1);
    SetGroup(m_OpenedStateGO.Get(), 1, true);
    // Runs to the longer list so that spare rows are cleared: with 3 name texts and 2 quests, i =
    // 2 has no quest and gets an empty name, a hidden counter and no mark.
    for (size_t i = 0; i < std::max(m_NameTexts.size(), questsData.size()); ++i) {
        const QuestData* quest = i < questsData.size() ? &questsData[i] : nullptr;
        if (engine::Text* name = At(m_NameTexts, i)) {
            name->SetText(quest ? quest->AchiveName : std::string());
        }
        if (engine::Text* counter = At(m_CounterTexts, i)) {
            counter->SetText(quest ? engine::Format(COUNTER_FORMAT, quest->CurCount, quest->MaxCount) : "");
            counter->GetGameObject()->SetActive(quest && !quest->Done());
        }
        if (engine::GameObject* mark = At(m_CheckMarks, i)) {
            mark->SetActive(quest && quest->Done());
            if (auto* image = mark->GetComponent<engine::Image>()) {
                ExtensionMethods::SetAlpha(*image, 1);
            }
        }
    }
    // The three conditions below exclude each other, and a won level takes precedence: won gives
    // Completed whatever the counts, all done but not won gives Open, and the rest is Locked.
    const bool allDone = AllDone(questsData);
    const bool won =
        DailyQuestsManager::IsDayLevelCompleted(mInitDate.Year(), mInitDate.Month(), mInitDate.Day());
    if (engine::GameObject* locked = m_LockedStateGO.Get()) {
        locked->SetActive(!allDone && !won);
    }
    if (engine::GameObject* open = m_OpenedStateGO.Get()) {
        open->SetActive(allDone && !won);
    }
    if (engine::GameObject* completed = m_CompletedStateGO.Get()) {
        completed->SetActive(won);
    }
    m_CurState = won ? State::Completed : allDone ? State::Open : State::Locked;
    mCanUpdate = true;
}

// Takes the current counts from the manager and not from the shared record, which may be older.
void DailyQuestsUIPanel::Init() {
    Init(DailyQuestsManager::GetQuestsData());
    if (mCanUpdate) {
        StartTimer();
    }
}

void DailyQuestsUIPanel::StartTimer() {
    if (!IsActiveAndEnabled()) {
        return; // the countdown is the panel's own routine; it starts when the panel is shown
    }
    // A countdown that still runs is stopped first, so that a single routine writes the timer
    // text.
    if (mTimer.IsRunning()) {
        StopCoroutine(mTimer);
    }
    mTimer = StartCoroutine(UpdateTimer());
}

void DailyQuestsUIPanel::WriteTimer(const engine::DateTime& now) {
    engine::Text* timer = m_TimerText.Get();
    if (!timer) {
        return;
    }
    // Whole days are folded into the hours. At 21:15:30 the text gets 2 and 44, with the seconds
    // dropped; at exactly 00:00 the span is one full day, which gives 24 and 0 instead of 0 and 0.
    const engine::TimeSpan left = now.Date().AddDays(1) - now;
    timer->SetText(engine::Format(LocalizationManager::GetLoca(kTimerKey), left.Days() * 24 + left.Hours(),
                                  left.Minutes()));
}

// Checks the date once a second against the day of the last Init, so a clock set back to an
// earlier day also causes a refill. After a refill this routine ends, because Init() has started
// its successor.
engine::Routine DailyQuestsUIPanel::UpdateTimer() {
    while (true) {
        const engine::DateTime now = Now();
        if (!SameDate(now, mInitDate)) {
            // A new quest day: the counters read 0 again.
            mCanUpdate = false;
            Init();
            co_return;
        }
        WriteTimer(now);
        co_await engine::Wait::Seconds(1);
    }
}

void DailyQuestsUIPanel::InitPreShow() {
    // Before any show has been recorded, the start quests take the place of the last shown ones,
    // which gives ShowAnim something to count up from.
    if (!S().lastQuestsData) {
        S().lastQuestsData = DailyQuestsManager::GetStartQuestsData();
    }
    // Activation has to come before StartTimer, which returns at once on an inactive panel.
    GetGameObject()->SetActive(true);
    // A copy, because Init takes its argument by reference and, on a ChooseLevel panel, writes to
    // the very record the quests come from.
    const std::vector<QuestData> last = *S().lastQuestsData;
    Init(last);
    mCanUpdate = true;
    StartTimer();
}

// Compares the recorded quests with the manager's current ones and either fills the panel at once
// or builds a sequence that counts from the old values to the new. In both cases the current
// quests become the recorded ones.
void DailyQuestsUIPanel::ShowAnim(std::function<void()> complete) {
    mSeq.Kill();
    const std::vector<QuestData> current = DailyQuestsManager::GetQuestsData();
    const std::vector<QuestData> last = S().lastQuestsData.value_or(std::vector<QuestData>{});
    const engine::DateTime now = Now();
    const bool sameDay = SameDate(LastShowDate(), now);
    const bool won = DailyQuestsManager::IsDayLevelCompleted(now.Year(), now.Month(), now.Day());
    const bool pending =
        std::any_of(last.begin(), last.end(), [](const QuestData& q) { return q.CurCount < q.MaxCount; });
    // Lists of different length count as unchanged and take the direct fill, so the loops below
    // can index both lists with one i. Counts of 1, 2, 0 against 1, 3, 0 differ at i = 1 and count
    // as changed.
    bool changed = last.size() == current.size();
    if (changed) {
        changed = false;
        for (size_t i = 0; i < current.size(); ++i) {
            changed = changed || last[i].CurCount != current[i].CurCount;
        }
    }
    // A single one of these reasons is enough to skip the animation: another day, a level already
    // won, nothing left unfinished at the last show, or equal counts. The callback then runs
    // before this method returns, so callers must be ready for that.
    if (!sameDay || won || !pending || !changed) {
        Init();
        S().lastQuestsData = current;
        S().lastShowDate = now;
        if (complete) {
            complete();
        }
        return;
    }

    engine::Sequence seq = engine::Tweens::NewSequence();
    bool anyCounter = false;
    std::vector<size_t> newlyDone;
    for (size_t i = 0; i < current.size(); ++i) {
        if (last[i].CurCount == current[i].CurCount) {
            continue;
        }
        engine::Text* counter = At(m_CounterTexts, i);
        const int target = current[i].MaxCount;
        // Holds the count last announced by a click and is shared by the tween's calls. Going from
        // 1 to 3, the value 1 stays silent, and frames that repeat a value add no further click.
        auto shown = std::make_shared<int>(last[i].CurCount);
        // The tweens hold handles and look the object up on each call, since a text or image may
        // be destroyed while the sequence runs.
        engine::Handle<engine::Text> text(counter);
        seq.Join(engine::Tweens::Value<int>(last[i].CurCount, current[i].CurCount, kCounterSeconds,
                                            [text, target, shown](int value) {
                                                if (engine::Text* t = text.Get()) {
                                                    t->SetText(engine::Format(COUNTER_FORMAT, value, target));
                                                }
                                                if (value != *shown) {
                                                    *shown = value;
                                                    DailyQuestsUIPanel::s_playSound(
                                                        SoundTypes::GoalCountClick);
                                                }
                                            })
                     .SetEase(engine::Ease::Linear));
        anyCounter = true;
        if (current[i].Done()) {
            newlyDone.push_back(i);
        }
    }
    // Marks wait until the counting has ended, 0.3 seconds in. The counter of a finished quest
    // then fades out until 0.44 while its mark appears.
    const float marksAt = anyCounter ? kCounterSeconds : 0;
    for (size_t k = 0; k < newlyDone.size(); ++k) {
        const size_t i = newlyDone[k];
        if (engine::Text* counter = At(m_CounterTexts, i)) {
            engine::Handle<engine::Text> text(counter);
            seq.Insert(marksAt,
                       engine::Tweens::To([text] { return text.Get() ? text.Get()->GetColor().a : 0.0f; },
                                          [text](float a) {
                                              if (engine::Text* t = text.Get()) {
                                                  ExtensionMethods::SetAlpha(*t, a);
                                              }
                                          },
                                          0.0f, kCounterFadeSeconds)
                           .SetEase(engine::Ease::Linear));
        }
        engine::GameObject* mark = At(m_CheckMarks, i);
        if (!mark) {
            continue;
        }
        // The mark is switched on while the sequence is being built, but its image starts at alpha
        // 0 and so stays invisible until marksAt.
        mark->SetActive(true);
        SetScale(mark, kCheckMarkFromScale);
        engine::Image* image = mark->GetComponent<engine::Image>();
        if (image) {
            ExtensionMethods::SetAlpha(*image, 0);
        }
        // Only the first finished quest's mark shrinks later: its scale runs from 0.4 to 0.6
        // seconds, that of the others from 0.3 to 0.5. The fade-in below starts at 0.3 for all of
        // them.
        seq.Insert(marksAt + (k == 0 ? kFirstCheckMarkScaleDelay : 0.0f),
                   engine::Tweens::Scale(mark->GetTransform(), 1.0f, kCheckMarkSeconds)
                       .SetEase(engine::Ease::Linear));
        if (image) {
            engine::Handle<engine::Image> img(image);
            seq.Insert(marksAt, engine::Tweens::To([img] { return img.Get() ? img.Get()->Alpha() : 0.0f; },
                                                   [img](float a) {
                                                       if (engine::Image* i2 = img.Get()) {
                                                           ExtensionMethods::SetAlpha(*i2, a);
                                                       }
                                                   },
                                                   1.0f, kCheckMarkSeconds)
                                    .SetEase(engine::Ease::Linear));
        }
        seq.InsertCallback(marksAt, [] { DailyQuestsUIPanel::s_playSound(SoundTypes::GoalComplete); });
    }
    // Opening needs a quest finished in this very run, not merely a full set of finished quests.
    const bool showOpen = !newlyDone.empty() && AllDone(current);
    engine::Handle<tweens::SequenceTween> openSeq = m_ShowOpenStateSeq;
    // The caller's callback is passed on once: called here when nothing opens, handed to the
    // opening sequence when there is one, or called after the direct switch.
    seq.OnComplete([this, showOpen, openSeq, complete = std::move(complete)]() mutable {
        if (!showOpen) {
            if (complete) {
                complete();
            }
            return;
        }
        s_playSound(SoundTypes::SecretLevelBar);
        m_CurState = State::Open;
        if (tweens::SequenceTween* open = openSeq.Get()) {
            open->PlaySequence(std::move(complete));
        } else {
            ActivateSecretLevelOpened();
            if (complete) {
                complete();
            }
        }
    });
    seq.SetLink(GetGameObject(), engine::LinkBehaviour::KillOnDisable);
    mSeq = seq;
    // Recorded when the animation starts and not when it ends, so a panel disabled halfway does
    // not replay the same change at the next show.
    S().lastQuestsData = current;
    S().lastShowDate = now;
}

// The panel starts no level itself; whoever listens to the event has to do that.
void DailyQuestsUIPanel::OnPlayClick() {
    m_onStartLevelClick.Raise();
}

// Swaps the state objects without animation, for a panel that has no opening sequence. It leaves
// m_CurState alone, which ShowAnim's callback has set beforehand.
void DailyQuestsUIPanel::ActivateSecretLevelOpened() {
    if (engine::GameObject* open = m_OpenedStateGO.Get()) {
        open->SetActive(true);
    }
    if (engine::GameObject* locked = m_LockedStateGO.Get()) {
        locked->SetActive(false);
    }
    if (engine::GameObject* completed = m_CompletedStateGO.Get()) {
        completed->SetActive(false);
    }
}

void DailyQuests_HeightAddon::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_HeightAddon", m_HeightAddon);
}

// The addon is added to the present height, so a second run would add it again: 800 with an addon
// of 120 becomes 920, then 1040.
void DailyQuests_HeightAddon::Awake() {
    if (!GlobalGameData::DailyQuestsActive()) {
        return;
    }
    if (auto* rt = GetComponent<engine::RectTransform>()) {
        rt->SetSizeDelta({rt->SizeDelta().x, rt->SizeDelta().y + m_HeightAddon});
    }
}

void DailyQuests_TopOffsetChanger::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_OffsetFeatureOnAddon", m_OffsetFeatureOnAddon);
}

// Also relative to the present value, and only y changes: an offset of -100 with an addon of -150
// becomes -250.
void DailyQuests_TopOffsetChanger::Awake() {
    if (!GlobalGameData::DailyQuestsActive()) {
        return;
    }
    if (auto* rt = GetComponent<engine::RectTransform>()) {
        const engine::Vec2 max = rt->OffsetMax();
        rt->SetOffsetMax({max.x, max.y + m_OffsetFeatureOnAddon});
    }
}

// Starts from a hidden image on each enable. The turn and the fade are separate sequences because
// the turn loops without end while the fade runs once.
void DailyQuestsFinishScreenRays::OnEnable() {
    mShowSeq.Kill();
    mIdleSeq.Kill();
    if (!mImg.Get()) {
        mImg = engine::Handle<engine::Image>(GetComponent<engine::Image>());
    }
    engine::Image* image = mImg.Get();
    if (!image) {
        return;
    }
    ExtensionMethods::SetAlpha(*image, 0);
    engine::Transform& tr = GetTransform();
    // One full turn takes 10 seconds and ends in the orientation it began with, for example from
    // 30 to -330 degrees, so the restart of the loop shows no jump.
    mIdleSeq = engine::Tweens::NewSequence()
                   .Append(engine::Tweens::LocalRotate(tr, tr.LocalRotationZ() - 360.0f, kTurnSeconds)
                               .SetEase(engine::Ease::Linear))
                   .SetLoops(-1, engine::LoopType::Restart)
                   .SetLink(GetGameObject(), engine::LinkBehaviour::KillOnDisable);
    engine::Handle<engine::Image> img = mImg;
    mShowSeq = engine::Tweens::NewSequence()
                   .Append(engine::Tweens::To([img] { return img.Get() ? img.Get()->Alpha() : 0.0f; },
                                              [img](float a) {
                                                  if (engine::Image* i = img.Get()) {
                                                      ExtensionMethods::SetAlpha(*i, a);
                                                  }
                                              },
                                              1.0f, kFadeInSeconds)
                               .SetEase(engine::Ease::Linear))
                   .SetLink(GetGameObject(), engine::LinkBehaviour::KillOnDisable);
}

void DailyQuestsFinishScreenRays::OnDisable() {
    mShowSeq.Kill();
    mIdleSeq.Kill();
}

void DailyQuestsFinishScreenRays::OnDestroy() {
    mShowSeq.Kill();
    mIdleSeq.Kill();
}

} // namespace quillmoor::modules::dq
