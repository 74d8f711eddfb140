/*
 * Builds the achievements screen's rows, replays stages completed since the last visit and passes
 * reward clicks on. When the screen is enabled, it asks AchievesManager for the completions not
 * yet shown, creates and sorts the rows, then starts a coroutine that leaves the replay to
 * AchievesScreenNewAchievesAnimator. A row stores its real values in Init and may then draw older
 * ones, so a replay can end on the stored state. A click goes from the row's button through its
 * event to the screen, which starts AchievesScreenGetRewardController. The top panel and the rows
 * share one ProgressBar sound, and running sequences sit in members so that a new animation or a
 * disable can kill them.
 */
#include "features/achievements/AchievesScreen.h"

#include <algorithm>

#include "core/loca/LocalizationManager.h"
#include "core/saves/Saves.h"
#include "core/sound/SoundsController.h"
#include "core/util/VXTools.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "features/achievements/AchievesAnimations.h"
#include "features/achievements/AchievesManager.h"
#include "features/achievements/AchievesRewardFlow.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/UIManager.h"
#include "ui/toolkit/ExtensionMethods.h"
#include "ui/toolkit/SequenceTween.h"

namespace quillmoor::modules::achieves {

namespace {

// Both the bar's fill and the number beside it use this length, which keeps them in step within a
// stage.
constexpr float kStageFillSeconds = 0.6f;
constexpr float kGlowInSeconds = 0.15f;
constexpr float kGlowOutSeconds = 0.2f;
constexpr float kCheckMarkSeconds = 0.3f;
constexpr int kCounterSizeFrom = 60;
constexpr int kCounterSizeTo = 76;

// A handle that resolves to null is passed over, so callers need not test each label first.
void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) {
        t->SetText(value);
    }
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) {
        go->SetActive(active);
    }
}

// Switches the whole object that carries the component, not just the component.
template <class T> void SetActive(const engine::Handle<T>& c, bool active) {
    if (T* t = c.Get()) {
        t->GetGameObject()->SetActive(active);
    }
}

// Runs the completion at once when the sequence is missing or its object is inactive in the
// hierarchy. Callers chain their next step on that callback, so without this branch a hidden
// effect would stall the chain.
void Play(const engine::Handle<tweens::SequenceTween>& seq, std::function<void()> complete) {
    if (tweens::SequenceTween* s = seq.Get(); s && s->GetGameObject()->ActiveInHierarchy()) {
        s->PlaySequence(std::move(complete));
    } else if (complete) {
        complete();
    }
}

// The image is looked up through its handle at every step instead of being held as a pointer, so
// the tween does nothing if the image goes away while it runs.
engine::Tween AlphaTween(engine::Handle<engine::Image> image, float to, float dur) {
    return engine::Tweens::To([image] { return image.Get() ? image.Get()->Alpha() : 0.0f; },
                              [image](float a) {
                                  if (engine::Image* i = image.Get()) {
                                      ExtensionMethods::SetAlpha(*i, a);
                                  }
                              },
                              to, dur);
}

// Returns a reference to the static pointer, so callers can both read it and assign through it.
AchievesScreen*& CurrentScreen() {
    static AchievesScreen* current = nullptr;
    return current;
}

} // namespace

// [Top panel]

void AchieveScreenMainProgressPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_Progress", m_Progress);
    v.Field("m_LeftCounterText", m_LeftCounterText);
    v.Field("m_RightCounterText", m_RightCounterText);
    v.Field("m_ChangeColorSeq", m_ChangeColorSeq);
    v.Field("m_ResetColorSeq", m_ResetColorSeq);
    v.Field("m_ShowFXSeq", m_ShowFXSeq);
    v.Field("m_HideFXSeq", m_HideFXSeq);
}

// Sets the panel without animation and fixes the total that AnimateProgress later divides by. With
// achievements of 5, 5 and 10 stages and 4 completed, the labels read 4 and /20 and the bar stands
// at 0.2. A null model leaves the total at 0.
void AchieveScreenMainProgressPanel::Init(int completedStages) {
    mAllStages = 0;
    if (AchievementsModel* model = AchievesManager::AchievesModel()) {
        for (const AchievementsData& d : model->Achieves) {
            mAllStages += d.StagesTotal;
        }
    }
    SetText(m_LeftCounterText,
            engine::Format(completedStages > 0 ? COLORED_FORMAT : DEF_FORMAT, completedStages));
    SetText(m_RightCounterText, engine::Format("/{0}", mAllStages));
    if (engine::Slider* slider = m_Progress.Get()) {
        slider->SetValueWithoutNotify(AchievesScreen_element::Fraction(completedStages, mAllStages));
    }
    // The next AnimateProgress counts up from here.
    mStartValue = completedStages;
}

