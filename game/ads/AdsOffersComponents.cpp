/*
 * Ties the ad offers into the rest of the game in two steps. The first gives the engine's
 * component registry a text name for each offer component, and the second hands the offers'
 * implementations to the contracts that other areas call. The registered texts are the link to the
 * templates, so a class may be renamed here, but its text may not change unless the templates
 * change with it.
 */
#include "ads/AdsOffersComponents.h"

#include "ads/AdFreePeriod.h"
#include "ads/ExitLevelScreen.h"
#include "ads/HintForAdPopups.h"
#include "ads/OfferPopups.h"
#include "ads/PlayerStupidPanel.h"
#include "ads/RemoveAdsPopupController.h"
#include "ads/UnlockLevelPopups.h"
#include "ads/contracts/IRemoveAdsOffer.h"
#include "engine/core/Template.h"

void RegisterAdsOffersComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::ads;
    ComponentRegistry::Register<HintForAdPopupCirclePreloader>("HintForAdPopupCirclePreloader");
    ComponentRegistry::Register<RemoveAdsPopupCirclePreloader>("RemoveAdsPopupCirclePreloader");
    ComponentRegistry::Register<HintForAdPopupView>("HintForAdPopupView");
    ComponentRegistry::Register<Hint3ForAdPopupView>("Hint3ForAdPopupView");
    ComponentRegistry::Register<AfterHint3ForAdPopupView>("AfterHint3ForAdPopupView");
    ComponentRegistry::Register<AfterHint2ForAdPopupView>("AfterHint2ForAdPopupView");
    // The name comes from the view class itself, so code that uses kViewTypeName and the registry
    // can't drift apart.
    ComponentRegistry::Register<ExitLevelScreenView>(ExitLevelScreenView::kViewTypeName);
    ComponentRegistry::Register<UnlockRegularLevelScreenView>("UnlockRegularLevelScreenView");
    ComponentRegistry::Register<UnlockRareLevelScreenView>("UnlockRareLevelScreenView");
    ComponentRegistry::Register<RemoveAdsPopupView>("RemoveAdsPopupView");
    ComponentRegistry::Register<RemoveAdsPopupSliderFillImageControll>(
        "RemoveAdsPopupSliderFillImageControll");
    ComponentRegistry::Register<NoAdsInGameBtn>("NoAdsInGameBtn");
    ComponentRegistry::Register<PlayerStupidPanel>("PlayerStupidPanel");
}

void InstallAdsOffersContracts() {
    using namespace quillmoor::ads;
    IRemoveAdsOffer::Install(&RemoveAdsPopupController::Contract());
    // The function itself is handed over, not its result, so the ad-free period can be asked
    // afresh at each check.
    AdFreePeriod::InstallCheck(&RemoveAdsPopupController::IsInTimerNow);
}
