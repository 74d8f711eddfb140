/*
 * Turns a scene template, or a bundle file that holds one, into a level scene and hands back its
 * manager, or null. The calls form a chain: InstantiateFile finds and loads a template,
 * Instantiate makes the object tree from it, and Accept checks the tree's root and destroys it
 * when it is refused. No state is kept between calls.
 */
#include "gameplay/LevelSceneLoader.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleAsset.h"
#include "engine/core/GameObject.h"
#include "gameplay/GameSceneManager.h"

namespace quillmoor::gameplay {

GameSceneManager* LevelSceneLoader::Instantiate(const engine::BundleAsset& sceneTemplate,
                                                engine::GameObject* parent) {
    engine::GameObject* root = sceneTemplate.Instantiate(parent);
    if (!root) {
        engine::Log::Error(engine::Format("[LevelSceneLoader::Instantiate] {0} could not be made",
                                          sceneTemplate.SourceName()));
        return nullptr;
    }
    return Accept(root, sceneTemplate.SourceName());
}

// A null root returns without a log line, since Instantiate has already reported that case.
// Otherwise an empty `reason` means the scene is accepted.
GameSceneManager* LevelSceneLoader::Accept(engine::GameObject* root, std::string_view source) {
    if (!root) {
        return nullptr;
    }
    auto* manager = root->GetComponent<GameSceneManager>();
    std::string reason;
    if (!manager) {
        reason = "its root has no GameSceneManager";
    } else {
        reason = GameSceneManager::CheckPlayable(manager->SceneWidth, manager->SceneHeight,
                                                 manager->GameLayerGO, manager->itemsList);
    }
    if (!reason.empty()) {
        engine::Log::Error(
            engine::Format("[LevelSceneLoader::Instantiate] {0} is rejected: {1}", source, reason));
        // Destroyed at once and not at the end of the frame, so `parent` no longer holds the
        // refused tree when the caller gets null.
        engine::Object::DestroyImmediate(root);
        return nullptr;
    }
    return manager;
}

GameSceneManager* LevelSceneLoader::InstantiateFile(const std::string& bundlePath,
                                                    engine::GameObject* parent) {
    std::string error;
    std::shared_ptr<engine::Bundle> bundle = engine::Bundle::OpenSync(bundlePath, &error);
    if (!bundle) {
        return nullptr; // logged by the bundle
    }
    const engine::BundleAssetInfo* scene = nullptr;
    for (const engine::BundleAssetInfo& info : bundle->Assets()) {
        if (info.kind == engine::BundleAssetKind::Template) {
            scene = &info;
            break;
        }
    }
    if (!scene) {
        engine::Log::Error(
            engine::Format("[LevelSceneLoader::InstantiateFile] {0} holds no scene template", bundlePath));
        return nullptr;
    }
    std::shared_ptr<engine::BundleAsset> asset = bundle->LoadAssetSync(scene->name, &error);
    if (!asset) {
        return nullptr;
    }
    GameSceneManager* manager = Instantiate(*asset, parent);
    // Reached for a refused scene as well. Loaded objects are kept because an accepted scene goes
    // on using them after its bundle is closed.
    bundle->Unload(engine::UnloadMode::KeepLoadedObjects);
    return manager;
}

} // namespace quillmoor::gameplay
