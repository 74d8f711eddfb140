/*
 * Keeps one waiting list per resolved bundle path, and a path's presence in the map means that its
 * load is under way. Serve adds a request and starts LoadRoutine only for the first one; the
 * routine finds a sprite, and Answer removes the path and calls the requests back. When no active
 * request is left, ExistsActiveRequests removes the path and the routine stops without an answer.
 */
#include "content/TextureLoadHelper.h"

#include <map>
#include <vector>

#include "content/ContentNames.h"
#include "content/FileUtils.h"
#include "core/util/Coroutiner.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleAsset.h"
#include "engine/content/BundleLoadOperation.h"
#include "engine/content/BundleOpenOperation.h"
#include "engine/core/Routine.h"
#include "engine/io/FileSystem.h"

namespace quillmoor::content {

namespace {

// Keyed by the full path, so the same relative Path below the packaged root and below the cache
// root makes two separate loads.
std::map<std::string, std::vector<TextureLoadRequestPtr>> s_waitRequestsDict;

// Answers every request of the path that is still active and forgets the path.
void Answer(const std::string& path, const std::shared_ptr<engine::Sprite>& sprite) {
    auto it = s_waitRequestsDict.find(path);
    if (it == s_waitRequestsDict.end()) {
        return;
    }
    // The list is taken out and the path erased before any callback runs. A callback may then
    // request the same path again, which starts a new load and cannot disturb the list being
    // walked.
    std::vector<TextureLoadRequestPtr> requests = std::move(it->second);
    s_waitRequestsDict.erase(it);
    for (const TextureLoadRequestPtr& request : requests) {
        // Tested right before each call, so a callback can still cancel the requests behind it.
        if (request->IsActive && request->CompleteCallback) {
            auto callback = request->CompleteCallback; // the callback may drop the request
            callback(sprite);
        }
    }
}

// An image's sprite wins over an atlas's wherever they stand: for an atlas followed by an image,
// the image is taken. Returns null when neither kind has a sprite.
std::shared_ptr<engine::Sprite> FirstSprite(const std::vector<std::shared_ptr<engine::BundleAsset>>& assets) {
    for (const auto& asset : assets) {
        if (asset->Kind() == engine::BundleAssetKind::Image && asset->FirstSprite()) {
            return asset->FirstSprite();
        }
    }
    for (const auto& asset : assets) {
        if (asset->Kind() == engine::BundleAssetKind::Atlas && asset->FirstSprite()) {
            return asset->FirstSprite();
        }
    }
    return nullptr;
}

engine::Routine LoadRoutine(std::string path) {
    if (!TextureLoadHelper::ExistsActiveRequests(path)) {
        co_return;
    }
    std::shared_ptr<engine::BundleOpenOperation> open = engine::Bundle::OpenAsync(path);
    co_await open;
    std::shared_ptr<engine::Bundle> bundle = open->GetBundle();
    if (!bundle) {
        engine::Log::Info(engine::Format("error bundle sourceURL = {0};", path));
        Answer(path, nullptr);
        co_return;
    }
    std::shared_ptr<engine::BundleLoadOperation> load = bundle->LoadAllAssetsAsync();
    // Polled per frame, not awaited, so that a load can be dropped midway. The check inside also
    // forgets the path, so no Answer is needed there.
    while (!load->IsDone()) {
        co_await engine::Wait::NextFrame();
        if (!TextureLoadHelper::ExistsActiveRequests(path)) {
            bundle->Unload(engine::UnloadMode::KeepLoadedObjects);
            co_return;
        }
    }
    std::shared_ptr<engine::Sprite> sprite = FirstSprite(load->Assets());
    // Unloading before the callbacks is possible because KeepLoadedObjects leaves the sprite
    // alive.
    bundle->Unload(engine::UnloadMode::KeepLoadedObjects);
    Answer(path, sprite);
}

void Serve(const std::string& root, TextureLoadRequestPtr request) {
    if (!request) {
        return;
    }
    std::optional<std::string> path;
    if (ContentNames::IsSafeRelativePath(request->Path)) {
        path = engine::FileSystem::ResolveUnder(root, request->Path);
    }
    if (!path) {
        engine::Log::Error("[TextureLoadHelper] refused path: " + request->Path);
        if (request->IsActive && request->CompleteCallback) {
            auto callback = request->CompleteCallback;
            callback(nullptr);
        }
        return;
    }
    auto it = s_waitRequestsDict.find(*path);
    if (it != s_waitRequestsDict.end()) {
        it->second.push_back(std::move(request));
        return;
    }
    // The request must be in the map before the routine starts, as LoadRoutine ends at once for a
    // path without active requests.
    s_waitRequestsDict[*path].push_back(std::move(request));
    Coroutiner::StartCoroutine(LoadRoutine(*path));
}

} // namespace

void TextureLoadHelper::LoadTextureFromBundleLocalStreamingAssets(TextureLoadRequestPtr loadRequest) {
    Serve(FileUtils::GetLocalPathBundles(), std::move(loadRequest));
}

void TextureLoadHelper::LoadTextureFromBundleLocalDLC(TextureLoadRequestPtr loadRequest) {
    Serve(FileUtils::GetDLCPathBundles(), std::move(loadRequest));
}

// Changes the map although it reads like a query: do not hold an iterator or a reference to the
// path's list across this call.
bool TextureLoadHelper::ExistsActiveRequests(const std::string& path) {
    auto it = s_waitRequestsDict.find(path);
    if (it == s_waitRequestsDict.end()) {
        return false;
    }
    std::erase_if(it->second, [](const TextureLoadRequestPtr& r) { return !r->IsActive; });
    if (it->second.empty()) {
        s_waitRequestsDict.erase(it);
        return false;
    }
    return true;
}

bool TextureLoadHelper::IsLoading(const std::string& path) {
    return s_waitRequestsDict.contains(path);
}

// A load still under way finds its path gone and ends without calling anyone back.
void TextureLoadHelper::ResetForTests() {
    s_waitRequestsDict.clear();
}

} // namespace quillmoor::content
