/*
 * Runs the collection of one stage reward as a single coroutine, from the row's panel through the
 * popup's buttons to the payment and back to the row. Each animated step gets a callback that sets
 * a shared flag, and the coroutine polls that flag once a frame, so the steps follow one another
 * strictly and a cancelled token ends the wait. A static FlowState keeps a second flow from
 * starting, and FlowGuard clears it at the end. The popup's view only shows numbers; the hints are
 * paid by AchievesManager::GetReward, after the player's choice and before the icons fly. Screen,
 * row and view are held by handles and fetched again after waits, because they can disappear while
 * the flow sleeps.
 */
#include "features/achievements/AchievesRewardFlow.h"

#include <memory>

#include "ads/TryWatchRewardAd.h"
#include "core/input/EscapeManager.h"
#include "core/sound/SoundsController.h"
#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "features/achievements/AchievesManager.h"
#include "ui/UIManager.h"
#include "ui/toolkit/CirclePreloader.h"
#include "ui/toolkit/ExtensionMethods.h"
#include "ui/toolkit/SequenceTween.h"

namespace quillmoor::modules::achieves {

namespace {

// Seconds from the start of ShowAnim to the chest's sound, timed apart from the show sequence.
constexpr float kChestSoundDelay = 0.4144f;

// `running` is set by GetReward before the coroutine starts, while `view` is filled only once the
// popup is active, so a running flow can still have an empty view.
struct FlowState {
    bool running = false;
    engine::Handle<AchievesRewardView> view;
};

FlowState& Flow() {
    static FlowState state;
    return state;
}

// When the sequence is gone or its object is inactive, `complete` is called at once, inside this
// call. The flow waits on flags set by these callbacks, so dropping the callback here would leave
// it polling until the token is cancelled.
void PlaySeq(const engine::Handle<tweens::SequenceTween>& seq, std::function<void()> complete) {
    if (tweens::SequenceTween* s = seq.Get(); s && s->GetGameObject()->ActiveInHierarchy()) {
        s->PlaySequence(std::move(complete));
    } else if (complete) {
        complete();
    }
}

void SetInteractable(engine::Button* button, bool on) {
    if (button) {
        button->SetInteractable(on);
    }
}

// Gives back what the flow took however it ends: the back key, both blockers, the popup.
struct FlowGuard {
    // Read when the guard is constructed, so the guard must be created before the flow calls
    // SetDontReact(true). Otherwise the destructor would restore the held state and the back key
    // would stay dead.
    bool dontReactBefore = EscapeManager::DontReact();
    engine::Handle<AchievesScreen> screen;
    engine::Handle<engine::GameObject> popup;
    ~FlowGuard() {
        // Covers the exits that come before the flow's own Destroy, such as a cancel while the
        // player is still choosing.
        if (engine::GameObject* go = popup.Get()) {
            engine::Object::Destroy(go);
        }
        if (AchievesScreen* s = screen.Get()) {
            s->ActivateBlocker(false);
        }
        ui::UIManager::ScreenBlockerEnable(false);
        EscapeManager::SetDontReact(dontReactBefore);
        Flow().running = false;
        Flow().view = {};
    }
};

// Polls `flag` once a frame; false when the token was cancelled meanwhile.
engine::Routine WaitFor(std::shared_ptr<bool> flag, engine::CancellationToken token,
                        std::shared_ptr<bool> ok) {
    // The flag is tested before the first wait, so a step that finished at once costs no frame.
    // Cancellation wins over completion: with both the flag set and the token cancelled, `ok`
    // becomes false. The flag is shared because an animation's callback may fire after the flow
    // has ended, and must still find memory to write to.
    while (!*flag && !token.IsCancellationRequested()) {
        co_await engine::Wait::NextFrame();
    }
    *ok = !token.IsCancellationRequested();
}

// Takes the kind rather than the record, because AchievesManager::Reset drops the model; the
// record is looked up again with Find when it is needed. Parameters are taken by value since the
// coroutine outlives the call that started it.
engine::Routine RewardFlow(engine::CancellationToken token, AchieveTypes kind, MedalSprites medals,
                           engine::Handle<AchievesScreen> screenHandle,
                           engine::Handle<AchievesScreen_element> rowHandle) {
    FlowGuard guard;
    guard.screen = screenHandle;
    // One result shared by every wait and overwritten by each, so it has to be tested right after
    // the wait it belongs to.
    auto ok = std::make_shared<bool>(true);
    // Captures the token and `ok` by reference; both live in this coroutine's frame, so the lambda
    // must not be handed to anything that outlives the flow.
    auto wait = [&](std::shared_ptr<bool> flag) { return WaitFor(std::move(flag), token, ok); };

    // 1-2: the back key and input held; the popup made, inactive.
    EscapeManager::SetDontReact(true);
    ui::UIManager::ScreenBlockerEnable(true);
    if (AchievesScreen* s = screenHandle.Get()) {
        s->ActivateBlocker(true);
    }
    engine::Transform* container = ui::UIManager::DynamicPopupsContainer();
    engine::GameObject* popup = engine::Templates::Instantiate(
        AchievesRewardView::kViewPath, container ? container->GetGameObject() : nullptr, {});
    // Leaving here already undoes the blockers and the back key, because the guard was filled
    // before they were taken.
    if (!popup) {
        engine::Log::Error(std::string("[AchievesScreenGetRewardController] no popup: ") +
                           engine::Templates::LastError());
        co_return;
    }
    guard.popup = engine::Handle<engine::GameObject>(popup);
    if (auto* rt = popup->GetComponent<engine::RectTransform>()) {
        rt->SetAnchoredPosition({0, 0});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    popup->GetTransform().SetLocalScale({1, 1, 1});
    // Kept inactive while the row's panel animates away; it is activated only after that wait.
    popup->SetActive(false);

    // 3: the row's reward panel goes.
    auto rowHidden = std::make_shared<bool>(false);
    // With the row gone there is nothing to animate, so the flag is set directly and the wait
    // below passes at once. The later steps use the same pattern.
    if (AchievesScreen_element* row = rowHandle.Get()) {
        row->HideRewardPanelAnim([rowHidden] { *rowHidden = true; });
    } else {
        *rowHidden = true;
    }
    co_await wait(rowHidden);
    if (!*ok) {
        co_return;
    }

    // 4-5: the popup shows the hint count and the stage's reward.
    popup->SetActive(true);
    AchievesRewardView* view = popup->GetComponent<AchievesRewardView>();
    if (!view) {
        co_return;
    }
    engine::Handle<AchievesRewardView> viewHandle(view);
    Flow().view = viewHandle;
    // Makes the popup transparent for the frame between its activation and ShowAnim, which sets
    // the alpha back to 1. Without it the popup's resting layout could flash up for that frame.
    view->HideImmediate();
    co_await engine::Wait::NextFrame();
    AchievementsData* data = AchievesManager::Find(kind);
    if (!data || !viewHandle.Get()) {
        co_return;
    }
    // Read before the payment, because GetReward moves the record on and the same call would
    // afterwards describe the record's new state.
    const int stageHints = data->CurrentStageRewardHint();
    auto shown = std::make_shared<bool>(false);
    // The hint count is also the one from before the payment. The flying icons count it up: with 5
    // hints and a reward of 3 the popup opens with 5 and x3, and the counter ends at 8.
    viewHandle->ShowAnim(GlobalGameData::BoosterHintCount(), stageHints, [shown] { *shown = true; });
    co_await wait(shown);
    if (!*ok || !viewHandle.Get()) {
        co_return;
    }

    // 6-7: the player takes the reward or doubles it by an advertisement.
    ui::UIManager::ScreenBlockerEnable(false);
    // Two separate flags: `clickComplete` ends the wait for the player, `needDouble` tells how
    // much to pay. The plain collect button sets only the first.
    auto needDouble = std::make_shared<bool>(false);
    auto clickComplete = std::make_shared<bool>(false);
    engine::Button* getBtn = viewHandle->GetRewardBtn();
    engine::Button* doubleBtn = viewHandle->DoubleBtn();
    if (getBtn) {
        getBtn->onClick.AddListener([clickComplete] { *clickComplete = true; });
    }
    if (doubleBtn) {
        engine::Handle<engine::Button> getH(getBtn), dblH(doubleBtn);
        doubleBtn->onClick.AddListener([viewHandle, getH, dblH, needDouble, clickComplete, stageHints] {
            // Both buttons are switched off before the advertisement is requested, so that while
            // it runs a press can neither take the single reward nor request a second
            // advertisement.
            SetInteractable(getH.Get(), false);
            SetInteractable(dblH.Get(), false);
            ads::TryWatchRewardAd::TryWatch(
                true, viewHandle.Get(), ads::PlacementId::AchievesChestDouble,
                [viewHandle, getH, dblH, needDouble, clickComplete, stageHints](bool watched) {
                    // Without a full watch `clickComplete` stays false, so the flow keeps waiting
                    // and the player can choose again between the single reward and another try.
                    if (!watched) {
                        SetInteractable(getH.Get(), true);
                        SetInteractable(dblH.Get(), true);
                        return;
                    }
                    if (engine::Button* b = getH.Get()) {
                        b->GetGameObject()->SetActive(false);
                    }
                    if (engine::Button* b = dblH.Get()) {
                        b->GetGameObject()->SetActive(false);
                    }
                    *needDouble = true;
                    if (AchievesRewardView* v = viewHandle.Get()) {
                        // Changes the number of icons as well as the text: a reward of 3 becomes
                        // x6 and six icons will fly. The amount paid does not come from here but
                        // from `needDouble`.
                        v->SetRewardCounter(stageHints * 2);
                    }
                    *clickComplete = true;
                });
        });
    }
    co_await wait(clickComplete);
    if (!*ok || !viewHandle.Get()) {
        co_return;
    }
    // Input is blocked again for the rest of the flow; from here on there is nothing more for the
    // player to decide.
    ui::UIManager::ScreenBlockerEnable(true);
    if (engine::Button* b = viewHandle->GetRewardBtn()) {
        b->GetGameObject()->SetActive(false);
    }
    SetInteractable(viewHandle->GetRewardBtn(), false);
    SetInteractable(viewHandle->DoubleBtn(), false);
    if (*needDouble) {
        // Leaves the doubled number on show for a moment. A cancel during this pause ends the flow
        // before the payment, so nothing is paid.
        co_await engine::Wait::Seconds(AchievesScreenGetRewardController::kDoubleWaitSeconds);
        if (token.IsCancellationRequested()) {
            co_return;
        }
    }

    // 8: paid.
    AchievesManager::GetReward(kind, *needDouble);

    // 9: the hints fly, the popup goes.
    auto flown = std::make_shared<bool>(false);
    // The hints are already paid at this point. A cancel from here on only cuts the animations
    // short and does not take the reward back.
    if (AchievesRewardView* v = viewHandle.Get()) {
        v->GetRewardAnim([flown] { *flown = true; });
    } else {
        *flown = true;
    }
    co_await wait(flown);
    if (!*ok) {
        co_return;
    }
    auto hidden = std::make_shared<bool>(false);
    if (AchievesRewardView* v = viewHandle.Get()) {
        v->HideAnim([hidden] { *hidden = true; });
    } else {
        *hidden = true;
    }
    co_await wait(hidden);
    // Done before `ok` is tested, so the popup goes on the cancelled path too.
    if (engine::GameObject* go = guard.popup.Get()) {
        engine::Object::Destroy(go);
    }
    if (!*ok) {
        co_return;
    }
    co_await engine::Wait::Seconds(AchievesScreenGetRewardController::kAfterHideWaitSeconds);

    // 10-11: the row and the top panel move on.
    data = AchievesManager::Find(kind);
    AchievesScreen_element* row = rowHandle.Get();
    if (!data || !row) {
        co_return;
    }
    // Unlike `stageHints`, this reads the record after the payment, so the row gets the values of
    // its new state.
    row->InitRewardPanelValues(data->CurrentStageRewardHint());
    auto after = std::make_shared<bool>(false);
    row->AfterGetRewardAnim([after] { *after = true; });
    co_await wait(after);
    // The row is fetched again because it may have been destroyed during the animation just
    // awaited.
    if (!*ok || !(row = rowHandle.Get())) {
        co_return;
    }
    row->AnimGetReward(kind, data->CompletedStages(), data->StagesTotal, data->CurrentStageVal(),
                       data->CurrentStageValMax(), data->CurrentStageRewardHint(), data->AchieveDescription,
                       medals);
    auto counted = std::make_shared<bool>(false);
    if (AchievesScreen* s = screenHandle.Get()) {
        s->AnimMainCounter([counted] { *counted = true; });
    } else {
        *counted = true;
    }
    co_await wait(counted);
    // 12: the guard gives everything back.
}

} // namespace

// [Hint counter]

void HintCountPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_Delay", m_Delay);
    v.Field("m_Seq", m_Seq);
}

// Stops a pulse that is still waiting out its delay, so icons arriving faster than `m_Delay`
// restart the wait instead of piling up pulses. The count rises on every call, even when the panel
// is inactive and nothing plays.
void HintCountPanel::ReceiveRewardAnim() {
    StopAllCoroutines();
    ++mPulses;
    if (IsActiveAndEnabled()) {
        StartCoroutine(Pulse());
    }
}

engine::Routine HintCountPanel::Pulse() {
    if (m_Delay > 0) {
        co_await engine::Wait::Seconds(m_Delay);
    }
    PlaySeq(m_Seq, {});
}

// [Popup]

void AchievesRewardView::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_RewardIconsStartScale", m_RewardIconsStartScale);
    v.Field("m_RewardIconsFinalScale", m_RewardIconsFinalScale);
    v.Field("m_RewardIconsShowDuration", m_RewardIconsShowDuration);
    v.Field("m_RewardIconsThrowDuration", m_RewardIconsThrowDuration);
    v.Field("m_ShowSeq", m_ShowSeq);
    v.Field("m_HideSeq", m_HideSeq);
    v.Field("m_HintCountPanel", m_HintCountPanel);
    v.Field("m_CG", m_CG);
    v.Field("m_RewardIconImg", m_RewardIconImg);
    v.Field("m_RewardGlowImg", m_RewardGlowImg);
    v.Field("m_RewardRaysImg", m_RewardRaysImg);
    v.Field("m_HintsPanelIconRT", m_HintsPanelIconRT);
    v.Field("m_HintsCounterText", m_HintsCounterText);
    v.Field("m_RewardCounterText", m_RewardCounterText);
    v.Field("m_GetRewardBtn", m_GetRewardBtn);
    v.Field("m_DoubleBtn", m_DoubleBtn);
    v.Field("m_AdPreloader", m_AdPreloader);
    // Where the flying icons appear: four spots around the chest's icon, tilted.
    if (m_RewardIconsSettings.empty()) {
        // Used only when the list is still empty. GetRewardAnim gives icon number i the spot
        // number i, so the order here is the order in which the first four icons take their
        // places.
        m_RewardIconsSettings = {{{-70, 30}, {0, 0, 20}},
                                 {{70, 30}, {0, 0, -20}},
                                 {{-35, 80}, {0, 0, 10}},
                                 {{35, 80}, {0, 0, -10}}};
    }
}

