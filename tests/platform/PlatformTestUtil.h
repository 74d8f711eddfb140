#pragma once
// Drives the main thread's queue for platform tests, which have no runtime: the stand-ins work on the thread
// pool and post their answers to the main thread.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/base/MainThread.h"

namespace platformtest {

// Long enough for a loaded machine, short enough that a lost callback fails fast.
constexpr auto kAnswerLimit = std::chrono::seconds(10);

inline bool DrainUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kAnswerLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        if (engine::MainThread::Drain() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

// The answer of one callback, filled in on the main thread.
template <class... T> struct Answer {
    bool called = false;
    int calls = 0;
    std::tuple<T...> values;
    auto Callback() {
        return [this](T... v) {
            called = true;
            ++calls;
            values = std::tuple<T...>(std::move(v)...);
        };
    }
    bool Wait() {
        return DrainUntil([this] { return called; });
    }
};

} // namespace platformtest
