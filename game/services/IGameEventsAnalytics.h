#pragma once
// A game-event backend: the analytics manager hands every event it sends to each backend in turn, with the
// event's own parameters and the common parameters (both insertion-ordered maps).
#include <nlohmann/json_fwd.hpp>

#include "services/contracts/GameEventsNames.h"

namespace quillmoor::services {

class IGameEventsAnalytics {
public:
    virtual ~IGameEventsAnalytics() = default;
    virtual void SendEvent(GameEventsNames eventName, const nlohmann::ordered_json& parameters,
                           const nlohmann::ordered_json& additionalParameters) = 0;
};

} // namespace quillmoor::services
