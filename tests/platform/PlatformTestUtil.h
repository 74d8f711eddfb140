#pragma once
// The answers of the platform stand-ins, which have no runtime: they work on the thread pool and post their
// answers to the main thread, whose queue these tests drain.
#include <tuple>
#include <utility>

#include "Waiting.h"

namespace platformtest {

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
        return testsupport::DrainUntil([this] { return called; });
    }
};

} // namespace platformtest
