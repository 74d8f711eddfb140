#pragma once
// Generational slots: every engine object owns a slot; a destroyed object's slot gets a new generation, so an
// old id stops resolving. Main thread only (checked in debug builds).
#include <cstdint>

namespace engine {

struct ObjectId {
    uint32_t index = 0; // 0 is never a live slot
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

namespace slots {
ObjectId Acquire(void* owner);
void Release(ObjectId id);
void* Resolve(ObjectId id); // null when the id is stale or empty
inline bool Alive(ObjectId id) {
    return Resolve(id) != nullptr;
}
uint32_t LiveCount();
} // namespace slots

} // namespace engine
