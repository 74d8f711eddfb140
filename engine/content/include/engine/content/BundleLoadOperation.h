#pragma once
// An asynchronous load of one named asset or of all assets of a bundle (Bundle::LoadAssetAsync,
// Bundle::LoadAllAssetsAsync): entries are inflated, parsed and decoded on the worker pool, textures are
// uploaded on the main thread. It succeeds only when every asked-for asset loaded.
#include <memory>
#include <vector>

#include "engine/content/AsyncOperation.h"

namespace engine {

class BundleAsset;

class BundleLoadOperation final : public AsyncOperation {
public:
    BundleLoadOperation() = default;
    // The loaded assets in the order asked for (index order for all assets); empty until it succeeded.
    const std::vector<std::shared_ptr<BundleAsset>>& Assets() const { return m_assets; }
    // The first of them, or null.
    std::shared_ptr<BundleAsset> Asset() const { return m_assets.empty() ? nullptr : m_assets.front(); }

private:
    friend class Bundle;
    std::vector<std::shared_ptr<BundleAsset>> m_assets;
};

} // namespace engine
