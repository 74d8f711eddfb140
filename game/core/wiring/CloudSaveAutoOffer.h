#pragma once
// Offers a cloud save that is further on than this device once per process, as soon as the main scene has
// opened and the cloud-save start-up has listed the cloud's save. A confirmed restore restarts the game on
// the restored data: the fader comes up and the main scene is loaded again. Placed in the main scene.
#include "core/saves/SavesManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace quillmoor::ui {

class CloudSaveAutoOffer : public engine::Component {
public:
    static constexpr const char* kMainSceneName = "main";
    static constexpr float kFaderSeconds = 0.1f;      // the fade in before the reload
    static constexpr float kFaderSpinnerDelay = 1.0f; // its spinner, should the reload take long

    // Whether the offer was made in this process (it is made at most once).
    static bool OfferedInThisProcess() { return s_offered; }
    static void ResetForTests() { s_offered = false; }

protected:
    void Start() override;

private:
    static engine::Task<void> Run(engine::Handle<CloudSaveAutoOffer> self, engine::CancellationToken token);
    static engine::Task<void> RestartOnRestoredData();

    static inline bool s_offered = false;
};

} // namespace quillmoor::ui
