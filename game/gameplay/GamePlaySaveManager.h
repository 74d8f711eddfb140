#pragma once
// Saved in-level progress: per level type one JSON document in the saves store under
// "savedata_gameplay_data_ver2_{type}" ({type}: the LevelTypes number), holding one record per level
// (identified by level type, level number and scene name, compared exactly) with its found items, layer,
// timer and progress, the most recently saved last.
//
//   {"SaveDatasList":[{"Level":-1,"SceneName":"","LevelType":0,"CurrentLayer":0,"Timer":0,"Progress":0.0,
//                      "FoundItemsList":[]}]}
//
// Malformed stored text counts as no document ("[GamePlaySaveManager::CreateFromJSON] Wrong json format!!!"),
// and the next save of that type replaces it. All static; main thread only.
#include <optional>
#include <string>
#include <vector>

#include "content/contracts/LevelTypes.h"
#include "gameplay/contracts/IGamePlaySaveData.h"

namespace quillmoor::gameplay {

class GamePlaySaveManager {
public:
    static constexpr const char* kKeyFormat = "savedata_gameplay_data_ver2_{0}";

    struct GamePlaySaveData {
        int Level = -1;
        std::string SceneName;
        int LevelType = 0;
        int CurrentLayer = 0;
        int Timer = 0;
        float Progress = 0;
        std::vector<std::string> FoundItemsList;

        int SavedCurrentLayer() const { return CurrentLayer; }
        int SavedTimer() const { return Timer; }
        const std::vector<std::string>& SavedFoundItemsList() const { return FoundItemsList; }
    };

    std::vector<GamePlaySaveData> SaveDatasList;

    static std::string Key(LevelTypes levelType);
    static std::string ToJSON(const GamePlaySaveManager& document);
    // None (logged) when the text is not such a document.
    static std::optional<GamePlaySaveManager> CreateFromJSON(const std::string& text);

    static std::optional<GamePlaySaveManager> LoadData(LevelTypes levelType);
    static std::optional<GamePlaySaveData> LoadData(LevelTypes levelType, int level,
                                                    const std::string& sceneName);
    static bool ExistsSaveData(LevelTypes levelType, int level, const std::string& sceneName);
    // Stores or replaces the record (moved to the end) and writes the document.
    static void SaveData(LevelTypes levelType, int level, const std::string& sceneName, float progress,
                         int currentLayer, int timer, const std::vector<std::string>& foundItems);
    static void OverrideData(LevelTypes levelType, const GamePlaySaveManager& document);
    // Writes nothing when there is no such record.
    static void RemoveSaveData(LevelTypes levelType, int level, const std::string& sceneName);
    static void RemoveSaveDataAll(LevelTypes levelType);

    // The store as the daily flows ask it (IGamePlaySaveData).
    static IGamePlaySaveData& Contract();
};

} // namespace quillmoor::gameplay
