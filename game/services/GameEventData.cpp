/*
 * Normalises the parameters of one event as it is built and moves late events to and from the
 * preference store. Both constructors run the same template, which lower-cases keys and texts into
 * a new ordered map; the common parameters are added later by a separate call. A late event is
 * written as a JSON record whose two maps are themselves JSON texts, under a key made from the
 * numeric event name, so a second write for a name replaces the first. Reading back deletes the
 * stored text first and then goes through the normal constructor again.
 */
#include "services/GameEventData.h"

#include <array>
#include <type_traits>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/PreferenceStore.h"

namespace quillmoor::services {

namespace {

// Changes ASCII letters only and ignores the locale, so the bytes of multi-byte UTF-8 characters
// pass through untouched.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string LowerKey(const std::string& key) {
    std::string out = key;
    for (char& c : out) {
        c = Lower(c);
    }
    return out;
}

// In place, one pass: the case change and the underscores of the event normalisation.
void NormaliseText(std::string& text, bool upper) {
    for (char& c : text) {
        c = c == ' ' ? '_' : (upper ? Upper(c) : Lower(c));
    }
}

void LowerText(std::string& text) {
    for (char& c : text) {
        c = Lower(c);
    }
}

// Moves the values out of a map handed over as a temporary, copies them out of any other.
template <class P> EventParams Normalised(P&& parameters) {
    // For an lvalue argument P is deduced as a reference type and the values are copied; for a
    // temporary it is a plain type and they are moved out. The caller's map is therefore left
    // intact in the first case.
    constexpr bool kMove = !std::is_lvalue_reference_v<P>;
    EventParams out = EventParams::object();
    if (!parameters.is_object()) {
        return out;
    }
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        std::string key = LowerKey(it.key());
        EventParams value;
        if constexpr (kMove) {
            value = std::move(*it);
        } else {
            value = *it;
        }
        if (value.is_string()) {
            // The key is already lower-cased here, so "Currency" matches too: its value "usd"
            // becomes "USD", while "Level 1 Boss" under another key becomes "level_1_boss".
            NormaliseText(value.template get_ref<std::string&>(), key == "currency");
        }
        // Keys that differ only in case fall together: "Time" followed by "time" leaves one entry,
        // in the first one's place with the second one's value.
        out[std::move(key)] = std::move(value);
    }
    return out;
}

engine::PreferenceStore* Store() {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    if (!store) {
        engine::Log::Error("[GameEventsAnalyticsManager::EventData] no preference store");
    }
    return store;
}

// The keys of the late copies, made once.
const std::string& CachedLateKey(GameEventsNames eventName) {
    // The index is the numeric value of the event name, so value 12 finds
    // "save_data_events_late_event_12". The static initialisation runs once even when several
    // threads arrive together.
    static const std::array<std::string, 64> keys = [] {
        std::array<std::string, 64> k;
        for (size_t i = 0; i < k.size(); ++i) {
            k[i] = engine::Format(GameEventData::SAVE_DATA_EVENTS_LATE_EVENT, static_cast<int>(i));
        }
        return k;
    }();
    // Holds the key for a value outside the table. The returned reference stays good only until
    // the next such call on the same thread, whereas references into the table last for the whole
    // run.
    static thread_local std::string other;
    const auto v = static_cast<int>(eventName);
    if (v >= 0 && static_cast<size_t>(v) < keys.size()) {
        return keys[static_cast<size_t>(v)];
    }
    other = engine::Format(GameEventData::SAVE_DATA_EVENTS_LATE_EVENT, v);
    return other;
}

// An empty map gives an empty text, not "{}". The replace handler swaps invalid UTF-8 for the
// replacement character; the default handler would throw on it.
std::string MapText(const EventParams& map) {
    return map.empty() ? std::string() : map.dump(-1, ' ', false, EventParams::error_handler_t::replace);
}

} // namespace

GameEventData::GameEventData(GameEventsNames eventName, const EventParams& parameters)
    : EventName(eventName), Parameters(Normalised(parameters)), AdditionalParams(EventParams::object()) {}

// A named rvalue reference is itself an lvalue, so without std::move the template would pick its
// copying branch.
GameEventData::GameEventData(GameEventsNames eventName, EventParams&& parameters)
    : EventName(eventName), Parameters(Normalised(std::move(parameters))),
      AdditionalParams(EventParams::object()) {}

