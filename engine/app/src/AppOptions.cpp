#include "engine/app/AppOptions.h"

#include <CLI/CLI.hpp>

#include "engine/base/DateTime.h"

namespace engine {

int ParseCommandLine(int argc, char** argv, AppOptions& o) {
    CLI::App app{o.appName.empty() ? std::string("app") : o.appName};
    app.set_help_flag("-h,--help", "Show this help and exit");
    std::string window;
    std::vector<std::string> shots;
    std::vector<long long> frames;
    app.add_option("--data-dir", o.dataDir, "Application data folder (preferences, cache, logs)");
    app.add_option("--resources", o.resourcesDir, "Resources folder (default: the one built in)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--headless", o.headless, "Render offscreen, no window, no audio device");
    app.add_option("--window", window, "Window size WxH (default 540x960)");
    app.add_option("--screenshot", shots, "Write a PNG of the frame given by the matching --at-frame");
    app.add_option("--at-frame", frames, "Frame number (from 1) of the matching --screenshot")
        ->check(CLI::PositiveNumber);
    app.add_option("--quit-after-frames", o.quitAfterFrames, "Quit after N frames")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--quit-after-seconds", o.quitAfterSeconds, "Quit after S seconds of frame time")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--fixed-dt", o.fixedDt, "Every frame advances S seconds of game time")
        ->check(CLI::PositiveNumber);
    app.add_option("--input-script", o.inputScript, "Timed pointer and key events")->check(CLI::ExistingFile);
    app.add_option("--clock-start", o.clockStart, "The injected clock starts at this ISO-8601 instant");
    app.add_option("--content-url", o.contentUrl, "Base address of the content server");
    app.add_option("--cloud-dir", o.cloudDir, "Folder of the cloud saved-games stand-in");
    app.add_option("--locale", o.locale, "Locale ll_RR overriding the environment");
    app.add_option("--demo", o.demo, "Run an engine demo scene instead of the game");
    app.add_option("--seed", o.seed, "Seed of the random generator");
    try {
        app.parse(argc, argv);
        if (!window.empty()) {
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                throw CLI::ValidationError("--window", "expected WxH, e.g. 540x960");
            }
            o.windowWidth = w;
            o.windowHeight = h;
        }
        if (shots.size() != frames.size()) {
            throw CLI::ValidationError("--screenshot", "each --screenshot needs one --at-frame");
        }
        for (size_t i = 0; i < shots.size(); ++i) {
            o.screenshots.push_back({shots[i], frames[i]});
        }
        if (!o.clockStart.empty() && !DateTime::ParseIso8601(o.clockStart)) {
            throw CLI::ValidationError("--clock-start",
                                       "expected an ISO-8601 date, e.g. 2026-12-26T08:00:00Z");
        }
        if (!o.locale.empty()) {
            const std::string& l = o.locale;
            bool ok = l.size() >= 2 && std::isalpha(static_cast<unsigned char>(l[0])) &&
                      std::isalpha(static_cast<unsigned char>(l[1]));
            for (char c : l) {
                ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '@' ||
                            c == '.');
            }
            if (!ok) {
                throw CLI::ValidationError("--locale", "expected a locale such as pt_BR");
            }
        }
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }
    return -1;
}

} // namespace engine
