#pragma once
// Scenes by name: resources/scenes/<name>. A load replaces every root that does not survive scene loads.
// Main thread only (checked in debug builds).
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Event.h"

namespace engine {

// An asynchronous scene load (not the content module's AsyncOperation: programs link both).
class SceneLoadOperation {
public:
    bool IsDone() const { return m_done; }
    float Progress() const { return m_progress; }
    bool Succeeded() const { return m_succeeded; }

private:
    friend class SceneLoader;
    bool m_done = false;
    bool m_succeeded = false;
    float m_progress = 0;
};

class SceneManager {
public:
    static bool LoadScene(std::string_view name);
    // Loads at the start of the next frame; the operation reports progress and completion.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    static const std::string& ActiveSceneName();
    // Raised after a scene has been loaded (name).
    static Event<const std::string&>& SceneLoaded();
};

} // namespace engine
