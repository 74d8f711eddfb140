#pragma once
// The configuration manager as the rest of the game reaches it (through the service registry, and through
// GlobalGameData's getters).
#include <string>
#include <vector>

#include "content/contracts/LevelDiff.h"
#include "content/contracts/LevelTypes.h"

class GameConfig;

class IConfigsManager {
public:
    virtual ~IConfigsManager() = default;
    // Whether a cohort re-roll was asked for; reading it clears the request.
    virtual bool NeedUpdateCohort() = 0;
    virtual const std::vector<LevelDiffPtr>& RegularLevelsDiffs() const = 0;
    // The live record; null until InitConfigs has run.
    virtual ::GameConfig* GameConfig() = 0;
    virtual void InitConfigs() = 0;
    virtual void InitLevels() = 0;
    virtual LevelDiffPtr GetLevelDiffConfig(LevelTypes levelType, int level) = 0;
    virtual std::string GetSceneNameByLevel(LevelTypes levelType, int lvl) = 0;
    // 0 when no level of that type has the scene name.
    virtual int GetLevelBySceneName(const std::string& sceneName, LevelTypes levelType) = 0;
};
