/*
 * Turns a game event into a single JSON text for the events service, and activates that service at
 * load. SendEvent merges the two parameter sets, logs the A/B group values, reports the event and,
 * for the names in FlushesAfter, sends the buffer. AppMetricaActivator fills the service's
 * configuration from the services settings and the install state.
 */
#include "services/YandexAppMetrciaManager.h"

#include <nlohmann/json.hpp>

#include "core/state/GlobalGameData.h"
#include "engine/base/Log.h"
#include "platform/EventsSdk.h"
#include "services/ServicesSettings.h"

namespace quillmoor::services {

namespace {
// Text is returned without JSON quotes, other values as JSON: "b" gives b, and 5 gives 5.
std::string TextOf(const nlohmann::ordered_json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}
} // namespace

engine::Task<void> YandexAppMetrciaManager::InitService(engine::CancellationToken /*token*/) {
    co_return;
}

bool YandexAppMetrciaManager::FlushesAfter(GameEventsNames eventName) {
    switch (eventName) {
    case GameEventsNames::video_ads_watch:
    case GameEventsNames::level_start:
    case GameEventsNames::level_finish:
    case GameEventsNames::tutorial:
    case GameEventsNames::game_started:
    case GameEventsNames::popup_show:
    case GameEventsNames::level_progress:
    case GameEventsNames::ab_group_main:
        return true;
    default:
        return false;
    }
}

void YandexAppMetrciaManager::SendEvent(GameEventsNames eventName, const nlohmann::ordered_json& parameters,
                                        const nlohmann::ordered_json& additionalParameters) {
    // Left before the counter, so ReceivedCount does not include this event.
    if (eventName == GameEventsNames::user_props_debug) {
        return;
    }
    ++m_received;
    // A copy, because the inputs are const; parameters that are not an object, such as null, start
    // from an empty object.
    nlohmann::ordered_json merged = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    if (additionalParameters.is_object()) {
        for (auto it = additionalParameters.begin(); it != additionalParameters.end(); ++it) {
            // The event's own value stays: {"a":1} merged with {"a":2,"b":3} gives {"a":1,"b":3}.
            if (!merged.contains(it.key())) {
                merged[it.key()] = *it;
            }
        }
    }
    if (eventName == GameEventsNames::ab_group_main) {
        auto name = merged.find("ab_group_main_name");
        engine::Log::Info("[Appmetrica] ab_group_main event; paramval: " +
                          (name != merged.end() ? TextOf(*name) : std::string()));
    }
    if (auto cohort = merged.find("ab_group_main"); cohort != merged.end()) {
        engine::Log::Info("[Appmetrica] params contain ab_group_main param; paramval: " + TextOf(*cohort));
    }
    // Compact output; the replace handler substitutes invalid UTF-8, where the default handler
    // would throw and the event would be lost.
    platform::EventsSdk::ReportEvent(
        ToString(eventName), merged.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (FlushesAfter(eventName)) {
        // Must follow ReportEvent, so that the event just reported is part of what is sent.
        platform::EventsSdk::SendEventsBuffer();
    }
}

void AppMetricaActivator::Activate() {
    if (platform::EventsSdk::IsActivated()) {
        return;
    }
    platform::EventsSdkConfig config;
    config.apiKey = ServicesSettings::Get().eventsApiKey;
    config.crashReporting = true;
    config.sessionTimeoutSeconds = kSessionTimeoutSeconds;
    config.locationTracking = false;
    // False in the install session, true in later ones.
    config.firstActivationAsUpdate = !GlobalGameData::IsInstallSession();
    config.dataSending = true;
    config.logs = false;
    platform::EventsSdk::Activate(config);
}

} // namespace quillmoor::services
