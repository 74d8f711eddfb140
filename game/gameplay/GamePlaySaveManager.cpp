/*
 * Keeps records of unfinished levels as JSON text, one document per level type, and edits them by
 * reading the whole document, changing its list and writing it all back. SaveData and
 * RemoveSaveData both go through LoadData, which parses with CreateFromJSON, and finish in
 * OverrideData, which serialises with ToJSON. Nothing is cached between calls, so each lookup
 * parses the stored text again. The class doubles as the document itself, an instance holding
 * nothing but the record list.
 */
#include "gameplay/GamePlaySaveManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/saves/Saves.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace quillmoor::gameplay {

namespace {

using Json = nlohmann::ordered_json;

// The level type is compared too, although the document is already chosen by type, so a record
// whose LevelType disagrees with its document is never matched.
bool Same(const GamePlaySaveManager::GamePlaySaveData& d, LevelTypes type, int level,
          const std::string& scene) {
    return d.LevelType == static_cast<int>(type) && d.Level == level && d.SceneName == scene;
}

// Stateless adapter that lets callers holding the interface reach the static functions.
struct SaveDataContract final : IGamePlaySaveData {
    bool ExistsSaveData(LevelTypes levelType, int levelNumber, const std::string& sceneName) override {
        return GamePlaySaveManager::ExistsSaveData(levelType, levelNumber, sceneName);
    }
    void RemoveSaveData(LevelTypes levelType, int levelNumber, const std::string& sceneName) override {
        GamePlaySaveManager::RemoveSaveData(levelType, levelNumber, sceneName);
    }
};

} // namespace

std::string GamePlaySaveManager::Key(LevelTypes levelType) {
    return engine::Format(kKeyFormat, static_cast<int>(levelType));
}

// The ordered JSON type keeps the keys in the order written here, not sorted by name.
std::string GamePlaySaveManager::ToJSON(const GamePlaySaveManager& document) {
    Json list = Json::array();
    for (const GamePlaySaveData& d : document.SaveDatasList) {
        list.push_back(Json{{"Level", d.Level},
                            {"SceneName", d.SceneName},
                            {"LevelType", d.LevelType},
                            {"CurrentLayer", d.CurrentLayer},
                            {"Timer", d.Timer},
                            {"Progress", d.Progress},
                            {"FoundItemsList", d.FoundItemsList}});
    }
    return Json{{"SaveDatasList", list}}.dump();
}

std::optional<GamePlaySaveManager> GamePlaySaveManager::CreateFromJSON(const std::string& text) {
    // With exceptions turned off, a syntax error yields a discarded value, which the check below
    // turns into the logged failure.
    Json doc = Json::parse(text, nullptr, false);
    auto wrong = [] {
        engine::Log::Error("[GamePlaySaveManager::CreateFromJSON] Wrong json format!!!");
        return std::nullopt;
    };
    if (doc.is_discarded() || !doc.is_object()) {
        return wrong();
    }
    GamePlaySaveManager result;
    auto list = doc.find("SaveDatasList");
    // An object without the list is accepted as an empty document, while a list of the wrong kind
    // is an error.
    if (list == doc.end()) {
        return result;
    }
    if (!list->is_array()) {
        return wrong();
    }
    // A missing key takes the default given here, but a key holding the wrong type makes value()
    // or get() throw. One bad record therefore rejects the whole document, including the records
    // already read.
    try {
        for (const Json& r : *list) {
            if (!r.is_object()) {
                return wrong();
            }
            GamePlaySaveData d;
            d.Level = r.value("Level", -1);
            d.SceneName = r.value("SceneName", std::string());
            d.LevelType = r.value("LevelType", 0);
            d.CurrentLayer = r.value("CurrentLayer", 0);
            d.Timer = r.value("Timer", 0);
            d.Progress = r.value("Progress", 0.0f);
            // An explicit null is accepted as an empty list here; in the other fields a null would
            // throw and reject the document.
            if (auto found = r.find("FoundItemsList"); found != r.end() && !found->is_null()) {
                d.FoundItemsList = found->get<std::vector<std::string>>();
            }
            result.SaveDatasList.push_back(std::move(d));
        }
    } catch (const Json::exception&) {
        return wrong();
    }
    return result;
}

