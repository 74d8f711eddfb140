#pragma once
// The command line shared by the game, its tests and the demos.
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
    std::string locale;
    std::string demo;
    std::optional<unsigned long long> seed;
};

// Parses argv. Returns -1 to go on, otherwise the exit code (0 after --help, 2 on a usage error, with the
// message printed to standard error).
int ParseCommandLine(int argc, char** argv, AppOptions& options);

} // namespace engine
