/*
 * Reads argv in two passes: CLI11 first collects the option texts, then small helpers convert and
 * check them one by one into AppOptions. A helper that refuses a value throws UsageError, and
 * ParseCommandLine's handlers turn that into one line on standard error and an exit code. Fields
 * are written as the checks go, so after a refusal the options may be half filled.
 * ClockStartUtcTicks serves twice: here only to validate the text, and later in Application::Init
 * to get the instant.
 */
#include "engine/app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/base/Format.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {

// The tick clock's last instant: 9999-12-31T23:59:59.9999999.
constexpr int64_t kMaxClockTicks = 3'155'378'975'999'999'999;
// The wording of kMaxSecondsOption for messages; the two must be changed together, as must the
// range text below with kMinFixedDt and kMaxFixedDt.
constexpr const char* kMaxSecondsText = "1000000000";
constexpr const char* kFixedDtRangeText = "from 0.0001 to 1";

// A usage error worded for people; CLI11's own errors are reworded into one line the same way.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

long long WholeNumber(const char* option, const std::string& text, long long min, long long max) {
    int64_t value = 0;
    // The bounds are inclusive, and value is compared only once the parse has succeeded.
    if (!ParseInt64(text, value) || value < min || value > max) {
        throw UsageError(Format("{0} must be a whole number from {1} to {2}", option, min, max));
    }
    return value;
}

// Finite only: a NaN would never compare as reached, an infinity never ends.
double Seconds(const char* option, const std::string& text, double min, double max,
               const std::string& range) {
    double value = 0;
    // Written as a negated "inside the range" because every comparison with NaN is false: testing
    // value < min || value > max would let NaN through. Infinity fails against the finite max.
    if (!ParseDouble(text, value) || !(value >= min && value <= max)) {
        throw UsageError(Format("{0} must be a number of seconds {1}", option, range));
    }
    return value;
}

unsigned long long Seed(const std::string& text) {
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    // Parsed as unsigned to cover all 64 bits, beyond what ParseInt64 can hold. from_chars takes
    // no sign here, so "-1" is refused instead of wrapping to the largest seed.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // ptr stops at the first character that is not a digit, so "12abc" leaves it short of end and
    // is refused; a number too large is reported through ec.
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw UsageError(Format("--seed must be a whole number from 0 to {0}", ~0ULL));
    }
    return value;
}

void ParseWindow(const std::string& text, AppOptions& o) {
    const size_t x = text.find_first_of("xX");
    const std::string message =
        Format("--window must be WIDTHxHEIGHT with each side a whole number from {0} to {1}, e.g. 540x960",
               kMinWindowSide, kMaxWindowSide);
    int64_t w = 0, h = 0;
    // The npos test has to come first: npos + 1 wraps to 0, so "540" without an x would otherwise
    // be read whole for both sides and pass as 540x540. For "540x960" x is 3, giving "540" and
    // "960".
    if (x == std::string::npos || !ParseInt64(text.substr(0, x), w) || !ParseInt64(text.substr(x + 1), h) ||
        w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
        throw UsageError(message);
    }
    o.windowWidth = static_cast<int>(w);
    o.windowHeight = static_cast<int>(h);
}

// A folder option may name a folder that does not exist yet (it is created); anything else in its place is
// refused.
void CheckFolderOption(const char* option, const std::string& path) {
    // An empty path means the option was not given and passes whatever the check says.
    if (std::optional<std::string> why = FileSystem::WhyNotADirectory(path);
        !path.empty() && why && *why != FileSystem::kDoesNotExist) {
        throw UsageError(Format("{0} {1} {2}", option, path, *why));
    }
}

// The folder must be there and writable; the file, if there, must be one.
void CheckScreenshotPath(const std::string& path) {
    // A failed stat, as for a file not yet written, goes on to the folder checks. stat follows
    // links, so a link to a regular file is accepted.
    if (struct stat st{}; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        throw UsageError(Format("--screenshot {0} {1}", path,
                                S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file"));
    }
    const size_t slash = path.find_last_of('/');
    // "shot.png" gives ".", "/shot.png" gives "/", and "out/shot.png" gives "out"; without the
    // middle case the root would become an empty path.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (std::optional<std::string> why = FileSystem::WhyNotADirectory(folder)) {
        throw UsageError(Format("--screenshot {0}: its folder {1} {2}", path, folder, *why));
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        throw UsageError(Format("--screenshot {0}: its folder {1} is not writable", path, folder));
    }
}

} // namespace

std::optional<int64_t> ClockStartUtcTicks(const std::string& text, std::string& why) {
    std::optional<DateTime> start = DateTime::ParseIso8601(text);
    const char* range = "between 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z";
    if (!start) {
        why = "is not an ISO-8601 date and time such as 2026-12-26T08:00:00Z";
        return std::nullopt;
    }
    // An offset can carry the first or the last day of the calendar past its edge.
    const int64_t ticks = start->Ticks();
    // Checked before the offset lookups below, so they start from an instant within the calendar.
    if (ticks < 0 || ticks > kMaxClockTicks) {
        why = Format("must be {0}", range);
        return std::nullopt;
    }
    SystemClockSource system;
    int64_t utc = ticks;
    if (start->Kind() != DateTimeKind::Utc) { // a local time, read as Clock::ToUtc reads it
        // LocalOffsetTicks expects UTC, but only local ticks are known yet, so the first lookup
        // may land on the wrong side of an offset change. The second, at the guess, corrects that.
        // With +1h becoming +2h at 01:00 UTC, local 01:30 first gets +2h and a guess of 23:30 the
        // day before; the offset there is +1h, so the result is 00:30 UTC.
        const int64_t guess = ticks - system.LocalOffsetTicks(ticks);
        utc = ticks - system.LocalOffsetTicks(guess);
    }
    const int64_t local = utc + system.LocalOffsetTicks(utc);
    // Either side can leave the range alone: 9999-12-31T23:00:00Z is valid in UTC but falls in the
    // year 10000 at +2h.
    if (utc < 0 || utc > kMaxClockTicks || local < 0 || local > kMaxClockTicks) {
        why = Format("must be {0}, in UTC and in local time", range);
        return std::nullopt;
    }
    return utc;
}

