/*
 * Lets several callers share one start of the social SDK. InitFBSDK answers at once, queues the
 * caller or begins a start; the initFBSDK routine carries the start out and then empties the
 * queue. InitService wraps that callback in a frame-by-frame wait for the start-up sequence. The
 * queue and the in-progress flag are static, so every instance shares them.
 */
#include "services/FBSDKInitializer.h"

#include <memory>

#include "core/util/Coroutiner.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "platform/SocialSdk.h"

namespace quillmoor::services {

engine::Task<void> FBSDKInitializer::InitService(engine::CancellationToken token) {
    // Owned jointly with the callback, because cancellation can end this wait while the SDK start
    // goes on and sets the flag later.
    auto done = std::make_shared<bool>(false);
    InitFBSDK([done](bool) { *done = true; });
    while (!*done && !token.IsCancellationRequested()) {
        auto frame = engine::NextFrame();
        co_await frame;
    }
}

void FBSDKInitializer::InitFBSDK(std::function<void(bool)> callback) {
    if (initInProcess) {
        callbacks.push_back(std::move(callback));
        return;
    }
    if (!platform::SocialSdk::IsInitialized()) {
        callbacks.push_back(std::move(callback));
        Coroutiner::StartCoroutine(initFBSDK());
        return;
    }
    if (callback) {
        callback(true);
    }
}

engine::Routine FBSDKInitializer::initFBSDK() {
    initInProcess = true;
    co_await engine::Wait::NextFrame();
    auto completed = std::make_shared<bool>(false);
    platform::SocialSdk::Init(
        [completed] { *completed = true; },
        [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
    // Named first: a capturing lambda made inside the co_await expression is destroyed twice by g++ 12.
    auto hasCompleted = [completed] { return *completed; };
    engine::RoutineWait untilCompleted = engine::Wait::Until(hasCompleted);
    co_await std::move(untilCompleted);
    // The completion callback carries no result, so success is read from the SDK itself.
    const bool ok = platform::SocialSdk::IsInitialized();
    if (ok) {
        platform::SocialSdk::ActivateApp();
        engine::Log::Info("[FBSDKInitializer] the social SDK is initialised");
    } else {
        engine::Log::Warning("[FBSDKInitializer] the social SDK failed to initialise");
    }
    // Taken out of the shared list first, so a callback that calls InitFBSDK cannot grow the
    // vector being walked.
    std::vector<std::function<void(bool)>> waiting;
    waiting.swap(callbacks);
    for (auto& cb : waiting) {
        if (cb) {
            cb(ok);
        }
    }
    initInProcess = false;
}

void FBSDKInitializer::ResetForTests() {
    initInProcess = false;
    callbacks.clear();
}

} // namespace quillmoor::services
