// libFuzzer target: JSON bytes through the template loader (instantiate, play two frames, destroy).
#include <cstddef>
#include <cstdint>

#include "FuzzRuntime.h"
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzztargets::StartFuzzRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztargets::RunTemplate({data, size});
    return 0;
}
