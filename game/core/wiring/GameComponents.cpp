/*
 * Joins the areas of the game at start-up: it registers their components, then gives the lower
 * areas the objects through which they call the higher ones. The adapters in the unnamed namespace
 * hold no state; they turn a call on an interface into a call on the static managers of the ads
 * and achievements. InstallGameContracts hands over the addresses of these adapters and of objects
 * that other areas own. Registration ends with that step, so a scene should be loaded only after
 * RegisterGameComponents has returned.
 */
#include "core/wiring/GameComponents.h"

#include "ads/AdsComponents.h"
#include "ads/AdsManager.h"
#include "ads/AdsOffersComponents.h"
#include "ads/ExitLevelScreenFactory.h"
#include "ads/ExitLevelScreenPresenter.h"
#include "ads/HintForInAppOrAdsManager.h"
#include "ads/InGameInterstitialsModule.h"
#include "ads/PlayerStupidPanel.h"
#include "ads/TryWatchRewardAd.h"
#include "ads/UnlockedRareLevelsManager.h"
#include "ads/UnlockedRegularLevelsManager.h"
#include "ads/contracts/AdsViewsCountSource.h"
#include "ads/contracts/IGameplayAds.h"
#include "content/DLCLoader.h"
#include "content/GameContentComponents.h"
#include "content/LevelStatusManager.h"
#include "content/contracts/ILevelStatusStore.h"
#include "core/state/CoreDataComponents.h"
#include "core/wiring/CoreMediaAndCloud.h"
#include "core/wiring/CoreServiceComponents.h"
#include "core/wiring/CoreStartupComponents.h"
#include "core/wiring/LevelUnlockOffers.h"
#include "core/wiring/MainController.h"
#include "engine/content/ContentComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "features/achievements/AchievesComponents.h"
#include "features/achievements/AchievesManager.h"
#include "features/contracts/ICrossPromoPackages.h"
#include "features/contracts/IDailyChallengesProgress.h"
#include "features/contracts/IDailyChallengesScreen.h"
#include "features/contracts/IDailyLevelsFinishInfo.h"
#include "features/contracts/IDailyQuestsPlay.h"
#include "features/contracts/IGameplayAchievements.h"
#include "features/contracts/ILevelCompletionAchievements.h"
#include "features/crosspromo/CrossPromoComponents.h"
#include "features/crosspromo/CrossPromoConfig.h"
#include "features/dc/DailyChallengesDataManager.h"
#include "features/dc/DailyChallengesScreen.h"
#include "features/dc/DailyChallengesScreenComponents.h"
#include "features/dq/DailyFeatureComponents.h"
#include "features/dq/DailyQuestsManager.h"
#include "gameplay/GamePlaySaveManager.h"
#include "gameplay/GameplayComponents.h"
#include "services/AppCoreEventsCatalogue.h"
#include "services/ServicesComponents.h"
#include "services/contracts/AppCoreEvents.h"
#include "ui/SavesPopups.h"
#include "ui/UIManager.h"
#include "ui/UiScreenComponents.h"
#include "ui/contracts/ISavesPopups.h"

void RegisterGameComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterContentComponents();
    engine::RegisterUiComponents();
    RegisterCoreServiceComponents();
    RegisterCoreDataComponents();
    RegisterCoreMediaComponents();
    RegisterCoreStartupComponents();
    RegisterServicesComponents();
    // On a first call the services' components are registered by now, but content, gameplay, UI
    // and ads are not, so what this starts must not rely on those areas yet.
    ActivateServicesAtLoad();
    RegisterGameContentComponents();
    RegisterGameplayComponents();
    RegisterUiScreenComponents();
    RegisterAdsComponents();
    RegisterDailyFeatureComponents();
    RegisterAdsOffersComponents();
    RegisterAchievesComponents();
    RegisterDailyChallengesScreenComponents();
    RegisterCrossPromoComponents();
    // Installing the contracts as part of registration means that a caller who loads a scene next,
    // as RunGameWith does, has them in place before the scene's components run.
    InstallGameContracts();
}

