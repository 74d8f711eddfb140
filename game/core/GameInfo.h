#pragma once

namespace quillmoor {
// The application's name: its data folder, window title and log file are named after it.
inline constexpr const char* kAppName = "quillmoor";
} // namespace quillmoor
