#pragma once
// Opens a web page, or a store page, in the platform's browser.
//
// Only https addresses are opened, and the platform store's own scheme for store pages where the platform
// has one (this desktop has none, so its store pages are https addresses too). Anything else is refused with
// a log line. Every accepted address is logged as "[Browser] open <url>". On this desktop the address is
// handed to xdg-open as its one argument, started directly (never through a shell) and not waited for, when
// xdg-open is on the PATH and a display is there; QM_BROWSER_DRY_RUN=1 in the environment only logs (tests).
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Browser {
public:
    // The scheme of store pages on this platform ("" when the platform has none).
    static constexpr std::string_view kStoreScheme = "";

    static bool IsAllowedUrl(std::string_view url);
    // False (logged) when the address is refused or the browser could not be started.
    static bool OpenUrl(std::string_view url);
    // The accepted addresses of this process, in order (tests).
    static const std::vector<std::string>& OpenedForTests();
    static void ResetForTests();
};

} // namespace platform
