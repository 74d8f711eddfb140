#pragma once
// Data folders for end-to-end runs that are not about the consent flow: a device on which the notice was
// accepted before and whose consent platform places the player outside its countries, so that the start-up
// never waits for a notice or a dialog, whatever the locale of the machine running the tests.
#include <fstream>
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"

namespace e2e {

inline void SeedConsentAnswered(const std::string& dataDir) {
    engine::FileSystem::CreateDirectory(dataDir);
    {
        auto store = engine::PreferenceStore::Open(dataDir + "/prefs.sqlite");
        store->SetInt("savedata_gdpr_accepted", 1);
        store->Save();
    }
    std::ofstream(dataDir + "/standins.json") << R"({"cmp": {"countryCode": "US"}})";
}

} // namespace e2e