// Counts from the last settled value to finalValue while the bar moves for the same time, after a
// pause of 0.18 s in which the colour sequence gets going. Init has to run first, since it
// supplies both the start value and the total.
void AchieveScreenMainProgressPanel::AnimateProgress(int finalValue, float dur,
                                                     std::function<void()> complete) {
    // Two live sequences would write to the same label and slider, so the earlier one goes first.
    mSeq.Kill();
    engine::Handle<tweens::SequenceTween> showFx = m_ShowFXSeq;
    Play(m_ChangeColorSeq, [showFx] { Play(showFx, {}); });
    engine::Handle<engine::Text> left = m_LeftCounterText;
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.AppendInterval(0.18f);
    seq.Append(engine::Tweens::Value<int>(mStartValue, finalValue, dur, [left](int v) {
                   SetText(left, engine::Format(COLORED_FORMAT, v));
               }).SetEase(engine::Ease::Linear));
    if (engine::Slider* slider = m_Progress.Get()) {
        // Join lets the bar run beside the count instead of after it. The sound hangs on this
        // tween's start, so a panel without a slider animates silently.
        seq.Join(
            engine::UiTweens::Value(*slider, AchievesScreen_element::Fraction(finalValue, mAllStages), dur)
                .SetEase(engine::Ease::Linear)
                .OnStart([] { SoundsController::PlaySound(SoundTypes::ProgressBar); }));
    }
    engine::Handle<tweens::SequenceTween> reset = m_ResetColorSeq;
    engine::Handle<tweens::SequenceTween> hideFx = m_HideFXSeq;
    // The lambda is mutable because it moves the captured completion out when it passes it on.
    seq.OnComplete([this, left, finalValue, reset, hideFx, complete = std::move(complete)]() mutable {
        SoundsController::StopSound(SoundTypes::ProgressBar);
        SetText(left, engine::Format(COLORED_FORMAT, finalValue));
        // The start value changes only here, at the end, so it never holds a number from the
        // middle of a count.
        mStartValue = finalValue;
        Play(reset, {});
        // The caller's completion waits for the hide effect, or runs at once if that effect cannot
        // play.
        Play(hideFx, std::move(complete));
    });
    // The callbacks capture this, so the sequence must not run on once the panel's object is
    // disabled.
    seq.SetLink(GetGameObject(), engine::LinkBehaviour::KillOnDisable);
    mSeq = seq;
}

void AchieveScreenMainProgressPanel::OnDisable() {
    // In a normal run the completion callback stops the sound; a panel disabled halfway has to do
    // it here.
    SoundsController::StopSound(SoundTypes::ProgressBar);
    mSeq.Kill();
}

void AchieveScreenMainProgressPanel::OnDestroy() {
    SoundsController::StopSound(SoundTypes::ProgressBar);
    mSeq.Kill();
}

// [Row]

float AchievesScreen_element::Fraction(int value, int size) {
    // The casts come before the division, so 3 of 4 gives 0.75 and not the integer 0. The result
    // is not clamped: 7 of 5 gives 1.4.
    return static_cast<float>(value) / static_cast<float>(std::max(1, size));
}

void AchievesScreen_element::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_CounterCG", m_CounterCG);
    v.Field("m_CounterTextLeft", m_CounterTextLeft);
    v.Field("m_CounterTextRight", m_CounterTextRight);
    v.Field("m_CounterTextProgress", m_CounterTextProgress);
    v.Field("m_DescrText", m_DescrText);
    v.Field("m_Progress", m_Progress);
    v.Field("m_MedalImg", m_MedalImg);
    v.Field("m_CheckMark", m_CheckMark);
    v.Field("m_RewardPanel", m_RewardPanel);
    v.Field("m_RewardCounterText", m_RewardCounterText);
    v.Field("m_RewardIcon", m_RewardIcon);
    v.Field("m_GetRewardBtn", m_GetRewardBtn);
    v.Field("m_ProgressGlow", m_ProgressGlow);
    v.Field("m_ProgressWhiteFill", m_ProgressWhiteFill);
    v.Field("NotActiveAlpha", NotActiveAlpha);
    v.Field("m_RewardHideSeq", m_RewardHideSeq);
    v.Field("m_AfterGetRewardSeq", m_AfterGetRewardSeq);
    v.Field("m_ProgressWhiteHideSeq", m_ProgressWhiteHideSeq);
    v.Field("m_HintIcon", m_HintIcon);
}

