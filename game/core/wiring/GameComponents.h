#pragma once
// Wires the game's areas together: registers every component the game's scenes and templates can name (the
// engine's modules and the game's own) and installs the contracts through which the lower areas reach the
// higher ones (InstallGameContracts). Safe to call more than once; the entry and the scene tests call it
// before loading a scene.
void RegisterGameComponents();

// The app core's events through the analytics catalogue, the cloud-save popups, the UI facade,
// daily-challenge progress and the cross-promotion package ids. Part of RegisterGameComponents; safe to call
// more than once.
void InstallGameContracts();
