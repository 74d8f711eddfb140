#pragma once
// TEST TOOL, not a player feature: lets an end-to-end test use the cross-promotion the way the level library,
// the settings and the main loop will (none hosts it yet), from the command line:
//
//   --test-crosspromo STEPS   once the start-up has closed, the comma-separated steps in order:
//     list       the list opens from the level library's button and is closed again
//     visit      the list opens, the first card's download button is pressed (its store page opens), closed
//     reward     the list opens, the first card waiting for its reward is pressed, the confirmation's get
//                button is pressed, the info popup and the list are closed
//     nextlevel  the main loop's next-level offer (game_next_level); the list, when it opens, is closed
//     banner     the level-library button and the slide-in banner are put on the main UI and started
//     wait       150 s of game time pass (longer than any gap the interstitial pacing keeps)
//
// Its lines start with "[TestCrossPromo]" and end with the frame number in brackets: "promo <0|1> games <n>"
// first, "list <name>:<status> ...", "confirm <result>", "info <title>", "hints <n>", "nextlevel <0|1>",
// "banner <game>", and "done".
#include <vector>

class CrossPromoTestDriver {
public:
    static std::vector<char*> TakeOptions(const std::vector<char*>& args, int* usageError);
    static bool Requested();
    static void RunIfRequested();
};
