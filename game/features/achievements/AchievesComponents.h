#pragma once
// Registers the components of the achievements that view templates name.
void RegisterAchievesComponents();
