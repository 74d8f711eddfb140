#include "core/GameComponents.h"

#include "content/GameContentComponents.h"
#include "core/CoreDataComponents.h"
#include "core/CoreMediaAndCloud.h"
#include "core/CoreServiceComponents.h"
#include "core/CoreStartupComponents.h"
#include "engine/content/ContentComponents.h"
#include "engine/render/RenderComponents.h"
#include "services/ServicesComponents.h"

void RegisterGameComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterContentComponents();
    RegisterCoreServiceComponents();
    RegisterCoreDataComponents();
    RegisterCoreMediaComponents();
    RegisterCoreStartupComponents();
    RegisterServicesComponents();
    RegisterGameContentComponents();
}
