#pragma once
// Starts the application's services in two groups: the immediate group all at once, unawaited, when the
// component first becomes active; the ordered group one at a time when asked, each awaited for at most
// TIMEOUTMILLISECONDS seconds of real time, with a pause and a progress report after each. A service that
// fails counts as finished, also one whose start throws before it hands back its task (logged as an
// exception), and so does a progress handler that throws; one that times out goes on in the background and
// its end is ignored.
//
// Both lists are scene configuration: each entry is a component whose object carries an IInitOrderService.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "core/startup/IServicesInitOrderManager.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

class ServicesInitOrderManager : public engine::Component, public IServicesInitOrderManager {
public:
    // Seconds, not milliseconds, whatever the name says: the wait per ordered service.
    static constexpr double TIMEOUTMILLISECONDS = 3.0;
    static constexpr int kStartDelayMs = 300;           // before the first ordered service
    static constexpr int kPauseBetweenServicesMs = 200; // after every ordered service

    // The ordered group, started one after another, and the immediate group, started together and never
    // awaited. Handles: an entry destroyed before its start reads as missing (logged and skipped).
    std::vector<engine::Handle<engine::Component>> m_ServicesByOrderList;
    std::vector<engine::Handle<engine::Component>> m_ServicesStartImmediateList;

    // Starts the ordered run and returns at once. Meant to run once, by the services root.
    void InitServices(std::function<void(float, float)> onProgress, std::function<void()> complete) override;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct OrderedRun;
    static engine::Task<void> RunOrdered(std::shared_ptr<OrderedRun> run);
    static engine::Task<void> WatchService(engine::Task<void> service,
                                           std::shared_ptr<std::atomic<bool>> done);

    engine::CancellationTokenSource mCancelImmediatesList;
    engine::CancellationTokenSource mCancelOrderedList;
};
