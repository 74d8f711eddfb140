/*
 * Answers a month request with a coroutine that tries memory, cache file and download in turn. The
 * loading steps return nothing: they leave their result in the memory map, and LoadConfig looks
 * there after them. A good download goes to the file only and enters the map when that file is
 * read back, so both routes share one parser. File work runs in pool jobs that hold their own
 * copies and touch no member.
 */
#include "features/dc/DailyMonthSets.h"

#include <nlohmann/json.hpp>

#include "content/ContentStore.h"
#include "content/FileUtils.h"
#include "content/SourceLoader.h"
#include "core/util/Coroutiner.h"
#include "core/util/VXTools.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

namespace quillmoor::modules::dc {

namespace {

using content::ContentStore;
using content::PoolJob;

// Serves both as map key and as file name; May 2024 gives "2024_5".
std::string Key(int year, int month) {
    return engine::Format("{0}_{1}", year, month);
}

struct FileText {
    std::string text;
    bool present = false;
};

} // namespace

// An entry without a scene still counts as the first of its day and gives "", even if a later
// entry names one. An entry without an integer day holds 0 and matches no calendar day.
std::string DailyMonthSet::SceneOfDay(int day) const {
    for (const LevelSet& set : Days) {
        if (set.day == day) {
            return set.scene;
        }
    }
    return {};
}

std::string DailyMonthSets::Log(const char* what) const {
    return engine::Format("[{0}] {1}", m_names.logClass, what);
}

// Year and month are each used twice: 2024 and 5 give "daily_challenges/2024/5/2024_5.json" for
// the daily challenges.
std::string DailyMonthSets::DocumentPath(int year, int month) const {
    return engine::Format("{0}/{1}/{2}/{1}_{2}.json", m_names.folder, year, month);
}

// LoadAndSaveToDLC builds the same file name from the folder and Key. If the two drifted apart,
// the read after a download would miss the new file.
std::string DailyMonthSets::CacheFile(int year, int month) const {
    const std::string folder = vxtools::VXTools::PathCombine(
        content::FileUtils::GetDLCPath(), engine::Format("bundles/{0}/{1}/{2}", m_names.folder, year, month));
    return vxtools::VXTools::PathCombine(folder, Key(year, month) + ".json");
}

// Strict about shape, lenient about fields: one entry that is not an object rejects the whole
// document, while a missing or mistyped field keeps its default. An empty "Days" array is valid
// and gives a set without scenes.
DailyMonthSets::SetPtr DailyMonthSets::createFromJSON(const std::string& text) const {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("Days") || !doc["Days"].is_array()) {
        engine::Log::Error(m_names.jsonLog);
        return nullptr;
    }
    auto set = std::make_shared<DailyMonthSet>();
    for (const nlohmann::json& entry : doc["Days"]) {
        if (!entry.is_object()) {
            engine::Log::Error(m_names.jsonLog);
            return nullptr;
        }
        DailyMonthSet::LevelSet day;
        if (auto it = entry.find("day"); it != entry.end() && it->is_number_integer()) {
            day.day = it->get<int>();
        }
        if (auto it = entry.find("scene"); it != entry.end() && it->is_string()) {
            day.scene = it->get<std::string>();
        }
        set->Days.push_back(std::move(day));
    }
    return set;
}

void DailyMonthSets::GetConfig(int year, int month, Callback complete) {
    Coroutiner::StartCoroutine(LoadConfig(year, month, std::move(complete)));
}

// The coroutine uses this object across its waits, so the instance has to outlive the request; the
// static ones from Sets() do.
engine::Routine DailyMonthSets::LoadConfig(int year, int month, Callback complete) {
    const std::string key = Key(year, month);
    // Tells "not loaded" from "known to be none": an entry holding a null set still counts as an
    // answer and stops the search, whereas a missing entry lets it go on.
    auto answer = [this, &key, &complete]() -> bool {
        auto it = m_loadedSettingsDict.find(key);
        if (it == m_loadedSettingsDict.end()) {
            return false;
        }
        if (complete) {
            complete(it->second);
        }
        return true;
    };
    if (answer()) {
        co_return;
    }
    const std::string file = CacheFile(year, month);
    const std::string folder = file.substr(0, file.rfind('/'));
    // The results are not checked here because the write job creates the folder again and reports
    // a failure.
    engine::FileSystem::CreateDirectory(content::FileUtils::GetDLCPath());
    engine::FileSystem::CreateDirectory(folder);
    engine::Routine local = LoadFromLocal(file, key);
    co_await std::move(local);
    // Also catches a month that another request finished loading during the wait, which saves the
    // download.
    if (answer()) {
        co_return;
    }
    engine::Routine download = LoadAndSaveToDLC(folder, year, month, key);
    co_await std::move(download);
    // On a first visit with an empty cache, the two earlier checks fail, the download writes the
    // file, and this read puts the set into the map for the last check.
    engine::Routine again = LoadFromLocal(file, key);
    co_await std::move(again);
    if (!answer() && complete) {
        complete(nullptr);
    }
}

