#pragma once
// The deployment's settings of the analytics, attribution and consent services: the keys of the services,
// the application id, the publisher's terms and privacy pages and the consent platform's id of the analytics
// suite's service. They ship as the resource "ServicesSettings" with placeholder keys; a deployment puts its
// real values there or, without rebuilding, in <data>/services_settings.json, whose members take the place of
// the resource's. The keys are secrets: they are never logged and never committed with real values.
#include <string>

namespace quillmoor::services {

struct ServicesSettings {
    static constexpr const char* kResourcePath = "ServicesSettings";
    static constexpr const char* kOverrideFile = "services_settings.json";

    std::string eventsApiKey;      // the events service's application key (a UUID text)
    std::string attributionDevKey; // the attribution SDK's developer key (22 letters and digits)
    std::string applicationId;     // the package identifier
    std::string termsUrl;
    std::string privacyUrl;
    std::string analyticsSuiteConsentTemplateId; // the suite's service at the consent platform

    // Loaded on first use (main thread) and kept.
    static const ServicesSettings& Get();
    static void ResetForTests();
};

} // namespace quillmoor::services
