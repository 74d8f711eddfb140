#pragma once
// Registers the component types of level scenes and the gameplay screen (scene manager and items, the four
// material effects, the item strip and its elements). Safe to call more than once.
void RegisterGameplayComponents();
