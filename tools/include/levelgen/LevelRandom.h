#pragma once
// A seeded generator owned by one level. The engine's Random is one process-wide stream for the game's
// main thread; the content tool draws many levels at once, and each picture must depend on its own seed
// only, so every level (and every item inside it) gets an instance of its own.
#include <cstdint>
#include <random>
#include <vector>

namespace levelgen {

class LevelRandom {
public:
    explicit LevelRandom(uint64_t seed);

    uint64_t Next();
    double Value();                     // [0, 1)
    double Range(double lo, double hi); // [lo, hi)
    int Int(int lo, int hiExclusive);   // [lo, hiExclusive); lo when the range is empty
    bool Chance(double probability);
    double Sign() { return Chance(0.5) ? 1.0 : -1.0; }
    // A new independent stream derived from this one's seed and a salt, without advancing this one.
    LevelRandom Fork(uint64_t salt) const;

    template <typename T> const T& Pick(const std::vector<T>& values) {
        return values[static_cast<size_t>(Int(0, static_cast<int>(values.size())))];
    }

private:
    uint64_t m_seed;
    std::mt19937_64 m_engine; // its output sequence is fixed by the standard; distributions are our own
};

} // namespace levelgen
