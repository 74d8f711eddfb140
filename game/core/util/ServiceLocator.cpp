/*
 * Keeps one table from type key to a raw pointer and the id of the engine object behind it.
 * Registration and lookup both test whether that object still lives, so a dead entry stays in the
 * table but counts as absent until it is replaced.
 */
#include "core/util/ServiceLocator.h"

#include <unordered_map>

namespace {
struct Entry {
    void* service = nullptr;
    engine::ObjectId lifetime; // empty for objects that are not engine objects: they never die here
    bool Alive() const { return service && (!lifetime || engine::slots::Alive(lifetime)); }
};

std::unordered_map<std::type_index, Entry>& s_registerdServices() {
    // Never freed, so lookups during static destruction still work.
    static auto* map = new std::unordered_map<std::type_index, Entry>();
    return *map;
}
} // namespace

void ServiceLocator::Register(std::type_index type, void* service, engine::ObjectId lifetime) {
    if (!service) {
        return;
    }
    auto& map = s_registerdServices();
    auto it = map.find(type);
    if (it != map.end() && it->second.Alive()) {
        return; // the first registration wins, silently
    }
    map[type] = Entry{service, lifetime};
}

void* ServiceLocator::Find(std::type_index type) {
    auto& map = s_registerdServices();
    auto it = map.find(type);
    return it != map.end() && it->second.Alive() ? it->second.service : nullptr;
}

void ServiceLocator::ClearForTests() {
    s_registerdServices().clear();
}