namespace {
// The achievement counts the level status store raises, forwarded to the achievements.
struct LevelCompletionAchievements final : ILevelCompletionAchievements {
    void TriggerRareLevelsTotal() override {
        quillmoor::modules::achieves::AchievesManager::TriggerRareLevelsTotal();
    }
    void TriggerVipLevelsTotal() override {
        quillmoor::modules::achieves::AchievesManager::TriggerVipLevelsTotal();
    }
};

// What a level session asks of the ads and offers, forwarded to them.
struct GameplayAds final : quillmoor::ads::IGameplayAds {
    using IAdPreloader = quillmoor::ads::IAdPreloader;
    // The flag is read afresh on each call and not copied, so a level session sees its current
    // value.
    bool NowShow() override { return quillmoor::ads::AdsManager::NowShow; }
    // The preloader passes through as a bare pointer: this adapter neither stores nor deletes it,
    // so its lifetime is the caller's concern. The callback is moved on, as it is not needed here
    // afterwards.
    void TryWatchRewardAd(IAdPreloader* preloader, quillmoor::ads::PlacementId placement,
                          std::function<void(bool)> complete) override {
        quillmoor::ads::TryWatchRewardAd::TryWatch(false, preloader, placement, std::move(complete));
    }
    void StopWatch() override { quillmoor::ads::TryWatchRewardAd::StopWatch(); }
    void HintOffersOnNewLevelStarted() override {
        quillmoor::ads::HintForInAppOrAdsManager::OnNewLevelStarted();
    }
    void HintOffersAutoShowPopups(IAdPreloader* preloader, std::function<void()> complete) override {
        quillmoor::ads::HintForInAppOrAdsManager::AutoShowPopups(preloader, std::move(complete));
    }
    void HintOffersShowPopups(IAdPreloader* preloader, bool autoShow,
                              std::function<void()> complete) override {
        quillmoor::ads::HintForInAppOrAdsManager::ShowPopups(preloader, autoShow, std::move(complete));
    }
    void StupidPanelOnNewLevelStarted(std::function<void()> onShow) override {
        quillmoor::ads::PlayerStupidPanel::OnNewLevelStarted(std::move(onShow));
    }
    void StupidPanelOnSuccessMove(std::function<void()> onShow) override {
        quillmoor::ads::PlayerStupidPanel::OnSuccessMove(std::move(onShow));
    }
    void StupidPanelOnLevelEnded() override { quillmoor::ads::PlayerStupidPanel::OnLevelEnded(); }
    // Shows one of two forms of the exit popup and passes its answer to `complete`, where true
    // means that the level is to be left.
    void ShowExitLevelPopup(std::shared_ptr<engine::Sprite> preview, bool native,
                            std::function<void(bool)> complete) override {
        auto presenter = quillmoor::ads::ExitLevelScreenFactory().CreateInstance(std::move(preview));
        // With no presenter there is no popup to ask the question, so the answer is "exit" and the
        // player is not held in the level. `complete` then runs before this method returns, and
        // callers must be ready for that.
        if (!presenter) {
            complete(true);
            return;
        }
        // The presenter lives until its popup has answered.
        auto done = [presenter, complete = std::move(complete)](bool exit) { complete(exit); };
        // Just one branch runs, so `done` can be moved in both. The local `presenter` ends with
        // this method; from then on the copy captured in `done` is what this adapter leaves to
        // keep it alive.
        if (native) {
            presenter->ShowNative(std::move(done));
        } else {
            presenter->Show(std::move(done));
        }
    }
    // Regular and Rare levels have separate managers and separate enums, so the same number can
    // give different answers: level 12 may be unlocked by an ad as Regular and not as Rare. For
    // other level types the answer is false without asking either manager.
    bool IsLevelUnlockedByAd(LevelTypes levelType, int level) override {
        using namespace quillmoor::ads;
        if (levelType == LevelTypes::Regular) {
            return UnlockedRegularLevelsManager::GetUnlockType(level) == UnlockRegularLevelTypes::ads;
        }
        if (levelType == LevelTypes::Rare) {
            return UnlockedRareLevelsManager::GetUnlockType(level) == UnlockRareLevelTypes::ads;
        }
        return false;
    }
};

// The achievement triggers of a level session, forwarded to the achievements.
struct GameplayAchievements final : IGameplayAchievements {
    using Achieves = quillmoor::modules::achieves::AchievesManager;
    // The counts are handed on as given; a level session must pass the number it wants judged,
    // since nothing is added up here.
    void TriggerPuzzlePieces(int foundPieces) override { Achieves::TriggerPuzzlePieces(foundPieces); }
    void TriggerAnyLevelsWithoutMistakes() override { Achieves::TriggerAnyLevelsWithoutMistakes(); }
    void TriggerLevelsWithoutHints() override { Achieves::TriggerLevelsWithoutHints(); }
    void TriggerLevelsWithHints() override { Achieves::TriggerLevelsWithHints(); }
    void TriggerUseNHintsInOneLevel(int usedHints) override {
        Achieves::TriggerUseNHintsInOneLevel(usedHints);
    }
};
} // namespace

