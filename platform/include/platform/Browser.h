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
    // Where the store's app-details pages are on this platform; the package identifier follows.
    static constexpr std::string_view kStorePageBase = "https://play.google.com/store/apps/details?id=";

    static bool IsAllowedUrl(std::string_view url);
    // False (logged) when the address is refused or the browser could not be started.
    static bool OpenUrl(std::string_view url);
    // The store's page of the application with that package identifier ("com.example.game": letters,
    // digits, '.' and '_' only, at most 255 characters); "" for anything else, so that no text from outside
    // ever becomes part of an address.
    static std::string StorePageUrl(std::string_view packageId);
    // Opens StorePageUrl(packageId); false (logged) for an identifier it refuses or when the browser could
    // not be started. Logged as "[Browser] store page <packageId>" before the address itself.
    static bool OpenStorePage(std::string_view packageId);
    // The accepted addresses of this process, in order (tests).
    static const std::vector<std::string>& OpenedForTests();
    static void ResetForTests();
};

} // namespace platform