engine::Button* AchievesRewardView::GetRewardBtn() const {
    return m_GetRewardBtn.Get();
}

engine::Button* AchievesRewardView::DoubleBtn() const {
    return m_DoubleBtn.Get();
}

// Sets the base for the later flight: `mHintsCnt` is the number the icons count up from and
// `mRewardCnt` is how many icons there will be.
void AchievesRewardView::ShowAnim(int hintsCount, int rewardCount, std::function<void()> complete) {
    mSeq.Kill();
    if (engine::CanvasGroup* cg = m_CG.Get()) {
        cg->SetAlpha(1);
    }
    mRewardCnt = rewardCount;
    mHintsCnt = hintsCount;
    if (engine::Text* t = m_HintsCounterText.Get()) {
        t->SetText(engine::ToText(hintsCount));
    }
    SetRewardCounter(rewardCount);
    PlaySeq(m_ShowSeq, std::move(complete));
    // Runs beside the show sequence; `complete` does not wait for the sound.
    StartCoroutine(ChestSound());
}

engine::Routine AchievesRewardView::ChestSound() {
    co_await engine::Wait::Seconds(kChestSoundDelay);
    SoundsController::PlaySound(SoundTypes::ChestOpen);
}

// Only the alpha changes and the object stays active, which ShowAnim relies on: PlaySeq skips the
// animation on an inactive object.
void AchievesRewardView::HideImmediate() {
    if (engine::CanvasGroup* cg = m_CG.Get()) {
        cg->SetAlpha(0);
    }
}

