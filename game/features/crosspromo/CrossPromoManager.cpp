/*
 * Runs cross-promotion from start-up to reward. Init waits for the configuration, requires each
 * element's creative bundle to be on the device, loads the pictures and marks the service inited;
 * until that mark is set the list and random getters return nothing. Progress lives in two saved
 * flags per package id, which CheckStatus turns into a state: GoToStore sets the first,
 * RecieveReward the second. CheckForAvailableGames works out whether anything is left to list and
 * raises OnPromoActiveEvent with the answer. The state in S() is process-wide, while the pictures
 * live with the runtime.
 */
#include "features/crosspromo/CrossPromoManager.h"

#include <map>

#include "content/FileUtils.h"
#include "content/SourceLoader.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/util/VXTools.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/Bundle.h"
#include "engine/core/Runtime.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "platform/Browser.h"
#include "services/GameEventsAnalyticsManager.h"

namespace quillmoor::modules::crosspromo {

namespace {

struct Pictures {
    std::shared_ptr<engine::Sprite> popup;
    std::shared_ptr<engine::Sprite> pause;
};

// The pictures' textures belong to the graphics device, which goes before the process's statics: they live
// with the runtime, so they are released while the device still stands.
struct PicturesCache final : engine::RuntimeService {
    std::map<std::string, Pictures> byBundle;
};

std::map<std::string, Pictures>& LoadedPictures() {
    return engine::Runtime::Current().Service<PicturesCache>().byBundle;
}

struct State {
    std::shared_ptr<const CrossPromoConfig> cfg;
    bool isInited = false;
    bool promoActive = false;
};

State& S() {
    static State state;
    return state;
}

// Puts the id in place of {0}: kGoesToStoreKey with "com.a.b" gives
// "savedata_crosspromo_goes_to_store_com.a.b". Callers check the id with IsSafePackageId first.
std::string Key(const char* format, const std::string& packageId) {
    return engine::Format(format, packageId);
}

// Both files of the bundle below `root`, or "".
std::string BundleBelow(const std::string& root, const std::string& bundleName) {
    if (!CrossPromoConfig::IsSafeBundleName(bundleName)) {
        return {};
    }
    const std::string relative = std::string(CrossPromoManager::kBundlesFolder) + bundleName;
    const std::string bundle = engine::FileSystem::ResolveUnder(root, relative).value_or(std::string());
    const std::string manifest =
        engine::FileSystem::ResolveUnder(root, relative + ".manifest").value_or(std::string());
    if (bundle.empty() || manifest.empty() || !engine::FileSystem::FileExists(bundle) ||
        !engine::FileSystem::FileExists(manifest)) {
        return {};
    }
    return bundle;
}

// The asset and the sprite in it share one name. A failure to load becomes null, so one bad
// picture costs neither the other picture nor the start.
std::shared_ptr<engine::Sprite> SpriteOf(engine::Bundle& bundle, const char* name) {
    try {
        auto load = bundle.LoadAssetSync(name);
        return load ? load->FindSprite(name) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

bool CrossPromoManager::IsInited() {
    return S().isInited;
}

void CrossPromoManager::SetIsInited(bool value) {
    S().isInited = value;
    OnInitEvent.Raise(value);
}

bool CrossPromoManager::PromoActive() {
    return S().promoActive;
}

void CrossPromoManager::SetPromoActive(bool value) {
    // Stored before the event is raised, so a handler that asks PromoActive sees the new value.
    S().promoActive = value;
    OnPromoActiveEvent.Raise(value);
}

engine::Task<void> CrossPromoManager::Init(engine::CancellationToken cancelToken) {
    if (!GlobalGameData::CrossPromo_Active()) {
        co_return;
    }
    // The flag is shared because a cancelled Init may be gone when the configuration answers; the
    // callback then still fills S().cfg but does not mark the service inited.
    auto answered = std::make_shared<bool>(false);
    CrossPromoConfig::GetConfig([answered](std::shared_ptr<const CrossPromoConfig> config) {
        S().cfg = std::move(config);
        *answered = true;
    });
    try {
        auto done = [answered] { return *answered; };
        auto wait = engine::WaitUntil(done, cancelToken);
        co_await wait;
    } catch (const engine::OperationCanceledException&) {
        engine::Log::Info("[CrossPromoManager::Init] cancelled while loading the configuration");
        co_return;
    }
    if (!S().cfg) {
        engine::Log::Warning("[CrossPromoManager::Init] no configuration: cross-promotion stays off");
        co_return;
    }
    const bool bundles = co_await CheckBundles(cancelToken);
    if (!bundles) {
        engine::Log::Warning("[CrossPromoManager::Init] creative bundles missing: cross-promotion stays off");
        co_return;
    }
    co_await LoadSprites(cancelToken);
    // Must come before CheckForAvailableGames, which does nothing while isInited is false and
    // whose GetAllGameData would return an empty list.
    SetIsInited(true);
    CheckForAvailableGames();
}

engine::Task<bool> CrossPromoManager::CheckBundles(engine::CancellationToken token) {
    // This copy keeps the configuration, and so the element references, alive across the
    // suspensions even if S().cfg is replaced meanwhile. One bundle that cannot be had ends the
    // check with false for all games.
    std::shared_ptr<const CrossPromoConfig> cfg = S().cfg;
    for (const CrossPromoConfig::CrossPromoElement& element : cfg->Elements) {
        const bool ok = co_await CheckBundle(element.CreativeBundle, token);
        if (!ok || token.IsCancellationRequested()) {
            co_return false;
        }
    }
    co_return true;
}

// Looks on the device first and downloads only when nothing is found there. The result is -1 while
// the download is pending, then 1 for saved or 0 for failed, so the wait ends on any value from 0
// up. It is shared because a cancelled wait can leave the download's callback to arrive later.
engine::Task<bool> CrossPromoManager::CheckBundle(std::string bundleName, engine::CancellationToken token) {
    if (!CrossPromoConfig::IsSafeBundleName(bundleName)) {
        engine::Log::Error("[CrossPromoManager::CheckBundle] no usable bundle name");
        co_return false;
    }
    if (!FindBundleFile(bundleName).empty()) {
        co_return true;
    }
    auto result = std::make_shared<int>(-1);
    content::SourceLoader loader;
    loader.LoadBundleFromWebStreamingAssetsAndSaveToDLC(kBundlesFolder + bundleName,
                                                        [result](bool saved) { *result = saved ? 1 : 0; });
    try {
        auto done = [result] { return *result >= 0; };
        auto wait = engine::WaitUntil(done, token);
        co_await wait;
    } catch (const engine::OperationCanceledException&) {
        co_return false;
    }
    co_return *result == 1;
}

engine::Task<void> CrossPromoManager::LoadSprites(engine::CancellationToken token) {
    std::shared_ptr<const CrossPromoConfig> cfg = S().cfg;
    for (const CrossPromoConfig::CrossPromoElement& element : cfg->Elements) {
        // Games naming the same bundle share one entry. An entry is kept even when its pictures
        // are null, so a bundle that failed to open is not opened again in this runtime.
        if (LoadedPictures().count(element.CreativeBundle) != 0) {
            continue;
        }
        const std::string path = FindBundleFile(element.CreativeBundle);
        Pictures pictures;
        if (!path.empty()) {
            try {
                std::shared_ptr<engine::Bundle> bundle = co_await engine::Bundle::OpenTask(path, token);
                if (bundle) {
                    pictures.popup = SpriteOf(*bundle, POPUP_SCREEN_SPRITE_NAME);
                    pictures.pause = SpriteOf(*bundle, PAUSE_SCREEN_SPRITE_NAME);
                    // Keeps the sprites just taken from the bundle valid after the bundle itself
                    // is closed.
                    bundle->Unload(engine::UnloadMode::KeepLoadedObjects);
                }
            } catch (const engine::OperationCanceledException&) {
                co_return;
            } catch (const std::exception& e) {
                engine::Log::Warning("[CrossPromoManager] creative bundle " + element.CreativeBundle +
                                     " does not open: " + e.what());
            }
        }
        if (!pictures.popup || !pictures.pause) {
            engine::Log::Warning("[CrossPromoManager] creative bundle " + element.CreativeBundle +
                                 " lacks a picture; the game is shown without it");
        }
        LoadedPictures()[element.CreativeBundle] = std::move(pictures);
    }
}

// The packaged copy wins when both places hold the bundle.
std::string CrossPromoManager::FindBundleFile(const std::string& bundleName) {
    std::string found = BundleBelow(engine::Resources::Root(), bundleName);
    if (found.empty()) {
        found = BundleBelow(content::FileUtils::GetDLCPath(), bundleName);
    }
    return found;
}

// Any spriteName other than PAUSE_SCREEN_SPRITE_NAME yields the popup picture. The state is read
// from the saves at each call, so a record that a screen keeps can go out of date after GoToStore
// or RecieveReward.
CrossPromoGameData CrossPromoManager::FormDataForGame(const CrossPromoConfig::CrossPromoElement& source,
                                                      const std::string& spriteName) {
    CrossPromoGameData data;
    data.GameName = source.ElemName;
    data.PackageName = source.PackageIDAndroid;
    data.StoreUrl = source.StorePathAndroid;
    data.RewardCount = source.Reward.count;
    data.GameStatus = CheckStatus(source.PackageIDAndroid);
    auto it = LoadedPictures().find(source.CreativeBundle);
    if (it != LoadedPictures().end()) {
        data.UsedSprite = spriteName == PAUSE_SCREEN_SPRITE_NAME ? it->second.pause : it->second.popup;
    }
    return data;
}

std::vector<CrossPromoGameData> CrossPromoManager::GetAllGameData() {
    std::vector<CrossPromoGameData> out;
    if (!S().isInited || !S().cfg) {
        return out;
    }
    // With three games of which one is rewarded, reward mode lists two and normal mode three; once
    // all three are rewarded, reward mode lists none and CheckForAvailableGames turns promotion
    // off.
    const bool rewardMode = GlobalGameData::CrossPromo_RewardMode_Active();
    for (const CrossPromoConfig::CrossPromoElement& element : S().cfg->Elements) {
        CrossPromoGameData data = FormDataForGame(element, POPUP_SCREEN_SPRITE_NAME);
        if (rewardMode && data.GameStatus == GameElementStates::InstalledAndRewardRecieved) {
            continue;
        }
        out.push_back(std::move(data));
    }
    return out;
}

CrossPromoGameData CrossPromoManager::GetRandomGameData() {
    if (!S().isInited || !S().cfg || S().cfg->Elements.empty()) {
        return {};
    }
    const auto& elements = S().cfg->Elements;
    const int index = engine::Random::Range(0, static_cast<int>(elements.size()));
    return FormDataForGame(elements[static_cast<size_t>(index)], PAUSE_SCREEN_SPRITE_NAME);
}

// The reward flag is tested first because the visit flag stays 1 after the reward; the other way
// round, a rewarded game would appear claimable again. An id that fails the check, including an
// empty one, reads as NotInstalled, so reward mode does not drop such a game from the list.
GameElementStates CrossPromoManager::CheckStatus(const std::string& packageId) {
    if (!CrossPromoConfig::IsSafePackageId(packageId)) {
        return GameElementStates::NotInstalled;
    }
    if (Saves::GetInt(Key(kRewardRecievedKey, packageId), 0) == 1) {
        return GameElementStates::InstalledAndRewardRecieved;
    }
    if (Saves::GetInt(Key(kGoesToStoreKey, packageId), 0) == 1) {
        return GameElementStates::InstalledAndWaitForReward;
    }
    return GameElementStates::NotInstalled;
}

void CrossPromoManager::GoToStore(const CrossPromoGameData& data) {
    // A refused address records no visit either, so the game does not move on to
    // InstalledAndWaitForReward.
    if (!CrossPromoConfig::IsAllowedStoreUrl(data.StoreUrl)) {
        engine::Log::Warning("[CrossPromoManager::GoToStore] no store page to open for " + data.GameName);
        return;
    }
    platform::Browser::OpenUrl(data.StoreUrl);
    if (CrossPromoConfig::IsSafePackageId(data.PackageName)) {
        Saves::SetInt(Key(kGoesToStoreKey, data.PackageName), 1);
        Saves::Save();
    }
}

bool CrossPromoManager::AppIsInstalled(const std::string& packageId) {
    return CrossPromoConfig::IsSafePackageId(packageId) &&
           vxtools::VXTools::CheckIfAndroidPackageExists(packageId);
}

void CrossPromoManager::RecieveReward(const CrossPromoGameData& data) {
    if (!CrossPromoConfig::IsSafePackageId(data.PackageName) ||
        CheckStatus(data.PackageName) == GameElementStates::InstalledAndRewardRecieved) {
        return; // granted once per game
    }
    GlobalGameData::IncreaseBoosterHint(data.RewardCount);
    services::GameEventsAnalyticsManager::SendEvent__booster_action(
        BoosterActionTypes::get, BoosterActionReasonTypes::free, data.RewardCount,
        BoosterActionNameTypes::hint);
    // This flag is what the test at the top reads to refuse a second grant. It has to be set
    // before CheckForAvailableGames, which rebuilds the list from it: in reward mode, claiming the
    // last listed game's reward turns promotion off at once.
    Saves::SetInt(Key(kRewardRecievedKey, data.PackageName), 1);
    Saves::Save();
    CheckForAvailableGames();
}

// Before the start nothing is raised, so listeners do not mistake a list that is merely not ready
// for an empty one.
void CrossPromoManager::CheckForAvailableGames() {
    if (S().isInited) {
        SetPromoActive(!GetAllGameData().empty());
    }
}

void CrossPromoManager::ResetForTests() {
    S() = {};
    if (engine::Runtime::HasCurrent()) {
        LoadedPictures().clear();
    }
    OnPromoActiveEvent.Clear();
    OnInitEvent.Clear();
}

} // namespace quillmoor::modules::crosspromo
