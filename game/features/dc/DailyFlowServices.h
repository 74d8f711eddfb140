#pragma once
// Everything around a daily play flow that is not the flow's own: the screens (fader, popups, the
// level-complete screen, the level library and the daily-challenges tab), the advertisements, the
// connectivity check, the scene download and the release of unused resources. The default forwards each
// operation to the game's own (UIManager, AdsManager, InternetChecker, SourceLoader, the installed
// daily-challenges screen); tests put a scripted one in its place.
//
// Every completion is called exactly once, possibly during the call.
#include <functional>
#include <memory>
#include <string>

#include "ads/contracts/AdShowResTypes.h"
#include "ads/contracts/PlacementId.h"
#include "content/contracts/NeedLoadLevelScreenOkClickType.h"
#include "features/contracts/IDailyChallengesScreen.h"
#include "ui/contracts/NextLevelScreenResult.h"

namespace engine {
class BundleAsset;
}
namespace quillmoor::ads {
class IAdPreloader;
}
namespace quillmoor::modules::dq {
class IDQPanelChangeValuesAnimateStarter;
}

namespace quillmoor::modules::dc {

class DailyFlowServices {
public:
    using Done = std::function<void()>;
    using NextLevelStateCallback =
        std::function<void(ui::NextLevelScreenResult, dq::IDQPanelChangeValuesAnimateStarter*)>;

    virtual ~DailyFlowServices() = default;

    // [Screens]
    virtual void ShowFader(float duration, float preloaderDelay, Done complete);
    virtual void ShowFaderNow(float preloaderDelay, Done complete);
    virtual void HideFader(Done complete);
    virtual void ShowInfoPopupScreen(const std::string& title, const std::string& description, Done onHide);
    virtual void
    ShowNeedLoadLevelScreenForDlc(std::function<void(ui::NeedLoadLevelScreenOkClickType)> callback);
    virtual void HideNeedLoadLevelScreen(Done complete);
    virtual void HideDailyChallengesScreen();
    virtual void HideChooseLevelScreenImmediate();
    virtual void ActivateGameMode(bool activate);
    // The level-complete screen, in its first form whatever the configuration (the second form's next level
    // is not a daily one); its callback first reports ContinueClick with the quest panel's animation starter,
    // later the final result.
    virtual void ShowNextLevelState(bool withoutQuestPanel, bool dailyQuestCompletedMode,
                                    NextLevelStateCallback complete);
    // Always the first version, without the quest panel.
    virtual void ShowNextLevelStateOrig(NextLevelStateCallback complete);
    virtual void ShowDailyChallengesScreen(DailyChallengesScreenShowRequestTypes request,
                                           bool needShowMedalAnim);
    // The settings popup, from the daily-challenges tab.
    virtual void ShowOptionsScreen();

    // [Advertisements]
    virtual void ShowBannerAd();
    virtual void HideBannerAd();
    virtual bool AdIsReady(ads::PlacementId placement);
    virtual void ShowAd(ads::PlacementId placement, std::function<void(ads::AdShowResTypes)> complete);
    // One rewarded-advertisement attempt with its wait state on `preloader` (TryWatchRewardAd::TryWatch);
    // `complete` gets whether it was watched.
    virtual void TryWatchRewardAd(bool blockScreen, ads::IAdPreloader* preloader, ads::PlacementId placement,
                                  std::function<void(bool)> complete);

    // [Network, content and resources]
    virtual void CheckInternetConnectionImmediate(std::function<void(bool)> callback);
    // One try, from the content server, no device cache.
    virtual void LoadAssetBundleFromWeb(const std::string& path,
                                        std::function<void(std::shared_ptr<engine::BundleAsset>)> callback);
    virtual void UnloadUnusedAssets(Done complete);

    static DailyFlowServices& Current();
    // Not owned; null returns to the game's own.
    static void SetForTests(DailyFlowServices* services);
};

} // namespace quillmoor::modules::dc
