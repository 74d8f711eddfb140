#pragma once
// Registers the components of the game configuration and state with the template registry, so that the
// services scene can name them. Safe to call more than once.
void RegisterCoreDataComponents();
