#pragma once
// What the settings popup, which sits below the ads, asks of them: the ad-free-period offer opened from its
// button, and the ad-mediation service's user-consent flag after the player revisited the consent form. The
// ads implement it and the start-up wiring installs it; until then the popup's button does nothing and the
// flag is left to the next start (both logged).
namespace quillmoor::ads {

class ISettingsAdsActions {
public:
    virtual ~ISettingsAdsActions() = default;
    // Opens the ad-free-period popup unless one is open already.
    virtual void OnNoAdClick() = 0;
    // The ad-mediation service's user-consent flag.
    virtual void SetHasUserConsent(bool accepted) = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(ISettingsAdsActions* actions) { s_installed = actions; }
    static ISettingsAdsActions* Current() { return s_installed; }

private:
    static inline ISettingsAdsActions* s_installed = nullptr;
};

} // namespace quillmoor::ads
