/*
 * Gives each ad result its enumerator's name as text, in string literals that callers must not
 * free.
 */
#include "ads/contracts/AdShowResTypes.h"

namespace quillmoor::ads {

const char* ToString(AdShowResTypes result) {
    switch (result) {
    case AdShowResTypes::ClickAndWatch:
        return "ClickAndWatch";
    case AdShowResTypes::Watched:
        return "Watched";
    case AdShowResTypes::Canceled:
        return "Canceled";
    case AdShowResTypes::Clicked:
        return "Clicked";
    case AdShowResTypes::NotReady:
        return "NotReady";
    }
    // Reached only by a value cast from outside the enumeration.
    return "";
}

} // namespace quillmoor::ads