void GameEventData::AddAdditionalParams(const EventParams& additionalParameters) {
    // Filled apart and assigned at the end, so nothing of the earlier common parameters survives;
    // an argument that is not an object leaves an empty map.
    EventParams out = EventParams::object();
    if (additionalParameters.is_object()) {
        for (auto it = additionalParameters.begin(); it != additionalParameters.end(); ++it) {
            EventParams value = *it;
            if (value.is_string()) {
                LowerText(value.get_ref<std::string&>());
            }
            out[LowerKey(it.key())] = std::move(value);
        }
    }
    AdditionalParams = std::move(out);
}

std::string GameEventData::LateEventKey(GameEventsNames eventName) {
    return CachedLateKey(eventName);
}

std::string GameEventData::ToLateJson(const EventDataLate& late) {
    // The ordered type keeps the members in the order they are assigned. Parameters and
    // AdditionalParams go in as texts, so their quotes are escaped in the result and they need a
    // second parse.
    nlohmann::ordered_json j;
    j["EventName"] = late.EventName;
    j["Parameters"] = late.Parameters;
    j["AdditionalParams"] = late.AdditionalParams;
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool GameEventData::FromLateJson(const std::string& text, EventDataLate& out) {
    // With exceptions turned off, bad text gives a discarded value, which fails the object test
    // below. `out` is not written until the event name has been checked.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        return false;
    }
    const auto name = j.find("EventName");
    if (name == j.end() || !name->is_number_integer()) {
        return false;
    }
    out.EventName = name->get<int32_t>();
    const auto params = j.find("Parameters");
    const auto additional = j.find("AdditionalParams");
    // A missing or non-text member counts as empty and does not reject the record.
    out.Parameters = params != j.end() && params->is_string() ? params->get<std::string>() : std::string();
    out.AdditionalParams =
        additional != j.end() && additional->is_string() ? additional->get<std::string>() : std::string();
    return true;
}

void GameEventData::SaveLateEvent() const {
    engine::PreferenceStore* store = Store();
    if (!store) {
        return;
    }
    EventDataLate late;
    late.EventName = static_cast<int32_t>(EventName);
    late.Parameters = MapText(Parameters);
    late.AdditionalParams = MapText(AdditionalParams);
    store->SetString(CachedLateKey(EventName), ToLateJson(late));
    store->Save();
}

void GameEventData::RemoveLateEvent(GameEventsNames eventName) {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    const std::string& key = CachedLateKey(eventName);
    // Send calls this for each event it delivers, so the key test avoids a store flush when there
    // is no copy to delete.
    if (store && store->HasKey(key)) {
        store->DeleteKey(key);
        store->Save();
    }
}

std::vector<GameEventData> GameEventData::GetSavedLateEvents() {
    std::vector<GameEventData> out;
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    if (!store) {
        return out;
    }
    for (GameEventsNames name : {GameEventsNames::video_ads_watch, GameEventsNames::level_finish}) {
        const std::string& key = CachedLateKey(name);
        if (!store->HasKey(key)) {
            continue;
        }
        const std::string text = store->GetString(key);
        // Deleted before parsing, so a damaged copy is met once and not again on the next start.
        store->DeleteKey(key);
        store->Save();
        EventDataLate late;
        if (!FromLateJson(text, late) || !IsGameEventsName(late.EventName)) {
            engine::Log::Warning(
                "[GameEventsAnalyticsManager::GetSavedLateEvents] unreadable late copy dropped: " + key);
            continue;
        }
        // Empty text stands for an empty map and must bypass the parser, which would report it as
        // discarded.
        const EventParams params = late.Parameters.empty()
                                       ? EventParams::object()
                                       : EventParams::parse(late.Parameters, nullptr, false);
        const EventParams additional = late.AdditionalParams.empty()
                                           ? EventParams::object()
                                           : EventParams::parse(late.AdditionalParams, nullptr, false);
        if (params.is_discarded() || additional.is_discarded()) {
            engine::Log::Warning(
                "[GameEventsAnalyticsManager::GetSavedLateEvents] unreadable late copy dropped: " + key);
            continue;
        }
        // The name comes from the record, not from the key. Normalising a second time changes
        // nothing, since the stored keys and texts are already in their final form.
        GameEventData ev(static_cast<GameEventsNames>(late.EventName), params);
        if (!late.AdditionalParams.empty()) {
            ev.AddAdditionalParams(additional);
        }
        out.push_back(std::move(ev));
    }
    return out;
}

std::string GameEventData::GetJson() const {
    std::string out = "{\"EventName\":\"";
    out += ToString(EventName);
    out += "\",\"Params\":";
    out += MapText(Parameters);
    out += ",\"AdditionalParams\":";
    out += MapText(AdditionalParams);
    out += '}';
    return out;
}

} // namespace quillmoor::services
