/*
 * Holds what one loaded bundle asset owns and turns a template asset into live objects.
 * Instantiate hands the held document to Templates with a context in which InstallResolvers has
 * put the asset's sprite resolver, if it has one. FindSprite searches two parallel lists, and
 * Release drops everything held, after which Instantiate fails and FindSprite finds nothing.
 */
#include "engine/content/BundleAsset.h"

#include "engine/base/Log.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

const char* BundleAssetKindName(BundleAssetKind kind) {
    switch (kind) {
    case BundleAssetKind::Template:
        return "template";
    case BundleAssetKind::Atlas:
        return "atlas";
    case BundleAssetKind::Image:
        return "image";
    }
    return "?";
}

BundleAsset::BundleAsset(std::string name, BundleAssetKind kind, std::string sourceName)
    : m_name(std::move(name)), m_kind(kind), m_sourceName(std::move(sourceName)) {}

BundleAsset::~BundleAsset() = default;

GameObject* BundleAsset::Instantiate(GameObject* parent, const InstantiateOptions& options) const {
    if (!m_document) {
        Log::Error(
            "[BundleAsset::Instantiate] " + m_sourceName +
            (m_kind == BundleAssetKind::Template ? ": the template was released" : ": not a template"));
        return nullptr;
    }
    // The caller's options are const, so the resolver goes into a local copy of the context;
    // options.context may be null, which starts from a default one.
    TemplateContext context = options.context ? *options.context : TemplateContext{};
    InstallResolvers(context);
    InstantiateOptions withSprites = options;
    withSprites.context = &context;
    return Templates::InstantiateJson(*m_document, m_sourceName, parent, withSprites);
}

void BundleAsset::InstallResolvers(TemplateContext& context) const {
    if (m_resolver) {
        SpriteResolver::Install(context, m_resolver);
    }
}

std::shared_ptr<Sprite> BundleAsset::FindSprite(std::string_view name) const {
    for (size_t i = 0; i < m_sprites.size(); ++i) {
        // For an atlas named "ui" holding "ui#ok", the query "ok" matches because 5 == 2 + 1 + 2;
        // "k" ends the name too but fails the length test.
        const std::string& full = m_spriteNames[i];
        if (full == name) {
            return m_sprites[i];
        }
        // "<atlas>#<region>": the region part alone matches too.
        if (m_kind == BundleAssetKind::Atlas && full.size() == m_name.size() + 1 + name.size() &&
            full.ends_with(name)) {
            return m_sprites[i];
        }
    }
    return nullptr;
}

void BundleAsset::Release() {
    m_document.reset();
    m_resolver.reset();
    m_dependencies.clear();
    m_texture.reset();
    m_sprites.clear();
    m_spriteNames.clear();
}

} // namespace engine
