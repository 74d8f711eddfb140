#pragma once
// The ads manager as the app core sees it.
#include <string>

#include "engine/base/Event.h"

namespace quillmoor::ads {

class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    // Raised on the main thread when the ad-mediation service has started after the consent flow, with the
    // country code it reports (may be empty).
    virtual engine::Event<std::string>& OnConsentInitedEvent() = 0;
};

} // namespace quillmoor::ads
