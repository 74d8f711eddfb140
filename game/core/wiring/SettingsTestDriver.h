#pragma once
// TEST TOOL, not a player feature: shows the settings screens on the main UI from the command line, as the
// level library's settings button and the main loop's win count will once they call them:
//
//   --test-settings popup    once the start-up has closed and the fader lifted: the settings popup
//   --test-settings panel    likewise: the settings slide panel at the main UI's top right
//   --test-settings rate     likewise: the rate-us popup (its own show rule decides whether it appears)
//
// Its lines start with "[TestSettings]": "popup shown", "panel shown", "rate requested", "rate closed". It
// acts once per process (not again after the main scene reloads). The option is the game's own and is
// taken out of argv before the engine's command line is parsed.
#include <vector>

class SettingsTestDriver {
public:
    // argv without this driver's options (the strings stay argv's). Exit code 2 in *usageError (with a
    // message printed) for a malformed option, else -1.
    static std::vector<char*> TakeOptions(const std::vector<char*>& args, int* usageError);
    // Starts its wait on a host of its own; nothing when it was not asked for.
    static void StartIfRequested();
};
