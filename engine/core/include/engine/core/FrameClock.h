#pragma once
// A calendar clock that starts at a given instant and advances with the runtime's unscaled frame time, so a
// fixed-step run sees the same dates every time (--clock-start).
#include "engine/base/Clock.h"

namespace engine {

class Runtime;

class FrameClockSource final : public IClockSource {
public:
    FrameClockSource(DateTime startUtc, int64_t localOffsetTicks)
        : m_start(startUtc.Ticks()), m_offset(localOffsetTicks) {}
    int64_t UtcTicks() override;
    int64_t LocalOffsetTicks(int64_t) override { return m_offset; }

private:
    int64_t m_start;
    int64_t m_offset;
};

} // namespace engine
