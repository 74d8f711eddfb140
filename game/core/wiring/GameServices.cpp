/*
 * Starts the services of a scene list one by one, each wait bounded in time. Init is no coroutine:
 * it resolves the list at the moment of the call and hands the entries to Run, which then works
 * from its own parameters alone.
 */
#include "core/wiring/GameServices.h"

#include <string>

#include "core/startup/IGameService.h"
#include "core/startup/TimeLimitedAwait.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

struct GameServices::Entry {
    // A handle, since the service may be destroyed while an earlier one is starting; Run resolves
    // it just before use. The name is copied so that it can still be logged then.
    engine::Handle<IGameService> service;
    std::string name;
};

void GameServices::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_gameServices", m_gameServices);
}

engine::Task<void> GameServices::Init(engine::CancellationToken cancelToken) {
    std::vector<Entry> entries;
    for (const engine::Handle<engine::Component>& handle : m_gameServices) {
        engine::Component* c = handle.Get();
        Entry e;
        e.name = c && c->GetGameObject() ? c->GetGameObject()->Name() : std::string("<missing>");
        e.service = engine::Handle<IGameService>(c ? c->GetComponent<IGameService>() : nullptr);
        entries.push_back(std::move(e));
    }
    return Run(std::move(entries), std::move(cancelToken));
}

engine::Task<void> GameServices::Run(std::vector<Entry> entries, engine::CancellationToken cancelToken) {
    for (const Entry& entry : entries) {
        IGameService* service = entry.service.Get();
        if (!service) {
            engine::Log::Error("[GameServices::Init] service: " + entry.name +
                               "; no IGameService on its object");
            continue;
        }
        engine::Task<void> started = service->Init(cancelToken);
        auto bounded = TimeLimitedAwait::Await(std::move(started), kGameServiceTimeLimitSeconds, cancelToken,
                                               "game service " + entry.name);
        TimeLimitedAwait::Outcome outcome = co_await bounded;
        if (outcome == TimeLimitedAwait::Outcome::TimedOut) {
            engine::Log::Warning(
                engine::Format("[GameServices::Init] service: {0}; no start within {1} s, going on",
                               entry.name, kGameServiceTimeLimitSeconds));
        }
        // Checked after each wait, so a cancellation during one service's start keeps the next
        // from starting.
        if (cancelToken.IsCancellationRequested()) {
            co_return;
        }
    }
}
