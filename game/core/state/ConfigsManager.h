#pragma once
// Owns the live game configuration for the life of the process, builds the Regular level list and the table
// from (scene name, level type) to level number, keeps the one-shot cohort re-roll request, and stores the
// country code that the ad-mediation service reports once consent is settled. A component of the services
// root; the device-local values it keeps go to the preference store directly, never through Saves.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/startup/IInitOrderService.h"
#include "core/state/IConfigsManager.h"
#include "engine/core/Component.h"

namespace quillmoor::ads {
class IAdsManager;
}

class ConfigsManager final : public engine::Component, public IConfigsManager, public IInitOrderService {
public:
    enum class ConfigTypes : uint8_t { Server = 0, Local = 1, Base = 2, None = 3 };

    struct SceneNameAndLevelTypeAssociation {
        std::string SceneName;
        LevelTypes LevelType = LevelTypes::Regular;
    };

    ConfigsManager();
    ~ConfigsManager() override;

    // [IConfigsManager]
    bool NeedUpdateCohort() override;
    const std::vector<LevelDiffPtr>& RegularLevelsDiffs() const override { return m_regularLevelsDiffs; }
    ::GameConfig* GameConfig() override { return m_gameConfig.get(); }
    // Loads the record once per process; a later call only marks the configuration kind. When no record
    // loads, the defaults stand in and the next call tries again.
    void InitConfigs() override;
    void InitLevels() override;
    LevelDiffPtr GetLevelDiffConfig(LevelTypes levelType, int level) override;
    std::string GetSceneNameByLevel(LevelTypes levelType, int lvl) override;
    int GetLevelBySceneName(const std::string& sceneName, LevelTypes levelType) override;

    // [IInitOrderService] Nothing to wait for.
    engine::Task<void> InitService(engine::CancellationToken token) override;

    // Keeps the ads manager and listens for its consent country code.
    void SetupDI(quillmoor::ads::IAdsManager* adsManager);
    // Handler of the consent event: a new, non-empty code (compared lower-cased) is stored.
    void SetCountryCode(std::string code);
    static void SetNewCountryCode(const std::string& code);
    // Lower case; "none" until one arrives.
    static std::string CountryCode();
    static ConfigTypes ConfigType();
    static const std::vector<std::pair<SceneNameAndLevelTypeAssociation, int>>& SceneNameLevelDict();

    static void ResetForTests();

private:
    void InitRegularLevelsModel();
    void InitSceneNameLevelDict();

    std::unique_ptr<::GameConfig> m_gameConfig;
    bool m_gameConfigIsStandBy = false; // the defaults stand in for a record that did not load
    std::vector<LevelDiffPtr> m_regularLevelsDiffs;
    quillmoor::ads::IAdsManager* m_adsManager = nullptr;
};

const char* ToString(ConfigsManager::ConfigTypes type);
