/*
 * Hands out handler ids from one atomic counter, starting at 1.
 */
#include "engine/base/Event.h"

#include <atomic>

namespace engine::detail {
EventHandlerId NextHandlerId() {
    static std::atomic<EventHandlerId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace engine::detail
