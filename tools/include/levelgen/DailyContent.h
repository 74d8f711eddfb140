#pragma once
// The daily pictures on the content server: a pool of pictures drawn like any level, the base lists of
// base-configs mode with their base pictures, and one month document per calendar month from January 2026
// on, for the daily challenges and for the daily quests' secret level; day d of a month uses a picture of
// the pool. Each picture's scene bundle lies wherever a document points (the base pictures and every
// month's "scenes" folder); the copies are hard links of one file where the file system allows it.
//
//   daily_challenges/base_config.json                  {"Scenes": [{"name": S, "sort_layers": 1}, ...]}
//   daily_challenges/base_scenes/<S>
//   daily_challenges/<y>/<m>/<y>_<m>.json              {"Days": [{"day": 1, "scene": S}, ...]}
//   daily_challenges/<y>/<m>/scenes/<S>
//   daily_quests/...                                   the same for the secret level
//
// Every file comes with its manifest. The pool's scene names are "name_level_" + 5000 + k.
#include <filesystem>
#include <string>
#include <vector>

#include "levelgen/LevelBuilder.h"
#include "levelgen/LevelCatalog.h"
#include "levelgen/LevelInputs.h"

namespace levelgen {

class DailyContent {
public:
    static constexpr int kPoolSize = 10;
    static constexpr int kSceneNumberBase = 5000;
    static constexpr int kFirstYear = 2026;
    static constexpr int kMonths = 24; // January 2026 to December 2027
    static constexpr int kChallengeBasePictures = 5;
    static constexpr int kQuestBasePictures = 3;
    static constexpr int kSortLayers = 1; // every picture has one playable layer
    static constexpr const char* kChallenges = "daily_challenges";
    static constexpr const char* kQuests = "daily_quests";

    // The pool's pictures, each a level description of its own.
    static std::vector<LevelSpec> Pool();
    // The pool picture of day `day` of the month `monthIndex` months after January 2026.
    static int PictureOfDay(int monthIndex, int day, bool quests);
    // The base lists and month documents, with paths below the server's bundle root.
    static std::vector<TextFile> Documents();
    // Where pool picture `k`'s scene bundle goes below the bundle root.
    static std::vector<std::string> ScenePaths(int k);
    // Writes the documents and every copy of the built pool (in Pool() order) below the bundle root.
    static void Write(const std::filesystem::path& serverBundles, const std::vector<BuiltLevel>& pool);
};

} // namespace levelgen
