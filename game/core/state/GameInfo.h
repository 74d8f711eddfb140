#pragma once

// The application's name: its data folder and log file are named after it.
inline constexpr const char* kAppName = "quillmoor";
// The scene the process starts with: it holds only the pre-start splash.
inline constexpr const char* kFirstScene = "GamePrestart";
// The scene the services root lives in, and the scene the main loop runs in.
inline constexpr const char* kServicesScene = "InitializeServices";
inline constexpr const char* kMainScene = "main";
// The ids of the applications installed beside this one (the cross-promotion's installed-package check),
// one a line, in the data folder; there is no package manager to ask on this platform.
inline constexpr const char* kInstalledPackagesFile = "installed_packages.txt";
