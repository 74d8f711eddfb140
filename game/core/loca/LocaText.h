#pragma once
// Small text helpers of the localization's resource loading.
#include <string>
#include <string_view>

namespace locatext {

// The resources are read with every line feed removed (a text is one line of JSON then).
std::string RemoveLineFeeds(std::string_view text);

} // namespace locatext
