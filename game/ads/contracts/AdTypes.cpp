/*
 * Names the ad formats as text; a value outside the enumeration gives an empty string, not null.
 */
#include "ads/contracts/AdTypes.h"

namespace quillmoor::ads {

const char* ToString(AdTypes type) {
    switch (type) {
    case AdTypes::Rewarded:
        return "Rewarded";
    case AdTypes::Interstitial:
        return "Interstitial";
    case AdTypes::Banner:
        return "Banner";
    }
    return "";
}

} // namespace quillmoor::ads
