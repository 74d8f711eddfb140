#pragma once
// The privacy flags the ad network starts with, all from the consent flow: consent when the player passed
// the GDPR notice and the consent platform, where it answered, did not deny the advertising service;
// do-not-sell when the platform's answer denies it; age-restricted never (the flow asks no age, and nothing
// in the game marks a player as a child).
#include <string>

namespace quillmoor::ads {

struct MediationConsent {
    // The consent platform's id of the advertising service.
    static constexpr const char* kAdMediationTemplateId = "ad_mediation";

    bool hasUserConsent = false;
    bool doNotSell = false;
    bool ageRestrictedUser = false;

    static MediationConsent FromConsentFlow();
};

} // namespace quillmoor::ads
