#pragma once
// Registers the app core's service components (and the stand-ins of the neighbouring services that the
// services scene lists) with the engine's component registry, so that scenes and templates can name them.
// Safe to call more than once.
void RegisterCoreServiceComponents();
