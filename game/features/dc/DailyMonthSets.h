#pragma once
// The month level sets of the daily pictures: one small document per calendar month on the content server
// naming one scene per day. A set is looked for in memory, then in the device cache, and only then
// downloaded; once a month's document is in the cache it is used without any check of its age.
//
// The daily challenges (LevelSettingsDC) and the daily quests (LevelSettingsDQ) keep their sets apart: each
// is one instance of this class with its own folder, memory cache and log texts.
//
//   server document   <server bundle root>/<folder>/<y>/<m>/<y>_<m>.json
//   cache file        <cache root>/bundles/<folder>/<y>/<m>/<y>_<m>.json
//
// A cached document that does not parse is deleted and fetched again, and a downloaded one is written to the
// cache only when it parses, so one broken copy never blocks its month. A month whose server document does
// not parse answers none for the rest of the process (and is fetched again in the next one); a month that
// could not be downloaded is tried again at the next request. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace quillmoor::modules::dc {

// One month's set: the days that have a scene. The first entry of a day wins.
struct DailyMonthSet {
    struct LevelSet {
        int day = 0;
        std::string scene;
    };
    std::vector<LevelSet> Days;

    // The scene of the first entry of that day; "" when none.
    std::string SceneOfDay(int day) const;
};

class DailyMonthSets {
public:
    struct Names {
        const char* folder;   // "daily_challenges"
        const char* logClass; // "LevelSettingsDC"
        const char* jsonLog;  // "[LevelsSettingsDC::CreateFromJSON] Wrong json format!!!"
    };
    using SetPtr = std::shared_ptr<const DailyMonthSet>;
    using Callback = std::function<void(SetPtr)>;

    explicit DailyMonthSets(Names names) : m_names(names) {}

    // Starts LoadConfig on a host of its own; `complete` exactly once, with the set or none.
    void GetConfig(int year, int month, Callback complete);
    engine::Routine LoadConfig(int year, int month, Callback complete);

    // The document's path below a bundle root, "<folder>/<y>/<m>/<y>_<m>.json".
    std::string DocumentPath(int year, int month) const;
    // The cache file of that month.
    std::string CacheFile(int year, int month) const;

    // The set parsed from a document; none (logged) when it does not parse.
    SetPtr createFromJSON(const std::string& text) const;

    // The memory cache: key "<y>_<m>" to the set or none.
    const std::map<std::string, SetPtr>& LoadedSettings() const { return m_loadedSettingsDict; }
    void ResetForTests() { m_loadedSettingsDict.clear(); }

private:
    engine::Routine LoadFromLocal(std::string path, std::string key);
    engine::Routine LoadAndSaveToDLC(std::string dlcFolder, int year, int month, std::string key);
    std::string Log(const char* what) const;

    Names m_names;
    std::map<std::string, SetPtr> m_loadedSettingsDict;
};

// The daily-challenge month sets.
class LevelSettingsDC {
public:
    static DailyMonthSets& Sets();
    static void GetConfig(int year, int month, DailyMonthSets::Callback complete) {
        Sets().GetConfig(year, month, std::move(complete));
    }
};

} // namespace quillmoor::modules::dc
