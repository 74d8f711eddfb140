/*
 * Draws repeatable random numbers from a seeded engine. Each draw goes through Next, so the order
 * of calls decides the values.
 */
#include "levelgen/LevelRandom.h"

namespace levelgen {

namespace {
// splitmix64 finaliser: spreads nearby seeds and salts into unrelated streams.
uint64_t Scramble(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
} // namespace

LevelRandom::LevelRandom(uint64_t seed) : m_seed(seed), m_engine(Scramble(seed)) {}

uint64_t LevelRandom::Next() {
    return m_engine();
}

double LevelRandom::Value() {
    return static_cast<double>(Next() >> 11) / static_cast<double>(1ULL << 53);
}

double LevelRandom::Range(double lo, double hi) {
    return lo + (hi - lo) * Value();
}

int LevelRandom::Int(int lo, int hiExclusive) {
    if (hiExclusive <= lo) {
        return lo;
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
    // The limit is a multiple of span, which keeps the remainder below unbiased. Draws at or above
    // it are thrown away, so one call may use up several engine values.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

bool LevelRandom::Chance(double probability) {
    return Value() < probability;
}

// Works from the stored seed and not the engine's state, so a salt gives the same fork however
// many numbers were drawn before.
LevelRandom LevelRandom::Fork(uint64_t salt) const {
    return LevelRandom(Scramble(m_seed ^ Scramble(salt)));
}

} // namespace levelgen
