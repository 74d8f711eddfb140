/*
 * Looks the services up once, when the component wakes, and hands references from one to another;
 * a link whose receiver is absent is skipped, so a partly filled scene still wakes.
 */
#include "core/wiring/RootDI.h"

#include "ads/AdsManager.h"
#include "core/state/ConfigsManager.h"
#include "engine/core/World.h"
#include "services/CustomEventsHandlerManager.h"
#include "services/GameEventsAnalyticsManager.h"
#include "services/YandexAppMetrciaManager.h"

void RootDI::Awake() {
    using namespace quillmoor::services;
    engine::World& world = engine::World::Current();
    auto* analytics = world.FindObjectOfType<GameEventsAnalyticsManager>(true);
    auto* backend = world.FindObjectOfType<YandexAppMetrciaManager>(true);
    if (analytics && backend) {
        analytics->SetupDI({backend});
    }
    // May be null; both receivers below are then given null.
    auto* adsManager = Get<quillmoor::ads::AdsManager>();
    if (auto* milestones = Get<CustomEventsHandlerManager>()) {
        milestones->mAdsWatchDispatcher = adsManager;
    }
    if (auto* configs = Get<ConfigsManager>()) {
        configs->SetupDI(adsManager);
    }
}
