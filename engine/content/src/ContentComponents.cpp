/*
 * Registers the render components first, then the animator unless its type name is already taken,
 * so repeat calls do not register Animator twice.
 */
#include "engine/content/ContentComponents.h"

#include "engine/content/Animator.h"
#include "engine/core/Template.h"
#include "engine/render/RenderComponents.h"

namespace engine {

void RegisterContentComponents() {
    RegisterRenderComponents();
    if (!ComponentRegistry::IsRegistered(Animator::kTypeName)) {
        ComponentRegistry::Register<Animator>(std::string(Animator::kTypeName));
    }
}

} // namespace engine
