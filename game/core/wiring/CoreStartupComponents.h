#pragma once
// Registers the start-up components (the splash, the services root and its game-services starter, the
// scene wiring and the main controller) with the template registry, so that the start-up scenes can name
// them. Safe to call more than once.
void RegisterCoreStartupComponents();
