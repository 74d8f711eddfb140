#include "ads/AdsOffersComponents.h"

#include "ads/ExitLevelScreen.h"
#include "ads/ExitLevelScreenFactory.h"
#include "ads/HintForAdPopups.h"
#include "ads/HintForInAppOrAdsManager.h"
#include "ads/OfferPopups.h"
#include "ads/PlayerStupidPanel.h"
#include "ads/RemoveAdsPopupController.h"
#include "ads/UnlockLevelPopups.h"
#include "ads/contracts/IExitLevelScreen.h"
#include "ads/contracts/IHintOffers.h"
#include "ads/contracts/IPlayerStupidPanel.h"
#include "ads/contracts/IRemoveAdsOffer.h"
#include "engine/core/Template.h"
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

void InstallAdsOffersContracts() {
    using namespace quillmoor::ads;
    IHintOffers::Install(&HintForInAppOrAdsManager::Contract());
    IExitLevelScreen::Install(&ExitLevelScreenFactory::Contract());
    IUnlockLevelPopups::Install(&UnlockLevelPopupsContract());
    IRemoveAdsOffer::Install(&RemoveAdsPopupController::Contract());
    IPlayerStupidPanel::Install(&PlayerStupidPanel::Contract());
}
