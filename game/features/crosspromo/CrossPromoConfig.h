#pragma once
// The cross-promotion configuration: the maker's other games that this game promotes. For now it is read from
// the packaged resources only; the content server and the device cache come with the cross-promotion feature.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/contracts/ICrossPromoPackages.h"

namespace quillmoor::modules::crosspromo {

class CrossPromoConfig {
public:
    static constexpr const char* CONFIG_PATH = "crosspromo/crosspromo.json";

    struct CrossPromoInstallReward {
        int rewtype = 0; // not read: the reward is always hints
        int count = 0;   // hints granted for installing the game
    };

    struct CrossPromoElement {
        std::string ElemName;
        std::string StorePathAndroid;
        std::string StorePathIOS;
        std::string PackageIDAndroid; // also the key suffix of the game's stored state
        std::string PackageIDIOS;
        std::string CreativeBundle;
        CrossPromoInstallReward Reward;
    };

    std::vector<CrossPromoElement> Elements;

    using ConfigCallback = std::function<void(std::shared_ptr<const CrossPromoConfig>)>;
    // Calls back exactly once, at once: with the configuration (loaded on first use), or with null when no
    // source has one or it does not parse.
    static void GetConfig(ConfigCallback callback);
    // Parses `text` into the loaded configuration; on failure logs the error and keeps the previous one.
    static void CreateFromJSON(std::string_view text);

    // The promoted games' package ids as the saves store's start-up copy asks for them (through GetConfig);
    // the start-up wiring installs it.
    static ICrossPromoPackages& Packages();

    static void ResetForTests();

private:
    static std::shared_ptr<const CrossPromoConfig> sConfig;
};

} // namespace quillmoor::modules::crosspromo
