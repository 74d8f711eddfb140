#pragma once
// The events backend: a component under the services root that passes game events on to the events
// service, which is active from the application's load to its end.
//
// STAND-IN until the events backend exists: the analytics manager's stand-in already records every event,
// so this backend only counts what reaches it; its ordered start completes at once.
#include "core/startup/IInitOrderService.h"
#include "engine/core/Component.h"
#include "services/IGameEventsAnalytics.h"

namespace quillmoor::services {

class YandexAppMetrciaManager : public engine::Component,
                                public IInitOrderService,
                                public IGameEventsAnalytics {
public:
    engine::Task<void> InitService(engine::CancellationToken token) override;
    void SendEvent(const std::string& eventName, const nlohmann::ordered_json& parameters,
                   const nlohmann::ordered_json& additionalParameters) override;

    int ReceivedCount() const { return m_received; }

private:
    int m_received = 0;
};

} // namespace quillmoor::services
