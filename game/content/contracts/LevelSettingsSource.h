#pragma once
// The process-wide level catalogue the core reads through. Starts as the built-in fixture; tests and the
// catalogue proper replace it.
#include "content/contracts/ILevelSettingsSource.h"

class LevelSettingsSource {
public:
    static ILevelSettingsSource& Current();
    // Not owned; null restores the built-in fixture.
    static void SetCurrent(ILevelSettingsSource* source);
};
