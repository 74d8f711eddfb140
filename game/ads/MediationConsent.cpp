/*
 * Folds the notice's acceptance and the consent platform's answer for one service into the flags,
 * with a missing answer not taken as a denial.
 */
#include "ads/MediationConsent.h"

#include <algorithm>

#include "services/ConsentFlowManager.h"
#include "services/UserCentricsCMPManager.h"

namespace quillmoor::ads {

MediationConsent MediationConsent::FromConsentFlow() {
    using services::UserCentricsCMPManager;
    const auto& consents = UserCentricsCMPManager::Consents();
    const bool platformAnswered =
        std::any_of(consents.begin(), consents.end(), [](const platform::CmpServiceConsent& c) {
            return c.templateId == kAdMediationTemplateId;
        });
    // With the notice accepted, no entry gives consent and no do-not-sell; an entry that refuses
    // turns both around.
    const bool denied =
        platformAnswered && !UserCentricsCMPManager::IsServiceConsented(kAdMediationTemplateId);
    MediationConsent out;
    out.hasUserConsent = services::ConsentFlowManager::ConsentAccepted() && !denied;
    out.doNotSell = denied;
    out.ageRestrictedUser = false;
    return out;
}

} // namespace quillmoor::ads
