#pragma once
// Which picture a date gets. Normally the one its month set names. In base-configs mode, which an
// installation enters when its first session runs while the configuration allows it, every date without a
// picture yet takes the next unused picture of a base list on the content server, in the order the player
// opens dates, and keeps it: the links are stored, so a date's picture never changes. Once the base list is
// used up the month sets take over.
//
// The daily challenges (DCLevelDataProvider) and the daily quests (DQLevelDataProvider) keep separate links;
// each is this class with its own keys, documents and log texts.
//
// Every scene name from the server or from stored links is checked before it reaches a path (a plain
// segment of letters, digits, '_', '.' and '-'); an entry that fails is skipped with a log line. Main thread
// only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "features/dc/DailyLevelData.h"

namespace quillmoor::modules::dc {

class DailyMonthSets;

// The base list document: {"Scenes": [{"name": ..., "sort_layers": ...}, ...]}.
struct DailyBaseScenesSettings {
    struct BaseSceneData {
        std::string name;
        int sort_layers = 0;
    };
    std::vector<BaseSceneData> Scenes;
};

// Owned through a shared pointer: an answer that arrives after the provider was dropped (a new start of the
// main scene) is the empty record.
class DailyLevelDataProvider : public std::enable_shared_from_this<DailyLevelDataProvider> {
public:
    struct Names {
        bool (*modeAllowed)();   // the configuration switch of the mode
        const char* modeKey;     // "savedata_dc_base_configs_active"
        bool modeKeyCloudSave;   // the first session's mode key is saved with a cloud upload (else a flush)
        const char* linksKey;    // "savedata_dc_base_configs_link_data"
        const char* folder;      // "daily_challenges": base list, base pictures and month-set pictures
        const char* initLog;     // "[DCLevelDataProvider::Init] wrong json format"
        const char* settingsLog; // "[DCBaseSceneSettings] json format error!"
        DailyMonthSets& (*monthSets)();
        std::shared_ptr<const DailyBaseScenesSettings>* settings; // the last list read, for the process
    };

    struct LinkInfo {
        std::string SceneName;
        int SortLayers = 0;
        int Year = 0;
        int Month = 0;
        int Day = 0;
        int LinkIndex = -1;
    };
    using Callback = std::function<void(DailyLevelData)>;
    using SettingsCallback = std::function<void(std::shared_ptr<const DailyBaseScenesSettings>)>;

    explicit DailyLevelDataProvider(Names names) : m_names(names) {}

    // Decides the mode for the life of the provider and loads the links.
    void Init();
    // The picture of a date; `complete` once, at once or after a document has been loaded.
    void GetLevelData(int year, int month, int day, Callback complete);
    // The base-list index linked to the date; -1 when the mode is off or the date has no link.
    int GetSavedLinkedIndex(int year, int month, int day) const;
    // The picture the month set names for the day.
    void GetStandard(int year, int month, int day, Callback complete);
    // The base list: at once when read before, else after reading it; none when it cannot be read.
    void GetSettings(SettingsCallback complete);

    bool IsActive() const { return m_isActive; }
    const std::vector<LinkInfo>& Links() const { return m_linkInfos; }

    static std::string LinksToJson(const std::vector<LinkInfo>& links);

private:
    static engine::Routine Load(Names names, SettingsCallback complete);
    void LinkOrStandard(std::shared_ptr<const DailyBaseScenesSettings> settings, int year, int month, int day,
                        Callback complete);
    DailyLevelData FromBase(const std::string& name, int sortLayers, int index) const;

    Names m_names;
    bool m_isActive = false;
    std::vector<LinkInfo> m_linkInfos;
};

// The daily-challenge pictures: base list "daily_challenges/base_config.json", base pictures under
// "daily_challenges/base_scenes/", month-set pictures under "daily_challenges/<y>/<m>/scenes/".
class DCLevelDataProvider final : public DailyLevelDataProvider {
public:
    DCLevelDataProvider();
    // The base list read in this process (DCBaseScenesSettings::s_settings); none until read.
    static std::shared_ptr<const DailyBaseScenesSettings>& s_settings();
};

} // namespace quillmoor::modules::dc
