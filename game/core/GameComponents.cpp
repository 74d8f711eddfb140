/*
 * Gathers the registration calls of the engine modules and of the game's own layers, engine first.
 * A new group of components needs its call added here, or scenes and templates loaded afterwards
 * cannot create those components by name.
 */
#include "core/GameComponents.h"

#include "content/GameContentComponents.h"
#include "core/CoreDataComponents.h"
#include "core/CoreMediaAndCloud.h"
#include "core/CoreServiceComponents.h"
#include "core/CoreStartupComponents.h"
#include "engine/content/ContentComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "services/ServicesComponents.h"
#include "ui/UiScreenComponents.h"

void RegisterGameComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterContentComponents();
    engine::RegisterUiComponents();
    RegisterCoreServiceComponents();
    RegisterCoreDataComponents();
    RegisterCoreMediaComponents();
    RegisterCoreStartupComponents();
    RegisterServicesComponents();
    RegisterGameContentComponents();
    RegisterUiScreenComponents();
}
