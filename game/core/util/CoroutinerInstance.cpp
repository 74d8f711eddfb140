#include "core/util/CoroutinerInstance.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

std::vector<CoroutinerInstance*> CoroutinerInstance::listObjs;

void CoroutinerInstance::Awake() {
    listObjs.push_back(this);
    GetGameObject()->DontDestroyOnLoad();
}

void CoroutinerInstance::OnDestroy() {
    // Every way out (routine end, StopWork, ClearAll, runtime teardown) leaves the list.
    Unlist();
}

void CoroutinerInstance::Unlist() {
    std::erase(listObjs, this);
}

engine::RoutineHandle CoroutinerInstance::ProcessWork(engine::Routine routine) {
    return StartCoroutine(DestroyWhenComplete(std::move(routine)));
}

engine::Routine CoroutinerInstance::DestroyWhenComplete(engine::Routine routine) {
    co_await std::move(routine);
    // The host object goes now; `this` must not be touched afterwards.
    Unlist();
    engine::Object::DestroyImmediate(GetGameObject());
}

void CoroutinerInstance::StopWork() {
    StopAllCoroutines();
    Unlist();
    engine::Object::DestroyImmediate(GetGameObject());
}

void CoroutinerInstance::ClearAll() {
    // Destruction edits the list, and one host's end could take another with it: walk handles.
    std::vector<engine::Handle<CoroutinerInstance>> hosts(listObjs.begin(), listObjs.end());
    for (auto& host : hosts) {
        if (CoroutinerInstance* h = host.Get()) {
            engine::Object::DestroyImmediate(h->GetGameObject());
        }
    }
    listObjs.clear();
}
