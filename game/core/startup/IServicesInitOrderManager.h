#pragma once
// The ordered service start as the services root calls it. It returns at once; the caller learns the end
// only through `complete`, which comes exactly once.
#include <functional>

class IServicesInitOrderManager {
public:
    virtual ~IServicesInitOrderManager() = default;
    // onProgress(curProgress, nextProgress): fractions 0..1 of the ordered services finished so far and
    // after the next one. Either callback may be empty.
    virtual void InitServices(std::function<void(float, float)> onProgress,
                              std::function<void()> complete) = 0;
};
