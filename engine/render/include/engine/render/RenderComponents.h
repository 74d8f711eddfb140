#pragma once
// Registers the render layer's components with the ComponentRegistry: "Camera" and "SpriteRenderer".
// Safe to call more than once.

namespace engine {

void RegisterRenderComponents();

} // namespace engine
