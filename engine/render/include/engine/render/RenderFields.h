#pragma once
// Template fields of render types, usable by any component: std::shared_ptr<Sprite> and
// std::shared_ptr<Material> fields read a string (or null, which clears the field).
//
// Sprite references:
// - "<atlas>#<region>": a region of an atlas. When the load's TemplateContext has a SpriteResolver under
//   SpriteResolver::kKey ("sprites": a bundle installs one for its own atlases) it is asked first; then the
//   application resources (Graphics::LoadSprite).
// - anything else ("ui/button_green"): an application resource picture, never looked up by a resolver.
// A reference that nothing resolves is a template error naming the field.
//
// Material references: a material resource path ("Materials/DefSpriteMaterial"), the shared material of
// the runtime's MaterialLibrary; an unknown path is a template error.
#include <memory>
#include <string_view>

#include "engine/core/Template.h"

namespace engine {

class Material;
class Sprite;

// Sprites a template load can name besides the application resources. Installed into a TemplateContext
// with Install (which stores it under kKey as TemplateContext::Resolver expects).
struct SpriteResolver {
    static constexpr std::string_view kKey = "sprites";

    virtual ~SpriteResolver() = default;
    // Null when the name is not known here.
    virtual std::shared_ptr<Sprite> Resolve(std::string_view name) = 0;

    static void Install(TemplateContext& context, std::shared_ptr<SpriteResolver> resolver);
};

// Resolves a sprite reference as template fields do. Null with the reason in *error.
std::shared_ptr<Sprite> ResolveSpriteReference(std::string_view reference, const TemplateContext* context,
                                               std::string* error);

template <> struct FieldIO<std::shared_ptr<Sprite>> {
    static bool Read(FieldVisitor& v, const Json& j, std::shared_ptr<Sprite>& out);
};
template <> struct FieldIO<std::shared_ptr<Material>> {
    static bool Read(FieldVisitor& v, const Json& j, std::shared_ptr<Material>& out);
};

} // namespace engine
