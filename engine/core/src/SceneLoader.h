/*
 * Holds the active scene's name, the queue of asynchronous loads and the event raised at the end
 * of a load that replaced the old scene.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/SceneManager.h"

namespace engine {

class SceneLoader {
public:
    bool LoadNow(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadAsync(std::string name);
    // Runs the asynchronous loads asked for before this frame.
    void ProcessPending();
    const std::string& ActiveName() const { return m_active; }
    Event<const std::string&> loaded;

private:
    struct Pending {
        std::string name;
        std::shared_ptr<SceneLoadOperation> op;
    };
    // The operation is shared with the caller of LoadAsync, so dropping the caller's pointer does
    // not stop the load.
    std::vector<Pending> m_pending;
    std::string m_active;
};

} // namespace engine
