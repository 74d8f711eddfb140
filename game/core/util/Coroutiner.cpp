/*
 * Gives each routine a host of its own, taking the handle first because a routine that ends at
 * once destroys it.
 */
#include "core/util/Coroutiner.h"

#include "engine/core/GameObject.h"

// [Coroutiner]

engine::Handle<CoroutinerInstance> Coroutiner::StartCoroutine(engine::Routine routine) {
    engine::GameObject* go = engine::GameObject::Create("Coroutiner");
    auto* host = go->AddComponent<CoroutinerInstance>();
    engine::Handle<CoroutinerInstance> handle(host);
    host->ProcessWork(std::move(routine));
    return handle;
}
