/*
 * Drives three cross-promotion views that remove themselves in Awake when the configuration turns
 * them off. Otherwise each subscribes to the promo-active event and then calls its own handler
 * once with the current state. The library button and the settings banner open the shared popup
 * when clicked, while the slide-in banner picks a random game and sends the player to the store
 * itself. For the slide-in banner, StartInit resets the view, ContinueInit fills it once a
 * promotion is active, and ShowAnim moves it in. Subscription ids are kept so that OnDestroy can
 * detach from the static events.
 */
#include "features/crosspromo/CrossPromoBanners.h"

#include "core/state/GlobalGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "features/crosspromo/CrossPromoManager.h"
#include "features/crosspromo/CrossPromoPopupController.h"
#include "services/GameEventsAnalyticsManager.h"

namespace quillmoor::modules::crosspromo {

namespace {

using services::GameEventsAnalyticsManager;

// Does nothing if the component's own object has no Button.
void Connect(engine::Component& c, std::function<void()> onClick) {
    if (auto* button = c.GetGameObject()->GetComponent<engine::Button>()) {
        button->onClick.AddListener(std::move(onClick));
    }
}

} // namespace

// [Level-library button]

void CrossPromoPauseScreenBtn::Awake() {
    // Both switches must be on. The early return comes before subscribing, so a view about to be
    // destroyed isn't registered with the events.
    if (!GlobalGameData::CrossPromo_PauseScreenBtn_Active() || !GlobalGameData::CrossPromo_Active()) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    mLevelHandler = GlobalGameData::OnLevelChangedEvent.Add(this, &CrossPromoPauseScreenBtn::OnLevelChanged);
    // Sets the starting visibility from the level already reached, without waiting for a level
    // change.
    OnLevelChanged(GlobalGameData::AchievedLevel());
    Connect(*this, [this] { OnClick(); });
    mPromoHandler = CrossPromoManager::OnPromoActiveEvent.Add(this, &CrossPromoPauseScreenBtn::NeedActivate);
    NeedActivate(CrossPromoManager::PromoActive());
}

// The events are static and can outlive this object; a handler left behind would be called on a
// destroyed component.
void CrossPromoPauseScreenBtn::OnDestroy() {
    if (mLevelHandler) {
        GlobalGameData::OnLevelChangedEvent.Remove(mLevelHandler);
    }
    if (mPromoHandler) {
        CrossPromoManager::OnPromoActiveEvent.Remove(mPromoHandler);
    }
}

// Needs both the level and an active promotion. With a threshold of 5, level 4 hides the button
// and level 5 shows it if a promotion is active. The subscriptions last until OnDestroy, not until
// disable, so a hidden button can still show itself again.
void CrossPromoPauseScreenBtn::OnLevelChanged(int lvl) {
    GetGameObject()->SetActive(lvl >= GlobalGameData::CrossPromo_PauseScreenBtn_ShowOnLevel() &&
                               CrossPromoManager::PromoActive());
}

// The value is ignored because an active promotion isn't enough by itself: the level condition has
// to be checked again too.
void CrossPromoPauseScreenBtn::NeedActivate(bool /*val*/) {
    OnLevelChanged(GlobalGameData::AchievedLevel());
}

void CrossPromoPauseScreenBtn::OnClick() {
    CrossPromoPopupController::ShowPopup(CrossPromoPopupWhoRequested::StartScreenBtn, nullptr);
}

// [Settings banner]

void CrossPromoSettingsBanner::Awake() {
    if (!GlobalGameData::CrossPromo_SettingsBanner_Active() || !GlobalGameData::CrossPromo_Active()) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    Connect(*this, [this] { OnClick(); });
    mPromoHandler = CrossPromoManager::OnPromoActiveEvent.Add(this, &CrossPromoSettingsBanner::NeedActivate);
    NeedActivate(CrossPromoManager::PromoActive());
}

void CrossPromoSettingsBanner::OnDestroy() {
    if (mPromoHandler) {
        CrossPromoManager::OnPromoActiveEvent.Remove(mPromoHandler);
    }
}

// Visibility follows the promotion alone, with no level threshold. Hiding keeps the subscription,
// so a later true brings the banner back.
void CrossPromoSettingsBanner::NeedActivate(bool val) {
    GetGameObject()->SetActive(val);
}

void CrossPromoSettingsBanner::OnClick() {
    CrossPromoPopupController::ShowPopup(CrossPromoPopupWhoRequested::InSettingsBtn, nullptr);
}

// [Slide-in banner]

void CrossPromoPauseScreenBanner::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_Img", m_Img);
    v.Field("m_GameNameText", m_GameNameText);
    v.Field("m_Btns", m_Btns);
    v.Field("m_HidePos", m_HidePos);
    v.Field("m_ShowPos", m_ShowPos);
}

void CrossPromoPauseScreenBanner::Awake() {
    // Positioning and both slides go through this handle, and nothing moves while it is empty.
    mRt = engine::Handle<engine::RectTransform>(GetGameObject()->GetComponent<engine::RectTransform>());
    if (!GlobalGameData::CrossPromo_Active()) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    for (const engine::Handle<engine::Button>& b : m_Btns) {
        if (engine::Button* button = b.Get()) {
            button->onClick.AddListener(this, &CrossPromoPauseScreenBanner::OnClick);
        }
    }
    SetDefaultPos();
    mActivateHandler =
        CrossPromoManager::OnPromoActiveEvent.Add(this, &CrossPromoPauseScreenBanner::NeedActivate);
    NeedActivate(CrossPromoManager::PromoActive());
}

// Removes the banner when the promotion ends while it is showing. A true value does nothing here,
// since appearing goes through StartInit; false is also ignored once Hide has cleared mNowShow.
void CrossPromoPauseScreenBanner::NeedActivate(bool val) {
    if (!val && mNowShow) {
        GetGameObject()->SetActive(false);
        engine::Object::Destroy(GetGameObject());
    }
}

