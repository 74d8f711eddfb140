#pragma once
// The cross-promotion configuration: the maker's other games that this game promotes, from the document
// "crosspromo/crosspromo.json" on the content server (stored in the device cache), else the cached copy,
// else the packaged one.
//
// Everything in the document comes from outside, so it is checked before use: a bundle name must be one
// plain name segment (it becomes a path), a package id only letters, digits, '_' and '.' without an empty
// part (it becomes a preference key suffix and the installed-package query) and a store address https or
// the platform's store scheme (it is opened). A document with any element that fails is refused as a whole
// with a log line, like one that does not parse.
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
    static constexpr size_t kMaxPackageIdLength = 150;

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
    // Calls back exactly once: at once with the loaded configuration, else after trying the server, the
    // cache and the packaged copy in turn (each only when the one before gave no usable document), with the
    // first that parses and passes the checks, or with null when none does. Without a content server the
    // two device copies are read during the call. Loads asked for while one runs wait for it.
    static void GetConfig(ConfigCallback callback);
    // Parses `text` into the loaded configuration; false (logged, the previous one kept) when it does not
    // parse or fails the checks.
    static bool CreateFromJSON(std::string_view text);
    static std::shared_ptr<const CrossPromoConfig> Loaded();

    // The checks of the names the document brings.
    static bool IsSafePackageId(std::string_view id);
    static bool IsSafeBundleName(std::string_view name);
    static bool IsAllowedStoreUrl(std::string_view url);

    // The promoted games' package ids as the saves store's start-up copy asks for them (through GetConfig);
    // the start-up wiring installs it.
    static ICrossPromoPackages& Packages();

    static void ResetForTests();

private:
    static std::shared_ptr<const CrossPromoConfig> sConfig;
};

} // namespace quillmoor::modules::crosspromo
