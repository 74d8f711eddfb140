/*
 * Builds a test view for each show and leaves the answer to its buttons, or answers at once when
 * the view cannot be built.
 */
#include "ads/FakeAdsProvider.h"

#include "ads/FakeAdView.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace quillmoor::ads {

void FakeAdsProvider::Init(std::function<void()> complete) {
    if (complete) {
        complete();
    }
}

void FakeAdsProvider::ShowAd(PlacementId, AdTypes, std::function<void(AdShowResTypes)> callback) {
    // A missing container, template or FakeAdView component each leaves the last pointer null, so
    // one branch handles all three.
    engine::GameObject* container = engine::World::Current().Find(kContainerName);
    engine::GameObject* view = container ? engine::Templates::Instantiate(kViewPath, container) : nullptr;
    FakeAdView* fake = view ? view->GetComponent<FakeAdView>() : nullptr;
    if (!fake) {
        // A provider answers every show; one that cannot draw its view has nothing to show.
        engine::Log::Error(std::string("[FakeAdsProvider::ShowAd] no ") +
                           (container ? kViewPath : kContainerName) + "; nothing shown");
        // A view without its component has no working button to close it, so it is removed.
        if (view) {
            engine::Object::Destroy(view);
        }
        if (callback) {
            callback(AdShowResTypes::NotReady);
        }
        return;
    }
    view->GetTransform().SetLocalPosition({0, 0, 0});
    view->GetTransform().SetLocalScale({1, 1, 1});
    if (auto* rect = view->GetComponent<engine::RectTransform>()) {
        rect->Stretch();
    }
    // Comes last, because it activates the view, which by then has its place and size.
    fake->Init(std::move(callback));
}

} // namespace quillmoor::ads
