/*
 * Registers the render, UI and demo components, then instantiates the demo scene and reports
 * whether that worked.
 */
#include "engine/ui/UiDemo.h"

#include "DemoUiController.h"
#include "engine/base/Log.h"
#include "engine/core/Template.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void UiDemo::RegisterComponents() {
    RegisterRenderComponents();
    RegisterUiComponents();
    ComponentRegistry::Register<DemoUiController>("DemoUiController");
}

bool UiDemo::Build() {
    // Has to come before Instantiate, so that the component names in the scene can be resolved.
    RegisterComponents();
    if (!Templates::Instantiate(kScene)) {
        Log::Error("[UiDemo::Build] the scene " + std::string(kScene) + " did not load");
        return false;
    }
    return true;
}

bool LoadUiDemo() {
    return UiDemo::Build();
}

} // namespace engine
