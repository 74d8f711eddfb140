#pragma once
// The cross-promotion flow: the list of promoted games, the install confirmation and its reward, for the
// settings banner and the level-library button (on a click) and for the main loop, which offers the list in
// place of a next-level interstitial that has no ad, at most once per process run.
#include <functional>

#include "ads/contracts/PlacementId.h"
#include "features/crosspromo/CrossPromoScreens.h"
#include "services/contracts/GameEventsTypes.h"

namespace quillmoor::modules::crosspromo {

class CrossPromoPopupController {
public:
    // Whether an interstitial of `placement` is due by the pacing rules and has no ad loaded, and the
    // pacing's note that the list took an interstitial's place: the ads manager's, unless a test sets these.
    static inline std::function<bool(ads::PlacementId)> s_checkIsNoFill;
    static inline std::function<void()> s_updateInterstitialLastShowDT;

    // On a click: the flow from the list; `complete` may be empty.
    static void ShowPopup(CrossPromoPopupWhoRequested whoRequested, std::function<void(bool)> complete);
    // The main loop's offer: complete(true) when the list was shown in the interstitial's place, else
    // complete(false) (at once when it is not offered). Calls `complete` (may be empty) exactly once.
    static void ShowPopupGameNextLevel(ads::PlacementId placement, std::function<void(bool)> complete);
    static void ShowPopups(bool isFirst, CrossPromoPopupWhoRequested whoRequested,
                           std::function<void(bool)> complete);

    static CrossPromotionPlacement PlacementOf(CrossPromoPopupWhoRequested who);
    static int NextLevelShowCounter();
    static void ResetForTests();
};

} // namespace quillmoor::modules::crosspromo