void AchievesScreen_element::Awake() {
    if (engine::Button* button = m_GetRewardBtn.Get()) {
        // Removing the listener before adding it keeps a single registration even if Awake runs
        // again, so one click raises the event once.
        button->onClick.RemoveListener(this, &AchievesScreen_element::OnRewardButton);
        button->onClick.AddListener(this, &AchievesScreen_element::OnRewardButton);
    }
}

void AchievesScreen_element::OnRewardButton() {
    // The row does not collect anything itself. It passes its own pointer to the subscriber, which
    // the screen registers in InitAndShow.
    OnGetRewardClickEvent.Raise(this);
}

// Covers the main animation, the pulse of the stage number and the value counter, which run as
// separate sequences and would otherwise go on writing over a newly set state.
void AchievesScreen_element::KillTweens() {
    mSeq.Kill();
    mNumSeq.Kill();
    mProgressCounterSeq.Kill();
}

void AchievesScreen_element::OnDisable() {
    KillTweens();
}

void AchievesScreen_element::OnDestroy() {
    KillTweens();
    // The flag is true from the start of the first stage's fill until AnimComplete's closing
    // callback. Checking it means that a row which did not start the shared sound does not cut it
    // off for another one.
    if (mProgressSoundOn) {
        SoundsController::StopSound(SoundTypes::ProgressBar);
    }
}

void AchievesScreen_element::SetSlider(float value) {
    if (engine::Slider* slider = m_Progress.Get()) {
        slider->SetValueWithoutNotify(value);
    }
}

// The localized text is itself a format that takes the stage's size. Gold cups need a second
// argument, the noun in the form that fits the number: if the declension helper returns 2, the
// word comes from key_gold_cup_2.
std::string AchievesScreen_element::Description(const std::string& descr, int curStageMax) const {
    const std::string format = LocalizationManager::GetLoca(descr);
    if (mAchieveType == AchieveTypes::DC_Gold_Cups) {
        const std::string cups = LocalizationManager::GetLoca(
            engine::Format("key_gold_cup_{0}", vxtools::VXTools::GetDeclensionForAllDigit(curStageMax)));
        return engine::Format(format, curStageMax, cups);
    }
    return engine::Format(format, curStageMax);
}

// Stores the real state and draws it. AnimCompletePrepare and AnimComplete depend on these
// members, so Init must come before them.
void AchievesScreen_element::Init(AchieveTypes achieveType, int stagesCompleted, int stagesTotal,
                                  int curStageVal, int curStageMax, int rewardHintCount, bool needReward,
                                  const std::string& descr, const MedalSprites& medalSprites) {
    mAchieveType = achieveType;
    mStagesCompleted = stagesCompleted;
    mStagesTotal = stagesTotal;
    mCurStageVal = curStageVal;
    mCurStageMax = curStageMax;
    mRewardHintCount = rewardHintCount;
    mNeedReward = needReward;
    mDescr = descr;
    mMedalSprites = medalSprites;
    // Tweens left from an earlier state would overwrite the values drawn below.
    KillTweens();
    SetActive(m_ProgressGlow, false);
    SetActive(m_ProgressWhiteFill, false);
    InitState(stagesCompleted, stagesTotal, curStageVal, curStageMax, rewardHintCount, needReward);
}