// Install receives plain addresses, so the objects behind them must last as long as anyone may
// call the contracts. Function-local statics do: they are built on the first call and stay until
// the process exits. A later call installs the same addresses again and builds nothing new.
void InstallGameContracts() {
    static quillmoor::services::AppCoreEventsCatalogue coreEvents;
    static LevelCompletionAchievements levelAchievements;
    static quillmoor::ui::SavesPopups savesPopups;
    static GameplayAds gameplayAds;
    static GameplayAchievements gameplayAchievements;
    AppCoreEvents::Install(&coreEvents);
    ISavesPopups::Install(&savesPopups);
    // The object belongs to its own area and only its address is taken here. The accessor must
    // therefore go on returning a reference to something lasting; the same holds for the other
    // accessors used below.
    IUIManager::Install(&quillmoor::ui::UIManager::Facade());
    IDailyChallengesProgress::Install(&quillmoor::modules::dc::DailyChallengesDataManager::Progress());
    quillmoor::modules::dc::IDailyChallengesScreen::Install(
        &quillmoor::modules::dc::DailyChallengesScreenTab::Instance());
    quillmoor::modules::dq::IDailyQuestsPlay::Install(
        &quillmoor::modules::dq::DailyQuestsManager::PlayContract());
    IDailyLevelsFinishInfo::Install(&quillmoor::modules::dq::DailyQuestsManager::FinishInfo());
    ICrossPromoPackages::Install(&quillmoor::modules::crosspromo::CrossPromoConfig::Packages());
    ILevelStatusStore::Install(&quillmoor::content::LevelStatusManager::Store());
    ILevelCompletionAchievements::Install(&levelAchievements);
    // The loader is handed an address from MainController, so the content area can reach the
    // start-up controller without including its header.
    quillmoor::content::DLCLoader::SetAdditionalLevelStartedEvent(
        &MainController::OnAdditionalLevelStartedEvent);
    quillmoor::ads::AdsViewsCountSource::Install(&quillmoor::ads::AdsManager::AdsViewsCount);
    quillmoor::ads::IGameplayAds::Install(&gameplayAds);
    IGameplayAchievements::Install(&gameplayAchievements);
    // The save data contract comes from the save manager itself, so sessions that go through the
    // interface and code that names the manager work on the same one.
    quillmoor::gameplay::IGamePlaySaveData::Install(&quillmoor::gameplay::GamePlaySaveManager::Contract());
    // Two classes share this name. The one in the gameplay namespace is given the creating
    // function of the one in the ads namespace, so gameplay can obtain a module without depending
    // on the ads code.
    quillmoor::gameplay::InGameInterstitialsModule::InstallFactory(
        &quillmoor::ads::InGameInterstitialsModule::Create);
    InstallAdsOffersContracts();
    // This static stands apart from those at the top, so on the first call it is constructed after
    // InstallAdsOffersContracts has run.
    static LevelUnlockOffers levelUnlockOffers;
    quillmoor::ads::ILevelUnlockOffers::Install(&levelUnlockOffers);
}
