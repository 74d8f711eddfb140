/*
 * Registers the start-up components, from the pre-start screen to the main controller. Scenes and
 * templates refer to them by these strings, so a renamed class must keep its string unless that
 * data changes too.
 */
#include "core/CoreStartupComponents.h"

#include "core/GamePrestartScreen.h"
#include "core/GameServices.h"
#include "core/MainController.h"
#include "core/RootDI.h"
#include "core/RootServices.h"
#include "engine/core/Template.h"

void RegisterCoreStartupComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GamePrestartScreen>("GamePrestartScreen");
    ComponentRegistry::Register<RootServices>("RootServices");
    ComponentRegistry::Register<GameServices>("GameServices");
    ComponentRegistry::Register<RootDI>("RootDI");
    ComponentRegistry::Register<MainController>("MainController");
}
