#pragma once
// The simulated ad network's drawn ads. SimulatedAdsPresenter sits on the ads canvas's "AdsViewContainer" and
// draws what the network shows: a full-screen ad ("prefabs/Ads/SimulatedAd") and a banner at the bottom
// centre ("prefabs/Ads/SimulatedBanner"). The full-screen view counts down on unscaled time; its close button
// ("AdCloseButton") shows at once on a rewarded ad (closing early earns nothing) and once the countdown has
// ended on an interstitial; a click on the picture ("AdClickArea") is a click on the ad.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/AdMediationSdk.h"

namespace engine {
class Button;
class Text;
class GameObject;
} // namespace engine

namespace quillmoor::ads {

class SimulatedAdView : public engine::Component {
public:
    static constexpr const char* kViewTypeName = "SimulatedAdView";
    static constexpr const char* kCloseButtonName = "AdCloseButton";
    static constexpr const char* kClickAreaName = "AdClickArea";

    // [Template fields]
    engine::Button* closeBtn = nullptr;
    engine::Button* clickArea = nullptr;
    engine::Text* countdownText = nullptr;
    engine::Text* networkText = nullptr;
    engine::GameObject* rewardedCaption = nullptr; // "the reward comes when the countdown ends"
    engine::GameObject* countdownBadge = nullptr;

    void Init(platform::MediationAdFormat format, const std::string& networkName, double countdownSeconds,
              platform::FullScreenAdActions actions);
    double RemainingSeconds() const { return m_remaining; }
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    void ShowCountdown();
    platform::MediationAdFormat m_format = platform::MediationAdFormat::Interstitial;
    platform::FullScreenAdActions m_actions;
    double m_remaining = 0;
    bool m_countdownEnded = false;
    bool m_inited = false;
};

class SimulatedAdsPresenter : public engine::Component, public platform::IMediationAdPresenter {
public:
    static constexpr const char* kViewTypeName = "SimulatedAdsPresenter";
    static constexpr const char* kAdPath = "prefabs/Ads/SimulatedAd";
    static constexpr const char* kBannerPath = "prefabs/Ads/SimulatedBanner";

    void ShowFullScreen(platform::MediationAdFormat format, const std::string& networkName,
                        double countdownSeconds, platform::FullScreenAdActions actions) override;
    void CloseFullScreen() override;
    void ShowBanner(const std::string& networkName) override;
    void HideBanner() override;

    SimulatedAdView* FullScreen() const { return m_fullScreen.Get(); }
    engine::GameObject* Banner() const { return m_banner.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<SimulatedAdView> m_fullScreen;
    engine::Handle<engine::GameObject> m_banner;
};

} // namespace quillmoor::ads
