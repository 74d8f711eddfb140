#pragma once
// Per-runtime state of the content module: a token that expires with the runtime, so that work finishing on
// the pool after its runtime is gone is dropped instead of reaching a later runtime's objects.
#include <functional>
#include <memory>

#include "engine/base/MainThread.h"
#include "engine/base/ThreadPool.h"
#include "engine/core/Runtime.h"

namespace engine {

class BundleService final : public RuntimeService {
public:
    BundleService() : m_alive(std::make_shared<int>(0)) {}
    // The current runtime's token.
    static std::weak_ptr<int> CurrentToken() { return Runtime::Current().Service<BundleService>().m_alive; }

    // Runs `work` on the worker pool, then `done` with its result on the main thread, unless the runtime that
    // asked is gone by then. The worker keeps nothing of `done` once it has handed the result over, so
    // main-thread objects captured by `done` are never destroyed on a worker.
    template <class R> static void RunOnPoolThenMain(std::function<R()> work, std::function<void(R)> done) {
        std::weak_ptr<int> token = CurrentToken();
        auto doneBox = std::make_shared<std::function<void(R)>>(std::move(done));
        ThreadPool::Run([work = std::move(work), doneBox, token]() mutable {
            R result = work();
            // The box moves to the main thread's queue; this closure keeps an empty pointer.
            MainThread::Post([box = std::move(doneBox), token, result = std::move(result)]() mutable {
                if (!token.expired() && *box) {
                    (*box)(std::move(result));
                }
            });
        });
    }

private:
    std::shared_ptr<int> m_alive;
};

} // namespace engine
