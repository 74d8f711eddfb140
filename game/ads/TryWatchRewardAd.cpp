/*
 * Runs a rewarded-ad request as a coroutine and keeps the state of the current one in a single
 * static State. TryWatch stops any previous request, puts the element into its wait state and
 * starts RequestRoutine, which polls the ads manager, shows the ad and answers. Both StopWatch and
 * the routine can end a request, so the routine checks that it still owns the state before
 * cleaning up, and Answer lets only the first result through.
 */
#include "ads/TryWatchRewardAd.h"

#include <memory>

#include "ads/AdsManager.h"
#include "core/util/Coroutiner.h"
#include "engine/base/ObjectId.h"
#include "engine/core/Object.h"
#include "ui/UIManager.h"

namespace quillmoor::ads {

namespace {

// One request; the routine and the statics share it, so that a late show answer finds its own request.
struct Request {
    std::function<void(bool)> complete;
    bool showStarted = false;
    bool answered = false;
};

struct State {
    engine::Handle<CoroutinerInstance> sWorker;
    IAdPreloader* sPreloader = nullptr;
    engine::ObjectId preloaderLifetime; // for preloaders that are engine objects
    engine::EventHandlerId destroyedHandler = 0;
    std::shared_ptr<Request> request;
    bool screenBlocked = false;
};

State& S() {
    static State s;
    return s;
}

IAdPreloader* LivePreloader() {
    State& s = S();
    // The id is tested first because IsNull must not be called on an engine object that has been
    // destroyed. An element that is no engine object has an empty id and is judged by IsNull
    // alone.
    if (s.sPreloader && s.preloaderLifetime && !engine::slots::Alive(s.preloaderLifetime)) {
        s.sPreloader = nullptr;
    }
    if (s.sPreloader && s.sPreloader->IsNull()) {
        s.sPreloader = nullptr;
    }
    return s.sPreloader;
}

void BlockScreen(bool block) {
    S().screenBlocked = block;
    ui::UIManager::ScreenBlockerEnable(block);
}

// The element gets its face back and is no longer watched.
void ReleasePreloader() {
    State& s = S();
    if (IAdPreloader* p = LivePreloader()) {
        p->OnDestroyedEvent().Remove(s.destroyedHandler);
        p->HidePreloader();
        p->ShowUI();
        p->Unlock();
    }
    s.sPreloader = nullptr;
    s.destroyedHandler = 0;
}

void Answer(const std::shared_ptr<Request>& request, bool watched) {
    if (!request || request->answered) {
        return;
    }
    // Marked before the call, so a second answer arriving while complete runs is dropped.
    request->answered = true;
    if (auto complete = std::exchange(request->complete, nullptr)) {
        complete(watched);
    }
}

engine::Routine RequestRoutine(PlacementId placement, std::shared_ptr<Request> request) {
    // When no ad turns up, the silent checks fall at about 0, 1, 2 and 3 seconds and the last
    // check, below the loop, at about 4. A ready ad leaves the loop without another wait.
    for (int check = 0; check < TryWatchRewardAd::kSilentChecks; ++check) {
        if (AdsManager::AdIsReady(placement, true)) {
            break;
        }
        co_await engine::Wait::Seconds(TryWatchRewardAd::kCheckIntervalSeconds);
    }
    auto success = std::make_shared<bool>(false);
    if (AdsManager::AdIsReady(placement, false)) {
        auto finished = std::make_shared<bool>(false);
        // Set before ShowAd, so a stop that comes from inside that call already leaves the answer
        // to the show.
        request->showStarted = true;
        AdsManager::ShowAd(placement, [request, success, finished](AdShowResTypes result) {
            *success = IsWatched(result);
            *finished = true;
            if (S().request != request) {
                // The request was stopped while its ad showed: the caller still hears the show's answer.
                Answer(request, *success);
            }
        });
        engine::RoutineWait shown = engine::Wait::Until([finished] { return *finished; });
        co_await std::move(shown);
    }
    // Only the request that still owns the state cleans up; otherwise the blocker and the element
    // may belong to a newer one. This comes before the answer, so a caller that starts a new
    // request from complete finds nothing left to undo.
    if (S().request == request) {
        BlockScreen(false);
        ReleasePreloader();
        S().sWorker.Reset();
        S().request.reset();
    }
    // Does nothing when the show's callback has already answered for a stopped request.
    Answer(request, *success);
}

} // namespace

void TryWatchRewardAd::TryWatch(bool blockScreen, IAdPreloader* preloader, PlacementId needPlacement,
                                std::function<void(bool)> complete) {
    StopWatch();
    State& s = S();
    auto request = std::make_shared<Request>();
    request->complete = std::move(complete);
    s.request = request;
    s.sPreloader = preloader && !preloader->IsNull() ? preloader : nullptr;
    auto* obj = dynamic_cast<engine::Object*>(s.sPreloader);
    // Set anew for each request, even to an empty id, so LivePreloader does not judge this element
    // by the previous one's id.
    s.preloaderLifetime = obj ? obj->GetObjectId() : engine::ObjectId{};
    if (s.sPreloader) {
        s.sPreloader->Lock();
        s.sPreloader->HideUI();
        s.sPreloader->ShowPreloader();
        s.destroyedHandler = s.sPreloader->OnDestroyedEvent().Add(&TryWatchRewardAd::OnPreloaderDestroyed);
    }
    BlockScreen(blockScreen);
    engine::Handle<CoroutinerInstance> worker =
        Coroutiner::StartCoroutine(RequestRoutine(needPlacement, request));
    if (s.request == request) { // the routine may have ended inside the call
        s.sWorker = worker;
    }
}

void TryWatchRewardAd::StopWatch() {
    State& s = S();
    // Taken out of the state first: a nested StopWatch then returns at once, and the routine no
    // longer counts as the owner.
    std::shared_ptr<Request> request = std::move(s.request);
    s.request.reset();
    if (!request) {
        return;
    }
    const bool showStarted = request->showStarted;
    if (!showStarted) {
        if (CoroutinerInstance* worker = s.sWorker.Get()) {
            worker->StopWork();
        }
    }
    // A started show goes on inside the ads manager; its routine answers the caller when it ends.
    s.sWorker.Reset();
    BlockScreen(false);
    ReleasePreloader();
    if (!showStarted) {
        Answer(request, false);
    }
}

void TryWatchRewardAd::OnPreloaderDestroyed(IAdPreloader* preloader) {
    State& s = S();
    // An event from an element other than the current one is ignored. Clearing sPreloader before
    // StopWatch keeps ReleasePreloader from calling the element that is going away.
    if (preloader && s.sPreloader == preloader) {
        preloader->OnDestroyedEvent().Remove(s.destroyedHandler);
        s.destroyedHandler = 0;
        s.sPreloader = nullptr; // not touched again
        StopWatch();
    }
}

bool TryWatchRewardAd::IsWatching() {
    return S().request != nullptr;
}

bool TryWatchRewardAd::IsScreenBlocked() {
    return S().screenBlocked;
}

bool TryWatchRewardAd::IsShowing() {
    // Turns false once the request is stopped, even while its ad is still running.
    return S().request && S().request->showStarted;
}

} // namespace quillmoor::ads
