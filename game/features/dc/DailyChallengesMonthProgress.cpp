/*
 * Fills a month's chest bar and runs the popups that hand out its chests. The controller walks the
 * pending rewards in order in one coroutine: it makes a popup, animates the bar to the chest's
 * threshold, shows the popup, waits for its answer, destroys it and sends the event. The popup
 * books the reward itself, plain or doubled by an advertisement, then flies one hint icon per unit
 * to a counter. Steps are chained by completion callbacks, and most deferred code reaches its
 * component through a Handle, because screen objects can be destroyed while an animation or a wait
 * is running.
 */
#include "features/dc/DailyChallengesMonthProgress.h"

#include <algorithm>
#include <cmath>

#include "ads/contracts/PlacementId.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/RenderFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/dc/DailyChallengesAnims.h"
#include "features/dc/DailyFlowServices.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/toolkit/CirclePreloader.h"
#include "ui/toolkit/SequenceTween.h"
#include "ui/toolkit/SliderWidgets.h"

namespace quillmoor::modules::dc {

namespace {

// Gives null both for an index past the end and for an empty handle, so a template that fills
// fewer slots than there are chests only loses those pictures or effects. Callers must test the
// result.
template <class T> T* At(const std::vector<engine::Handle<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

// A missing sequence counts as one that finished at once: complete is called on the spot. Chains
// such as bar fill, chest opening and completion therefore go on when the template leaves a slot
// empty.
void Play(const std::vector<engine::Handle<tweens::SequenceTween>>& list, size_t i,
          std::function<void()> complete = {}) {
    if (tweens::SequenceTween* seq = At(list, i)) {
        seq->PlaySequence(std::move(complete));
    } else if (complete) {
        complete();
    }
}

void SetActive(engine::Component* c, bool active) {
    if (c) {
        c->GetGameObject()->SetActive(active);
    }
}

// Nearest whole number, halves to even, in floating point.
int RoundHalfEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

constexpr const char* kHintRewardName = "Hint";

} // namespace

// [Progress panel]

void DailyChallengesScreen_MonthProgressPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_Sliders", m_Sliders);
    v.Field("m_ChestImagesClosed", m_ChestImagesClosed);
    v.Field("m_ChestImagesOpened", m_ChestImagesOpened);
    v.Field("m_CountTexts", m_CountTexts);
    v.Field("m_ChangeColorSeqs", m_ChangeColorSeqs);
    v.Field("m_ResetColorSeqs", m_ResetColorSeqs);
    v.Field("m_ShowFXSeqs", m_ShowFXSeqs);
    v.Field("m_HideFXSeqs", m_HideFXSeqs);
    v.Field("m_ChestOpenSeqs", m_ChestOpenSeqs);
    v.Field("m_ChestOpenEllipsFxSeqs", m_ChestOpenEllipsFxSeqs);
    v.Field("m_ChestOpenStarsFxSeqs", m_ChestOpenStarsFxSeqs);
    v.Field("m_ChestOpenFxContainers", m_ChestOpenFxContainers);
    v.Field("m_MaxValues", m_MaxValues);
}

// Share of the segment between from and to that value has covered, as a whole percent from 0 to
// 100. For 10 between 7 and 14 it is 3 / 7 * 100 = 42.86, giving 43; for 1 between 0 and 8 it is
// 12.5, which rounds to the even 12.
int DailyChallengesScreen_MonthProgressPanel::PercentOf(int value, int from, int to) {
    if (value <= from) {
        return 0;
    }
    // Here value is already above from, so an empty or reversed segment counts as full and the
    // division below never sees a zero or negative width.
    if (value >= to || to <= from) {
        return 100;
    }
    return RoundHalfEven(static_cast<double>(value - from) / static_cast<double>(to - from) * 100.0);
}

// Puts the bar back to its resting look for a month. The opening sequences are reset first, so
// that whatever they animated does not carry over, and m_MaxValues must be replaced before
// SetValue, which walks it to place every segment.
void DailyChallengesScreen_MonthProgressPanel::Init(int curValue, const std::vector<int>& maxValues) {
    for (const engine::Handle<tweens::SequenceTween>& seq : m_ChestOpenSeqs) {
        if (seq) {
            seq->ResetValues();
        }
    }
    m_MaxValues = maxValues;
    for (const engine::Handle<engine::GameObject>& fx : m_ChestOpenFxContainers) {
        if (engine::GameObject* go = fx.Get()) {
            go->SetActive(false);
        }
    }
    // SetValue only switches the chest pictures on and off, so their opacity has to be restored
    // here.
    for (size_t i = 0; i < m_MaxValues.size(); ++i) {
        for (engine::Image* img : {At(m_ChestImagesClosed, i), At(m_ChestImagesOpened, i)}) {
            if (img) {
                img->SetAlpha(1);
            }
        }
    }
    SetValue(curValue);
}

// Sets the whole bar at once, without animation or sound. With thresholds 7, 14 and 21 and value
// 10, the first segment is at 100 with its chest open, the second is at PercentOf(10, 7, 14) = 43
// and the third is at 0, both with closed chests.
void DailyChallengesScreen_MonthProgressPanel::SetValue(int value) {
    for (size_t i = 0; i < m_MaxValues.size(); ++i) {
        if (engine::Text* t = At(m_CountTexts, i)) {
            t->SetText(engine::ToText(Threshold(i)));
        }
        ui::SliderFillImageControl2* slider = At(m_Sliders, i);
        // Reaching the threshold exactly is enough: value 7 opens a chest set at 7.
        const bool reached = value >= Threshold(i);
        SetActive(At(m_ChestImagesOpened, i), reached);
        SetActive(At(m_ChestImagesClosed, i), !reached);
        if (slider) {
            slider->SetValue(reached ? 100 : PercentOf(value, Previous(i), Threshold(i)));
        }
    }
}

int DailyChallengesScreen_MonthProgressPanel::SegmentPercent(size_t i) const {
    ui::SliderFillImageControl2* slider = At(m_Sliders, i);
    return slider ? slider->CurPercent() : 0;
}

// Reads the picture's own active flag, not whether it can be seen on screen. It is already true
// while AnimateToValue is still playing the opening, since both pictures are switched on for it.
bool DailyChallengesScreen_MonthProgressPanel::ChestOpened(size_t i) const {
    engine::Image* opened = At(m_ChestImagesOpened, i);
    return opened && opened->GetGameObject()->ActiveSelf();
}

// Animates a single segment, the one value falls in, and opens its chest if value lands on the
// threshold. Earlier segments are not filled here, so the caller sets the bar near its start
// beforehand. The order is show effect, slider fill, hide effect, chest opening, complete. If the
// panel is destroyed on the way the chain stops and complete is not called.
void DailyChallengesScreen_MonthProgressPanel::AnimateToValue(int value, std::function<void()> complete) {
    if (m_MaxValues.empty()) {
        if (complete) {
            complete();
        }
        return;
    }
    size_t i = m_MaxValues.size() - 1; // a value past the last threshold fills the last segment
    // Takes the first threshold not below value, which relies on m_MaxValues being in ascending
    // order. With 7, 14 and 21, value 10 picks index 1, and 14 also picks index 1 rather than the
    // segment after it.
    for (size_t k = 0; k < m_MaxValues.size(); ++k) {
        if (Threshold(k) >= value) {
            i = k;
            break;
        }
    }
    // Matters only past the last threshold: 30 becomes 21 there, which then equals the threshold
    // and opens the last chest.
    value = std::min(value, Threshold(i));
    // Recolours the reached segment and all those before it, from i down to 0. The sequences are
    // started together; none waits for another.
    for (size_t k = 0; k <= i; ++k) {
        Play(m_ChangeColorSeqs, i - k);
    }
    engine::Handle<DailyChallengesScreen_MonthProgressPanel> self(this);
    Play(m_ShowFXSeqs, i, [self, i, value, complete = std::move(complete)]() mutable {
        DailyChallengesScreen_MonthProgressPanel* p = self.Get();
        if (!p) {
            return;
        }
        DcScreenSounds::Play(SoundTypes::ProgressBar);
        // Remembered so that OnDestroy can stop the fill sound if the panel goes before the slider
        // reports its end.
        p->m_soundPlaying = true;
        auto filled = [self, i, value, complete = std::move(complete)]() mutable {
            DailyChallengesScreen_MonthProgressPanel* p = self.Get();
            if (!p) {
                return;
            }
            DcScreenSounds::Stop(SoundTypes::ProgressBar);
            p->m_soundPlaying = false;
            Play(p->m_HideFXSeqs, i);
            for (size_t k = 0; k <= i; ++k) {
                Play(p->m_ResetColorSeqs, i - k);
            }
            // A chest opens only on an exact match with its threshold; a value inside the segment
            // ends the animation here.
            if (value != p->Threshold(i)) {
                if (complete) {
                    complete();
                }
                return;
            }
            DcScreenSounds::Play(SoundTypes::ProgressBarChestOpen);
            if (engine::GameObject* fx = At(p->m_ChestOpenFxContainers, i)) {
                fx->SetActive(true);
            }
            // Both pictures are on during the opening so that the sequence can pass from one to
            // the other. Without this the opened one would still be hidden from the last SetValue.
            SetActive(At(p->m_ChestImagesClosed, i), true);
            SetActive(At(p->m_ChestImagesOpened, i), true);
            Play(p->m_ChestOpenEllipsFxSeqs, i);
            Play(p->m_ChestOpenStarsFxSeqs, i);
            Play(p->m_ChestOpenSeqs, i, [self, i, complete = std::move(complete)] {
                // Once opened, the closed picture goes, whether or not the designer sequence hid it.
                if (DailyChallengesScreen_MonthProgressPanel* p = self.Get()) {
                    SetActive(At(p->m_ChestImagesClosed, i), false);
                }
                if (complete) {
                    complete();
                }
            });
        };
        const int percent = PercentOf(value, p->Previous(i), p->Threshold(i));
        // Without a slider the end of the fill is run directly, so the sound still stops and the
        // chest still opens.
        if (ui::SliderFillImageControl2* slider = At(p->m_Sliders, i)) {
            slider->SetValueAnim(percent, kFillSeconds, std::move(filled));
        } else {
            filled();
        }
    });
}

void DailyChallengesScreen_MonthProgressPanel::OnDestroy() {
    if (m_soundPlaying) {
        DcScreenSounds::Stop(SoundTypes::ProgressBar);
        m_soundPlaying = false;
    }
}

// [Hint counter and rays]

void DCChestRewardAnimHintCounterPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_CountText", m_CountText);
    v.Field("m_Icon", m_Icon);
    v.Field("m_Sequence", m_Sequence);
}

