#include "core/wiring/GameComponents.h"

#include "ads/AdsManager.h"
#include "ads/contracts/AdsViewsCountSource.h"
#include "content/DLCLoader.h"
#include "content/GameContentComponents.h"
#include "content/LevelStatusManager.h"
#include "content/contracts/ILevelStatusStore.h"
#include "core/state/CoreDataComponents.h"
#include "core/wiring/CoreMediaAndCloud.h"
#include "core/wiring/CoreServiceComponents.h"
#include "core/wiring/CoreStartupComponents.h"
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
#include "features/contracts/ILevelCompletionAchievements.h"
#include "features/contracts/ILevelPlayAchievements.h"
#include "features/crosspromo/CrossPromoComponents.h"
#include "features/crosspromo/CrossPromoConfig.h"
#include "features/dc/DailyChallengesDataManager.h"
#include "features/dc/DailyChallengesScreen.h"
#include "features/dq/DailyFeatureComponents.h"
#include "features/dq/DailyQuestsManager.h"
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
    ActivateServicesAtLoad();
    RegisterGameContentComponents();
    RegisterGameplayComponents();
    RegisterUiScreenComponents();
    RegisterDailyFeatureComponents();
    RegisterAchievesComponents();
    RegisterCrossPromoComponents();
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

// The facts of a level that gameplay reports, forwarded to the achievements.
struct LevelPlayAchievements final : ILevelPlayAchievements {
    using Manager = quillmoor::modules::achieves::AchievesManager;
    void TriggerPuzzlePieces(int foundPieces) override { Manager::TriggerPuzzlePieces(foundPieces); }
    void TriggerAnyLevelsWithoutMistakes() override { Manager::TriggerAnyLevelsWithoutMistakes(); }
    void TriggerUseNHintsInOneLevel(int usedHints) override {
        Manager::TriggerUseNHintsInOneLevel(usedHints);
    }
    void TriggerLevelsWithHints() override { Manager::TriggerLevelsWithHints(); }
    void TriggerLevelsWithoutHints() override { Manager::TriggerLevelsWithoutHints(); }
};
} // namespace

void InstallGameContracts() {
    static quillmoor::services::AppCoreEventsCatalogue coreEvents;
    static LevelCompletionAchievements levelAchievements;
    static LevelPlayAchievements levelPlayAchievements;
    static quillmoor::ui::SavesPopups savesPopups;
    AppCoreEvents::Install(&coreEvents);
    ISavesPopups::Install(&savesPopups);
    IUIManager::Install(&quillmoor::ui::UIManager::Facade());
    IDailyChallengesProgress::Install(&quillmoor::modules::dc::DailyChallengesDataManager::Progress());
    quillmoor::modules::dc::IDailyChallengesScreen::Install(
        &quillmoor::modules::dc::DailyChallengesScreen::Instance());
    quillmoor::modules::dq::IDailyQuestsPlay::Install(
        &quillmoor::modules::dq::DailyQuestsManager::PlayContract());
    IDailyLevelsFinishInfo::Install(&quillmoor::modules::dq::DailyQuestsManager::FinishInfo());
    ICrossPromoPackages::Install(&quillmoor::modules::crosspromo::CrossPromoConfig::Packages());
    ILevelStatusStore::Install(&quillmoor::content::LevelStatusManager::Store());
    ILevelCompletionAchievements::Install(&levelAchievements);
    ILevelPlayAchievements::Install(&levelPlayAchievements);
    quillmoor::content::DLCLoader::SetAdditionalLevelStartedEvent(
        &MainController::OnAdditionalLevelStartedEvent);
    quillmoor::ads::AdsViewsCountSource::Install(&quillmoor::ads::AdsManager::AdsViewsCount);
}