// Draws one stage from its arguments and leaves the stored progress alone, which lets a replay
// show past stages. It still relies on the stored medal sprites and achievement type. It ends with
// the bar visible and the button hidden, whatever was there before.
void AchievesScreen_element::InitForAnimStage(int stagesCompleted, int stagesTotal, int curStageVal,
                                              int curStageMax, const std::string& descr,
                                              int rewardHintCount) {
    SetText(m_CounterTextLeft,
            engine::Format(stagesCompleted < 1 ? DEF_FORMAT : COLORED_FORMAT, stagesCompleted));
    SetText(m_CounterTextRight, engine::Format("/{0}", stagesTotal));
    SetText(m_CounterTextProgress, engine::Format("{0}/{1}", curStageVal, curStageMax));
    SetText(m_DescrText, Description(descr, curStageMax));
    SetSlider(Fraction(curStageVal, curStageMax));
    if (engine::Image* medal = m_MedalImg.Get()) {
        // One completed stage is enough for the won picture at index 0; with none, index 1 is
        // used. GetMedalSprites fills the array in this order.
        medal->SetSprite(mMedalSprites[stagesCompleted >= 1 ? 0 : 1]);
    }
    SetActive(m_CheckMark.Get(), stagesCompleted == stagesTotal);
    if (engine::CanvasGroup* group = m_CounterCG.Get()) {
        group->SetAlpha(stagesCompleted >= 1 ? 1.0f : NotActiveAlpha);
    }
    if (engine::Image* icon = m_RewardIcon.Get()) {
        // With no hints to pay, the icon gets a null sprite and the label below reads +0, since
        // negative counts are raised to 0.
        icon->SetSprite(rewardHintCount > 0 ? m_HintIcon : nullptr);
    }
    SetText(m_RewardCounterText, engine::Format(REWARD_FORMAT, std::max(0, rewardHintCount)));
    SetActive(m_Progress, true);
    SetActive(m_GetRewardBtn, false);
}

// Adds the choice between bar and button to the stage drawing. The order matters: InitForAnimStage
// shows the bar and hides the button, so the needReward switches have to follow it. The reward
// panel goes away once all stages are completed.
void AchievesScreen_element::InitState(int stagesCompleted, int stagesTotal, int curStageVal, int curStageMax,
                                       int rewardHintCount, bool needReward) {
    InitForAnimStage(stagesCompleted, stagesTotal, curStageVal, curStageMax, mDescr, rewardHintCount);
    SetActive(m_RewardPanel.Get(), stagesCompleted != stagesTotal);
    SetActive(m_Progress, !needReward);
    SetActive(m_GetRewardBtn, needReward);
}

// Puts the row back to an earlier look before the replay. The stored members keep the real state,
// and the total and the description still come from them.
void AchievesScreen_element::AnimCompletePrepare(int lastStage, int lastVal, int lastValMax,
                                                 int lastRewardHintCount) {
    KillTweens();
    InitState(lastStage, mStagesTotal, lastVal, lastValMax, lastRewardHintCount, false);
    SetActive(m_Progress, true);
    SetActive(m_GetRewardBtn, false);
}