void AchievesRewardView::HideAnim(std::function<void()> complete) {
    mSeq.Kill();
    PlaySeq(m_HideSeq, std::move(complete));
}

// Stores the count besides showing it, because GetRewardAnim makes one icon for each unit of it.
void AchievesRewardView::SetRewardCounter(int cnt) {
    mRewardCnt = cnt;
    if (engine::Text* t = m_RewardCounterText.Get()) {
        t->SetText(engine::Format("x{0}", cnt));
    }
}

// Changes the text only; `mHintsCnt` is kept by the caller.
void AchievesRewardView::SetHintCounter(int cnt) {
    if (engine::Text* t = m_HintsCounterText.Get()) {
        t->SetText(engine::Format("{0}", cnt));
    }
}

// Builds one sequence in three parts: the reward text and chest change over while the icons
// appear, a short pause follows, then the icons are thrown. Each throw is appended, so they run
// one after another: 3 icons at the default 0.35 seconds take 1.05 seconds. With no icons the text
// steps remain, so `complete` is still reached.
void AchievesRewardView::GetRewardAnim(std::function<void()> complete) {
    mSeq.Kill();
    engine::Image* iconImg = m_RewardIconImg.Get();
    engine::Text* rewardText = m_RewardCounterText.Get();
    engine::Sequence seq = engine::Tweens::NewSequence();
    // The clones of the chest's icon, placed and faded out.
    struct Clone {
        engine::Handle<engine::Image> image;
        engine::Vec2 target;
    };
    std::vector<Clone> clones;
    const size_t settings = m_RewardIconsSettings.size();
    for (int i = 0; i < mRewardCnt && iconImg && settings > 0; ++i) {
        // The first icons take the spots in order and any beyond them a random one. With four
        // spots and a reward of 6, icons 0 to 3 use spots 0 to 3 and icons 4 and 5 draw theirs.
        const size_t index = static_cast<size_t>(i) < settings
                                 ? static_cast<size_t>(i)
                                 : static_cast<size_t>(engine::Random::Range(0, static_cast<int>(settings)));
        const RewardIconStartPosAndRot& s = m_RewardIconsSettings[index];
        engine::Transform* parent = iconImg->GetTransform().Parent();
        engine::GameObject* copy = engine::Templates::Instantiate(
            *iconImg->GetGameObject(), parent ? parent->GetGameObject() : nullptr, {});
        auto* image = copy ? copy->GetComponent<engine::Image>() : nullptr;
        if (!image) {
            continue;
        }
        copy->GetTransform().SetLocalScale({m_RewardIconsStartScale, m_RewardIconsStartScale, 1});
        if (auto* rt = copy->GetComponent<engine::RectTransform>()) {
            // Starts 20 units below its spot and rises to it while fading in: the spot at (-70,
            // 30) begins at (-70, 10).
            rt->SetAnchoredPosition({s.StartAnchoredPosition.x, s.StartAnchoredPosition.y - 20});
        }
        copy->GetTransform().SetLocalRotationZ(s.StartRotation.z);
        ExtensionMethods::SetAlpha(*image, 0);
        clones.push_back({engine::Handle<engine::Image>(image), s.StartAnchoredPosition});
    }
    // Counts the icons actually made, not the reward, since a copy without an image is skipped
    // above.
    mFlying = static_cast<int>(clones.size());
    // The reward text turns into "+n" while the chest's icon, glow and rays fade.
    engine::Handle<engine::Text> text(rewardText);
    auto textAlpha = [text](float to, float dur) {
        return engine::Tweens::To([text] { return text.Get() ? text.Get()->GetColor().a : 0.0f; },
                                  [text](float a) {
                                      if (engine::Text* t = text.Get()) {
                                          ExtensionMethods::SetAlpha(*t, a);
                                      }
                                  },
                                  to, dur)
            .SetEase(engine::Ease::Linear);
    };
    seq.Append(textAlpha(0, 0.02f));
    const int reward = mRewardCnt;
    // Runs between the fade-out and the fade-in, so the change from x3 to +3 happens while the
    // text is invisible. The scale of 0.6 set here is the start of the growth to 1.21 below.
    seq.AppendCallback([text, reward] {
        if (engine::Text* t = text.Get()) {
            t->SetText(engine::Format("+{0}", reward));
            t->GetTransform().SetLocalScale({0.6f, 0.6f, 1});
        }
    });
    seq.Append(textAlpha(1, 0.06f));
    if (rewardText) {
        seq.Join(
            engine::Tweens::Scale(rewardText->GetTransform(), 1.21f, 0.06f).SetEase(engine::Ease::Linear));
    }
    for (const engine::Handle<engine::Image>& img : {m_RewardIconImg, m_RewardGlowImg, m_RewardRaysImg}) {
        if (engine::Image* i = img.Get()) {
            seq.Join(engine::UiTweens::Fade(*i, 0, 0.06f).SetEase(engine::Ease::Linear));
        }
    }
    for (size_t k = 0; k < clones.size(); ++k) {
        engine::Image* image = clones[k].image.Get();
        auto* rt = image->GetGameObject()->GetComponent<engine::RectTransform>();
        // The first icon appears at once and the others 0.04 seconds later.
        seq.Join(engine::UiTweens::Fade(*image, 1, m_RewardIconsShowDuration)
                     .SetDelay(k == 0 ? 0.0f : 0.04f)
                     .SetEase(engine::Ease::Linear));
        if (rt) {
            seq.Join(engine::UiTweens::AnchorPos(*rt, clones[k].target, m_RewardIconsShowDuration)
                         .SetEase(engine::Ease::Linear));
        }
    }
    seq.AppendInterval(0.14f);
    // Taken once, while the sequence is built, so the icons fly to where the counter's icon is now
    // and would not follow it if it moved. Without that icon they fly to the world origin.
    const engine::Vec3 target =
        m_HintsPanelIconRT.Get() ? m_HintsPanelIconRT->GetTransform().Position() : engine::Vec3{0, 0, 0};
    engine::Handle<HintCountPanel> panel = m_HintCountPanel;
    for (size_t k = 0; k < clones.size(); ++k) {
        engine::Handle<engine::Image> img = clones[k].image;
        engine::Transform& tr = img->GetTransform();
        // Called when the icon is launched, not when it lands; the panel's own `m_Delay` sets how
        // much later the pulse plays.
        seq.AppendCallback([panel] {
            if (HintCountPanel* p = panel.Get()) {
                p->ReceiveRewardAnim();
            }
        });
        seq.Append(engine::Tweens::Move(tr, target, m_RewardIconsThrowDuration)
                       .SetEase(engine::Ease::Linear)
                       .OnStart([] { SoundsController::PlaySound(SoundTypes::BoosterGet); }));
        seq.Join(
            engine::Tweens::LocalRotate(tr, 0.0f, m_RewardIconsThrowDuration).SetEase(engine::Ease::Linear));
        // The landing is tied to the end of this tween. Starting from 5 hints with three icons,
        // the counter shows 6, 7 and 8 while `mFlying` falls to 2, 1 and 0.
        seq.Join(engine::Tweens::Scale(tr, m_RewardIconsFinalScale, m_RewardIconsThrowDuration)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([this, img] {
                         SoundsController::PlaySound(SoundTypes::BoosterAchieve);
                         ++mHintsCnt;
                         --mFlying;
                         if (engine::Image* i = img.Get()) {
                             i->GetGameObject()->SetActive(false);
                         }
                         SetHintCounter(mHintsCnt);
                     }));
        // The +n text fades out together with the last throw only.
        if (k + 1 == clones.size()) {
            seq.Join(textAlpha(0, 0.12f));
        }
    }
    seq.OnComplete([complete = std::move(complete)] {
        if (complete) {
            complete();
        }
    });
    // The landing callbacks hold a bare `this`, so the sequence must not outlive the view. The
    // link stops it when the object is disabled, and the view's own OnDisable and OnDestroy kill
    // it as well.
    seq.SetLink(GetGameObject(), engine::LinkBehaviour::KillOnDisable);
    mSeq = seq;
}

