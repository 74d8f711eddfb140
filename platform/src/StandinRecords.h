#pragma once
// What the analytics stand-ins share: the folder of their records, one JSON line per call, and the scripted
// answers that tests put in the data folder.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/SdkParams.h"

namespace platform::detail {

// <data>/analytics/<service>.jsonl
std::string AnalyticsRecordPath(std::string_view service);

nlohmann::ordered_json ToJson(const SdkValue& value);
nlohmann::ordered_json ToJson(const SdkParams& params);

// {"call": call, "event": event (when given), "params": params (when given), ...extra, "utc": now}
std::string RecordLine(std::string_view call, std::string_view event, const nlohmann::ordered_json* params,
                       const nlohmann::ordered_json& extra = nlohmann::ordered_json::object());

// The section `name` of <data>/standins.json, the stand-ins' scripted answers; an empty object when the file
// or the section is missing or unreadable (a malformed file is logged).
nlohmann::json StandinScript(std::string_view name);

} // namespace platform::detail
