#pragma once
// The cross-promotion service under the services root, awaited by the game-services start: it loads the
// configuration, makes sure every promoted game's creative bundle is on the device (packaged or cached, else
// downloaded into the cache), keeps each game's state in the saves store and grants the install reward.
//
// Creative bundle b: "crosspromo/bundles/" + b and its manifest b + ".manifest" below the server's product
// root, the cache and the packaged files; it holds the atlases "popup_screen" (the list card) and
// "pause_screen" (the slide-in banner), each with a sprite of the same name. A bundle counts as present
// only with both files in one place. Stored per package id p: "savedata_crosspromo_goes_to_store_{p}" and
// "savedata_crosspromo_reward_recieved_{p}".
//
// Init always finishes: with the switch off, without a usable configuration from any source, with a bundle
// that cannot be had, or cancelled, the feature just stays off for this process.
#include <memory>
#include <string>
#include <vector>

#include "core/startup/IGameService.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "features/crosspromo/CrossPromoConfig.h"
#include "features/crosspromo/CrossPromoGameData.h"

namespace quillmoor::modules::crosspromo {

class CrossPromoManager : public engine::Component, public IGameService {
public:
    static constexpr const char* POPUP_SCREEN_SPRITE_NAME = "popup_screen";
    static constexpr const char* PAUSE_SCREEN_SPRITE_NAME = "pause_screen";
    static constexpr const char* kBundlesFolder = "crosspromo/bundles/";
    static constexpr const char* kGoesToStoreKey = "savedata_crosspromo_goes_to_store_{0}";
    static constexpr const char* kRewardRecievedKey = "savedata_crosspromo_reward_recieved_{0}";

    engine::Task<void> Init(engine::CancellationToken cancelToken) override;

    static bool IsInited();
    static void SetIsInited(bool value); // raises OnInitEvent
    static bool PromoActive();
    static void SetPromoActive(bool value); // raises OnPromoActiveEvent, also when unchanged
    static inline engine::Event<bool> OnPromoActiveEvent;
    static inline engine::Event<bool> OnInitEvent;

    // The games to list: empty before the start; in reward mode without the rewarded ones.
    static std::vector<CrossPromoGameData> GetAllGameData();
    // One configured game at random (rewarded ones included) with its banner picture; an empty record
    // before the start.
    static CrossPromoGameData GetRandomGameData();
    static CrossPromoGameData FormDataForGame(const CrossPromoConfig::CrossPromoElement& source,
                                              const std::string& spriteName);
    static GameElementStates CheckStatus(const std::string& packageId);
    // Opens the store page (https or the platform's store scheme only, through the platform's opener) and
    // remembers the visit.
    static void GoToStore(const CrossPromoGameData& data);
    static bool AppIsInstalled(const std::string& packageId);
    static void RecieveReward(const CrossPromoGameData& data);
    static void CheckForAvailableGames();

    // Whether both files of the bundle lie below the packaged files or the cache; its path, or "".
    static std::string FindBundleFile(const std::string& bundleName);

    static void ResetForTests();

private:
    static engine::Task<bool> CheckBundles(engine::CancellationToken token);
    static engine::Task<bool> CheckBundle(std::string bundleName, engine::CancellationToken token);
    static engine::Task<void> LoadSprites(engine::CancellationToken token);
};

} // namespace quillmoor::modules::crosspromo
