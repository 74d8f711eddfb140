#pragma once

// The application's name: its data folder and log file are named after it.
inline constexpr const char* kAppName = "quillmoor";
// The scene the process starts with: it holds only the pre-start splash.
inline constexpr const char* kFirstScene = "GamePrestart";
