#pragma once
// Registers the UI toolkit's components with the component registry, so that view templates of every
// subsystem can name them. Safe to call more than once.
void RegisterToolkitComponents();
