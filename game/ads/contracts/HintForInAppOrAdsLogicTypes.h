#pragma once
// The configured hint-offer chain (GlobalGameData::HintForInAppOrAdsLogic). Gameplay tells apart only these
// two; every other value selects an offer chain.
namespace quillmoor::ads {
enum class HintForInAppOrAdsLogicTypes : int {
    Standard = 0,      // no offer chain: with no hints left a hint click starts a rewarded ad
    Standard_AdsX3 = 4 // no plus badge on the hint button
};
} // namespace quillmoor::ads
