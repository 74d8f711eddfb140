#include "ui/UiScreenComponents.h"

#include "engine/core/Template.h"
#include "engine/ui/UiComponents.h"
#include "ui/CloudSaveAutoOffer.h"
#include "ui/ConsentCanvas.h"
#include "ui/LocaTextElement.h"
#include "ui/NoInternetPanelView.h"
#include "ui/SavesRestoreConfirmPopupView.h"
#include "ui/SavesScreenView.h"
#include "ui/ViewSpawner.h"

void RegisterUiScreenComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::ui;
    engine::RegisterUiComponents();
    ComponentRegistry::Register<LocaTextElement>("LocaTextElement");
    ComponentRegistry::Register<ViewSpawner>("ViewSpawner");
    ComponentRegistry::Register<ConsentCanvas>("ConsentCanvas");
    ComponentRegistry::Register<NoInternetPanelView>("NoInternetPanelView");
    ComponentRegistry::Register<CloudSaveAutoOffer>("CloudSaveAutoOffer");
    ComponentRegistry::Register<SavesScreenView>("SavesScreenView");
    ComponentRegistry::Register<SavesRestoreConfirmPopupView>("SavesRestoreConfirmPopupView");
}
