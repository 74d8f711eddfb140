#pragma once
// Registers the UI toolkit's components and the game's screen components with the component registry, so
// that scenes and view templates can name them. Safe to call more than once.
void RegisterUiScreenComponents();