void DCChestRewardAnimHintCounterPanel::Awake() {
    mRT = engine::Handle<engine::RectTransform>(GetComponent<engine::RectTransform>());
}

void DCChestRewardAnimHintCounterPanel::PlayScaleAnim() {
    if (tweens::SequenceTween* seq = m_Sequence.Get()) {
        seq->PlaySequence();
    }
}

void DCChestRewardAnimHintCounterPanel::SetVal(int val) {
    if (engine::Text* t = m_CountText.Get()) {
        t->SetText(engine::ToText(val));
    }
}

// Grows the rays from nothing to full size in 0.3 s with a slight overshoot, then hands over to
// IdleAnim. The previous sequence is killed first, otherwise a second call would leave two tweens
// writing the same scale or rotation. The tweens use raw pointers to this object, hence the link
// to the game object and the kills in OnDisable and OnDestroy.
void DCChestRewardAnimRotatedRays::StartAnim() {
    mSeq.Kill();
    GetGameObject()->SetActive(true);
    engine::Transform* tr = &GetTransform();
    tr->SetLocalScale({0, 0, 0});
    tr->SetLocalRotationZ(0);
    mSeq = engine::Tweens::NewSequence();
    mSeq.Append(engine::Tweens::To([tr] { return tr->LocalScale().x; },
                                   [tr](float s) {
                                       tr->SetLocalScale({s, s, s});
                                   },
                                   1.0f, 0.3f)
                    .SetEase(engine::Ease::OutBack))
        .OnComplete([this] { IdleAnim(); })
        .SetLink(GetGameObject());
}

