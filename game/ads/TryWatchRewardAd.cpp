#include "ads/TryWatchRewardAd.h"

#include "ads/AdsManager.h"
#include "engine/base/ObjectId.h"
#include "engine/core/Object.h"

namespace quillmoor::ads {

namespace {
struct Attempt {
    bool running = false;
    bool screenBlocked = false;
    unsigned long long id = 0;
    IAdPreloader* preloader = nullptr;
    engine::ObjectId preloaderLifetime; // for preloaders that are engine objects
    engine::EventHandlerId destroyedHandler = 0;
    std::function<void(bool)> complete;
};
Attempt& A() {
    static Attempt a;
    return a;
}

IAdPreloader* LivePreloader() {
    Attempt& a = A();
    if (a.preloader && a.preloaderLifetime && !engine::slots::Alive(a.preloaderLifetime)) {
        a.preloader = nullptr;
    }
    if (a.preloader && a.preloader->IsNull()) {
        a.preloader = nullptr;
    }
    return a.preloader;
}

void Finish(bool watched) {
    Attempt& a = A();
    if (!a.running) {
        return;
    }
    a.running = false;
    a.screenBlocked = false;
    if (IAdPreloader* p = LivePreloader()) {
        p->OnDestroyedEvent().Remove(a.destroyedHandler);
        p->HidePreloader();
        p->ShowUI();
        p->Unlock();
    }
    a.preloader = nullptr;
    a.destroyedHandler = 0;
    std::function<void(bool)> complete = std::move(a.complete);
    a.complete = nullptr;
    if (complete) {
        complete(watched);
    }
}
} // namespace

void TryWatchRewardAd::TryWatch(bool blockScreen, IAdPreloader* preloader, PlacementId needPlacement,
                                std::function<void(bool)> complete) {
    StopWatch();
    Attempt& a = A();
    a.complete = std::move(complete);
    a.preloader = preloader && !preloader->IsNull() ? preloader : nullptr;
    auto* obj = dynamic_cast<engine::Object*>(a.preloader);
    a.preloaderLifetime = obj ? obj->GetObjectId() : engine::ObjectId{};
    if (a.preloader) {
        a.preloader->Lock();
        a.preloader->HideUI();
        a.preloader->ShowPreloader();
        a.destroyedHandler = a.preloader->OnDestroyedEvent().Add([](IAdPreloader* destroyed) {
            if (A().preloader == destroyed) {
                A().preloader = nullptr;
            }
        });
    }
    a.screenBlocked = blockScreen;
    a.running = true;
    const unsigned long long id = ++a.id;

    if (!AdsManager::AdIsReady(needPlacement, false)) {
        Finish(false);
        return;
    }
    AdsManager::ShowAd(needPlacement, [id](AdShowResTypes result) {
        if (A().running && A().id == id) { // a stopped attempt's late answer is dropped
            Finish(IsWatched(result));
        }
    });
}

void TryWatchRewardAd::StopWatch() {
    Finish(false);
}

bool TryWatchRewardAd::IsWatching() {
    return A().running;
}

bool TryWatchRewardAd::IsScreenBlocked() {
    return A().screenBlocked;
}

} // namespace quillmoor::ads
