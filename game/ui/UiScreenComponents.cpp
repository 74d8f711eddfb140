#include "ui/UiScreenComponents.h"

#include "engine/core/Template.h"
#include "engine/ui/UiComponents.h"
#include "ui/ConsentCanvas.h"
#include "ui/NoInternetPanelView.h"
#include "ui/SavesRestoreConfirmPopupView.h"
#include "ui/SavesScreenView.h"
#include "ui/toolkit/ToolkitComponents.h"

void RegisterUiScreenComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::ui;
    engine::RegisterUiComponents();
    RegisterToolkitComponents();
    ComponentRegistry::Register<ConsentCanvas>("ConsentCanvas");
    ComponentRegistry::Register<NoInternetPanelView>("NoInternetPanelView");
    ComponentRegistry::Register<SavesScreenView>("SavesScreenView");
    ComponentRegistry::Register<SavesRestoreConfirmPopupView>("SavesRestoreConfirmPopupView");
}
