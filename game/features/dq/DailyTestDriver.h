#pragma once
// TEST TOOL, not a player feature: lets an end-to-end test use the daily features on their own, over the
// gameplay stand-in, with copies of the views placed as the level library and the level-complete screen
// place them (the scripted player's --daily mode plays the real library, screens and gameplay instead), from
// the command line:
//
//   --test-daily card[,quest]   once the start-up has closed: today's card and the library's quests panel are
//                               put on the main UI; "card" presses the card's button, and once the challenge
//                               flow has ended plays the level-complete screen's part for the quests panel
//                               (InitPreShow, then the change animation); "quest" then presses the panel's
//                               play button when the secret level is open and plays it as the library will
//                               (DailyQuestsManager::Play, the fader hidden when it ends)
//   --test-daily screen         once the start-up has closed: the daily-challenges tab is opened as the
//   bottom
//                               tab opens it ("screen <n> pages; <month title>; week starts <day>"), and the
//                               help popup of a first visit is paged through ("help page <n>", two seconds a
//                               page) and closed
//   --test-daily-win ITEMS      the gameplay stand-in wins every level a second after it starts, with ITEMS
//                               found items and no mistake or hint (without it every level is left at once)
//
// Its lines start with "[TestDaily]": "card <date> <button text>", "quests <c>/<m> <c>/<m> <c>/<m> <state>"
// (the library panel, after each step), "level-complete panel from <...> to <...> <state>", "challenge
// flow ended", "secret level ended; completed <0|1>", "card <button text>" (the card refilled at the end)
// and "done". The options are the game's own and are taken out of argv before the engine's command line is
// parsed.
#include <vector>

class DailyTestDriver {
public:
    // argv without this driver's options (the strings stay argv's). Exit code 2 in *usageError (with a
    // message printed) for a malformed option, else -1.
    static std::vector<char*> TakeOptions(const std::vector<char*>& args, int* usageError);
    static bool Requested();
    // Runs the steps once, on a host of their own; nothing when none were asked for.
    static void RunIfRequested();
};
