#include "core/wiring/GameComponents.h"

#include "ads/AdsManager.h"
#include "ads/contracts/AdsViewsCountSource.h"
#include "content/GameContentComponents.h"
#include "core/state/CoreDataComponents.h"
#include "core/wiring/CoreMediaAndCloud.h"
#include "core/wiring/CoreServiceComponents.h"
#include "core/wiring/CoreStartupComponents.h"
#include "engine/content/ContentComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "features/contracts/ICrossPromoPackages.h"
#include "features/contracts/IDailyChallengesProgress.h"
#include "features/crosspromo/CrossPromoConfig.h"
#include "features/dc/DailyChallengesDataManager.h"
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
    RegisterUiScreenComponents();
    InstallGameContracts();
}

void InstallGameContracts() {
    static quillmoor::services::AppCoreEventsCatalogue coreEvents;
    static quillmoor::ui::SavesPopups savesPopups;
    AppCoreEvents::Install(&coreEvents);
    ISavesPopups::Install(&savesPopups);
    IUIManager::Install(&quillmoor::ui::UIManager::Facade());
    IDailyChallengesProgress::Install(&quillmoor::modules::dc::DailyChallengesDataManager::Progress());
    ICrossPromoPackages::Install(&quillmoor::modules::crosspromo::CrossPromoConfig::Packages());
    quillmoor::ads::AdsViewsCountSource::Install(&quillmoor::ads::AdsManager::AdsViewsCount);
}
