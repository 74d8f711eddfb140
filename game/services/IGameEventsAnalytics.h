#pragma once
// A game-event backend: the analytics manager hands every event it sends to each backend in turn.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quillmoor::services {

class IGameEventsAnalytics {
public:
    virtual ~IGameEventsAnalytics() = default;
    virtual void SendEvent(const std::string& eventName, const nlohmann::ordered_json& parameters,
                           const nlohmann::ordered_json& additionalParameters) = 0;
};

} // namespace quillmoor::services
