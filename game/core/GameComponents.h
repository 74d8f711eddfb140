#pragma once
// Registers every component the game's scenes and templates can name: the engine's modules and the game's
// own. Safe to call more than once; the entry and the scene tests call it before loading a scene.
void RegisterGameComponents();