void AchievesScreen_element::AnimComplete(const AnimationDataAchieve& animData,
                                          std::function<void()> complete) {
    KillTweens();
    engine::Sequence seq = engine::Tweens::NewSequence();
    engine::Slider* slider = m_Progress.Get();
    const int stagesTotal = animData.StagesCount;
    for (size_t i = 0; i < animData.AnimStages.size(); ++i) {
        // Copied, because the callbacks run later, when animData may no longer exist.
        const AnimationDataAchieve::Stage st = animData.AnimStages[i];
        if (i == 0) {
            // Drawing inside a callback delays it until the sequence reaches this stage; done
            // directly, all the stages would be drawn at once while the sequence is being built.
            seq.AppendCallback([this, st, stagesTotal] {
                SetSlider(Fraction(st.CurValue, st.MaxValue));
                InitForAnimStage(st.StageNum, stagesTotal, st.CurValue, st.MaxValue, st.DescriptionKey,
                                 st.RewardHintCount);
            });
            // The counter runs in its own sequence, started here and lasting as long as the fill
            // appended next.
            seq.AppendCallback([this, st] {
                AnimProgressCounter(kStageFillSeconds, st.CurValue, st.MaxValue, st.MaxValue);
            });
            if (slider) {
                seq.Append(engine::UiTweens::Value(*slider, 1.0f, kStageFillSeconds)
                               .SetEase(engine::Ease::Linear)
                               .OnStart([this] {
                                   // Started with the first stage only; the sound then covers the
                                   // later stages until the closing callback stops it.
                                   mProgressSoundOn = true;
                                   SoundsController::PlaySound(SoundTypes::ProgressBar);
                               }));
            } else {
                // Without a slider the pause keeps the counter and the following stages on the
                // same timing.
                seq.AppendInterval(kStageFillSeconds);
            }
            continue;
        }
        seq.AppendCallback([this, st, stagesTotal] {
            // A later stage begins from an empty bar; otherwise its fill would start where the
            // previous stage ended.
            SetSlider(0);
            InitForAnimStage(st.StageNum, stagesTotal, 0, st.MaxValue, st.DescriptionKey, st.RewardHintCount);
        });
        seq.AppendCallback(
            [this, st] { AnimProgressCounter(kStageFillSeconds, 0, st.CurValue, st.MaxValue); });
        if (slider) {
            seq.Append(engine::UiTweens::Value(*slider, Fraction(st.CurValue, st.MaxValue), kStageFillSeconds)
                           .SetEase(engine::Ease::Linear));
        } else {
            seq.AppendInterval(kStageFillSeconds);
        }
    }
    seq.AppendCallback([this] {
        SoundsController::StopSound(SoundTypes::ProgressBar);
        mProgressSoundOn = false;
        // Returns to the values stored by Init, so the row ends on its real state whatever the
        // replay stages contained. This call hides the button, so it has to come before the button
        // is activated below.
        InitForAnimStage(mStagesCompleted, mStagesTotal, mCurStageVal, mCurStageMax, mDescr,
                         mRewardHintCount);
        if (engine::Image* glow = m_ProgressGlow.Get()) {
            glow->GetGameObject()->SetActive(true);
            ExtensionMethods::SetAlpha(*glow, 0);
        }
        if (engine::Button* button = m_GetRewardBtn.Get()) {
            button->GetGameObject()->SetActive(true);
            if (auto* group = button->GetGameObject()->GetComponent<engine::CanvasGroup>()) {
                // The button's object is already active but stays invisible until the glow has
                // passed. A button without a CanvasGroup shows right away.
                group->SetAlpha(0);
            }
        }
    });
    // The glow rises for 0.15 s and fades for 0.2 s. Without a glow image the button appears
    // straight after the last fill.
    if (m_ProgressGlow.Get()) {
        seq.Append(AlphaTween(m_ProgressGlow, 1, kGlowInSeconds).SetEase(engine::Ease::OutSine));
        seq.Append(AlphaTween(m_ProgressGlow, 0, kGlowOutSeconds).SetEase(engine::Ease::InSine));
    }
    seq.AppendCallback([this] {
        SoundsController::PlaySound(SoundTypes::GetRewardButton);
        if (engine::Button* button = m_GetRewardBtn.Get()) {
            if (auto* group = button->GetGameObject()->GetComponent<engine::CanvasGroup>()) {
                group->SetAlpha(1);
            }
        }
    });
    seq.OnComplete([this, complete = std::move(complete)] {
        // The bar stays up during the glow and gives way to the button only now, before the caller
        // is told.
        SetActive(m_Progress, false);
        SetActive(m_ProgressGlow, false);
        if (complete) {
            complete();
        }
    });
    seq.SetLink(GetGameObject(), engine::LinkBehaviour::KillOnDisable);
    // IsAnimating reads this member, so it reports the replay from here on.
    mSeq = seq;
}

// Moves the row on to the state after collecting: new values stored, button gone, bar back. The
// drawn value starts at 0, even though curStageVal is stored, unless every stage is done; then the
// bar shows full, as in 10/10.
void AchievesScreen_element::AnimGetReward(AchieveTypes achieveType, int stagesCompleted, int stagesTotal,
                                           int curStageVal, int curStageMax, int rewardHintCount,
                                           const std::string& descr, const MedalSprites& medalSprites) {
    mAchieveType = achieveType;
    mStagesCompleted = stagesCompleted;
    mStagesTotal = stagesTotal;
    mCurStageVal = curStageVal;
    mCurStageMax = curStageMax;
    mRewardHintCount = rewardHintCount;
    mNeedReward = false;
    mDescr = descr;
    mMedalSprites = medalSprites;
    KillTweens();
    SetActive(m_GetRewardBtn, false);
    SetActive(m_Progress, true);
    SetActive(m_ProgressGlow, false);
    engine::Handle<engine::Image> white = m_ProgressWhiteFill;
    SetActive(white, true);
    // The white fill is switched off when its sequence ends, or immediately if that sequence
    // cannot play.
    Play(m_ProgressWhiteHideSeq, [white] { SetActive(white, false); });
    SetSlider(0);
    const bool allDone = stagesCompleted == stagesTotal;
    InitForAnimStage(stagesCompleted, stagesTotal, allDone ? curStageMax : 0, curStageMax, descr,
                     rewardHintCount);
    AnimLeftCounterNum(0.3f, stagesCompleted, stagesTotal);
    if (allDone) {
        if (engine::GameObject* mark = m_CheckMark.Get()) {
            // Scaled to nothing before the tween, so that the mark grows from a point; OutBack
            // carries it slightly past full size before it settles.
            mark->GetTransform().SetLocalScale({0, 0, 1});
            mark->SetActive(true);
            // No stage is left to pay for, so the reward panel has nothing to announce.
            SetActive(m_RewardPanel.Get(), false);
            mSeq = engine::Tweens::NewSequence()
                       .Append(engine::Tweens::Scale(mark->GetTransform(), 1.0f, kCheckMarkSeconds)
                                   .SetEase(engine::Ease::OutBack))
                       .SetLink(GetGameObject(), engine::LinkBehaviour::KillOnDisable);
        }
    }
}

