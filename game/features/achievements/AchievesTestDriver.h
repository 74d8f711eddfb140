#pragma once
// TEST TOOL, not a player feature: lets an end-to-end test use the achievements the way the level library's
// bottom tabs and the gameplay controller will (neither hosts them yet), from the command line:
//
//   --test-achieves-win N     before anything is shown, N first completions of regular levels are reported
//                             as the gameplay controller reports a won level (12 items, no hint, no mistake)
//   --test-achieves show      once the start-up has closed: the achievements screen and the menu badge are
//                             put on the main UI (the screen as the tab shows it) and the opening plays
//   --test-achieves collect   the same, then the collect button of the first row with a reward waiting is
//                             pressed and the reward is taken (Get) once the chest is open
//
// Its lines start with "[TestAchieves]": "badge <n>", "rows <kind>:<completed>/<total>:<value>/<size>
// ..." (after the opening), "replayed <n>" (rows that replayed a stage), "collect <kind> hints <before> ->
// <after>", "badge <n>" again after a reward, and "done".
#include <vector>

class AchievesTestDriver {
public:
    // argv without this driver's options. Exit code 2 in *usageError (with a message printed) for a
    // malformed option, else -1.
    static std::vector<char*> TakeOptions(const std::vector<char*>& args, int* usageError);
    static bool Requested();
    static void RunIfRequested();
};
