#pragma once
// The cloud-save coordinator. At start-up it makes sure the device has a save id, starts the saves store's
// cloud provider, copies the local values into the cloud record and lists the cloud save. On request it
// offers a cloud save that is further on than this device in the found-save popup, asks for confirmation and
// restores it; the caller then restarts the main scene on the restored data. Main thread only.
#include <vector>

#include "core/saves/SaveInfo.h"
#include "engine/core/Task.h"

// The outcome of an offer.
enum class SaveLoadResult { NoneSaves = 0, SaveLoaded = 1, Cancel = 2, Error = 3 };

class SavesManager {
public:
    enum class InitState { NotStarted, Running, Done, Failed };

    // The start-up of the cloud save (started, not awaited, by the services root).
    static engine::Task<void> Init(engine::CancellationToken token);
    static InitState GetInitState() { return s_initState; }

    // The last listing holds a save and its level is above the achieved level.
    static bool ExistsHigherSaves();
    // The cloud saves of the last listing (empty when none).
    static const std::vector<SaveInfo>& Saves() { return s_saves; }
    // Lists the cloud saves into Saves().
    static engine::Task<void> CheckExistsHigherSaves(engine::CancellationToken token);

    // Offers a cloud save further on than this device and restores it when the player confirms: NoneSaves
    // when there is none (or the token is cancelled while the popup waits), Cancel when the player closes the
    // popup (or one is open already), SaveLoaded after a successful restore, Error after a failed one.
    static engine::Task<SaveLoadResult> CheckSavedData(engine::CancellationToken token, bool isAutoShow);

    static void ResetForTests();

private:
    static inline std::vector<SaveInfo> s_saves;
    static inline InitState s_initState = InitState::NotStarted;
};

const char* ToString(SaveLoadResult result);
