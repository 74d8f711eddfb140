#pragma once
// The hint offers as the level session reaches them (it sits below the ads). The ads install the
// implementation (HintForInAppOrAdsManager); without one the callers treat every offer as declined.
#include <functional>

#include "ads/contracts/IAdPreloader.h"

namespace quillmoor::ads {

class IHintOffers {
public:
    virtual ~IHintOffers() = default;
    // At the start of every level.
    virtual void OnNewLevelStarted() = 0;
    // A hint is about to be used: offers more when the player is about to run out; `complete` (may be
    // empty) once the offer is over, or at once when none is made.
    virtual void AutoShowPopups(IAdPreloader* adPreloader, std::function<void()> complete) = 0;
    // No hints left: runs the configured offer chain; `complete` (may be empty) at its end.
    virtual void ShowPopups(IAdPreloader* adPreloader, bool autoShow, std::function<void()> complete) = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(IHintOffers* offers) { s_installed = offers; }
    static IHintOffers* Current() { return s_installed; }

private:
    static inline IHintOffers* s_installed = nullptr;
};

} // namespace quillmoor::ads