// Pulses the completed-stage number by rewriting its size tag from 60 to 76 and back. The way back
// takes half as long, so dur 0.3 lasts 0.45 s in total. The colour repeats the one in
// COLORED_FORMAT, so a change there has to be made here too.
void AchievesScreen_element::AnimLeftCounterNum(float dur, int stagesCompleted, int /*stagesTotal*/) {
    mNumSeq.Kill();
    engine::Handle<engine::Text> left = m_CounterTextLeft;
    auto show = [left, stagesCompleted](int size) {
        SetText(left, engine::Format("<size={0}><color=#ffc21d>{1}</color></size>", size, stagesCompleted));
    };
    mNumSeq = engine::Tweens::NewSequence()
                  .Append(engine::Tweens::Value<int>(kCounterSizeFrom, kCounterSizeTo, dur, show)
                              .SetEase(engine::Ease::OutSine))
                  .Append(engine::Tweens::Value<int>(kCounterSizeTo, kCounterSizeFrom, dur * 0.5f, show)
                              .SetEase(engine::Ease::InSine))
                  .OnComplete([show] { show(kCounterSizeFrom); })
                  .SetLink(GetGameObject(), engine::LinkBehaviour::KillOnDisable);
}

void AchievesScreen_element::AnimProgressCounter(float dur, int startVal, int curStageVal, int curStageMax) {
    // AnimComplete calls this once per stage, and a counter still running from the stage before
    // would write to the same label.
    mProgressCounterSeq.Kill();
    engine::Handle<engine::Text> text = m_CounterTextProgress;
    auto show = [text, curStageMax](int v) { SetText(text, engine::Format("{0}/{1}", v, curStageMax)); };
    mProgressCounterSeq =
        engine::Tweens::NewSequence()
            .Append(
                engine::Tweens::Value<int>(startVal, curStageVal, dur, show).SetEase(engine::Ease::OutSine))
            .OnComplete([show, curStageVal] { show(curStageVal); })
            .SetLink(GetGameObject(), engine::LinkBehaviour::KillOnDisable);
}

void AchievesScreen_element::InitRewardPanelValues(int rewardHintCount) {
    // Changes the amount alone; the icon and the panel's visibility stay as they are.
    SetText(m_RewardCounterText, engine::Format(REWARD_FORMAT, rewardHintCount));
}

void AchievesScreen_element::HideRewardPanelAnim(std::function<void()> complete) {
    // Through Play, the completion still arrives when the row has no hide sequence, so a caller
    // can wait for it either way.
    Play(m_RewardHideSeq, std::move(complete));
}

void AchievesScreen_element::AfterGetRewardAnim(std::function<void()> complete) {
    Play(m_AfterGetRewardSeq, std::move(complete));
}

// [Screen]

MedalSprites AchievesScreen::GetMedalSprites(AchieveTypes achieveType) {
    const int v = static_cast<int>(achieveType);
    // A value outside the known types gives two null sprites and no load is attempted.
    if (v < 0 || v >= kAchieveTypesCount) {
        return {};
    }
    std::string name = ToString(achieveType);
    // Lowers ASCII letters only, independent of the locale, and leaves underscores and digits
    // alone. A name of DC_Gold_Cups leads to ui/achieves/medal_dc_gold_cups_active.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    MedalSprites out;
    out[0] = engine::Graphics::Current().TryLoadSprite("ui/achieves/medal_" + name + "_active");
    out[1] = engine::Graphics::Current().TryLoadSprite("ui/achieves/medal_" + name + "_disable");
    return out;
}

void AchievesScreen::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_MainProgressPanel", m_MainProgressPanel);
    v.Field("settingsBtn", settingsBtn);
    v.Field("m_RowsContainer", m_RowsContainer);
    v.Field("m_Blocker", m_Blocker);
}

AchievesScreen* AchievesScreen::Current() {
    return CurrentScreen();
}

