/*
 * Plans and writes the daily pictures for two features, challenges and quests, from one shared
 * pool of levels. Pool gives the recipe for each picture, and PictureOfDay maps a month and day to
 * a pool index. Documents uses that mapping to name scenes in the JSON files, and ScenePaths runs
 * it backwards to find where a picture's scene file has to lie. Write stores the documents, then
 * each used scene once in full and links its other places to that copy. The levels passed to Write
 * must be in the order of Pool, because their position is the picture number.
 */
#include "levelgen/DailyContent.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/io/Manifest.h"
#include "levelgen/ContentNames.h"
#include "levelgen/ContentTree.h"

namespace levelgen {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kThemes[] = {"garden",     "room",  "kitchen", "sky",
                                   "underwater", "space", "fantasy", "mystery"};
constexpr uint64_t kSeedBase = 0x5DA1'1E00;

// The month counts from 1 to 12; other values would read outside the table. 2024 and 2000 have 29
// days in February, 1900 has 28.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string SceneOf(int k) {
    return ContentNames::SceneName(DailyContent::kSceneNumberBase + k);
}

// Month 14 gives the second year and month 3. Months carry no leading zero, and Documents builds
// its file names the same way.
std::string MonthFolder(const char* feature, int monthIndex) {
    const int year = DailyContent::kFirstYear + monthIndex / 12;
    const int month = monthIndex % 12 + 1;
    return std::string(feature) + "/" + std::to_string(year) + "/" + std::to_string(month);
}

std::string Dump(const Json& doc) {
    return doc.dump(1) + "\n";
}

// A second copy of a file written before: a hard link when the file system allows one, else a copy.
void Link(const fs::path& root, const std::string& from, const std::string& to) {
    if (!ContentTree::IsSafeRelativePath(to)) {
        throw std::runtime_error("unsafe content path: " + to);
    }
    const fs::path target = root / to;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // Creating a hard link fails when the name exists, so an earlier run's file goes first. That
    // also detaches the name from content it may have shared with other links.
    fs::remove(target, ec);
    fs::create_hard_link(root / from, target, ec);
    if (ec) {
        fs::copy_file(root / from, target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            throw std::runtime_error("cannot write " + target.string() + ": " + ec.message());
        }
    }
}

} // namespace

std::vector<LevelSpec> DailyContent::Pool() {
    std::vector<LevelSpec> pool;
    for (int k = 0; k < kPoolSize; ++k) {
        LevelSpec level;
        level.type = LevelType::Regular; // the type names only previews, which daily pictures have none of
        level.number = k + 1;
        level.seed = kSeedBase + static_cast<uint64_t>(k) * 7919;
        level.theme = kThemes[k % std::size(kThemes)];
        // The count stays between 10 and 16: k = 0, 1, 2, 3 give 10, 13, 16, 12.
        level.items = 10 + (k * 3) % 7;
        // Must agree with SceneOf, or the documents would name scenes that belong to other
        // pictures.
        level.sceneNumber = kSceneNumberBase + k;
        pool.push_back(level);
    }
    return pool;
}

int DailyContent::PictureOfDay(int monthIndex, int day, bool quests) {
    // Each month starts further along the pool, and the quests' secret level half a pool away from the
    // challenge of the same day.
    const int offset = monthIndex * 3 + (quests ? kPoolSize / 2 : 0);
    // With a pool of 40, monthIndex 2 and day 5, the challenge is (4 + 6) % 40 = 10 and the quest
    // (4 + 26) % 40 = 30. Days count from 1.
    return (day - 1 + offset) % kPoolSize;
}

std::vector<TextFile> DailyContent::Documents() {
    std::vector<TextFile> out;
    for (const auto& [feature, count] :
         {std::pair{kChallenges, kChallengeBasePictures}, std::pair{kQuests, kQuestBasePictures}}) {
        Json scenes = Json::array();
        for (int k = 0; k < count; ++k) {
            // The quests' base series starts elsewhere in the pool, so a new player meets other pictures.
            const int picture = feature == kQuests ? kPoolSize - 1 - k : k;
            scenes.push_back(Json{{"name", SceneOf(picture)}, {"sort_layers", kSortLayers}});
        }
        out.push_back({std::string(feature) + "/base_config.json", Dump(Json{{"Scenes", scenes}})});
        for (int monthIndex = 0; monthIndex < kMonths; ++monthIndex) {
            const int year = kFirstYear + monthIndex / 12;
            const int month = monthIndex % 12 + 1;
            Json days = Json::array();
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                days.push_back(Json{{"day", day},
                                    {"scene", SceneOf(PictureOfDay(monthIndex, day, feature == kQuests))}});
            }
            const std::string name = std::to_string(year) + "_" + std::to_string(month) + ".json";
            out.push_back({MonthFolder(feature, monthIndex) + "/" + name, Dump(Json{{"Days", days}})});
        }
    }
    return out;
}

// Lists the places where the documents expect scene k. It has to repeat the rules of Documents
// exactly; a change to one of them alone leaves a listed scene without its file.
std::vector<std::string> DailyContent::ScenePaths(int k) {
    std::vector<std::string> paths;
    const std::string scene = SceneOf(k);
    for (const auto& [feature, count] :
         {std::pair{kChallenges, kChallengeBasePictures}, std::pair{kQuests, kQuestBasePictures}}) {
        const bool quests = feature == kQuests;
        // Quests take their base series from the end of the pool: with 40 pictures and a count of
        // 10, those are 30 to 39.
        const bool inBase = quests ? k >= kPoolSize - count : k < count;
        if (inBase) {
            paths.push_back(std::string(feature) + "/base_scenes/" + scene);
        }
        for (int monthIndex = 0; monthIndex < kMonths; ++monthIndex) {
            const int year = kFirstYear + monthIndex / 12;
            const int month = monthIndex % 12 + 1;
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                if (PictureOfDay(monthIndex, day, quests) == k) {
                    paths.push_back(MonthFolder(feature, monthIndex) + "/scenes/" + scene);
                    // A pool shorter than the month repeats pictures, but a month folder needs the
                    // scene file just once.
                    break;
                }
            }
        }
    }
    return paths;
}

void DailyContent::Write(const fs::path& serverBundles, const std::vector<BuiltLevel>& pool) {
    for (const TextFile& doc : Documents()) {
        ContentTree::WriteWithManifest(serverBundles, doc.path,
                                       std::vector<uint8_t>(doc.text.begin(), doc.text.end()));
    }
    for (size_t k = 0; k < pool.size(); ++k) {
        const std::vector<std::string> paths = ScenePaths(static_cast<int>(k));
        // A picture that no document uses gets no file.
        if (paths.empty()) {
            continue;
        }
        ContentTree::WriteWithManifest(serverBundles, paths.front(), pool[k].scene.bytes);
        for (size_t i = 1; i < paths.size(); ++i) {
            Link(serverBundles, paths.front(), paths[i]);
            // The manifest describes the scene's bytes, and these are the same under every path,
            // so it can be linked as well.
            Link(serverBundles, paths.front() + std::string(ContentTree::kManifestSuffix),
                 paths[i] + std::string(ContentTree::kManifestSuffix));
        }
    }
}

} // namespace levelgen