// Endless even rotation that replaces the finished growing sequence in mSeq, so the same Kill
// calls end it. The target is exactly 360 degrees below the current angle, so each turn ends at
// the angle it began with and the repeat shows no jump.
void DCChestRewardAnimRotatedRays::IdleAnim() {
    engine::Transform* tr = &GetTransform();
    mSeq = engine::Tweens::NewSequence();
    mSeq.Append(engine::Tweens::To([tr] { return tr->LocalRotationZ(); },
                                   [tr](float z) { tr->SetLocalRotationZ(z); }, tr->LocalRotationZ() - 360.0f,
                                   kTurnSeconds)
                    .SetEase(engine::Ease::Linear))
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetLink(GetGameObject());
}

void DCChestRewardAnimRotatedRays::Hide() {
    GetGameObject()->SetActive(false);
}

void DCChestRewardAnimRotatedRays::OnDisable() {
    mSeq.Kill();
}

void DCChestRewardAnimRotatedRays::OnDestroy() {
    mSeq.Kill();
}

// [Chest popup]

void DCChestRewardAnim::RewardIconStartPosAndRot::VisitFields(engine::FieldVisitor& v) {
    v.Field("StartAnchoredPosition", StartAnchoredPosition);
    v.Field("StartRotation", StartRotation);
}

