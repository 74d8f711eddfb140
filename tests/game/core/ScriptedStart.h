#pragma once
// A service start that ends the way a test says: at once, never, with a failure, after some frames, or
// after work on the pool.
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/Task.h"

namespace testsupport {

enum class StartKind { Sync, Never, Fail, AfterFrames, OnPool };

inline engine::Task<void> ScriptedStart(StartKind kind, int frames) {
    switch (kind) {
    case StartKind::Sync:
        co_return;
    case StartKind::Fail:
        throw std::runtime_error("service could not start");
    case StartKind::Never: {
        auto never = [] { return false; };
        auto wait = engine::WaitUntil(never);
        co_await wait;
        co_return;
    }
    case StartKind::AfterFrames:
        for (int i = 0; i < frames; ++i) {
            auto next = engine::NextFrame();
            co_await next;
        }
        co_return;
    case StartKind::OnPool: {
        auto work = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); };
        co_await engine::RunOnPool(work);
        co_return;
    }
    }
}

} // namespace testsupport
