/*
 * Enters the service component classes in the engine's registry under fixed names, which is what
 * lets a scene or template create them from text.
 */
#include "core/wiring/CoreServiceComponents.h"

#include "ads/AdsManager.h"
#include "core/input/EscapeManager.h"
#include "core/input/EscapeReactBtn.h"
#include "core/input/UserActionsRegistrator.h"
#include "core/startup/ServicesInitOrderManager.h"
#include "core/util/CoroutinerInstance.h"
#include "core/util/FPSCounterLight.h"
#include "engine/core/Template.h"
#include "features/crosspromo/CrossPromoManager.h"

void RegisterCoreServiceComponents() {
    using engine::ComponentRegistry;
    // Scenes and templates refer to the quoted name, not to the class. If a class is renamed, its
    // string has to stay as it is or their references no longer match.
    ComponentRegistry::Register<ServicesInitOrderManager>("ServicesInitOrderManager");
    ComponentRegistry::Register<CoroutinerInstance>("CoroutinerInstance");
    ComponentRegistry::Register<EscapeManager>("EscapeManager");
    ComponentRegistry::Register<EscapeReactBtn>("EscapeReactBtn");
    ComponentRegistry::Register<UserActionsRegistrator>("UserActionsRegistrator");
    ComponentRegistry::Register<FPSCounterLight>("FPSCounterLight");
    // Stand-ins of the neighbouring services that the services scene lists.
    ComponentRegistry::Register<quillmoor::ads::AdsManager>("AdsManager");
    // Registered without its namespace, so the short name must be unique in the registry.
    ComponentRegistry::Register<quillmoor::modules::crosspromo::CrossPromoManager>("CrossPromoManager");
}