std::optional<GamePlaySaveManager> GamePlaySaveManager::LoadData(LevelTypes levelType) {
    const std::string text = Saves::GetString(Key(levelType), "");
    // Empty text means no document and gives no error log, unlike malformed text.
    if (text.empty()) {
        return std::nullopt;
    }
    return CreateFromJSON(text);
}

// Returns a copy of the first matching record, so changing the result does not alter the store.
std::optional<GamePlaySaveManager::GamePlaySaveData>
GamePlaySaveManager::LoadData(LevelTypes levelType, int level, const std::string& sceneName) {
    std::optional<GamePlaySaveManager> doc = LoadData(levelType);
    if (!doc) {
        return std::nullopt;
    }
    for (const GamePlaySaveData& d : doc->SaveDatasList) {
        if (Same(d, levelType, level, sceneName)) {
            return d;
        }
    }
    return std::nullopt;
}

bool GamePlaySaveManager::ExistsSaveData(LevelTypes levelType, int level, const std::string& sceneName) {
    return LoadData(levelType, level, sceneName).has_value();
}

void GamePlaySaveManager::SaveData(LevelTypes levelType, int level, const std::string& sceneName,
                                   float progress, int currentLayer, int timer,
                                   const std::vector<std::string>& foundItems) {
    // With no readable document the save starts from an empty one instead of failing.
    GamePlaySaveManager doc = LoadData(levelType).value_or(GamePlaySaveManager{});
    GamePlaySaveData record;
    auto it = std::find_if(doc.SaveDatasList.begin(), doc.SaveDatasList.end(),
                           [&](const GamePlaySaveData& d) { return Same(d, levelType, level, sceneName); });
    if (it != doc.SaveDatasList.end()) {
        // The old record is taken out before the new one is appended, so a level never gains a
        // second entry: saving level 4 into a list of 3, 4, 5 leaves 3, 5, 4. The assignments
        // below overwrite all the fields it holds; a field added to the struct but not set here
        // would keep its old value.
        record = std::move(*it);
        doc.SaveDatasList.erase(it);
    }
    record.SceneName = sceneName;
    record.Progress = progress;
    record.Level = level;
    record.Timer = timer;
    record.LevelType = static_cast<int>(levelType);
    record.CurrentLayer = currentLayer;
    record.FoundItemsList = foundItems;
    doc.SaveDatasList.push_back(std::move(record));
    OverrideData(levelType, doc);
}

// Replaces everything stored for this type with the given document, so it must be passed the full
// list and not just the changed record.
void GamePlaySaveManager::OverrideData(LevelTypes levelType, const GamePlaySaveManager& document) {
    Saves::SetString(Key(levelType), ToJSON(document));
    Saves::Save();
}

void GamePlaySaveManager::RemoveSaveData(LevelTypes levelType, int level, const std::string& sceneName) {
    std::optional<GamePlaySaveManager> doc = LoadData(levelType);
    if (!doc) {
        return;
    }
    auto it = std::find_if(doc->SaveDatasList.begin(), doc->SaveDatasList.end(),
                           [&](const GamePlaySaveData& d) { return Same(d, levelType, level, sceneName); });
    if (it == doc->SaveDatasList.end()) {
        return;
    }
    // Removing the last record leaves a document with an empty list, which still loads as a
    // document; RemoveSaveDataAll drops the key itself.
    doc->SaveDatasList.erase(it);
    OverrideData(levelType, *doc);
}

void GamePlaySaveManager::RemoveSaveDataAll(LevelTypes levelType) {
    Saves::DeleteKey(Key(levelType));
    Saves::Save();
}

// The adapter is built on the first call and lives until the program ends; callers get a reference
// and must not delete it.
IGamePlaySaveData& GamePlaySaveManager::Contract() {
    static SaveDataContract contract;
    return contract;
}

} // namespace quillmoor::gameplay
