#include "ads/AdsOffersComponents.h"

#include "ads/AdFreePeriod.h"
#include "ads/ExitLevelScreen.h"
#include "ads/HintForAdPopups.h"
#include "ads/OfferPopups.h"
#include "ads/PlayerStupidPanel.h"
#include "ads/RemoveAdsPopupController.h"
#include "ads/UnlockLevelPopups.h"
#include "ads/contracts/ISettingsAdsActions.h"
#include "engine/core/Template.h"
#include "platform/AdMediationSdk.h"
#include "ui/contracts/IUnlockLevelPopups.h"

void RegisterAdsOffersComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::ads;
    ComponentRegistry::Register<HintForAdPopupCirclePreloader>("HintForAdPopupCirclePreloader");
    ComponentRegistry::Register<RemoveAdsPopupCirclePreloader>("RemoveAdsPopupCirclePreloader");
    ComponentRegistry::Register<HintForAdPopupView>("HintForAdPopupView");
    ComponentRegistry::Register<Hint3ForAdPopupView>("Hint3ForAdPopupView");
    ComponentRegistry::Register<AfterHint3ForAdPopupView>("AfterHint3ForAdPopupView");
    ComponentRegistry::Register<AfterHint2ForAdPopupView>("AfterHint2ForAdPopupView");
    ComponentRegistry::Register<ExitLevelScreenView>(ExitLevelScreenView::kViewTypeName);
    ComponentRegistry::Register<UnlockRegularLevelScreenView>("UnlockRegularLevelScreenView");
    ComponentRegistry::Register<UnlockRareLevelScreenView>("UnlockRareLevelScreenView");
    ComponentRegistry::Register<RemoveAdsPopupView>("RemoveAdsPopupView");
    ComponentRegistry::Register<RemoveAdsPopupSliderFillImageControll>(
        "RemoveAdsPopupSliderFillImageControll");
    ComponentRegistry::Register<NoAdsInGameBtn>("NoAdsInGameBtn");
    ComponentRegistry::Register<PlayerStupidPanel>("PlayerStupidPanel");
}

namespace {
// What the settings popup asks of the ads: the ad-free offer, and the ad network's consent flag.
class SettingsAdsActions final : public quillmoor::ads::ISettingsAdsActions {
public:
    void OnNoAdClick() override { quillmoor::ads::RemoveAdsPopupController::OnNoAdClick(); }
    void SetHasUserConsent(bool accepted) override { platform::AdMediationSdk::SetHasUserConsent(accepted); }
};
} // namespace

void InstallAdsOffersContracts() {
    using namespace quillmoor::ads;
    static SettingsAdsActions settingsActions;
    IUnlockLevelPopups::Install(&UnlockLevelPopupsContract());
    ISettingsAdsActions::Install(&settingsActions);
    AdFreePeriod::InstallCheck(&RemoveAdsPopupController::IsInTimerNow);
}
