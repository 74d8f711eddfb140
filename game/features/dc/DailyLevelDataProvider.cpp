/*
 * Turns a date into a picture record by trying the stored links first, then the first unlinked
 * scene of the base list, then the month set. Init has to run before the first request: it alone
 * switches the mode on and fills the links, and without it requests go straight to the month set.
 * A date without a link passes through GetSettings and, if the list is not in memory yet, Load, to
 * LinkOrStandard, which stores a new link before it answers. The list is reached through a pointer
 * in the names record and so outlives a provider, while the links are reloaded by each one.
 */
#include "features/dc/DailyLevelDataProvider.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/ContentNames.h"
#include "content/FileUtils.h"
#include "content/SourceLoader.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
#include "core/util/VXTools.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/PreferenceStore.h"
#include "features/dc/DailyMonthSets.h"

namespace quillmoor::modules::dc {

namespace {

using content::ContentNames;
using Json = nlohmann::ordered_json;

// The type is tested before the read because get throws on a mismatch. A missing key, a text such
// as "3" or a fraction such as 3.5 gives the default instead.
int IntOf(const Json& obj, const char* key, int def) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number_integer() ? it->get<int>() : def;
}

std::string TextOf(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// The keys written here are the ones Init reads back, so both have to change together. An empty
// list gives {"LinkInfos":[]}.
std::string DailyLevelDataProvider::LinksToJson(const std::vector<LinkInfo>& links) {
    Json list = Json::array();
    for (const LinkInfo& link : links) {
        Json entry;
        entry["SceneName"] = link.SceneName;
        entry["SortLayers"] = link.SortLayers;
        entry["Year"] = link.Year;
        entry["Month"] = link.Month;
        entry["Day"] = link.Day;
        entry["LinkIndex"] = link.LinkIndex;
        list.push_back(std::move(entry));
    }
    Json doc;
    doc["LinkInfos"] = std::move(list);
    return doc.dump();
}

// State is reset first, so a second call rebuilds the links instead of appending to them. When the
// configuration forbids the mode, the stored key and links stay untouched and are merely not
// loaded.
void DailyLevelDataProvider::Init() {
    m_isActive = false;
    m_linkInfos.clear();
    if (!m_names.modeAllowed()) {
        return;
    }
    // The key is written before it is read below, so the first session already runs in the mode.
    // Later sessions only read it, and an installation without the stored 1 stays on the month
    // sets.
    if (GlobalGameData::IsInstallSession()) {
        Saves::SetInt(m_names.modeKey, 1);
        if (m_names.modeKeyCloudSave) {
            Saves::Save();
        } else if (engine::PreferenceStore* store = engine::PreferenceStore::Current()) {
            store->Save();
        }
    }
    m_isActive = Saves::GetInt(m_names.modeKey, 0) == 1;
    if (!m_isActive) {
        return;
    }
    const std::string text = Saves::GetString(m_names.linksKey, "");
    if (text.empty()) {
        return;
    }
    // With exceptions turned off, broken text gives a discarded value that is not an object, so
    // the shape test below catches it along with a wrong document.
    Json doc = Json::parse(text, nullptr, false);
    auto list = doc.is_object() ? doc.find("LinkInfos") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        engine::Log::Error(m_names.initLog);
        return;
    }
    for (const Json& entry : *list) {
        if (!entry.is_object()) {
            continue;
        }
        LinkInfo link;
        link.SceneName = TextOf(entry, "SceneName");
        link.SortLayers = IntOf(entry, "SortLayers", 0);
        link.Year = IntOf(entry, "Year", 0);
        link.Month = IntOf(entry, "Month", 0);
        link.Day = IntOf(entry, "Day", 0);
        link.LinkIndex = IntOf(entry, "LinkIndex", -1);
        if (!ContentNames::IsSafeSegment(link.SceneName)) {
            // A restored record may carry anything; a name that cannot be a content path links nothing.
            engine::Log::Error(engine::Format("[{0} links] unusable scene name dropped: {1}", m_names.folder,
                                              link.SceneName));
            continue;
        }
        m_linkInfos.push_back(std::move(link));
    }
}

// A link stored without an integer index also gives -1, so a negative answer does not prove that
// the date is unlinked. GetLevelData compares the dates itself for that reason.
int DailyLevelDataProvider::GetSavedLinkedIndex(int year, int month, int day) const {
    if (!m_isActive) {
        return -1;
    }
    for (const LinkInfo& link : m_linkInfos) {
        if (link.Year == year && link.Month == month && link.Day == day) {
            return link.LinkIndex;
        }
    }
    return -1;
}

// The name is put into the path unchecked. Callers pass names from links, which were tested either
// in Init or when the base list was loaded.
DailyLevelData DailyLevelDataProvider::FromBase(const std::string& name, int sortLayers, int index) const {
    DailyLevelData data;
    data.SceneName = name;
    data.SortLayers = sortLayers;
    data.ScenePath = engine::Format("{0}/base_scenes/{1}", m_names.folder, ContentNames::SceneFileName(name));
    data.Index = index;
    return data;
}

// A linked date is answered from memory at once, with no need for the base list. Just an unlinked
// date in base-configs mode waits for it.
void DailyLevelDataProvider::GetLevelData(int year, int month, int day, Callback complete) {
    if (!m_isActive) {
        GetStandard(year, month, day, std::move(complete));
        return;
    }
    for (const LinkInfo& link : m_linkInfos) {
        if (link.Year == year && link.Month == month && link.Day == day) {
            if (complete) {
                complete(FromBase(link.SceneName, link.SortLayers, link.LinkIndex));
            }
            // Leaving right after the callback matters: it may request another date and so grow
            // m_linkInfos, which would invalidate this loop's iterators.
            return;
        }
    }
    // The weak pointer lets a provider be dropped while its list is still loading. weak_from_this
    // is empty for an object that no shared_ptr owns, and such a provider would answer with the
    // empty record here.
    std::weak_ptr<DailyLevelDataProvider> self = weak_from_this();
    GetSettings([self, year, month, day, complete = std::move(complete)](
                    std::shared_ptr<const DailyBaseScenesSettings> settings) mutable {
        if (std::shared_ptr<DailyLevelDataProvider> provider = self.lock()) {
            provider->LinkOrStandard(std::move(settings), year, month, day, std::move(complete));
        } else if (complete) {
            complete(DailyLevelData{});
        }
    });
}

void DailyLevelDataProvider::LinkOrStandard(std::shared_ptr<const DailyBaseScenesSettings> settings, int year,
                                            int month, int day, Callback complete) {
    if (!settings) {
        if (complete) {
            complete(DailyLevelData{}); // no fall-back: the play flow explains that the day has no picture
        }
        return;
    }
    // A request that waited for the list may find its date linked meanwhile by another one.
    const int linked = GetSavedLinkedIndex(year, month, day);
    if (linked >= 0) {
        for (const LinkInfo& link : m_linkInfos) {
            if (link.Year == year && link.Month == month && link.Day == day) {
                if (complete) {
                    complete(FromBase(link.SceneName, link.SortLayers, link.LinkIndex));
                }
                return;
            }
        }
    }
    // Use is judged by name, not by index, so a list reordered on the server does not hand out a
    // linked picture again, and a name listed twice is given once. With scenes a, b, c and a
    // already linked, the next new date gets b with index 1.
    for (size_t i = 0; i < settings->Scenes.size(); ++i) {
        const DailyBaseScenesSettings::BaseSceneData& scene = settings->Scenes[i];
        const bool used = std::any_of(m_linkInfos.begin(), m_linkInfos.end(), [&scene](const LinkInfo& link) {
            return link.SceneName == scene.name;
        });
        if (scene.name.empty() || used) {
            continue;
        }
        // The index counts blanked entries too: in a list of a, a blank and c, with a taken, c is
        // linked as 2.
        LinkInfo link{scene.name, scene.sort_layers, year, month, day, static_cast<int>(i)};
        // The link is recorded and saved before the callback runs, so a request made from inside
        // the callback already sees this scene as taken.
        m_linkInfos.push_back(link);
        Saves::SetString(m_names.linksKey, LinksToJson(m_linkInfos));
        Saves::Save();
        if (complete) {
            complete(FromBase(link.SceneName, link.SortLayers, link.LinkIndex));
        }
        return;
    }
    // Reached when every entry is blank or used. No link is stored for a date answered this way.
    GetStandard(year, month, day, std::move(complete));
}

// The callback captures the folder pointer instead of the provider, so the answer still arrives
// after the provider is gone. That requires the folder text to outlive the request, as a string
// literal does.
void DailyLevelDataProvider::GetStandard(int year, int month, int day, Callback complete) {
    const char* folder = m_names.folder;
    m_names.monthSets().GetConfig(
        year, month, [folder, year, month, day, complete = std::move(complete)](DailyMonthSets::SetPtr set) {
            DailyLevelData data;
            const std::string scene = set ? set->SceneOfDay(day) : std::string();
            // A missing set, a day without a scene and an unusable name all end in the same empty
            // record; only the last is logged. SortLayers stays 0 for a month-set picture.
            if (!scene.empty() && ContentNames::IsSafeSegment(scene)) {
                data.SceneName = scene;
                data.ScenePath = engine::Format("{0}/{1}/{2}/scenes/{3}", folder, year, month,
                                                ContentNames::SceneFileName(scene));
                data.Index = -1;
            } else if (!scene.empty()) {
                engine::Log::Error(
                    engine::Format("[{0}] unusable scene name for {1}_{2}_{3}", folder, year, month, day));
            }
            if (complete) {
                complete(std::move(data));
            }
        });
}

// Only a list that was read successfully is kept, so after a failure the next request loads again.
// Requests made while a load is running each start their own.
void DailyLevelDataProvider::GetSettings(SettingsCallback complete) {
    if (*m_names.settings) {
        if (complete) {
            complete(*m_names.settings);
        }
        return;
    }
    Coroutiner::StartCoroutine(Load(m_names, std::move(complete)));
}

// Static and with its parameters by value, so the coroutine never touches the provider and can
// finish after it is destroyed. The settings pointer must stay valid until then; both daily
// providers point it at a function static.
engine::Routine DailyLevelDataProvider::Load(Names names, SettingsCallback complete) {
    // Text and flag are shared with the loader's callback, so they stay valid whichever side is
    // released first. The separate flag is needed because an empty text is an answer too.
    auto text = std::make_shared<std::string>();
    auto arrived = std::make_shared<bool>(false);
    content::SourceLoader loader;
    loader.LoadText(vxtools::VXTools::PathCombine(content::FileUtils::GetWebPathBundles(),
                                                  std::string(names.folder) + "/base_config.json"),
                    [text, arrived](std::string t) {
                        *text = std::move(t);
                        *arrived = true;
                    });
    auto done = [arrived] { return *arrived; };
    engine::RoutineWait wait = engine::Wait::Until(done);
    co_await std::move(wait);
    if (!text->empty()) {
        Json doc = Json::parse(*text, nullptr, false);
        auto scenes = doc.is_object() ? doc.find("Scenes") : doc.end();
        if (!doc.is_object() || scenes == doc.end() || !scenes->is_array()) {
            engine::Log::Error(names.settingsLog);
        } else {
            // The list is filled privately and published when complete, so a failed parse leaves
            // the earlier list in place.
            auto settings = std::make_shared<DailyBaseScenesSettings>();
            for (const Json& entry : *scenes) {
                if (!entry.is_object()) {
                    continue;
                }
                DailyBaseScenesSettings::BaseSceneData scene{TextOf(entry, "name"),
                                                             IntOf(entry, "sort_layers", 0)};
                if (!ContentNames::IsSafeSegment(scene.name)) {
                    // Kept in its place, so that the indexes of the list stay the server's, but never linked.
                    engine::Log::Error(engine::Format(
                        "[{0}/base_config.json] unusable scene name skipped: {1}", names.folder, scene.name));
                    scene.name.clear();
                }
                settings->Scenes.push_back(std::move(scene));
            }
            *names.settings = std::move(settings);
        }
    }
    // After a failure this passes on whatever list another load has stored meanwhile, or none,
    // which LinkOrStandard turns into the empty record.
    if (complete) {
        complete(*names.settings);
    }
}

std::shared_ptr<const DailyBaseScenesSettings>& DCLevelDataProvider::s_settings() {
    static std::shared_ptr<const DailyBaseScenesSettings> settings;
    return settings;
}

// The values fill Names by position, so their order has to follow its fields. The last one is the
// address of the static pointer itself, through which Load publishes the list to later providers.
DCLevelDataProvider::DCLevelDataProvider()
    : DailyLevelDataProvider({&GlobalGameData::IsDailyChallengesBaseConfigsActive,
                              "savedata_dc_base_configs_active", true, "savedata_dc_base_configs_link_data",
                              "daily_challenges", "[DCLevelDataProvider::Init] wrong json format",
                              "[DCBaseSceneSettings] json format error!", &LevelSettingsDC::Sets,
                              &DCLevelDataProvider::s_settings()}) {}

} // namespace quillmoor::modules::dc
