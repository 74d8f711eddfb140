/*
 * Forwards what a daily flow asks of its surroundings to the game's managers, and picks which
 * service object a flow gets. Callers go through Current(), which returns the installed test
 * object or else one default instance, and virtual calls do the rest. The default holds no data;
 * the file's shared state is the test pointer. Completions are passed on to the callee, so when
 * they run is decided there.
 */
#include "features/dc/DailyFlowServices.h"

#include "ads/AdsManager.h"
#include "ads/TryWatchRewardAd.h"
#include "content/SourceLoader.h"
#include "core/net/InternetChecker.h"
#include "engine/render/UnusedAssets.h"
#include "ui/UIManager.h"

namespace quillmoor::modules::dc {

namespace {
// Borrowed pointer, null while the game's own services are in use. Whoever installs an object
// keeps it alive until it is replaced or set back to null.
DailyFlowServices* s_forTests = nullptr;
} // namespace

using ui::UIManager;

// Completions arrive by value and are moved on, which spares a copy of their captured state. After
// the move the parameter must not be used again in this function.
void DailyFlowServices::ShowFader(float duration, float preloaderDelay, Done complete) {
    UIManager::ShowFader(duration, preloaderDelay, std::move(complete));
}

void DailyFlowServices::ShowFaderNow(float preloaderDelay, Done complete) {
    UIManager::ShowFaderNow(preloaderDelay, std::move(complete));
}

void DailyFlowServices::HideFader(Done complete) {
    UIManager::HideFader(std::move(complete));
}

void DailyFlowServices::ShowInfoPopupScreen(const std::string& title, const std::string& description,
                                            Done onHide) {
    UIManager::ShowInfoPopupScreen(title, description, std::move(onHide));
}

void DailyFlowServices::ShowNeedLoadLevelScreenForDlc(
    std::function<void(ui::NeedLoadLevelScreenOkClickType)> callback) {
    UIManager::ShowNeedLoadLevelScreenForDlc(std::move(callback));
}

void DailyFlowServices::HideNeedLoadLevelScreen(Done complete) {
    UIManager::HideNeedLoadLevelScreen(std::move(complete));
}

void DailyFlowServices::HideDailyChallengesScreen() {
    // Current() may return null, and hiding is then a no-op.
    if (IDailyChallengesScreen* screen = IDailyChallengesScreen::Current()) {
        screen->HideDailyChallengesScreen();
    }
}

void DailyFlowServices::HideChooseLevelScreenImmediate() {
    UIManager::HideChooseLevelScreenImmediate();
}

void DailyFlowServices::ActivateGameMode(bool activate) {
    UIManager::ActivateGameMode(activate);
}

void DailyFlowServices::ShowNextLevelState(bool withoutQuestPanel, bool dailyQuestCompletedMode,
                                           NextLevelStateCallback complete) {
    // Always the first form: the second one offers the next level of the library's section, which a daily
    // flow never plays (it goes back to the daily-challenges screen), and it has no quest panel, so the
    // Continue that animates the day's quests and opens the secret level would never come.
    UIManager::ShowNextLevelStateOrig(withoutQuestPanel, dailyQuestCompletedMode, std::move(complete));
}

// Goes straight to UIManager instead of through ShowNextLevelState, so a subclass that overrides
// that method alone does not change this one.
void DailyFlowServices::ShowNextLevelStateOrig(NextLevelStateCallback complete) {
    UIManager::ShowNextLevelStateOrig(true, false, std::move(complete));
}

void DailyFlowServices::ShowDailyChallengesScreen(DailyChallengesScreenShowRequestTypes request,
                                                  bool needShowMedalAnim) {
    // With no screen installed the request is dropped, not kept for later, and the caller gets no
    // sign of it.
    if (IDailyChallengesScreen* screen = IDailyChallengesScreen::Current()) {
        screen->ShowDailyChallengesScreen(request, needShowMedalAnim);
    }
}

void DailyFlowServices::ShowOptionsScreen() {
    UIManager::ShowOptionsScreen();
}

void DailyFlowServices::ShowBannerAd() {
    ads::AdsManager::ShowBannerAd();
}

void DailyFlowServices::HideBannerAd() {
    ads::AdsManager::HideBannerAd();
}

bool DailyFlowServices::AdIsReady(ads::PlacementId placement) {
    return ads::AdsManager::AdIsReady(placement, true);
}

void DailyFlowServices::ShowAd(ads::PlacementId placement,
                               std::function<void(ads::AdShowResTypes)> complete) {
    ads::AdsManager::ShowAd(placement, std::move(complete));
}

void DailyFlowServices::TryWatchRewardAd(bool blockScreen, ads::IAdPreloader* preloader,
                                         ads::PlacementId placement, std::function<void(bool)> complete) {
    ads::TryWatchRewardAd::TryWatch(blockScreen, preloader, placement, std::move(complete));
}

void DailyFlowServices::CheckInternetConnectionImmediate(std::function<void(bool)> callback) {
    InternetChecker::CheckInternetConnectionImmediate(std::move(callback));
}

void DailyFlowServices::LoadAssetBundleFromWeb(
    const std::string& path, std::function<void(std::shared_ptr<engine::BundleAsset>)> callback) {
    content::SourceLoader loader;
    loader.LoadAssetBundleFromWeb(path, false, std::move(callback));
}

void DailyFlowServices::UnloadUnusedAssets(Done complete) {
    // The exception pointer is left unnamed and unread, so the handler completes in the same way
    // whether the release succeeded or failed. The check is needed because calling an empty
    // std::function throws.
    engine::UnloadUnusedAssets().Forget([complete = std::move(complete)](std::exception_ptr) {
        if (complete) {
            complete();
        }
    });
}

// The default instance is built on the first call and lives until the program ends. The test
// pointer is read on each call, so a swap shows at the next Current(), while a reference taken
// earlier still points at the former object.
DailyFlowServices& DailyFlowServices::Current() {
    static DailyFlowServices game;
    return s_forTests ? *s_forTests : game;
}

void DailyFlowServices::SetForTests(DailyFlowServices* services) {
    s_forTests = services;
}

} // namespace quillmoor::modules::dc