int ParseCommandLine(int argc, char** argv, AppOptions& o) {
    const std::string name = o.appName.empty() ? std::string("app") : o.appName;
    CLI::App app{name};
    app.set_help_flag("-h,--help", "Show this help and exit");
    // Taken as text so that range errors get this file's wording; one left empty counts as not
    // given and keeps the default in o.
    std::string window, quitFrames, quitSeconds, fixedDt, seed;
    // Paired by position among their own kind: the first --screenshot goes with the first
    // --at-frame, wherever they stand on the line.
    std::vector<std::string> shots, frames;
    app.add_option("--data-dir", o.dataDir, "Application data folder (preferences, cache, logs)");
    app.add_option("--resources", o.resourcesDir, "Resources folder (default: the one built in)");
    app.add_flag("--headless", o.headless, "Render offscreen, no window, no audio device");
    app.add_option("--window", window, "Window size WxH (default 540x960)");
    app.add_option("--screenshot", shots, "Write a PNG of the frame given by the matching --at-frame");
    app.add_option("--at-frame", frames, "Frame number (from 1) of the matching --screenshot");
    app.add_option("--quit-after-frames", quitFrames, "Quit after N frames");
    app.add_option("--quit-after-seconds", quitSeconds, "Quit after S seconds of frame time");
    app.add_option("--fixed-dt", fixedDt, "Every frame advances S seconds of game time");
    app.add_option("--input-script", o.inputScript, "Timed pointer and key events");
    app.add_option("--clock-start", o.clockStart, "The injected clock starts at this ISO-8601 instant");
    app.add_option("--content-url", o.contentUrl, "Base address of the content server");
    app.add_option("--cloud-dir", o.cloudDir, "Folder of the cloud saved-games stand-in");
    app.add_option("--locale", o.locale, "Locale ll_RR overriding the environment");
    app.add_option("--demo", o.demo, "Run an engine demo scene instead of the game");
    app.add_option("--seed", seed, "Seed of the random generator");
    try {
        app.parse(argc, argv);
        if (!window.empty()) {
            ParseWindow(window, o);
        }
        if (!quitFrames.empty()) {
            // 0 is allowed and ends the run before its first frame; the default -1, meaning no
            // limit, cannot be typed.
            o.quitAfterFrames = WholeNumber("--quit-after-frames", quitFrames, 0, kMaxFrameOption);
        }
        if (!quitSeconds.empty()) {
            o.quitAfterSeconds = Seconds("--quit-after-seconds", quitSeconds, 0, kMaxSecondsOption,
                                         Format("from 0 to {0}", kMaxSecondsText));
        }
        if (!fixedDt.empty()) {
            // The lower bound is above 0 because a fixedDt of 0 selects real time.
            o.fixedDt = Seconds("--fixed-dt", fixedDt, kMinFixedDt, kMaxFixedDt, kFixedDtRangeText);
        }
        if (!seed.empty()) {
            o.seed = Seed(seed);
        }
        // Equal sizes are what make frames[i] valid in the loop below.
        if (shots.size() != frames.size()) {
            throw UsageError("each --screenshot needs one --at-frame");
        }
        for (size_t i = 0; i < shots.size(); ++i) {
            CheckScreenshotPath(shots[i]);
            o.screenshots.push_back({shots[i], WholeNumber("--at-frame", frames[i], 1, kMaxFrameOption)});
        }
        // Only the verdict is used; clockStart stays text, and Init converts it again.
        if (std::string why; !o.clockStart.empty() && !ClockStartUtcTicks(o.clockStart, why)) {
            throw UsageError("--clock-start " + o.clockStart + " " + why);
        }
        if (!o.resourcesDir.empty()) {
            // Unlike the data and cloud folders, this one must already exist.
            if (std::optional<std::string> why = FileSystem::WhyNotADirectory(o.resourcesDir)) {
                throw UsageError("--resources " + o.resourcesDir + " " + *why);
            }
        }
        if (!o.inputScript.empty()) {
            if (std::optional<std::string> why = FileSystem::WhyNotAFile(o.inputScript)) {
                throw UsageError("--input-script " + o.inputScript + " " + *why);
            }
        }
        CheckFolderOption("--data-dir", o.dataDir);
        CheckFolderOption("--cloud-dir", o.cloudDir);
        if (!o.locale.empty()) {
            const std::string& l = o.locale;
            // The size test guards l[0] and l[1], and the casts keep negative chars out of
            // isalpha, where they are undefined. Only the shape is checked: "pt_BR" and
            // "en_US.UTF-8" pass, "C" does not.
            bool ok = l.size() >= 2 && std::isalpha(static_cast<unsigned char>(l[0])) &&
                      std::isalpha(static_cast<unsigned char>(l[1]));
            for (char c : l) {
                ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '@' ||
                            c == '.');
            }
            if (!ok) {
                throw UsageError("--locale must look like a locale such as pt_BR");
            }
        }
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so it must be caught first, or --help would end as
        // a usage error with code 2.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s: %s (see --help)\n", name.c_str(), e.what());
        return 2;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
        return 2;
    }
    return -1;
}

} // namespace engine
