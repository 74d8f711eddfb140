#pragma once
// The events backend: the one receiver of the game events that the analytics manager sends. It merges an
// event's own parameters with the common parameters (an event's own parameter wins), reports the event with
// the merged map as JSON text to the events service and, after the events whose loss would hurt most, tells
// the service to send its buffer at once. "user_props_debug" is never reported.
//
// A component under the services root; its ordered start has nothing to do. The events service itself is
// activated by AppMetricaActivator when the application loads, before the first scene.
#include "core/startup/IInitOrderService.h"
#include "engine/core/Component.h"
#include "services/IGameEventsAnalytics.h"

namespace quillmoor::services {

class YandexAppMetrciaManager : public engine::Component,
                                public IInitOrderService,
                                public IGameEventsAnalytics {
public:
    engine::Task<void> InitService(engine::CancellationToken token) override;
    void SendEvent(GameEventsNames eventName, const nlohmann::ordered_json& parameters,
                   const nlohmann::ordered_json& additionalParameters) override;

    // The events after which the service's buffer is sent at once.
    static bool FlushesAfter(GameEventsNames eventName);

    int ReceivedCount() const { return m_received; }

private:
    int m_received = 0;
};

// Activates the events service once per process, from the load-time hook (before the first scene), with
// the application's key from the services settings. Nothing else activates it and nothing changes its
// configuration later.
class AppMetricaActivator {
public:
    static constexpr int kSessionTimeoutSeconds = 300;
    static void Activate();
};

} // namespace quillmoor::services
