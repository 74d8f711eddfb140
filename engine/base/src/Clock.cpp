/*
 * Reads time through one replaceable source, converts between UTC and local time with that
 * source's offset, and draws random numbers from one process-wide generator. Both are
 * function-local statics used without a lock, so replacing the source or drawing numbers must not
 * race with other use.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <ctime>
#include <random>

namespace engine {
namespace {
std::shared_ptr<IClockSource>& Current() {
    static std::shared_ptr<IClockSource>* s =
        new std::shared_ptr<IClockSource>(std::make_shared<SystemClockSource>());
    return *s;
}
std::mt19937_64& Rng() {
    // The seed is fixed, so runs that never call Random::Seed get the same sequence.
    static std::mt19937_64 rng{0x51ee7c0ffeeULL};
    return rng;
}
} // namespace

int64_t SystemClockSource::UtcTicks() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

int64_t SystemClockSource::LocalOffsetTicks(int64_t utcTicks) {
    std::time_t t = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

DateTime Clock::UtcNow() {
    return DateTime(Current()->UtcTicks(), DateTimeKind::Utc);
}
DateTime Clock::Now() {
    return ToLocal(UtcNow());
}
DateTime Clock::ToLocal(DateTime utc) {
    if (utc.Kind() == DateTimeKind::Local) {
        return utc;
    }
    return DateTime(utc.Ticks() + Current()->LocalOffsetTicks(utc.Ticks()), DateTimeKind::Local);
}
DateTime Clock::ToUtc(DateTime local) {
    if (local.Kind() == DateTimeKind::Utc) {
        return local;
    }
    // The source wants UTC, which is not known yet, so the local time stands in for a first guess.
    // If clocks go from +1 to +2 at 01:00 UTC, local 01:30 first gets +2, guessing 23:30; asking
    // again there gives +1 and the right 00:30.
    int64_t guess = local.Ticks() - Current()->LocalOffsetTicks(local.Ticks());
    return DateTime(local.Ticks() - Current()->LocalOffsetTicks(guess), DateTimeKind::Utc);
}
void Clock::SetSource(std::shared_ptr<IClockSource> source) {
    Current() = source ? std::move(source) : std::make_shared<SystemClockSource>();
}
IClockSource& Clock::Source() {
    return *Current();
}

void Random::Seed(uint64_t seed) {
    Rng().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first, since the span can exceed an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the result exactly uniform and the sequence the same on every platform.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = Rng()();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(Rng()() >> 40) / static_cast<float>(1ULL << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace engine
