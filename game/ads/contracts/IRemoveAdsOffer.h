#pragma once
// The ad-free period as the screens below the ads reach it: the settings popup's remove-ads button opens
// the offer, and anyone may ask whether a period runs. The ads install RemoveAdsPopupController's.
namespace quillmoor::ads {

class IRemoveAdsOffer {
public:
    virtual ~IRemoveAdsOffer() = default;
    // Opens the offer unless it is open already or switched off in the configuration.
    virtual void OnNoAdClick() = 0;
    // Whether an ad-free period runs now.
    virtual bool IsInTimerNow() = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(IRemoveAdsOffer* offer) { s_installed = offer; }
    static IRemoveAdsOffer* Current() { return s_installed; }

private:
    static inline IRemoveAdsOffer* s_installed = nullptr;
};

} // namespace quillmoor::ads