engine::Routine DailyMonthSets::LoadFromLocal(std::string path, std::string key) {
    auto read = std::make_shared<FileText>();
    std::shared_ptr<PoolJob> job = ContentStore::Run([path, read] {
        // A missing file is normal, so the job reports success with an empty text; only a file
        // that exists but cannot be read is logged as an error.
        if (!engine::FileSystem::FileExists(path)) {
            return true;
        }
        std::optional<std::string> text = engine::FileSystem::ReadAllText(path);
        read->present = text.has_value();
        read->text = text.value_or("");
        return text.has_value();
    });
    co_await job;
    if (!job->ok) {
        engine::Log::Error(Log("read from file error: ") + path);
    }
    // Covers a missing, an unreadable and a zero-length file alike. None of them adds a map entry,
    // so LoadConfig goes on to the download.
    if (read->text.empty()) {
        co_return;
    }
    SetPtr set = createFromJSON(read->text);
    if (!set) {
        // A broken copy must not hold its month for good: it goes, and the month is fetched again.
        std::shared_ptr<PoolJob> remove =
            ContentStore::Run([path] { return engine::FileSystem::Delete(path); });
        co_await remove;
        engine::Log::Warning(Log("deleted unreadable cache file: ") + path);
        co_return;
    }
    m_loadedSettingsDict.emplace(key, std::move(set)); // a load that finished first keeps its value
}

engine::Routine DailyMonthSets::LoadAndSaveToDLC(std::string dlcFolder, int year, int month,
                                                 std::string key) {
    const std::string url =
        vxtools::VXTools::PathCombine(content::FileUtils::GetWebPathBundles(), DocumentPath(year, month));
    const std::string file = vxtools::VXTools::PathCombine(dlcFolder, Key(year, month) + ".json");
    auto arrived = std::make_shared<bool>(false);
    auto body = std::make_shared<std::shared_ptr<content::SourceLoader::DownloadResult>>();
    content::SourceLoader loader;
    loader.LoadData(url, true, nullptr,
                    [arrived, body](std::shared_ptr<content::SourceLoader::DownloadResult> r) {
                        *body = std::move(r);
                        *arrived = true;
                    });
    auto done = [arrived] { return *arrived; };
    engine::RoutineWait wait = engine::Wait::Until(done);
    co_await std::move(wait);
    // No map entry is made for a failed download, which is what lets the next request try again.
    if (!*body || (*body)->bytes.empty()) {
        engine::Log::Info(Log("LoadAndSaveToDLC fail: ") + file);
        co_return;
    }
    // The parse serves as a test only and its result is dropped; the set in memory comes from the
    // file.
    if (!createFromJSON((*body)->Text())) {
        // Not written: the cache holds only documents that parse. The month answers none for this process.
        engine::Log::Info(Log("LoadAndSaveToDLC fail: ") + file);
        // The null entry is what makes later requests answer none without another download.
        // emplace leaves a set already stored by another request in place.
        m_loadedSettingsDict.emplace(key, nullptr);
        co_return;
    }
    // The job holds its own reference to the download, so the bytes live until the write is done.
    std::shared_ptr<content::SourceLoader::DownloadResult> bytes = *body;
    std::shared_ptr<PoolJob> write = ContentStore::Run([file, dlcFolder, bytes] {
        return engine::FileSystem::CreateDirectory(dlcFolder) &&
               engine::FileSystem::WriteAllBytes(file, bytes->bytes);
    });
    co_await write;
    if (write->ok) {
        engine::Log::Info(Log("LoadAndSaveToDLC success: ") + file);
    } else {
        engine::Log::Error(Log("write to file error: ") + file);
        engine::Log::Info(Log("LoadAndSaveToDLC fail: ") + file);
    }
}

// Built at the first call and kept for the process, so all callers share one memory map.
DailyMonthSets& LevelSettingsDC::Sets() {
    static DailyMonthSets sets(
        {"daily_challenges", "LevelSettingsDC", "[LevelsSettingsDC::CreateFromJSON] Wrong json format!!!"});
    return sets;
}

} // namespace quillmoor::modules::dc
