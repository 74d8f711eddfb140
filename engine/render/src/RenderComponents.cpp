/*
 * Registers the camera and sprite renderer component types with the component registry under their
 * string names.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
}

} // namespace engine