void DCChestRewardAnim::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_ChestClosed", m_ChestClosed);
    v.Field("m_ChestOpenTop", m_ChestOpenTop);
    v.Field("m_ChestOpenBottom", m_ChestOpenBottom);
    v.Field("m_RewardCountText", m_RewardCountText);
    v.Field("m_RewardIconImg", m_RewardIconImg);
    v.Field("m_RewardGlowImg", m_RewardGlowImg);
    v.Field("m_RewardRaysImg", m_RewardRaysImg);
    v.Field("m_HintsCounterText", m_HintsCounterText);
    v.Field("m_AdPreloader", m_AdPreloader);
    v.Field("m_HintCountPanel", m_HintCountPanel);
    v.Field("m_GetRewardBtn", m_GetRewardBtn);
    v.Field("m_DoubleRewardBtn", m_DoubleRewardBtn);
    v.Field("m_HintIcon", m_HintIcon);
    v.Field("m_ShowSeq", m_ShowSeq);
    v.Field("m_HideSeq", m_HideSeq);
    v.Field("m_RewardIconsSettings", m_RewardIconsSettings);
    v.Field("m_RewardIconsStartScale", m_RewardIconsStartScale);
    v.Field("m_RewardIconsFinalScale", m_RewardIconsFinalScale);
    v.Field("m_RewardIconsShowDuration", m_RewardIconsShowDuration);
    v.Field("m_RewardIconsThrowDuration", m_RewardIconsThrowDuration);
}

void DCChestRewardAnim::SetButtonsInteractable(bool interactable) {
    for (engine::Button* b : {m_GetRewardBtn.Get(), m_DoubleRewardBtn.Get()}) {
        if (b) {
            b->SetInteractable(interactable);
        }
    }
}

// Fills the popup for one chest, activates it and starts its opening. A null sprite leaves the
// picture that the template already has. completeCallback is called once the reward has flown and
// the popup has hidden, with true if the reward was doubled; it is not called if the animation is
// killed before its end.
void DCChestRewardAnim::Show(DailyChallengesDataManager::RewardData rewardData,
                             std::shared_ptr<engine::Sprite> closedChestSprite,
                             std::shared_ptr<engine::Sprite> openChestSpriteBottom,
                             std::shared_ptr<engine::Sprite> openChestSpriteTop,
                             std::function<void(bool)> completeCallback) {
    mRewardData = rewardData;
    // Read before the reward is booked, so the counter begins at the old amount and grows by one
    // as each icon lands. With 5 hints and a doubled reward of 2, four icons take it from 5 to 9.
    mHintsCnt = GlobalGameData::BoosterHintCount();
    if (engine::Text* t = m_HintsCounterText.Get()) {
        t->SetText(engine::ToText(mHintsCnt));
    }
    mClosedChestSprite = std::move(closedChestSprite);
    mOpenChestSpriteBottom = std::move(openChestSpriteBottom);
    mOpenChestSpriteTop = std::move(openChestSpriteTop);
    if (m_ChestClosed && mClosedChestSprite) {
        m_ChestClosed->SetSprite(mClosedChestSprite);
    }
    if (m_ChestOpenBottom && mOpenChestSpriteBottom) {
        m_ChestOpenBottom->SetSprite(mOpenChestSpriteBottom);
    }
    if (m_ChestOpenTop && mOpenChestSpriteTop) {
        m_ChestOpenTop->SetSprite(mOpenChestSpriteTop);
    }
    GetGameObject()->SetActive(true);
    mCompleteCallback = std::move(completeCallback);
    if (engine::Text* t = m_RewardCountText.Get()) {
        t->SetText(engine::Format("x{0}", mRewardData.RewardCount));
    }
    if (mRewardData.RewardType == 0 && m_RewardIconImg && m_HintIcon) {
        m_RewardIconImg->SetSprite(m_HintIcon);
    }
    SetButtonsInteractable(true);
    if (engine::Button* get = m_GetRewardBtn.Get()) {
        // Cleared first so that showing the same popup again does not make one click run the
        // handler twice.
        get->onClick.RemoveAllListeners();
        get->onClick.AddListener(this, &DCChestRewardAnim::OnGetRewardClick);
    }
    if (engine::Button* dbl = m_DoubleRewardBtn.Get()) {
        dbl->onClick.RemoveAllListeners();
        dbl->onClick.AddListener(this, &DCChestRewardAnim::OnDoubleRewardClick);
    }
    if (tweens::SequenceTween* seq = m_ShowSeq.Get()) {
        seq->PlaySequence();
    }
    // The designer sequences cannot call code: the rays behind the chest start turning with the show.
    if (engine::Image* raysImage = m_RewardRaysImg.Get()) {
        if (auto* rays = raysImage->GetGameObject()->GetComponent<DCChestRewardAnimRotatedRays>()) {
            rays->StartAnim();
        }
    }
    StartCoroutine(ChestSounds());
}

engine::Routine DCChestRewardAnim::ChestSounds() {
    co_await engine::Wait::Seconds(0.3);
    DcScreenSounds::Play(SoundTypes::ChestAppear);
    co_await engine::Wait::Seconds(0.715);
    DcScreenSounds::Play(SoundTypes::ChestOpen);
}

