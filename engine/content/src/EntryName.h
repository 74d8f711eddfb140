#pragma once
// The entry names a bundle may hold: flat names of 1 to Bundle::kMaxEntryNameLength characters from
// a-z A-Z 0-9 _ - . other than "." and "..". Anything else refuses the whole archive.
#include <string>
#include <string_view>

namespace engine {

class EntryName {
public:
    // "" when the name is acceptable, else why not ("path traversal", "absolute name", ...).
    static std::string Problem(std::string_view name);
    // The name made printable for messages: other bytes as \xNN, cut after a readable length.
    static std::string Quote(std::string_view name);
};

} // namespace engine
