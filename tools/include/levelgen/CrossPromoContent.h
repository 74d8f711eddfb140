#pragma once
// The cross-promotion content: the document that lists the maker's other games and one creative bundle per
// game, drawn here. The same files go to the content server's product folder and to the packaged copy:
//
//   crosspromo/crosspromo.json            {"Elements": [{"ElemName", "StorePathAndroid", "PackageIDAndroid",
//                                          "CreativeBundle", "Reward": {"rewtype", "count"}, ...}, ...]}
//   crosspromo/bundles/<bundle>           atlases "popup_screen" (list card) and "pause_screen" (banner),
//                                          each with one region of the same name; with its manifest
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace levelgen {

class CrossPromoContent {
public:
    static constexpr int kCardWidth = 480;
    static constexpr int kCardHeight = 270;
    static constexpr int kBannerSide = 240;

    struct Game {
        std::string name;
        std::string packageId;
        std::string bundle;
        int rewardHints = 0;
        int motif = 0; // which picture is drawn
    };

    static const std::vector<Game>& Games();
    static std::string Document();
    static std::vector<uint8_t> Bundle(const Game& game);
    // Writes the document and every bundle with its manifest below `root` (a product folder or resources/).
    static void Write(const std::filesystem::path& root);
};

} // namespace levelgen