// Both buttons are blocked before anything else, because GetRewardAnim books the reward at once
// and a second click would book it again.
void DCChestRewardAnim::OnGetRewardClick() {
    SetButtonsInteractable(false);
    if (engine::Button* get = m_GetRewardBtn.Get()) {
        get->GetGameObject()->SetActive(false);
    }
    GetRewardAnim(0, nullptr);
}

// Offers the doubled reward for an advertisement, with this popup as the wait-state element. Both
// buttons stay blocked until the answer, so the plain reward cannot be taken meanwhile. If the
// advertisement was not watched both become usable again and nothing has been booked.
void DCChestRewardAnim::OnDoubleRewardClick() {
    SetButtonsInteractable(false);
    engine::Handle<DCChestRewardAnim> self(this);
    DailyFlowServices::Current().TryWatchRewardAd(
        true, this, ads::PlacementId::DCChestDouble, [self](bool watched) {
            DCChestRewardAnim* popup = self.Get();
            if (!popup) {
                return;
            }
            if (watched) {
                if (popup->mSeq.IsActive()) {
                    popup->mSeq.Complete();
                }
                // Must be set before GetRewardAnim, which reads it for the booked reward as well
                // as for the number of icons, and later passes it to the completion callback.
                popup->mNeedDouble = true;
                for (engine::Button* b : {popup->m_GetRewardBtn.Get(), popup->m_DoubleRewardBtn.Get()}) {
                    if (b) {
                        b->GetGameObject()->SetActive(false);
                    }
                }
                if (engine::Text* t = popup->m_RewardCountText.Get()) {
                    t->SetText(engine::Format("x{0}", popup->mRewardData.RewardCount * 2));
                }
                // The delay of 0.3 s leaves the doubled count, for example x4 for a reward of 2,
                // readable before it fades out.
                popup->GetRewardAnim(0.3f, nullptr);
            } else if (engine::Button* dbl = popup->m_DoubleRewardBtn.Get()) {
                dbl->SetInteractable(true);
            }
            if (engine::Button* get = popup->m_GetRewardBtn.Get()) {
                get->SetInteractable(true);
            }
        });
}