// Can be called again: a wait left from an earlier call is dropped first, so ContinueInit isn't
// registered twice. Name, picture and package id are cleared so that the previous game doesn't
// remain while waiting for a promotion.
void CrossPromoPauseScreenBanner::StartInit() {
    if (mContinueHandler) {
        CrossPromoManager::OnPromoActiveEvent.Remove(mContinueHandler);
        mContinueHandler = 0;
    }
    EnableBtns(false);
    SetDefaultPos();
    if (engine::Text* t = m_GameNameText.Get()) {
        t->SetText("");
    }
    mCurPackageId.clear();
    if (engine::Image* img = m_Img.Get()) {
        img->SetSprite(std::shared_ptr<engine::Sprite>());
    }
    // With a promotion already active the banner is filled during this call; otherwise the next
    // promo event does it.
    if (CrossPromoManager::PromoActive()) {
        ContinueInit(true);
    } else {
        mContinueHandler =
            CrossPromoManager::OnPromoActiveEvent.Add(this, &CrossPromoPauseScreenBanner::ContinueInit);
    }
}

// Reached directly from StartInit or through the event. The subscription serves one event: the
// first one ends it, whether its value is true or false.
void CrossPromoPauseScreenBanner::ContinueInit(bool promoactive) {
    if (mContinueHandler) {
        CrossPromoManager::OnPromoActiveEvent.Remove(mContinueHandler);
        mContinueHandler = 0;
    }
    // The object may have been switched off while waiting; no game is picked then.
    if (!GetGameObject()->ActiveSelf() || !promoactive) {
        return;
    }
    // Kept as a member so that the shown name, the analytics events and the store visit all
    // concern the same pick.
    mCurData = CrossPromoManager::GetRandomGameData();
    if (engine::Text* t = m_GameNameText.Get()) {
        t->SetText(mCurData.GameName);
    }
    mCurPackageId = mCurData.PackageName;
    if (engine::Image* img = m_Img.Get()) {
        img->SetSprite(mCurData.UsedSprite);
    }
    // Without a package name there is nothing to open, so the banner stays at its hidden position.
    if (!mCurPackageId.empty()) {
        ShowAnim();
    }
}

// Marks the banner as shown before the slide begins, so a promotion ending in mid-slide still
// removes it through NeedActivate.
void CrossPromoPauseScreenBanner::ShowAnim() {
    mNowShow = true;
    KillSeq();
    GameEventsAnalyticsManager::SendEvent__cross_promotion(
        CrossPromotionStatus::autoshow, CrossPromotionPlacement::start_window,
        CrossPromotionShowReason::rotation, mCurData.GameName, "", 0);
    engine::RectTransform* rt = mRt.Get();
    if (!rt) {
        return;
    }
    // StartInit left the buttons disabled and they are enabled when the slide completes, so a tap
    // on the moving banner has no effect. The link ends the sequence when the object is disabled,
    // which matters because the callback captures this component.
    mSeq =
        engine::Tweens::NewSequence()
            .Append(engine::UiTweens::AnchorPos(*rt, m_ShowPos, kShowSeconds).SetEase(engine::Ease::OutBack))
            .OnComplete([this] { EnableBtns(true); })
            .SetLink(GetGameObject(), engine::LinkBehaviour::KillOnDisable);
}

void CrossPromoPauseScreenBanner::OnClick() {
    GameEventsAnalyticsManager::SendEvent__cross_promotion(
        CrossPromotionStatus::get_app, CrossPromotionPlacement::start_window,
        CrossPromotionShowReason::rotation, mCurData.GameName, "", 0);
    CrossPromoManager::GoToStore(mCurData);
    Hide();
}

void CrossPromoPauseScreenBanner::Hide() {
    mNowShow = false;
    // The slide in and the slide out move the same anchor, so the running one is stopped before
    // the other starts.
    KillSeq();
    engine::RectTransform* rt = mRt.Get();
    if (!rt) {
        return;
    }
    mSeq =
        engine::Tweens::NewSequence()
            .Append(engine::UiTweens::AnchorPos(*rt, m_HidePos, kHideSeconds).SetEase(engine::Ease::InBack))
            .OnComplete([this] { EnableBtns(true); })
            .SetLink(GetGameObject(), engine::LinkBehaviour::KillOnDisable);
}

// Skips empty entries in the button list.
void CrossPromoPauseScreenBanner::EnableBtns(bool val) {
    for (const engine::Handle<engine::Button>& b : m_Btns) {
        if (engine::Button* button = b.Get()) {
            button->SetInteractable(val);
        }
    }
}

void CrossPromoPauseScreenBanner::SetDefaultPos() {
    if (engine::RectTransform* rt = mRt.Get()) {
        rt->SetAnchoredPosition(m_HidePos);
    }
}

void CrossPromoPauseScreenBanner::KillSeq() {
    mSeq.Kill();
}

// Disabling in mid-slide would otherwise leave the banner partly on screen for the next enable.
void CrossPromoPauseScreenBanner::OnDisable() {
    KillSeq();
    SetDefaultPos();
}

void CrossPromoPauseScreenBanner::OnDestroy() {
    KillSeq();
    if (mActivateHandler) {
        CrossPromoManager::OnPromoActiveEvent.Remove(mActivateHandler);
    }
    // Set only while StartInit is still waiting for a promotion, so it is tracked apart from the
    // handler added in Awake.
    if (mContinueHandler) {
        CrossPromoManager::OnPromoActiveEvent.Remove(mContinueHandler);
    }
}

} // namespace quillmoor::modules::crosspromo
