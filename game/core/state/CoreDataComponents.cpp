/*
 * Ties the name "ConfigsManager" to its class in the component registry.
 */
#include "core/state/CoreDataComponents.h"

#include "core/state/ConfigsManager.h"
#include "engine/core/Template.h"

void RegisterCoreDataComponents() {
    engine::ComponentRegistry::Register<ConfigsManager>("ConfigsManager");
}