// Books the reward, then builds one sequence: the count changes from x to +, the chest's reward
// picture fades, the icon copies appear, and they fly one after another to the hint counter. At
// its end the hide sequence plays and the completion callback is called. The animation has no part
// in the booking, so stopping it only loses the show.
void DCChestRewardAnim::GetRewardAnim(float delay, std::function<void()>) {
    // The chest first: leaving during the flight keeps the reward.
    DailyChallengesDataManager::ReceiveReward(mRewardData, mNeedDouble);
    mSeq.Kill();
    // A negative count is taken as zero; then no icon is made and the sequence goes straight
    // through its fades and pauses to the end.
    const int n = std::max(0, mNeedDouble ? mRewardData.RewardCount * 2 : mRewardData.RewardCount);

    engine::Image* icon = m_RewardIconImg.Get();
    engine::GameObject* iconParent = icon ? icon->GetTransform().Parent()->GetGameObject() : nullptr;
    mIcons.clear();
    std::vector<engine::Vec2> targets;
    for (int k = 0; icon && iconParent && k < n; ++k) {
        RewardIconStartPosAndRot setting;
        // The first icons take their own settings in order and any beyond the list draw a random
        // one. With 3 settings and 5 icons, icons 0 to 2 use settings 0 to 2, and icons 3 and 4
        // each use a random one of them. With no settings the default values apply.
        if (!m_RewardIconsSettings.empty()) {
            const size_t count = m_RewardIconsSettings.size();
            const size_t index = static_cast<size_t>(k) < count
                                     ? static_cast<size_t>(k)
                                     : static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count)));
            setting = m_RewardIconsSettings[index];
        }
        engine::GameObject* copy = engine::Templates::Instantiate(*icon->GetGameObject(), iconParent);
        // Leaving before either list grows keeps mIcons and targets the same length, as the loop
        // over the icons reads both with one index.
        if (!copy) {
            break;
        }
        copy->SetActive(true);
        auto* rt = copy->GetComponent<engine::RectTransform>();
        rt->GetTransform().SetLocalScale({m_RewardIconsStartScale, m_RewardIconsStartScale, 1});
        // Starts invisible and 20 units below its place, so that it rises into position while it
        // fades in.
        rt->SetAnchoredPosition({setting.StartAnchoredPosition.x, setting.StartAnchoredPosition.y - 20});
        rt->GetTransform().SetLocalRotationZ(setting.StartRotation.z);
        if (auto* img = copy->GetComponent<engine::Image>()) {
            img->SetAlpha(0);
        }
        mIcons.emplace_back(rt);
        targets.push_back(setting.StartAnchoredPosition);
    }

    using engine::Tweens;
    auto fade = [](engine::Graphic* g, float to, float seconds) {
        engine::Handle<engine::Graphic> h(g);
        return Tweens::To([h] { return h ? h->GetColor().a : 0.0f; },
                          [h](float a) {
                              if (h) {
                                  h->SetAlpha(a);
                              }
                          },
                          to, seconds)
            .SetEase(engine::Ease::Linear);
    };
    auto scaleTo = [](engine::Transform* tr, float to, float seconds) {
        return Tweens::To([tr] { return tr->LocalScale().x; },
                          [tr](float s) {
                              tr->SetLocalScale({s, s, 1});
                          },
                          to, seconds)
            .SetEase(engine::Ease::Linear);
    };

    engine::Text* countText = m_RewardCountText.Get();
    mSeq = Tweens::NewSequence();
    if (delay > 0) {
        mSeq.AppendInterval(delay);
    }
    if (countText) {
        mSeq.Append(fade(countText, 0, 0.02f));
        // Runs while the text is fully transparent, so the change from x to + and the drop to zero
        // scale are not seen.
        mSeq.AppendCallback([countText, n] {
            countText->GetTransform().SetLocalScale({0, 0, 1});
            countText->SetText(engine::Format("+{0}", n));
        });
        mSeq.Append(fade(countText, 1, 0.06f));
        mSeq.Join(scaleTo(&countText->GetTransform(), 1, 0.06f));
    } else {
        // Same length as the text steps, 0.02 + 0.06, so the icons appear at the same moment with
        // or without a count text.
        mSeq.AppendInterval(0.08f);
    }
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(m_RewardIconImg.Get()),
                               static_cast<engine::Graphic*>(m_RewardGlowImg.Get()),
                               static_cast<engine::Graphic*>(m_RewardRaysImg.Get())}) {
        if (g) {
            mSeq.Join(fade(g, 0, 0.06f));
        }
    }
    // The icons appear: the first after the steps above, every other one 0.04 s after it.
    const float appearAt = mSeq.Duration();
    float appearEnd = appearAt;
    for (size_t k = 0; k < mIcons.size(); ++k) {
        engine::RectTransform* rt = mIcons[k].Get();
        const float at = appearAt + (k == 0 ? 0 : 0.04f);
        engine::Handle<engine::RectTransform> h(rt);
        mSeq.Insert(at,
                    fade(rt->GetGameObject()->GetComponent<engine::Image>(), 1, m_RewardIconsShowDuration));
        mSeq.Insert(at, Tweens::To([h] { return h ? h->AnchoredPosition() : engine::Vec2{}; },
                                   [h](engine::Vec2 p) {
                                       if (h) {
                                           h->SetAnchoredPosition(p);
                                       }
                                   },
                                   targets[k], m_RewardIconsShowDuration)
                            .SetEase(engine::Ease::Linear));
        appearEnd = std::max(appearEnd, at + m_RewardIconsShowDuration);
    }
    // Adds only the time still missing after the inserted tweens, so that the pause and the
    // flights start when the last icon has fully appeared. With appearAt 0.08 and a show duration
    // of 0.2, two icons end at 0.08 + 0.04 + 0.2 = 0.32 s.
    if (mSeq.Duration() < appearEnd) {
        mSeq.AppendInterval(appearEnd - mSeq.Duration());
    }
    mSeq.AppendInterval(0.14f);

    DCChestRewardAnimHintCounterPanel* panel = m_HintCountPanel.Get();
    engine::GameObject* target = panel ? panel->IconGO() : nullptr;
    // The position is taken once, while the sequence is built; a counter that moves later is not
    // followed. Without a counter icon each copy keeps its place and only turns and scales.
    const engine::Vec3 targetPos = target ? target->GetTransform().Position() : engine::Vec3{};
    engine::Handle<DCChestRewardAnim> self(this);
    // Each pass appends to the end of the sequence, so an icon leaves only after the one before it
    // has landed: four icons take four times m_RewardIconsThrowDuration. Rotation and scale are
    // joined to the move and share its duration.
    for (size_t k = 0; k < mIcons.size(); ++k) {
        engine::RectTransform* rt = mIcons[k].Get();
        engine::Transform* tr = &rt->GetTransform();
        engine::Handle<engine::RectTransform> h(rt);
        mSeq.AppendCallback([self] {
            if (DCChestRewardAnim* p = self.Get()) {
                if (DCChestRewardAnimHintCounterPanel* c = p->m_HintCountPanel.Get()) {
                    c->PlayScaleAnim();
                }
            }
            DcScreenSounds::Play(SoundTypes::BoosterGet);
        });
        mSeq.Append(Tweens::To([tr] { return tr->Position(); }, [tr](engine::Vec3 p) { tr->SetPosition(p); },
                               target ? targetPos : tr->Position(), m_RewardIconsThrowDuration)
                        .SetEase(engine::Ease::Linear));
        mSeq.Join(Tweens::To([tr] { return tr->LocalRotationZ(); },
                             [tr](float z) { tr->SetLocalRotationZ(z); }, 0.0f, m_RewardIconsThrowDuration)
                      .SetEase(engine::Ease::Linear));
        mSeq.Join(scaleTo(tr, m_RewardIconsFinalScale, m_RewardIconsThrowDuration));
        // The count text disappears with the last icon.
        if (k + 1 == mIcons.size() && countText) {
            mSeq.Join(fade(countText, 0, 0.12f));
        }
        mSeq.AppendCallback([self, h] {
            if (engine::RectTransform* r = h.Get()) {
                r->GetGameObject()->SetActive(false);
            }
            if (DCChestRewardAnim* p = self.Get()) {
                ++p->mHintsCnt;
                if (engine::Text* t = p->m_HintsCounterText.Get()) {
                    t->SetText(engine::ToText(p->mHintsCnt));
                }
            }
            DcScreenSounds::Play(SoundTypes::BoosterAchieve);
        });
    }
    mSeq.OnComplete([self] {
        DCChestRewardAnim* p = self.Get();
        if (!p) {
            return;
        }
        auto done = [self] {
            if (DCChestRewardAnim* p = self.Get()) {
                // Emptied before the call, so the answer is given at most once.
                if (std::function<void(bool)> cb = std::exchange(p->mCompleteCallback, nullptr)) {
                    cb(p->mNeedDouble);
                }
            }
        };
        if (tweens::SequenceTween* hide = p->m_HideSeq.Get()) {
            hide->PlaySequence(done);
        } else {
            done();
        }
    });
    mSeq.SetLink(GetGameObject());
}

