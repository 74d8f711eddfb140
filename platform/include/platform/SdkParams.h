#pragma once
// Event parameters as the vendor SDKs take them: an ordered list of named values (the order is kept in the
// stand-ins' records).
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using SdkValue = std::variant<bool, int, long long, double, std::string>;
using SdkParams = std::vector<std::pair<std::string, SdkValue>>;

} // namespace platform
