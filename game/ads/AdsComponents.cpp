/*
 * Registers the ad views and the ads provider under the names that templates use; the views supply
 * their own name constants, so name and class stay together.
 */
#include "ads/AdsComponents.h"

#include "ads/FakeAdView.h"
#include "ads/FakeAdsProvider.h"
#include "ads/SimulatedAdView.h"
#include "engine/core/Template.h"

void RegisterAdsComponents() {
    using engine::ComponentRegistry;
    using namespace quillmoor::ads;
    ComponentRegistry::Register<FakeAdView>(FakeAdView::kViewTypeName);
    ComponentRegistry::Register<FakeAdsProvider>("FakeAdsProvider");
    ComponentRegistry::Register<SimulatedAdView>(SimulatedAdView::kViewTypeName);
    ComponentRegistry::Register<SimulatedAdsPresenter>(SimulatedAdsPresenter::kViewTypeName);
}