// Covers only the double button. The plain one is blocked and released by OnDoubleRewardClick
// itself.
void DCChestRewardAnim::Lock() {
    if (engine::Button* dbl = m_DoubleRewardBtn.Get()) {
        dbl->SetInteractable(false);
    }
}

void DCChestRewardAnim::Unlock() {
    if (engine::Button* dbl = m_DoubleRewardBtn.Get()) {
        dbl->SetInteractable(true);
    }
}

void DCChestRewardAnim::ShowPreloader() {
    if (ui::CirclePreloader* p = m_AdPreloader.Get()) {
        p->ShowAnimate(0);
    }
}

void DCChestRewardAnim::HidePreloader() {
    if (ui::CirclePreloader* p = m_AdPreloader.Get()) {
        p->HideImmediate();
    }
}

// Deactivating the popup cuts the flight short, so its OnComplete, and with it the completion
// callback, does not run.
void DCChestRewardAnim::OnDisable() {
    mSeq.Kill();
}

void DCChestRewardAnim::OnDestroy() {
    mSeq.Kill();
    // Set before the event is raised, so that listeners already find the popup marked as
    // destroyed.
    mDestroyed = true;
    mOnDestroyedEvent.Raise(this);
}

// [Controller]

void DCChestRewardAnimController::StartAnim(engine::Component* host, engine::Transform* container,
                                            const std::string& templatePath,
                                            DailyChallengesScreen_MonthProgressPanel* progressPanel,
                                            std::vector<DailyChallengesDataManager::RewardData> rewards,
                                            Sprites sprites, std::function<void()> complete) {
    if (!host || rewards.empty()) {
        if (complete) {
            complete();
        }
        return;
    }
    host->StartCoroutine(
        Run(this, engine::Handle<engine::GameObject>(container ? container->GetGameObject() : nullptr),
            templatePath, engine::Handle<DailyChallengesScreen_MonthProgressPanel>(progressPanel),
            std::move(rewards), std::move(sprites), std::move(complete), mAlive));
}

// Removes the popup on screen. If Run is waiting for its answer, the wait ends with no answer: the
// remaining chests are skipped, no event is sent for this one, and complete is still called.
void DCChestRewardAnimController::Cancel() {
    if (engine::GameObject* go = mGetRewardScreenGO.Get()) {
        go->SetActive(false);
        engine::Object::Destroy(go);
    }
    mGetRewardScreenGO.Reset();
}

