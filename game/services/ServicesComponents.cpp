#include "services/ServicesComponents.h"

#include "engine/core/Template.h"
#include "services/CustomEventsHandlerManager.h"
#include "services/GameEventsAnalyticsManager.h"
#include "services/YandexAppMetrciaManager.h"

void RegisterServicesComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::services;
    ComponentRegistry::Register<GameEventsAnalyticsManager>("GameEventsAnalyticsManager");
    ComponentRegistry::Register<YandexAppMetrciaManager>("YandexAppMetrciaManager");
    ComponentRegistry::Register<CustomEventsHandlerManager>("CustomEventsHandlerManager");
}
