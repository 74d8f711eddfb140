#pragma once
// The cloud-save coordinator: at start-up it makes sure the device has a save id, starts the saves store's
// cloud provider, copies the local values into the cloud record and looks for a save further on.
//
// STAND-IN until the cloud-save coordinator exists: Init only logs and completes at once, so the start-up
// (which starts it without waiting) behaves as with no cloud service.
#include "engine/core/Task.h"

class SavesManager {
public:
    static engine::Task<void> Init(engine::CancellationToken token);
};