// Takes its arguments by value, because the caller's objects may be gone after the first
// suspension. self is a plain pointer and may be used only after checking *alive, again after
// every co_await.
engine::Routine
DCChestRewardAnimController::Run(DCChestRewardAnimController* self,
                                 engine::Handle<engine::GameObject> container, std::string templatePath,
                                 engine::Handle<DailyChallengesScreen_MonthProgressPanel> panel,
                                 std::vector<DailyChallengesDataManager::RewardData> rewards, Sprites sprites,
                                 std::function<void()> complete, std::shared_ptr<bool> alive) {
    // The rewards are taken to be of one month: the first record supplies the year and month for
    // the count of completed days and for every event.
    const int year = rewards.front().Year;
    const int month = rewards.front().Month;
    int completedDaysEnd = 0, all = 0;
    DailyChallengesDataManager::GetCompletedDaysInMonth(year, month, completedDaysEnd, all);
    const std::vector<int> thresholds = GlobalGameData::DC_ChestDaysCounts();
    std::vector<DailyChallengesDataManager::RewardData> pending;
    for (const auto& r : rewards) {
        // The range check protects the threshold lookup below, which indexes without testing. With
        // three thresholds, a record for chest 3 or -1 is dropped.
        if (IsPending(r) && r.ChestIndx >= 0 && r.ChestIndx < static_cast<int>(thresholds.size())) {
            pending.push_back(r);
        }
    }
    auto threshold = [&thresholds](const DailyChallengesDataManager::RewardData& r) {
        return thresholds[static_cast<size_t>(r.ChestIndx)];
    };
    // Starts one day short of the first pending chest, for example at 13 for a threshold of 14.
    // The month's real count may already be past it, and the bar would then show the chest open
    // before its animation.
    if (panel) {
        panel->SetValue(pending.empty() ? -1 : threshold(pending.front()) - 1);
    }
    co_await engine::Wait::Seconds(0.5);
    // An index outside the list gives null, for which Show keeps the template's own picture.
    auto sprite = [](const SpriteList& list, int i) {
        return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
    };
    for (size_t k = 0; k < pending.size(); ++k) {
        const DailyChallengesDataManager::RewardData& record = pending[k];
        engine::GameObject* popupGO = engine::Templates::Instantiate(templatePath, container.Get());
        if (!popupGO) {
            engine::Log::Error("[DCChestRewardAnimController] cannot make the chest popup: " +
                               engine::Templates::LastError());
            break;
        }
        if (auto* rt = popupGO->GetComponent<engine::RectTransform>()) {
            rt->GetTransform().SetLocalPosition({0, 0, 0});
            rt->GetTransform().SetLocalScale({1, 1, 1});
            rt->Stretch();
        }
        // Made ahead but kept hidden while the bar fills; Show activates it.
        popupGO->SetActive(false);
        if (*alive) {
            self->mGetRewardScreenGO = engine::Handle<engine::GameObject>(popupGO);
        }
        auto filled = std::make_shared<bool>(false);
        if (panel) {
            panel->AnimateToValue(threshold(record), [filled] { *filled = true; });
        } else {
            *filled = true;
        }
        // Kept in a local: a temporary with captures in a co_await expression does not survive the
        // suspension.
        engine::RoutineWait fillWait = engine::Wait::Until([filled] { return *filled; });
        co_await std::move(fillWait);
        // The fills stop at chest thresholds, so after the last one the bar moves to the true
        // count. If the last pending chest stands at 7 and 10 days are done, the next segment now
        // shows its share of 10.
        if (k + 1 == pending.size() && panel) {
            panel->SetValue(completedDaysEnd);
        }
        engine::Handle<engine::GameObject> popupHandle(popupGO);
        auto* popup = popupHandle ? popupGO->GetComponent<DCChestRewardAnim>() : nullptr;
        // -1 while there is no answer, 0 for the plain reward, 1 for the doubled one. It is shared
        // because both the popup's callback and the wait condition hold it.
        auto answered = std::make_shared<int>(-1);
        if (popup) {
            popup->Show(record, sprite(sprites.closed, record.ChestIndx),
                        sprite(sprites.openBottom, record.ChestIndx),
                        sprite(sprites.openTop, record.ChestIndx),
                        [answered](bool doubled) { *answered = doubled ? 1 : 0; });
        } else {
            // No popup to hand it out: the chest is still the player's.
            DailyChallengesDataManager::ReceiveReward(record, false);
            *answered = 0;
        }
        // The second condition ends the wait when the popup is destroyed, as its callback will
        // then never come.
        engine::RoutineWait answerWait =
            engine::Wait::Until([answered, popupHandle] { return *answered >= 0 || !popupHandle; });
        co_await std::move(answerWait);
        if (engine::GameObject* go = popupHandle.Get()) {
            engine::Object::Destroy(go);
        }
        if (*alive) {
            self->mGetRewardScreenGO.Reset();
        }
        if (*answered < 0) {
            break; // the popup went without answering (cancelled)
        }
        // Sent only for a chest that was answered, with its threshold in days and the amount
        // received: a reward of 2 is reported as 4 when doubled.
        services::GameEventsAnalyticsManager::SendEvent__dc_reward_receive(
            year, month, threshold(record), kHintRewardName,
            *answered == 1 ? record.RewardCount * 2 : record.RewardCount);
    }
    // Reached after the last chest and after either early break, so the caller's chain continues
    // in those cases too.
    if (complete) {
        complete();
    }
}

} // namespace quillmoor::modules::dc