void AchievesScreen::Awake() {
    CurrentScreen() = this;
    if (engine::Button* button = settingsBtn.Get()) {
        button->onClick.AddListener([] { ui::UIManager::ShowOptionsScreen(); });
    }
}

void AchievesScreen::OnEnable() {
    // Set again on each enable, because another screen may have registered itself since Awake.
    CurrentScreen() = this;
    // The previous source was cancelled on disable, so reward flows of this visit need a fresh
    // one.
    mCancelTokenSource = engine::CancellationTokenSource();
    StopAllCoroutines();
    InitAndShow();
}

void AchievesScreen::OnDisable() {
    StopAllCoroutines();
    mCancelTokenSource.Cancel(); // a reward flow still running gives back the back key and the blockers
    // Rows go only after the cancel above, since a running reward flow was given a raw pointer to
    // one of them.
    ClearRows();
    SaveShowedAchievesProgress();
}

void AchievesScreen::OnDestroy() {
    mCancelTokenSource.Cancel();
    // If another screen has registered in the meantime, its entry must survive the end of this
    // one.
    if (CurrentScreen() == this) {
        CurrentScreen() = nullptr;
    }
}

bool AchievesScreen::BlockerShown() const {
    engine::GameObject* blocker = m_Blocker.Get();
    return blocker && blocker->ActiveSelf();
}

void AchievesScreen::ActivateBlocker(bool activate) {
    SetActive(m_Blocker.Get(), activate);
}

void AchievesScreen::ClearRows() {
    for (const engine::Handle<AchievesScreen_element>& row : mRows) {
        if (AchievesScreen_element* r = row.Get()) {
            engine::GameObject* go = r->GetGameObject();
            // Deactivating first takes the row out of view before its destruction is requested.
            go->SetActive(false);
            engine::Object::Destroy(go);
        }
    }
    mRows.clear();
}

void AchievesScreen::InitAndShow() {
    services::GameEventsAnalyticsManager::SendEvent__achievements_screen_enter(
        AchievementsScreenEnterTypes::bottom_menu);
    ActivateBlocker(true);
    ClearRows();
    AchievementsModel* model = AchievesManager::AchievesModel();
    // Read before the list is handed back as shown below, and kept in a member because PreInitElem
    // and ShowCompleteAnim need it afterwards.
    mCompletedAchieves = AchievesManager::getNotShowedCompletedAchieves();
    if (AchieveScreenMainProgressPanel* panel = m_MainProgressPanel.Get()) {
        panel->Init(AchievesManager::GetCompletedStages());
    }
    AchievesManager::SetShowedCompletedAchieves(mCompletedAchieves);

    // Rows: the new completions, then rewards waiting, then those in progress, then the finished ones.
    mAchievesModel.clear();
    if (model) {
        std::vector<const AchievementsData*> rest;
        for (const AchievementsData& d : model->Achieves) {
            rest.push_back(&d);
        }
        // Moves every accepted record from rest to the end of the list, keeping the model's order
        // within a group. Erasing it from rest means that a record matching several tests is
        // listed once, under the first. With A in progress, B finished, C awaiting a reward and D
        // newly completed, the order becomes D, C, A, B.
        auto pass = [&](const std::function<bool(const AchievementsData&)>& accepts) {
            for (auto it = rest.begin(); it != rest.end();) {
                if (accepts(**it)) {
                    mAchievesModel.push_back(*it);
                    it = rest.erase(it);
                } else {
                    ++it;
                }
            }
        };
        pass([this](const AchievementsData& d) {
            return std::find(mCompletedAchieves.begin(), mCompletedAchieves.end(), d.AchieveType) !=
                   mCompletedAchieves.end();
        });
        pass([](const AchievementsData& d) { return d.NeedReward(); });
        pass([](const AchievementsData& d) { return !d.IsCompletedStage(); });
        pass([](const AchievementsData& d) { return d.CurrentStage() == d.StagesTotal; });
        for (const AchievementsData* d : rest) {
            mAchievesModel.push_back(d); // a full stage without a next one: still listed
        }
    }
    engine::RectTransform* container = m_RowsContainer.Get();
    for (size_t i = 0; i < mAchievesModel.size() && container; ++i) {
        engine::GameObject* go = engine::Templates::Instantiate(kRowViewPath, container->GetGameObject(), {});
        auto* elem = go ? go->GetComponent<AchievesScreen_element>() : nullptr;
        if (!elem) {
            engine::Log::Error(std::string("[AchievesScreen] no row: ") + engine::Templates::LastError());
            // All rows use the same template, so the loop gives up after one failure. The rows
            // already made still match their records by index.
            break;
        }
        mRows.emplace_back(elem);
        PreInitElem(*elem, i);
        elem->OnGetRewardClickEvent.Add(this, &AchievesScreen::OnGetReward);
    }
    // Started last, because the replay works on the rows created above.
    StartCoroutine(ShowCompleteAnim());
}

