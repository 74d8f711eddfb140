/*
 * Opens web addresses and store pages in the desktop's browser through xdg-open. OpenStorePage
 * builds an address from a package identifier and hands it to OpenUrl, so both ways pass the same
 * address check. An accepted address is logged, remembered for tests and then launched. The launch
 * does not wait for the browser.
 */
#include "platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <thread>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

// POSIX leaves it to the program to declare this variable; posix_spawn below hands it on so that
// the opener sees the same environment.
extern char** environ;

namespace platform {

namespace {

std::vector<std::string> s_opened;

// Only the address is lowered, so scheme must be given in lower case. An address that is nothing
// but the scheme does not match.
bool HasSchemePrefix(std::string_view url, std::string_view scheme) {
    return !scheme.empty() && url.size() > scheme.size() &&
           engine::ToLower(url.substr(0, scheme.size())) == scheme;
}

// Printable ASCII without spaces: nothing that a program receiving the address could mistake for more than
// one address, and no control characters for the log.
bool IsPlainAddress(std::string_view url) {
    for (char c : url) {
        // Without the cast, bytes above 127 could be negative and the upper bound would miss them.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) {
            return false;
        }
    }
    return true;
}

std::string FindOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path) {
        return {};
    }
    for (const std::string& dir : engine::Split(path, ':')) {
        // An empty PATH entry means the current directory by Unix convention; it is skipped, so no
        // program is picked up from there.
        if (dir.empty()) {
            continue;
        }
        std::string candidate = engine::FileSystem::Combine(dir, program);
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

bool Launch(const std::string& url) {
    const char* dry = std::getenv("QM_BROWSER_DRY_RUN");
    // A dry run or a machine without a display reports success with nothing started, so true does
    // not prove that a browser opened.
    if ((dry && std::string_view(dry) == "1") || !HasDisplay()) {
        return true;
    }
    const std::string opener = FindOnPath("xdg-open");
    if (opener.empty()) {
        engine::Log::Warning("[Browser] xdg-open is not on the PATH; nothing opened");
        return false;
    }
    // argv takes writable char pointers, hence the copies. The address is a single argument and no
    // shell parses it.
    std::string arg0 = "xdg-open";
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number, not -1, so anything but 0 is a failure.
    if (posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
        engine::Log::Warning("[Browser] xdg-open could not be started");
        return false;
    }
    // Reaped off the main thread so that the browser never leaves a zombie and never holds up a frame.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace

bool Browser::IsAllowedUrl(std::string_view url) {
    if (!IsPlainAddress(url)) {
        return false;
    }
    if (HasSchemePrefix(url, "https://")) {
        return url.size() > 8 && url[8] != '/';
    }
    if (!kStoreScheme.empty()) {
        return HasSchemePrefix(url, kStoreScheme);
    }
    return false;
}

bool Browser::OpenUrl(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        std::string shown;
        for (char c : url.substr(0, 200)) {
            // A refused address may hold control characters, so those become '?' and the text is
            // cut to 200 characters before logging.
            shown.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
        }
        engine::Log::Warning("[Browser] refused to open an address that is not https: " + shown);
        return false;
    }
    const std::string address(url);
    engine::Log::Info("[Browser] open " + address);
    // Remembered before the launch, so the list also holds addresses whose opener failed to start.
    s_opened.push_back(address);
    return Launch(address);
}

std::string Browser::StorePageUrl(std::string_view packageId) {
    if (packageId.empty() || packageId.size() > 255) {
        return {};
    }
    for (char c : packageId) {
        // These characters cannot add a path, a query or a further parameter to the page address.
        // "com.example.app" passes; "a&b" gives the empty string, which OpenStorePage takes as a
        // refusal.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) {
            return {};
        }
    }
    return std::string(kStorePageBase) + std::string(packageId);
}

bool Browser::OpenStorePage(std::string_view packageId) {
    const std::string url = StorePageUrl(packageId);
    if (url.empty()) {
        engine::Log::Warning("[Browser] refused a store page of a package identifier that is not plain");
        return false;
    }
    engine::Log::Info("[Browser] store page " + std::string(packageId));
    return OpenUrl(url);
}

const std::vector<std::string>& Browser::OpenedForTests() {
    return s_opened;
}

void Browser::ResetForTests() {
    s_opened.clear();
}

} // namespace platform
