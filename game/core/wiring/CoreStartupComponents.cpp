/*
 * Enters the start-up component classes in the engine's registry, each under its plain class name;
 * the start-up scenes depend on these exact strings, so a changed string needs the same change
 * there.
 */
#include "core/wiring/CoreStartupComponents.h"

#include "core/startup/GamePrestartScreen.h"
#include "core/wiring/GameServices.h"
#include "core/wiring/MainController.h"
#include "core/wiring/RootDI.h"
#include "core/wiring/RootServices.h"
#include "engine/core/Template.h"

void RegisterCoreStartupComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GamePrestartScreen>("GamePrestartScreen");
    ComponentRegistry::Register<RootServices>("RootServices");
    ComponentRegistry::Register<GameServices>("GameServices");
    ComponentRegistry::Register<RootDI>("RootDI");
    ComponentRegistry::Register<MainController>("MainController");
}
