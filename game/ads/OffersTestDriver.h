#pragma once
// TEST TOOL, not a player feature: lets an end-to-end test open the offers' popups in the real game the way
// the level session and the level library will, from the command line:
//
//   --test-offers POPUP[,watch...]  once the start-up has closed: opens POPUP, one of hint, hint3, thanks3,
//                                   thanks2, removeads, exit, exit-native, unlock-regular:N, unlock-rare:N;
//                                   each "watch" then presses its ad (or skip, or unlock) button once it is
//                                   usable; the ad-free offer, which stays open, is closed after its ads
//
// Its lines start with "[TestOffers]": "open <popup>", "pressed watch", "answered <result>", then the stored
// state: "hints <n>", "allowance <count or none> <last time or none>", "removeads <count> period <0|1>",
// "unlocked <level> <kind>", and "done". The options are the game's own and are taken out of argv before the
// engine's command line is parsed.
#include <vector>

class OffersTestDriver {
public:
    // argv without this driver's options (the strings stay argv's). Exit code 2 in *usageError (with a
    // message printed) for a malformed option, else -1.
    static std::vector<char*> TakeOptions(const std::vector<char*>& args, int* usageError);
    static bool Requested();
    // Runs the steps once, on a host of their own; nothing when none were asked for.
    static void RunIfRequested();
};
