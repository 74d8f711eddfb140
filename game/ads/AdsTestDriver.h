#pragma once
// TEST TOOL, not a player feature: lets an end-to-end test ask for ads the way the main loop and the offers
// will, from the command line:
//
//   --test-ads P1[,P2...]   once the start-up has closed, for each placement in turn (PlacementId names, or
//                           "banner" for the bottom banner, "pause" for ten seconds of nothing): waits up to
//                           90 s for its ad to load and its pacing to allow it (silent checks), asks the ads
//                           manager with the warnings on and, when ready, shows it and waits for its result
//   --test-ads-level N      sets the achieved level to N first (to stand past or before a level gate)
//   --test-ads-close        presses the drawn ad's close button ("AdCloseButton") once it shows, as the
//                           scripted player does
//
// Its lines start with "[TestAds]": "level <n>", "ready <placement> <0|1>", "on screen <placement> frame
// <n>" (the drawn ad is up), "pressed AdCloseButton", "result <placement> <result> views <total>", "banner
// shown", "paused" and "done". The options are the game's own and are taken out of argv
// before the engine's command line is parsed.
#include <vector>

class AdsTestDriver {
public:
    // argv without this driver's options (the strings stay argv's). Exit code 2 in *usageError (with a
    // message printed) for a malformed option, else -1.
    static std::vector<char*> TakeOptions(const std::vector<char*>& args, int* usageError);
    static bool Requested();
    // Runs the steps once, on a host of their own; nothing when none were asked for.
    static void RunIfRequested();
};
