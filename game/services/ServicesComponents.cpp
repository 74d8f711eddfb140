/*
 * Connects the services to the application at three moments: component types are registered under
 * text keys, the events service is activated at load, and static state is put back between tests.
 * The functions keep no state of their own; what they change lives in the registry, the services
 * and the platform classes. Activation reads the services settings and not the registry, so it
 * does not depend on registration having run.
 */
#include "services/ServicesComponents.h"

#include "engine/core/Template.h"
#include "platform/AnalyticsSuite.h"
#include "platform/AttributionSdk.h"
#include "platform/Browser.h"
#include "platform/ConsentPlatform.h"
#include "platform/LocalNotifications.h"
#include "platform/SocialSdk.h"
#include "services/AdsTargetingAnalyticsManager.h"
#include "services/AppsflyerAnalyticsProvider.h"
#include "services/AppsflyerController.h"
#include "services/CmpFirstLayerScreen.h"
#include "services/ConsentFlowManager.h"
#include "services/CustomEventsHandlerManager.h"
#include "services/FBSDKInitializer.h"
#include "services/FacebookAnalyticsProvider.h"
#include "services/FirebaseAnalyticsManager.h"
#include "services/FirebaseInitializer.h"
#include "services/GDPRManager.h"
#include "services/GameEventsAnalyticsManager.h"
#include "services/GdprScreen.h"
#include "services/PushNotifyCenterAndroid.h"
#include "services/PushNotifyManager.h"
#include "services/ServicesSettings.h"
#include "services/YandexAppMetrciaManager.h"

void RegisterServicesComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::services;
    // The text is the key under which the type is found, and it is separate from the C++ name:
    // renaming a class leaves its key as it was, and changing a key breaks the templates that
    // still use the old one.
    ComponentRegistry::Register<GameEventsAnalyticsManager>("GameEventsAnalyticsManager");
    ComponentRegistry::Register<YandexAppMetrciaManager>("YandexAppMetrciaManager");
    ComponentRegistry::Register<CustomEventsHandlerManager>("CustomEventsHandlerManager");
    ComponentRegistry::Register<AdsTargetingAnalyticsManager>("AdsTargetingAnalyticsManager");
    ComponentRegistry::Register<FacebookAnalyticsProvider>("FacebookAnalyticsProvider");
    ComponentRegistry::Register<FirebaseAnalyticsManager>("FirebaseAnalyticsManager");
    ComponentRegistry::Register<AppsflyerAnalyticsProvider>("AppsflyerAnalyticsProvider");
    ComponentRegistry::Register<AppsflyerController>("AppsflyerController");
    ComponentRegistry::Register<FirebaseInitializer>("FirebaseInitializer");
    ComponentRegistry::Register<FBSDKInitializer>("FBSDKInitializer");
    ComponentRegistry::Register<PushNotifyManager>("PushNotifyManager");
    ComponentRegistry::Register<PushNotifyCenterAndroid>("PushNotifyCenterAndroid");
    ComponentRegistry::Register<GDPRManager>("GDPRManager");
    ComponentRegistry::Register<GdprScreen>("GdprScreen");
    ComponentRegistry::Register<CmpFirstLayerScreen>("CmpFirstLayerScreen");
}

void ActivateServicesAtLoad() {
    // This reads the services settings if the service is not yet active, so an override file has
    // to be in place before this call to affect the key.
    quillmoor::services::AppMetricaActivator::Activate();
}

void ResetServicesForTests() {
    using namespace quillmoor::services;
    GameEventsAnalyticsManager::ResetForTests();
    ConsentFlowManager::ResetForTests();
    AppsflyerController::ResetForTests();
    FBSDKInitializer::ResetForTests();
    FirebaseInitializer::ResetForTests();
    FirebaseAnalyticsManager::ResetForTests();
    // Drops the cached settings, so the next Get reads the resource and the override file again.
    // References obtained from Get before this point must not be used afterwards.
    ServicesSettings::ResetForTests();
    platform::AnalyticsSuite::ResetForTests();
    platform::SocialSdk::ResetForTests();
    platform::AttributionSdk::ResetForTests();
    platform::ConsentPlatform::ResetForTests();
    platform::LocalNotifications::ResetForTests();
    platform::Browser::ResetForTests();
}
