/*
 * Computes a tick count as the start value plus the current runtime's unscaled elapsed time.
 */
#include "engine/core/FrameClock.h"

#include "engine/core/Runtime.h"

namespace engine {

int64_t FrameClockSource::UtcTicks() {
    double elapsed = Runtime::HasCurrent() ? Runtime::Current().unscaledTime : 0.0;
    return m_start + static_cast<int64_t>(elapsed * kTicksPerSecond);
}

} // namespace engine
