#pragma once
// The "sprites" resolver of a bundle's template: "<atlas>#<region>" names of the atlases loaded with it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/RenderFields.h"

namespace engine {

class BundleSpriteResolver final : public SpriteResolver {
public:
    void Add(std::string name, std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> Resolve(std::string_view name) override;
    size_t Count() const { return m_sprites.size(); }

private:
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> m_sprites;
};

} // namespace engine
