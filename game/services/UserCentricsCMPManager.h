#pragma once
// The consent-management platform, the second step of the consent flow: loads the platform's settings
// asset, initialises the platform and waits at most kInitTimeoutSeconds for its answer, decides from the
// user's country whether the platform applies, shows the platform's first layer when it asks for consent, and
// records the consents it returns. Outside the listed countries the analytics start-up grants the suite's
// consents itself (ForceSetFirebaseConsents). The settings popup can show the first layer again.
//
// "savedata_usercentric_cmp_showed" (1, device-local, in the preference store itself) is written just before
// the start-up shows the first layer; once written, later starts skip the country check. Main thread only;
// the platform's callbacks only set state that the waiting steps look at once a frame.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "platform/ConsentPlatform.h"

namespace quillmoor::services {

// The settings asset "UserCentricsCmpSettings".
struct CMPSettings {
    static constexpr const char* kResourcePath = "UserCentricsCmpSettings";

    std::string m_usercentricsID;                     // the platform's settings id
    std::vector<std::string> m_supportedCountryCodes; // the countries where the platform applies

    const std::string& UserCentricsID() const { return m_usercentricsID; }
    // Some listed code equals `countryCode`, both lower-cased and trimmed.
    bool IsCMPCountry(const std::string& countryCode) const;
    // None (logged) when the asset is missing or malformed.
    static std::optional<CMPSettings> Load();
};

class UserCentricsCMPManager {
public:
    static constexpr const char* SAVEDATA_USERCENTRIC_CMP_SHOWED = "savedata_usercentric_cmp_showed";
    static constexpr double kInitTimeoutSeconds = 8.0; // of UTC time
    static constexpr const char* kHostObjectName = "Usercentrics";

    // The start-up step, awaited by the consent flow.
    static engine::Task<void> Initialize(engine::CancellationToken ct);
    // The first layer again, its answer recorded; neither the country nor the stored flag is looked at.
    static engine::Task<void> ShowCMPFromSettings(engine::CancellationToken ct);

    // A ready status with at least one consent is held, the settings are loaded, and the user's country is
    // listed or the stored flag exists.
    static bool CanShowPrivacyOptionsForm();
    static bool ForceSetFirebaseConsents() { return s_forceSetFirebaseConsents; }

    static const std::optional<platform::CmpReadyStatus>& ReadyStatus() { return s_readyStatus; }
    // Every consent received so far, in order (appended, never removed).
    static const std::vector<platform::CmpServiceConsent>& Consents() { return s_cmpConsents; }
    // The latest received status of the service `templateId`; false when none was received.
    static bool IsServiceConsented(const std::string& templateId);
    static bool WasTimeout() { return s_wasTimout; }
    static bool IsInitializationError() { return s_isInitializationError; }

    static void ResetForTests();

private:
    static engine::Task<bool> InitializeUserCentrics(engine::CancellationToken ct);
    static engine::Task<void> StartUserCentrics(engine::CancellationToken ct);
    static engine::Task<void> ShowFirstLayerAndWait(engine::CancellationToken ct);
    static void ApplyConsent(const std::vector<platform::CmpServiceConsent>& consents);

    static inline std::optional<CMPSettings> s_settings;
    static inline std::optional<platform::CmpReadyStatus> s_readyStatus;
    static inline bool s_isInitializationError = false;
    static inline bool s_wasTimout = false;
    static inline bool s_forceSetFirebaseConsents = false;
    static inline std::vector<platform::CmpServiceConsent> s_cmpConsents;
    static inline int s_generation = 0; // answers that arrive after a reset are ignored
};

} // namespace quillmoor::services
