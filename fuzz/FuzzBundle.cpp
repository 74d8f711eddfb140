// libFuzzer target: zip bytes through the bundle reader (open, validate, load every asset, instantiate).
#include <cstddef>
#include <cstdint>

#include "FuzzRuntime.h"
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzztargets::StartFuzzRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzztargets::RunBundle({data, size});
    return 0;
}