// Init stores and draws the real state first. A newly completed achievement is then redrawn as it
// last looked, so the replay has somewhere to start.
void AchievesScreen::PreInitElem(AchievesScreen_element& elem, size_t index) {
    const AchievementsData& d = *mAchievesModel[index];
    elem.Init(d.AchieveType, d.CompletedStages(), d.StagesTotal, d.CurrentStageVal(), d.CurrentStageValMax(),
              d.CurrentStageRewardHint(), d.NeedReward(), d.AchieveDescription,
              GetMedalSprites(d.AchieveType));
    if (std::find(mCompletedAchieves.begin(), mCompletedAchieves.end(), d.AchieveType) ==
        mCompletedAchieves.end()) {
        return;
    }
    const std::optional<AchievesManager::RowSnapshot> snap = AchievesManager::GetRowSnapshot(d.AchieveType);
    if (snap) {
        elem.AnimCompletePrepare(snap->completedStages, snap->value, snap->size, snap->hints);
    } else {
        // Without a snapshot the row starts from the very beginning: no stages completed and 0 out
        // of the first stage's size, with that stage's reward.
        elem.AnimCompletePrepare(0, 0, d.StageSize(1), d.StageReward(1));
    }
}

engine::Routine AchievesScreen::ShowCompleteAnim() {
    ActivateBlocker(true);
    if (!mCompletedAchieves.empty()) {
        auto* animator = GetGameObject()->GetComponent<AchievesScreenNewAchievesAnimator>();
        if (animator) {
            // Shared ownership keeps the flag valid for the callback even if this coroutine has
            // been stopped and its frame is gone.
            auto done = std::make_shared<bool>(false);
            engine::Routine replay = animator->AnimateRoutine(mCompletedAchieves, [done] { *done = true; });
            co_await std::move(replay);
            // The routine may return before its completion callback has run, so the blocker stays
            // until both have happened.
            while (!*done) {
                co_await engine::Wait::NextFrame();
            }
        }
    }
    // Also reached when there is nothing to replay or no animator, so the blocker set in
    // InitAndShow is lifted in those cases too.
    ActivateBlocker(false);
}

void AchievesScreen::OnGetReward(AchievesScreen_element* elem) {
    // One reward flow at a time: clicks on this or another row are dropped while one is running.
    if (!elem || AchievesScreenGetRewardController::IsRunning()) {
        return;
    }
    AchievementsData* data = AchievesManager::Find(elem->AchieveType());
    // Checked against the model and not against the row's look, so a click on a button that is
    // still visible after collecting does not start a second flow.
    if (!data || !data->NeedReward()) {
        return;
    }
    // The token belongs to the current visit, so disabling the screen cancels the flow.
    AchievesScreenGetRewardController::GetReward(mCancelTokenSource.Token(), data,
                                                 GetMedalSprites(data->AchieveType), this, elem);
}

void AchievesScreen::AnimMainCounter(std::function<void()> complete) {
    auto* animator = GetGameObject()->GetComponent<AchievesScreenNewAchievesAnimator>();
    if (!animator) {
        // Without an animator the completion runs at once, so a caller waiting for the counter can
        // go on.
        if (complete) {
            complete();
        }
        return;
    }
    StartCoroutine(animator->AnimateCounterRoutine(std::move(complete)));
}

void AchievesScreen::SaveShowedAchievesProgress() {
    AchievementsModel* model = AchievesManager::AchievesModel();
    if (!model) {
        return;
    }
    // Goes through the model and not the rows, so achievements whose row could not be created are
    // stored too. Each has its own key, and the saves are written out once after the loop.
    for (const AchievementsData& d : model->Achieves) {
        Saves::SetString(engine::Format(AchievesManager::kScreenSnapshotKey, ToString(d.AchieveType)),
                         AchievesManager::FormatRowSnapshot(d));
    }
    Saves::Save();
}

} // namespace quillmoor::modules::achieves
