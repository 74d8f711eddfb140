/*
 * Keeps sprites under their full names: adding a name again replaces its sprite, and an unknown
 * name resolves to null.
 */
#include "BundleSpriteResolver.h"

namespace engine {

void BundleSpriteResolver::Add(std::string name, std::shared_ptr<Sprite> sprite) {
    m_sprites[std::move(name)] = std::move(sprite);
}

std::shared_ptr<Sprite> BundleSpriteResolver::Resolve(std::string_view name) {
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : it->second;
}

} // namespace engine
