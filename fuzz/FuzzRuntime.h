#pragma once
// The process-wide runtime of a fuzzer: made once, quiet (errors are the normal outcome of fuzz inputs),
// with the application resources as its root so that templates find the shipped materials.
#include "FuzzTargets.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Resources.h"

namespace fuzztargets {

inline void StartFuzzRuntime() {
    engine::Log::SetStderrEnabled(false);
    engine::Resources::SetRoot(QM_FUZZ_RESOURCE_DIR);
    RegisterComponents();
    static engine::Runtime* runtime = new engine::Runtime(); // lives until the process ends
    (void)runtime;
}

} // namespace fuzztargets
