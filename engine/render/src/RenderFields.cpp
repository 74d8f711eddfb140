/*
 * Reads sprite and material fields from JSON. Both readers share a contract: null clears the field
 * and succeeds, while a failed read returns false and leaves the field as it was. Sprite names go
 * through ResolveSpriteReference, which may ask a resolver installed in the template context
 * before loading through the current Graphics; material paths are looked up in that Graphics'
 * library.
 */
#include "engine/render/RenderFields.h"

#include <nlohmann/json.hpp>

#include "engine/base/Format.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Sprite.h"

namespace engine {

void SpriteResolver::Install(TemplateContext& context, std::shared_ptr<SpriteResolver> resolver) {
    for (auto& [key, value] : context.resolvers) {
        if (key == kKey) {
            // Replacing in place avoids a second entry under the same key. The type is erased to
            // void, so the key is what tells a reader which type to cast back to.
            value = std::static_pointer_cast<void>(std::move(resolver));
            return;
        }
    }
    context.resolvers.emplace_back(std::string(kKey), std::static_pointer_cast<void>(std::move(resolver)));
}

std::shared_ptr<Sprite> ResolveSpriteReference(std::string_view reference, const TemplateContext* context,
                                               std::string* error) {
    if (reference.empty()) {
        if (error) {
            *error = "empty sprite reference";
        }
        return nullptr;
    }
    // Only a reference containing '#' is offered to the resolver, so "a.png" skips it and
    // "a.png#b" does not. When the resolver finds nothing, control falls through to the normal
    // load instead of failing.
    if (context && reference.find('#') != std::string_view::npos) {
        if (auto* resolver = context->Resolver<SpriteResolver>(SpriteResolver::kKey)) {
            if (std::shared_ptr<Sprite> sprite = resolver->Resolve(reference)) {
                return sprite;
            }
        }
    }
    std::string reason;
    std::shared_ptr<Sprite> sprite = Graphics::Current().TryLoadSprite(reference, &reason);
    if (!sprite && error) {
        *error = Format("sprite '{0}' not found ({1})", reference, reason);
    }
    return sprite;
}

bool FieldIO<std::shared_ptr<Sprite>>::Read(FieldVisitor& v, const Json& j, std::shared_ptr<Sprite>& out) {
    if (FieldVisitor::IsNull(j)) {
        out = nullptr;
        return true;
    }
    std::string name;
    if (!v.ReadString(j, name)) {
        return false;
    }
    std::string error;
    std::shared_ptr<Sprite> sprite = ResolveSpriteReference(name, &v.Context(), &error);
    if (!sprite) {
        v.Error(error);
        return false;
    }
    out = std::move(sprite);
    return true;
}

bool FieldIO<std::shared_ptr<Material>>::Read(FieldVisitor& v, const Json& j,
                                              std::shared_ptr<Material>& out) {
    if (FieldVisitor::IsNull(j)) {
        out = nullptr;
        return true;
    }
    std::string path;
    if (!v.ReadString(j, path)) {
        return false;
    }
    MaterialLibrary& library = Graphics::Current().Materials();
    // The path must equal a listed one exactly before Get is called, so an unknown path ends in an
    // error here.
    for (const std::string& known : library.MaterialPaths()) {
        if (known == path) {
            out = library.Get(path);
            return true;
        }
    }
    v.Error(Format("unknown material '{0}'", path));
    return false;
}

} // namespace engine
