/*
 * Gives out ids made of a slot index and a generation, so that an id outliving its object resolves
 * to null even after the slot is reused. The table has no lock, so every call belongs on the main
 * thread.
 */
#include "engine/base/ObjectId.h"

#include <vector>

#include "engine/base/MainThread.h"

namespace engine::slots {
namespace {
struct Slot {
    void* owner = nullptr;
    uint32_t generation = 1;
};
struct Table {
    // Slot 0 is never handed out; index 0 means no object.
    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<uint32_t> freeList;
    uint32_t live = 0;
};
Table& T() {
    static Table* t = new Table(); // outlives every static object that might release a slot
    return *t;
}
} // namespace

ObjectId Acquire(void* owner) {
    QM_ASSERT_MAIN_THREAD("slots::Acquire (making an engine object)");
    Table& t = T();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].owner = owner;
    ++t.live;
    return {index, t.slots[index].generation};
}

void Release(ObjectId id) {
    QM_ASSERT_MAIN_THREAD("slots::Release (destroying an engine object)");
    Table& t = T();
    if (id.index == 0 || id.index >= t.slots.size() || t.slots[id.index].generation != id.generation) {
        return;
    }
    Slot& s = t.slots[id.index];
    s.owner = nullptr;
    // Outdates the ids given out: after {5, 1} is released, slot 5 returns as {5, 2}, and
    // releasing {5, 1} again does nothing.
    ++s.generation;
    // On wrap-around 0 is skipped, so generation 0 never matches.
    if (s.generation == 0) {
        s.generation = 1;
    }
    t.freeList.push_back(id.index);
    --t.live;
}

void* Resolve(ObjectId id) {
    QM_ASSERT_MAIN_THREAD("slots::Resolve (a Handle or ObjectId lookup)");
    Table& t = T();
    if (id.index == 0 || id.index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.owner : nullptr;
}

uint32_t LiveCount() {
    QM_ASSERT_MAIN_THREAD("slots::LiveCount");
    return T().live;
}

} // namespace engine::slots
