#pragma once
// The configured hint-offer chain (GlobalGameData::HintForInAppOrAdsLogic). Gameplay tells apart Standard and
// Standard_AdsX3; the others select the chain the hint offers run. The numbers are the configuration's.
namespace quillmoor::ads {
enum class HintForInAppOrAdsLogicTypes : int {
    Standard = 0,                // no offer chain: with no hints left a hint click starts a rewarded ad
    HintForInApp = 1,            // no popup; the chain ends at once
    HintForInApp_Ads_AdsX3 = 2,  // single-hint popup, then the follow-up and thank-you popups
    HintForInApp_AdsLimited = 3, // single-hint popup with the daily allowance
    Standard_AdsX3 = 4,          // rewarded ad at once, then the follow-ups; no plus badge on the hint button
    AdsLimited_HintForInApp = 5, // single-hint popup with the daily allowance
    AdsLimited_AdsX3 = 6,        // single-hint popup with the daily allowance, then the follow-ups
    HintForInApp_Ads = 7         // single-hint popup
};
} // namespace quillmoor::ads
