#pragma once
// The command line shared by the game, its tests and the demos.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct ScreenshotRequest {
    std::string path;
    long long atFrame = 0;
};

struct AppOptions {
    std::string appName;      // names the data folder and the log file
    std::string dataDir;      // empty: the XDG data home
    std::string resourcesDir; // empty: the built-in resources folder
    bool headless = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::vector<ScreenshotRequest> screenshots;
    long long quitAfterFrames = -1;
    double quitAfterSeconds = -1;
    double fixedDt = 0; // 0: real time
    std::string inputScript;
    std::string clockStart; // ISO-8601
    std::string contentUrl;
    std::string cloudDir;
    std::string locale; // handed to the game as given; the game decides whether it knows it
    std::string demo;
    std::optional<unsigned long long> seed;
};

// Bounds of the numeric options, said in plain words when a value falls outside them.
constexpr long long kMaxFrameOption = 1'000'000'000;
constexpr double kMaxSecondsOption = 1'000'000'000;
constexpr double kMinFixedDt = 0.0001;
constexpr double kMaxFixedDt = 1;
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;

// Parses argv. Returns -1 to go on, otherwise the exit code: 0 after --help, 2 on a usage error, printed to
// standard error as one line ("quillmoor: --at-frame must be a whole number from 1 to 1000000000").
int ParseCommandLine(int argc, char** argv, AppOptions& options);

// The instant of a --clock-start text as UTC ticks, or nullopt with the reason in `why`: not ISO-8601, or
// outside the tick clock's range (0001-01-01 to 9999-12-31) in UTC or in local time.
std::optional<int64_t> ClockStartUtcTicks(const std::string& text, std::string& why);

} // namespace engine
