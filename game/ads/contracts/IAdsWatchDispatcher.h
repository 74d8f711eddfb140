#pragma once
// Raised after each counted ad view with the new total of views since install.
#include "engine/base/Event.h"

namespace quillmoor::ads {

class IAdsWatchDispatcher {
public:
    virtual ~IAdsWatchDispatcher() = default;
    virtual engine::Event<int>& OnAdWatchEvent() = 0;
};

} // namespace quillmoor::ads
