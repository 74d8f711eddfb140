#pragma once
// The calendar clock and the random source, both replaceable so that tests can move the calendar and fix
// the dice.
#include <cstdint>
#include <memory>

#include "engine/base/DateTime.h"

namespace engine {

class IClockSource {
public:
    virtual ~IClockSource() = default;
    virtual int64_t UtcTicks() = 0;
    // Offset of local time from UTC at the given instant.
    virtual int64_t LocalOffsetTicks(int64_t utcTicks) = 0;
};

// Reads the operating system's clock and time zone.
class SystemClockSource final : public IClockSource {
public:
    int64_t UtcTicks() override;
    int64_t LocalOffsetTicks(int64_t utcTicks) override;
};

// A clock that only moves when told to (tests, and the frame-driven clock of --clock-start).
class ManualClockSource final : public IClockSource {
public:
    explicit ManualClockSource(DateTime startUtc, int64_t localOffsetTicks = 0)
        : m_ticks(startUtc.Ticks()), m_offset(localOffsetTicks) {}
    int64_t UtcTicks() override { return m_ticks; }
    int64_t LocalOffsetTicks(int64_t) override { return m_offset; }
    void Set(DateTime utc) { m_ticks = utc.Ticks(); }
    void Advance(TimeSpan span) { m_ticks += span.ticks; }
    void SetLocalOffset(int64_t ticks) { m_offset = ticks; }

private:
    int64_t m_ticks;
    int64_t m_offset;
};

class Clock {
public:
    static DateTime UtcNow();
    static DateTime Now(); // local time
    static DateTime ToLocal(DateTime utc);
    static DateTime ToUtc(DateTime local);
    static void SetSource(std::shared_ptr<IClockSource> source); // null restores the system clock
    static IClockSource& Source();
};

// Seeded uniform integers and floats (one process-wide generator; main thread).
class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value(); // [0, 1]
};

} // namespace engine
