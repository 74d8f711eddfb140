#pragma once
// The application's version text. A change re-rolls the user's cohort at the next start, so bump it with
// every release.
inline constexpr const char* kAppVersion = "1.0.0";
