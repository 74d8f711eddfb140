/*
 * Registers ConfigsManager under the name that scenes and templates use.
 */
#include "core/CoreDataComponents.h"

#include "core/ConfigsManager.h"
#include "engine/core/Template.h"

void RegisterCoreDataComponents() {
    engine::ComponentRegistry::Register<ConfigsManager>("ConfigsManager");
}
