/*
 * Builds what the record files hold and reads the scripted answers, both under the persistent data
 * folder. SDK parameters become ordered JSON, and RecordLine puts them with the call's name, extra
 * fields and the time into one compact line.
 */
#include "StandinRecords.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

namespace platform::detail {

std::string AnalyticsRecordPath(std::string_view service) {
    const std::string dir =
        engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), "analytics");
    return engine::FileSystem::Combine(dir, std::string(service) + ".jsonl");
}

nlohmann::ordered_json ToJson(const SdkValue& value) {
    // The visitor builds the JSON from the alternative the variant holds, so a number stays a
    // number.
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

nlohmann::ordered_json ToJson(const SdkParams& params) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        out[key] = ToJson(value);
    }
    return out;
}

std::string RecordLine(std::string_view call, std::string_view event, const nlohmann::ordered_json* params,
                       const nlohmann::ordered_json& extra) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["call"] = call;
    if (!event.empty()) {
        line["event"] = event;
    }
    if (params) {
        line["params"] = *params;
    }
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        // An extra field with the name of an earlier one replaces its value; "utc" is set after
        // this loop and so wins over an extra "utc".
        line[it.key()] = *it;
    }
    line["utc"] = engine::Clock::UtcNow().ToIso8601();
    // Indent -1 keeps the record on one line, and the replace handler substitutes invalid UTF-8
    // where dump would otherwise throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::json StandinScript(std::string_view name) {
    const std::string path =
        engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), "standins.json");
    if (!engine::FileSystem::FileExists(path)) {
        return nlohmann::json::object();
    }
    const std::optional<std::string> text = engine::FileSystem::ReadAllText(path);
    // With exceptions off, bad JSON gives a discarded value and a failed read gives null; neither
    // is an object, so one check covers both.
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        engine::Log::Error("[Standins] " + path + " is not a JSON object; its answers are ignored");
        return nlohmann::json::object();
    }
    auto it = doc.find(std::string(name));
    return it != doc.end() && it->is_object() ? *it : nlohmann::json::object();
}

} // namespace platform::detail
