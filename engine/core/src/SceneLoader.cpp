/*
 * Replaces the running scene with one read from a resource, either at once or later from a queue.
 * A queued load records just the name and hands out an operation object; ProcessPending later runs
 * the same LoadNow and fills that object in. The static SceneManager functions check the thread
 * and forward to the loader of the current runtime.
 */
#include "SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"

namespace engine {

bool SceneLoader::LoadNow(const std::string& name) {
    std::string path = "scenes/" + name;
    auto doc = Resources::LoadJson(path);
    if (!doc) {
        Log::Error("[SceneManager::LoadScene] scene not found or malformed: " + name);
        return false;
    }
    // The document is loaded before this point, so a missing or malformed scene leaves the old one
    // and its name in place.
    Runtime::Current().GetWorld().DestroyNonPersistentRoots();
    m_active = name;
    bool ok = Templates::InstantiateScene(*doc, path);
    loaded.Raise(name);
    return ok;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadAsync(std::string name) {
    auto op = std::make_shared<SceneLoadOperation>();
    m_pending.push_back({std::move(name), op});
    return op;
}

void SceneLoader::ProcessPending() {
    if (m_pending.empty()) {
        return;
    }
    std::vector<Pending> batch;
    // Swapping first lets code run by a load queue another one: it lands in the emptied m_pending
    // and waits for the next call.
    batch.swap(m_pending);
    for (auto& p : batch) {
        p.op->m_progress = 0.9f;
        p.op->m_succeeded = LoadNow(p.name);
        p.op->m_progress = 1.0f;
        // Set last, so that code that sees the operation done also finds its result and full
        // progress.
        p.op->m_done = true;
    }
}

bool SceneManager::LoadScene(std::string_view name) {
    QM_ASSERT_MAIN_THREAD("SceneManager::LoadScene");
    return Runtime::Current().Scenes().LoadNow(std::string(name));
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    QM_ASSERT_MAIN_THREAD("SceneManager::LoadSceneAsync");
    return Runtime::Current().Scenes().LoadAsync(std::string(name));
}

const std::string& SceneManager::ActiveSceneName() {
    QM_ASSERT_MAIN_THREAD("SceneManager::ActiveSceneName");
    return Runtime::Current().Scenes().ActiveName();
}

Event<const std::string&>& SceneManager::SceneLoaded() {
    QM_ASSERT_MAIN_THREAD("SceneManager::SceneLoaded");
    return Runtime::Current().Scenes().loaded;
}

} // namespace engine
