#pragma once
// The element that shows the wait state of a rewarded-ad attempt (the hint button, say).
#include "engine/base/Event.h"

namespace quillmoor::ads {

class IAdPreloader {
public:
    virtual ~IAdPreloader() = default;
    // Raised with the preloader itself when it is destroyed.
    virtual engine::Event<IAdPreloader*>& OnDestroyedEvent() = 0;
    virtual void Lock() = 0;
    virtual void HideUI() = 0;
    virtual void ShowPreloader() = 0;
    virtual void HidePreloader() = 0;
    virtual void ShowUI() = 0;
    virtual void Unlock() = 0;
    virtual bool IsNull() const = 0;
};

} // namespace quillmoor::ads
