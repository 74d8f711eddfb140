/*
 * Loads the live configuration, flattens the regular level records into one list, builds the scene
 * lookup and remembers when the user's cohort has to be drawn again. InitConfigs should run before
 * InitLevels, because the loaded MaxLoopLevel bounds the regular list and the global limit is used
 * without it. A change of configuration kind and a new country code both raise the same stored
 * request, which NeedUpdateCohort consumes. The kind and the scene table are shared by the
 * process, while the configuration and the level list belong to the instance.
 */
#include "core/state/ConfigsManager.h"

#include "ads/contracts/IAdsManager.h"
#include "content/contracts/LevelSettingsSource.h"
#include "core/state/GameConfig.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/PreferenceStore.h"

namespace {

constexpr const char* kCountryCodeKey = "savedata_countrycode";
constexpr const char* kNeedUpdateCohortKey = "savedata_geo_config_need_update_cohort";
constexpr const char* kLastLoadedConfigTypeKey = "savedata_geo_config_last_loaded_config_type";
// Written by no part of the game any more; a new country code clears them.
constexpr const char* kObsoleteGeoKeys[] = {"savedata_geo_config_version", "savedata_geo_config_enabled",
                                            "savedata_geo_config_version_to_update",
                                            "savedata_geo_config_enabled_to_update"};
constexpr const char* kNoCountryCode = "none";
// Regular level records come in blocks of this many.
constexpr int kLevelsPerChunk = 50;

ConfigsManager::ConfigTypes s_configType = ConfigsManager::ConfigTypes::None;
std::vector<std::pair<ConfigsManager::SceneNameAndLevelTypeAssociation, int>> s_sceneNameLevelDict;

engine::PreferenceStore* Prefs() {
    return engine::PreferenceStore::Current();
}

} // namespace

ConfigsManager::ConfigsManager() = default;
ConfigsManager::~ConfigsManager() = default;

void ConfigsManager::InitConfigs() {
    s_configType = ConfigTypes::Base;
    if (m_gameConfig && !m_gameConfigIsStandBy) {
        return;
    }
    m_gameConfig = GameConfig::LoadDefaultConfig();
    m_gameConfigIsStandBy = !m_gameConfig;
    if (m_gameConfigIsStandBy) {
        engine::Log::Warning(
            "[ConfigsManager::InitConfigs] no configuration could be read; the defaults stand in");
        // The leading :: reaches the class, since the plain name here finds the member function
        // GameConfig().
        m_gameConfig = std::make_unique<::GameConfig>();
    }

    if (engine::PreferenceStore* p = Prefs()) {
        int base = static_cast<int>(ConfigTypes::Base);
        // On a first launch the stored kind reads -1, which differs from Base (2), so a new draw
        // is requested; later launches read 2 and write nothing.
        if (p->GetInt(kLastLoadedConfigTypeKey, -1) != base) {
            p->SetInt(kLastLoadedConfigTypeKey, base);
            p->SetInt(kNeedUpdateCohortKey, 1);
            p->Save();
        }
    }
    engine::Log::Info(engine::Format("[ConfigsManager::InitConfigs] result: {0}; geo: {1}",
                                     ToString(s_configType), CountryCode()));
}

// Asking uses the request up: the key is deleted and saved before true is returned, so the next
// call gives false until something raises it again.
bool ConfigsManager::NeedUpdateCohort() {
    engine::PreferenceStore* p = Prefs();
    if (!p || p->GetInt(kNeedUpdateCohortKey, 0) != 1) {
        return false;
    }
    p->DeleteKey(kNeedUpdateCohortKey);
    p->Save();
    return true;
}

void ConfigsManager::InitLevels() {
    InitRegularLevelsModel();
    InitSceneNameLevelDict();
}

// Reads blocks 1-50, 51-100 and so on until a block is missing or the next would start past the
// limit. With a limit of 120 the last block is 101-150, because 151 > 120; it is added whole, so
// the list may run past the limit.
void ConfigsManager::InitRegularLevelsModel() {
    m_regularLevelsDiffs.clear();
    int maxLoopLevel = m_gameConfig ? m_gameConfig->MaxLoopLevel : GlobalGameData::MaxLoopLevel();
    ILevelSettingsSource& source = LevelSettingsSource::Current();
    for (int start = 1;; start += kLevelsPerChunk) {
        std::shared_ptr<const ILevelSettings> chunk =
            source.GetLevelSettings(LevelTypes::Regular, start, start + kLevelsPerChunk - 1);
        if (!chunk) {
            break;
        }
        for (const LevelDiffPtr& diff : chunk->LevelDiffs()) {
            m_regularLevelsDiffs.push_back(diff);
        }
        if (start + kLevelsPerChunk > maxLoopLevel) {
            break;
        }
    }
}