void AchievesRewardView::ShowPreloader() {
    if (ui::CirclePreloader* p = m_AdPreloader.Get()) {
        p->ShowAnimate(0);
    }
}

void AchievesRewardView::HidePreloader() {
    if (ui::CirclePreloader* p = m_AdPreloader.Get()) {
        p->HideImmediate();
    }
}

void AchievesRewardView::OnDisable() {
    mSeq.Kill();
}

void AchievesRewardView::OnDestroy() {
    mSeq.Kill();
    // Set before the event is raised, so a listener that asks IsNull during the event already gets
    // true.
    mDestroyed = true;
    mOnDestroyed.Raise(this);
}

// [Flow]

void AchievesScreenGetRewardController::GetReward(engine::CancellationToken cancelToken,
                                                  AchievementsData* achieveData,
                                                  MedalSprites needMedalSprites,
                                                  AchievesScreen* achievesScreen,
                                                  AchievesScreen_element* achieveElem) {
    // A call during a running flow is dropped, not queued, so one stage cannot be collected twice
    // by quick presses.
    if (!achieveData || Flow().running) {
        return;
    }
    // Set here rather than inside the coroutine, so the flag already holds however soon the
    // coroutine takes its first step. From then on FlowGuard is what clears it.
    Flow().running = true;
    Coroutiner::StartCoroutine(RewardFlow(
        std::move(cancelToken), achieveData->AchieveType, std::move(needMedalSprites),
        engine::Handle<AchievesScreen>(achievesScreen), engine::Handle<AchievesScreen_element>(achieveElem)));
}

bool AchievesScreenGetRewardController::IsRunning() {
    return Flow().running;
}

// Null while the row's panel is still animating away, and again once the popup is destroyed or the
// flow has ended.
AchievesRewardView* AchievesScreenGetRewardController::CurrentView() {
    return Flow().view.Get();
}

} // namespace quillmoor::modules::achieves
