#pragma once
// Registers the daily-challenges screen's components (the screen, its month pages and calendar, the chest
// bar and popup, the medal and sparkles, the help popup) with the component registry.
void RegisterDailyChallengesScreenComponents();