void ConfigsManager::InitSceneNameLevelDict() {
    s_sceneNameLevelDict.clear();
    for (LevelTypes type : kAllLevelTypes) {
        if (!IsCatalogueLevelType(type)) {
            continue;
        }
        int count = 0;
        // Regular levels are counted by the global limit, other types by their own set; a type
        // without a set adds no rows.
        if (type == LevelTypes::Regular) {
            count = GlobalGameData::MaxLoopLevel();
        } else if (auto sets = LevelSettingsSource::Current().GetLevelSets(type)) {
            count = sets->maxlevels;
        }
        for (int level = 1; level <= count; ++level) {
            s_sceneNameLevelDict.push_back({{GetSceneNameByLevel(type, level), type}, level});
        }
    }
}

LevelDiffPtr ConfigsManager::GetLevelDiffConfig(LevelTypes levelType, int level) {
    return LevelSettingsSource::Current().GetLevelStandard(levelType, level);
}

std::string ConfigsManager::GetSceneNameByLevel(LevelTypes levelType, int lvl) {
    LevelDiffPtr diff = LevelSettingsSource::Current().GetLevelStandard(levelType, lvl);
    std::string name = diff ? diff->GetSceneName() : std::string();
    if (name.empty()) {
        engine::Log::Error(
            engine::Format("GlobalGameData::GetSceneNameByLevel not found for type: {0}; lvl: {1}",
                           ToString(levelType), lvl));
    }
    return name;
}

// Needs the table from InitLevels. Level numbers start at 1, so 0 means not found. Rows are in
// ascending order within a type, so a scene used twice gives its lowest level.
int ConfigsManager::GetLevelBySceneName(const std::string& sceneName, LevelTypes levelType) {
    for (const auto& [key, level] : s_sceneNameLevelDict) {
        if (key.SceneName == sceneName && key.LevelType == levelType) {
            return level < 0 ? 0 : level;
        }
    }
    return 0;
}

engine::Task<void> ConfigsManager::InitService(engine::CancellationToken) {
    return engine::CompletedTask();
}

void ConfigsManager::SetupDI(quillmoor::ads::IAdsManager* adsManager) {
    // The old manager must be detached before the pointer is overwritten. Passing null only
    // detaches.
    if (m_adsManager) {
        m_adsManager->OnConsentInitedEvent().Remove(this, &ConfigsManager::SetCountryCode);
    }
    m_adsManager = adsManager;
    if (m_adsManager) {
        m_adsManager->OnConsentInitedEvent().Remove(this, &ConfigsManager::SetCountryCode);
        m_adsManager->OnConsentInitedEvent().Add(this, &ConfigsManager::SetCountryCode);
    }
}

// With "us" stored, "US" changes nothing, while "DE" stores "de" and requests a new cohort draw.
// An empty code is ignored.
void ConfigsManager::SetCountryCode(std::string code) {
    std::string stored = CountryCode();
    std::string lower = engine::ToLower(code);
    if (stored == kNoCountryCode && !code.empty()) {
        SetNewCountryCode(lower);
        return;
    }
    if (code.empty() || lower == stored) {
        return;
    }
    SetNewCountryCode(lower);
}

// Does not compare with the stored code, so each call that reaches the store requests a new draw;
// SetCountryCode does the filtering.
void ConfigsManager::SetNewCountryCode(const std::string& code) {
    engine::PreferenceStore* p = Prefs();
    if (!p) {
        return;
    }
    for (const char* key : kObsoleteGeoKeys) {
        p->DeleteKey(key);
    }
    p->SetString(kCountryCodeKey, engine::ToLower(code));
    p->SetInt(kNeedUpdateCohortKey, 1);
    p->Save();
}

std::string ConfigsManager::CountryCode() {
    engine::PreferenceStore* p = Prefs();
    return p ? p->GetString(kCountryCodeKey, kNoCountryCode) : std::string(kNoCountryCode);
}

ConfigsManager::ConfigTypes ConfigsManager::ConfigType() {
    return s_configType;
}

const std::vector<std::pair<ConfigsManager::SceneNameAndLevelTypeAssociation, int>>&
ConfigsManager::SceneNameLevelDict() {
    return s_sceneNameLevelDict;
}

void ConfigsManager::ResetForTests() {
    s_configType = ConfigTypes::None;
    s_sceneNameLevelDict.clear();
}

const char* ToString(ConfigsManager::ConfigTypes type) {
    switch (type) {
    case ConfigsManager::ConfigTypes::Server:
        return "Server";
    case ConfigsManager::ConfigTypes::Local:
        return "Local";
    case ConfigsManager::ConfigTypes::Base:
        return "Base";
    case ConfigsManager::ConfigTypes::None:
        return "None";
    }
    return "None";
}
