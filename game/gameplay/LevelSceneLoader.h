#pragma once
// Makes a level scene from the template of its scene bundle and refuses one that cannot be played, so that
// a broken bundle ends its load with a log line instead of a level that divides by zero or never finishes.
#include <string>
#include <string_view>

namespace engine {
class BundleAsset;
class GameObject;
} // namespace engine

namespace quillmoor::gameplay {

class GameSceneManager;

class LevelSceneLoader {
public:
    // The scene's manager, its root created under `parent` (a scene root when null); null when the template
    // cannot be made, has no GameSceneManager on its root or cannot be played ("[LevelSceneLoader::
    // Instantiate] <source> is rejected: <reason>"). Nothing of a refused scene is kept.
    static GameSceneManager* Instantiate(const engine::BundleAsset& sceneTemplate,
                                         engine::GameObject* parent);
    // The same for a scene bundle file (the packaged levels, tests and tools): opens it, loads its first
    // template asset and instantiates it; null (logged) on any failure.
    static GameSceneManager* InstantiateFile(const std::string& bundlePath, engine::GameObject* parent);
    // The check behind both: the manager of an instantiated scene root, or null after logging why the scene
    // cannot be played and destroying it. `source` names the scene in the log line.
    static GameSceneManager* Accept(engine::GameObject* root, std::string_view source);
};

} // namespace quillmoor::gameplay
