#pragma once
// One loaded asset of a bundle. It stays usable after its bundle is unloaded (with
// UnloadMode::KeepLoadedObjects): a template asset keeps its document and the atlases its sprite references
// name, an atlas or image asset keeps its texture and sprites.
//
// Kinds: a template (a parsed template document ready to instantiate), an atlas (one texture, one sprite per
// region, named "<atlas>#<region>", in the order of the atlas description) or an image (one texture, one
// sprite covering it).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"

namespace engine {

class Bundle;
class GameObject;
class Sprite;
struct SpriteResolver;
class Texture;

enum class BundleAssetKind : uint8_t { Template, Atlas, Image };

// "template", "atlas", "image".
const char* BundleAssetKindName(BundleAssetKind kind);

class BundleAsset {
public:
    ~BundleAsset();
    BundleAsset(const BundleAsset&) = delete;
    BundleAsset& operator=(const BundleAsset&) = delete;

    const std::string& Name() const { return m_name; }
    BundleAssetKind Kind() const { return m_kind; }
    // "<bundle name>/<asset name>": the source name template errors and log lines use.
    const std::string& SourceName() const { return m_sourceName; }

    // [Template assets]
    // The parsed document; null for other kinds and after UnloadMode::ReleaseLoadedObjects.
    const Json* Document() const { return m_document.get(); }
    const std::shared_ptr<const Json>& SharedDocument() const { return m_document; }
    // Instantiates the template under `parent` (a scene root when null) with the bundle's sprites installed
    // as the "sprites" resolver of a copy of options.context (its other resolvers are kept). References
    // without '#' are application resources, as always. Null on error (logged; Templates::LastError()).
    GameObject* Instantiate(GameObject* parent = nullptr, const InstantiateOptions& options = {}) const;
    // Installs this template's sprite resolver into `context` (callers that instantiate the document
    // themselves). No-op for other kinds.
    void InstallResolvers(TemplateContext& context) const;
    // The atlases the template's sprite references name (loaded with it and kept alive by it).
    const std::vector<std::shared_ptr<BundleAsset>>& Dependencies() const { return m_dependencies; }

    // [Atlas and image assets]
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    // Atlas: one sprite per region in description order; image: the one sprite. Empty for templates.
    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return m_sprites; }
    // Parallel to Sprites(): "<atlas>#<region>" for atlases, the asset name for an image.
    const std::vector<std::string>& SpriteNames() const { return m_spriteNames; }
    // By full name ("items#apple_01") or region name ("apple_01"); null when absent.
    std::shared_ptr<Sprite> FindSprite(std::string_view name) const;
    std::shared_ptr<Sprite> FirstSprite() const { return m_sprites.empty() ? nullptr : m_sprites.front(); }
    // Width and height of the picture in pixels (0 for templates).
    int PixelWidth() const { return m_pixelWidth; }
    int PixelHeight() const { return m_pixelHeight; }

private:
    friend class Bundle;
    BundleAsset(std::string name, BundleAssetKind kind, std::string sourceName);
    // Drops every content (UnloadMode::ReleaseLoadedObjects); holders of sprites keep theirs.
    void Release();

    std::string m_name;
    BundleAssetKind m_kind;
    std::string m_sourceName;
    std::shared_ptr<const Json> m_document;
    std::shared_ptr<SpriteResolver> m_resolver;
    std::vector<std::shared_ptr<BundleAsset>> m_dependencies;
    std::shared_ptr<Texture> m_texture;
    std::vector<std::shared_ptr<Sprite>> m_sprites;
    std::vector<std::string> m_spriteNames;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
};

} // namespace engine
