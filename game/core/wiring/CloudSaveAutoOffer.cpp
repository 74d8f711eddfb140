/*
 * Waits, one check a frame, until the saves start-up is done and the main controller reports its
 * own start-up closed, then lets SavesManager make the offer and reloads the main scene if a save
 * was loaded. Start launches Run as a detached coroutine that knows the component only through a
 * handle, and its wait ends when the token is cancelled or the component is gone. The flag
 * s_offered is static, so it outlasts that reload.
 */
#include "core/wiring/CloudSaveAutoOffer.h"

#include <exception>
#include <memory>

#include "core/wiring/MainController.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "ui/UIManager.h"

namespace quillmoor::ui {

void CloudSaveAutoOffer::Start() {
    Run(engine::Handle<CloudSaveAutoOffer>(this), DestroyCancellationToken()).Forget();
}

engine::Task<void> CloudSaveAutoOffer::Run(engine::Handle<CloudSaveAutoOffer> self,
                                           engine::CancellationToken token) {
    if (s_offered) {
        co_return;
    }
    engine::Handle<MainController> main(engine::World::Current().FindObjectOfType<MainController>());
    // Until the cloud's save is listed and the main scene has opened (the splash gone), there is nothing to
    // offer over.
    while (true) {
        if (token.IsCancellationRequested() || !self) {
            co_return;
        }
        const SavesManager::InitState state = SavesManager::GetInitState();
        if (state == SavesManager::InitState::Failed) {
            co_return;
        }
        // Without a main controller in the scene the wait depends on the saves state alone.
        const bool mainOpen = !main.Get() || main->StartUpClosed();
        if (state == SavesManager::InitState::Done && mainOpen) {
            break;
        }
        auto frame = engine::NextFrame();
        co_await frame;
    }
    // Tested again because another instance may have made the offer during the wait. With no
    // higher save the flag stays false, so a later instance looks again.
    if (s_offered || !SavesManager::ExistsHigherSaves()) {
        co_return;
    }
    // Set before the await, so that an instance started while the offer is still up leaves at
    // once.
    s_offered = true;
    SaveLoadResult result = SaveLoadResult::Error;
    try {
        engine::Task<SaveLoadResult> offer = SavesManager::CheckSavedData(token, true);
        result = co_await offer;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[CloudSaveAutoOffer] the offer failed: ") + e.what());
        co_return;
    }
    engine::Log::Info(std::string("[CloudSaveAutoOffer] result: ") + ToString(result));
    if (result == SaveLoadResult::SaveLoaded) {
        RestartOnRestoredData().Forget();
    }
}

engine::Task<void> CloudSaveAutoOffer::RestartOnRestoredData() {
    // Shared with the fader's callback, so the flag stays valid whichever of the two ends last.
    auto faded = std::make_shared<bool>(false);
    UIManager::ShowFader(kFaderSeconds, kFaderSpinnerDelay, [faded] { *faded = true; });
    while (!*faded) {
        auto frame = engine::NextFrame();
        co_await frame;
    }
    engine::SceneManager::LoadSceneAsync(kMainSceneName);
}

} // namespace quillmoor::ui
