/*
 * Ties each cross-promotion component class to a string equal to its class name, the key under
 * which a template can ask for it; nothing is registered until RegisterCrossPromoComponents is
 * called, so that call must come before such templates are used.
 */
#include "features/crosspromo/CrossPromoComponents.h"

#include "engine/core/Template.h"
#include "features/crosspromo/CrossPromoBanners.h"
#include "features/crosspromo/CrossPromoScreens.h"

void RegisterCrossPromoComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::modules::crosspromo;
    ComponentRegistry::Register<CrossPromoScreen>("CrossPromoScreen");
    ComponentRegistry::Register<CrossPromoScreen_Elem>("CrossPromoScreen_Elem");
    ComponentRegistry::Register<CrossPromoConfirmScreen>("CrossPromoConfirmScreen");
    ComponentRegistry::Register<CrossPromoPauseScreenBtn>("CrossPromoPauseScreenBtn");
    ComponentRegistry::Register<CrossPromoSettingsBanner>("CrossPromoSettingsBanner");
    ComponentRegistry::Register<CrossPromoPauseScreenBanner>("CrossPromoPauseScreenBanner");
}
