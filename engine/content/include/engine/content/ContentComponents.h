#pragma once
// Registers the content module's components with the ComponentRegistry ("Animator"), and the render
// components bundle templates use ("SpriteRenderer", "Camera"). Safe to call more than once.

namespace engine {

void RegisterContentComponents();

} // namespace engine
