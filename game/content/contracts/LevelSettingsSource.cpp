/*
 * Hands out the installed catalogue or, while none is installed, a fixture built on the first such
 * request and kept until exit.
 */
#include "content/contracts/LevelSettingsSource.h"

#include "content/contracts/FixtureLevelSettingsSource.h"

namespace {
ILevelSettingsSource* g_current = nullptr;

ILevelSettingsSource& BuiltIn() {
    static FixtureLevelSettingsSource fixture;
    return fixture;
}
} // namespace

ILevelSettingsSource& LevelSettingsSource::Current() {
    return g_current ? *g_current : BuiltIn();
}

void LevelSettingsSource::SetCurrent(ILevelSettingsSource* source) {
    // A reference taken from Current() earlier still points at the previous source.
    g_current = source;
}
