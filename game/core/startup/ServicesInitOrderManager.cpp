#include "core/startup/ServicesInitOrderManager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "core/startup/IInitOrderService.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

struct ServicesInitOrderManager::OrderedRun {
    struct Service {
        engine::Handle<engine::Component> entry;
        std::string name;
    };
    std::vector<Service> services;
    std::function<void(float, float)> onProgress;
    std::function<void()> complete;
    engine::CancellationToken token;
    bool completed = false;

    void Complete() {
        if (completed) {
            return;
        }
        completed = true;
        if (complete) {
            engine::RunLoggingExceptions(complete);
        }
    }
    // A caller's progress handler that throws is its own fault: logged, and the run goes on.
    void Progress(float cur, float next) const {
        if (onProgress) {
            engine::RunLoggingExceptions([&] { onProgress(cur, next); });
        }
    }
};

namespace {
std::string EntryName(engine::Component* entry) {
    return entry && entry->GetGameObject() ? entry->GetGameObject()->Name() : std::string("<missing>");
}

// The start contract on an entry's object, or null (logged) when the scene points at nothing usable.
IInitOrderService* ServiceOf(engine::Component* entry, const std::string& name) {
    IInitOrderService* service = entry ? entry->GetComponent<IInitOrderService>() : nullptr;
    if (!service) {
        engine::Log::Error("[ServicesInitializer] service: " + name + "; no IInitOrderService on its object");
    }
    return service;
}

// Calls the service's start. A start that throws before it hands back its task counts as a start that failed
// (logged as an exception): none of its group may be held up by it. Null when it threw.
std::optional<engine::Task<void>> StartService(IInitOrderService& service, engine::CancellationToken token,
                                               const std::string& name) {
    try {
        return service.InitService(std::move(token));
    } catch (const engine::OperationCanceledException&) {
        // Its group is being cancelled: nothing to report.
    } catch (const std::exception& e) {
        engine::Log::Exception("[ServicesInitializer] service: " + name + "; init threw: " + e.what());
    } catch (...) {
        engine::Log::Exception("[ServicesInitializer] service: " + name + "; init threw");
    }
    return std::nullopt;
}
} // namespace

void ServicesInitOrderManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_ServicesByOrderList", m_ServicesByOrderList);
    v.Field("m_ServicesStartImmediateList", m_ServicesStartImmediateList);
}

void ServicesInitOrderManager::Start() {
    engine::CancellationToken token = mCancelImmediatesList.Token();
    for (const engine::Handle<engine::Component>& handle : m_ServicesStartImmediateList) {
        engine::Component* entry = handle.Get();
        const std::string name = EntryName(entry);
        if (IInitOrderService* service = ServiceOf(entry, name)) {
            if (std::optional<engine::Task<void>> started = StartService(*service, token, name)) {
                std::move(*started).Forget(); // nobody waits for these, reports them or times them
            }
        }
    }
}

void ServicesInitOrderManager::OnDestroy() {
    mCancelImmediatesList.Cancel();
    mCancelOrderedList.Cancel();
}

void ServicesInitOrderManager::InitServices(std::function<void(float, float)> onProgress,
                                            std::function<void()> complete) {
    auto run = std::make_shared<OrderedRun>();
    for (const engine::Handle<engine::Component>& entry : m_ServicesByOrderList) {
        run->services.push_back({entry, EntryName(entry.Get())});
    }
    run->onProgress = std::move(onProgress);
    run->complete = std::move(complete);
    run->token = mCancelOrderedList.Token();
    // The run holds no pointer to this component: destroying it mid-run only cancels the token.
    engine::Task<void> task = RunOrdered(run);
    std::move(task).Forget();
}

engine::Task<void> ServicesInitOrderManager::WatchService(engine::Task<void> service,
                                                          std::shared_ptr<std::atomic<bool>> done) {
    try {
        co_await service;
    } catch (...) {
        // A failed or cancelled start counts as finished; reporting it is the service's business.
    }
    done->store(true, std::memory_order_release);
}

engine::Task<void> ServicesInitOrderManager::RunOrdered(std::shared_ptr<OrderedRun> run) {
    const engine::CancellationToken token = run->token;
    const size_t n = run->services.size();
    try {
        auto startDelay = engine::Delay(kStartDelayMs, token, engine::DelayType::Realtime);
        co_await startDelay;
        if (token.IsCancellationRequested()) {
            run->Complete();
            co_return;
        }
        if (n == 0) {
            run->Progress(1.0f, 1.0f); // nothing to wait for: the ordered part is already whole
        } else {
            run->Progress(0.0f, 1.0f / static_cast<float>(n));
        }

        for (size_t i = 0; i < n; ++i) {
            const OrderedRun::Service& entry = run->services[i];
            const double startTime = engine::Time::RealtimeSinceStartup();
            auto done = std::make_shared<std::atomic<bool>>(false);

            IInitOrderService* service = ServiceOf(entry.entry.Get(), entry.name);
            std::optional<engine::Task<void>> started =
                service ? StartService(*service, token, entry.name) : std::nullopt;
            if (started) {
                engine::Task<void> watched = WatchService(std::move(*started), done);
                std::move(watched).Forget(); // a synchronous start has set `done` by now
            } else {
                done->store(true); // nothing started: go on as after a failure
            }

            bool timedOut = false;
            while (!done->load(std::memory_order_acquire)) {
                auto frame = engine::NextFrame(token);
                co_await frame;
                if (token.IsCancellationRequested()) {
                    run->Complete();
                    co_return;
                }
                if (engine::Time::RealtimeSinceStartup() - startTime > TIMEOUTMILLISECONDS) {
                    timedOut = !done->load(std::memory_order_acquire);
                    break;
                }
            }
            if (token.IsCancellationRequested()) {
                run->Complete();
                co_return;
            }
            if (timedOut) {
                engine::Log::Info("[ServicesInitializer] service: " + entry.name + "; init timout!");
            } else {
                double secs = engine::Time::RealtimeSinceStartup() - startTime;
                engine::Log::Info(
                    engine::Format("[ServicesInitializer] service: {0}; init secs: {1} ", entry.name, secs));
            }
            if (token.IsCancellationRequested()) {
                run->Complete();
                co_return;
            }
            const float doneCount = static_cast<float>(i + 1);
            run->Progress(doneCount / static_cast<float>(n),
                          std::min((doneCount + 1.0f) / static_cast<float>(n), 1.0f));

            auto pause = engine::Delay(kPauseBetweenServicesMs, token, engine::DelayType::Realtime);
            co_await pause;
            if (token.IsCancellationRequested()) {
                run->Complete();
                co_return;
            }
        }
    } catch (const engine::OperationCanceledException&) {
        // A wait ended by the token: the caller is released all the same.
    } catch (const std::exception& e) {
        // Whatever else went wrong, the caller waits for `complete` and must get it.
        engine::Log::Exception(std::string("[ServicesInitializer] ordered run: ") + e.what());
    }
    run->Complete();
}
