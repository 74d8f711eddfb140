#pragma once
// Runs a step routine for code that has no long-lived object of its own (static classes, loaders): each
// routine gets a host object of its own that survives scene loads and goes away when the routine ends.
#include "core/util/CoroutinerInstance.h"
#include "engine/core/Object.h"

class Coroutiner {
public:
    // The routine's first step runs inside this call. The handle stops resolving once the host is gone, so a
    // caller that keeps it to stop the routine later checks it first.
    static engine::Handle<CoroutinerInstance> StartCoroutine(engine::Routine routine);
};
