#pragma once
// Game-data tests with the level catalogue read from documents the test writes under its own resources, a
// configuration the test edits, and fresh catalogue and status-store caches.
#include <string>
#include <vector>

#include "../core/GameDataFixture.h"
#include "content/LevelSettings.h"
#include "content/LevelStatusManager.h"
#include "content/LevelsTypesSet.h"
#include "content/PackagedLevelSettingsSource.h"

namespace contenttest {

class CatalogueTest : public gamedatatest::GameDataTest {
protected:
    CatalogueTest() {
        ResetCatalogue();
        m_configs.config.MaxLoopLevel = 300;
        GlobalGameData::SetConfigManager(&m_configs);
        LevelSettingsSource::SetCurrent(&m_source);
    }
    ~CatalogueTest() override {
        LevelSettingsSource::SetCurrent(nullptr);
        GlobalGameData::SetConfigManager(nullptr);
        ResetCatalogue();
    }
    static void ResetCatalogue() {
        quillmoor::content::LevelSettings::ResetForTests();
        quillmoor::content::LevelsTypesSet::ResetForTests();
        quillmoor::content::LevelStatusManager::Reset();
    }

    // A block of records "{prefix}{n}" for levels first..last of the type (typename as given).
    void WriteChunk(LevelTypes type, int first, int last, const std::string& prefix = "name_level_",
                    const std::string& typeName = "") {
        std::string records;
        for (int n = first; n <= last; ++n) {
            records += (records.empty() ? "" : ",");
            records += engine::Format(R"({"lvl": {0}, "scene": "{1}{0}", "sprites": {2}, "typename": "{3}"})",
                                      n, prefix, 8 + n % 5, typeName);
        }
        WriteResource(quillmoor::content::LevelSettings::ChunkPath(type, first) + ".json",
                      R"({"LevelsDiff": [)" + records + "]}");
    }

    // A levels-types document with one entry per (type, maxlevels, extra fields).
    struct TypeEntry {
        LevelTypes type;
        int maxlevels;
        std::string extra; // further "key": value pairs, without the leading comma
    };
    void WriteLevelsTypes(const std::vector<TypeEntry>& entries) {
        std::string list;
        for (const TypeEntry& e : entries) {
            list += (list.empty() ? "" : ",");
            list +=
                engine::Format(R"({"id": {0}, "maxlevels": {1}, "active": 1{2}})", static_cast<int>(e.type),
                               e.maxlevels, e.extra.empty() ? "" : ", " + e.extra);
        }
        WriteResource("platforms/android/levelstypes/levels_types.json",
                      R"({"LevelsTypes": [)" + list + "]}");
    }

    gamedatatest::FakeConfigs m_configs;
    PackagedLevelSettingsSource m_source;
};

} // namespace contenttest
