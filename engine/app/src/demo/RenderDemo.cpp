/*
 * Turns the demo's JSON scene into live objects. Build registers the component types, loads the
 * scene, then instantiates it with a context through which sprite names in the JSON reach the
 * pictures made by DemoArt. A missing scene or a failed instantiation ends in false.
 */
#include "RenderDemo.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "DemoArt.h"
#include "DemoLoop.h"
#include "MaterialPulse.h"
#include "StarSequence.h"
#include "engine/base/Log.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

class DemoSprites final : public SpriteResolver {
public:
    explicit DemoSprites(std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites)
        : m_sprites(std::move(sprites)) {}
    // The map's transparent std::less<> lets find take the string_view without building a string.
    // An unknown name gives null.
    std::shared_ptr<Sprite> Resolve(std::string_view name) override {
        auto it = m_sprites.find(name);
        return it == m_sprites.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> m_sprites;
};

} // namespace

void RenderDemo::RegisterComponents() {
    RegisterRenderComponents();
    ComponentRegistry::Register<MaterialPulse>("DemoMaterialPulse");
    ComponentRegistry::Register<DemoLoop>("DemoLoop");
    ComponentRegistry::Register<StarSequence>("DemoStarSequence");
}

bool RenderDemo::Build() {
    // Must come before InstantiateJson, which meets the components under these registered names.
    RegisterComponents();
    std::optional<Json> doc = Resources::LoadJson(kScene);
    if (!doc) {
        Log::Error("[RenderDemo::Build] no scene " + std::string(kScene));
        return false;
    }
    TemplateContext context;
    SpriteResolver::Install(
        context, std::make_shared<DemoSprites>(DemoArt::MakeSprites(Graphics::Current().Backend())));
    InstantiateOptions options;
    // Options holds only a pointer, so context has to outlive the InstantiateJson call.
    options.context = &context;
    if (!Templates::InstantiateJson(*doc, kScene, nullptr, options)) {
        return false; // logged by the template loader
    }
    return true;
}

} // namespace engine
