#pragma once
// Registers the components of the daily challenges and daily quests that view templates name.
void RegisterDailyFeatureComponents();
