/*
 * Builds one settings object in two layers and caches it for the process. The shipped resource is
 * applied first and the override file second through the same Apply, so a text member present in
 * both ends with the override's value.
 */
#include "services/ServicesSettings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"

namespace quillmoor::services {

namespace {

std::optional<ServicesSettings> s_settings;

void Apply(const nlohmann::json& doc, ServicesSettings& s) {
    auto take = [&doc](const char* key, std::string& field) {
        auto it = doc.find(key);
        // A missing or non-text member leaves the field as it is: with "a" from the resource, an
        // override of 5 keeps "a", while an override of "" replaces it.
        if (it != doc.end() && it->is_string()) {
            field = it->get<std::string>();
        }
    };
    take("eventsApiKey", s.eventsApiKey);
    take("attributionDevKey", s.attributionDevKey);
    take("applicationId", s.applicationId);
    take("termsUrl", s.termsUrl);
    take("privacyUrl", s.privacyUrl);
    take("analyticsSuiteConsentTemplateId", s.analyticsSuiteConsentTemplateId);
}

} // namespace

const ServicesSettings& ServicesSettings::Get() {
    if (s_settings) {
        return *s_settings;
    }
    ServicesSettings s;
    if (std::optional<nlohmann::ordered_json> doc = engine::Resources::LoadJson(kResourcePath);
        doc && doc->is_object()) {
        Apply(nlohmann::json(*doc), s);
    } else {
        engine::Log::Error("[ServicesSettings::Get] the resource " + std::string(kResourcePath) +
                           " is missing");
    }
    const std::string overridePath =
        engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), kOverrideFile);
    if (engine::FileSystem::FileExists(overridePath)) {
        const std::optional<std::string> text = engine::FileSystem::ReadAllText(overridePath);
        // With exceptions turned off, malformed text gives a discarded value, and an unreadable
        // file gives null; neither is an object, so both reach the error log below.
        const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (doc.is_object()) {
            Apply(doc, s);
        } else {
            engine::Log::Error("[ServicesSettings::Get] " + overridePath + " is not a JSON object; ignored");
        }
    }
    // The result is cached even when a source failed, with empty fields where nothing was read, so
    // later calls neither retry nor log again.
    s_settings = std::move(s);
    return *s_settings;
}

void ServicesSettings::ResetForTests() {
    s_settings.reset();
}

} // namespace quillmoor::services
