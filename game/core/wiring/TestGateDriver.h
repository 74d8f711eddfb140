#pragma once
// TEST TOOL, not a player feature: lets an end-to-end test ask the scene gate for a level as the level
// library will (which does not exist yet), from the command line:
//
//   --test-gate LEVEL:TYPE        once the start-up has closed: the gate for that level (TYPE a LevelTypes
//                                 name, "Regular" when left out), then LoadScene when it answers Ok
//   --test-gate-popup ok,close    the need-to-download popup answered by script, one answer per show (the
//   last
//                                 repeats; Close without the option)
//
// Its lines start with "[TestGate]": "asking the scene gate for ...", "gate answered Ok|Close", "LoadScene:
// <asset name>" or "LoadScene: none". The options are the game's own and are taken out of argv before the
// engine's command line is parsed.
#include <vector>

namespace quillmoor::content {
class IDLCLoader;
}

class TestGateDriver {
public:
    // argv without this driver's options (the strings stay argv's). Exit code 2 in *usageError (with a
    // message printed) for a malformed option, else -1.
    static std::vector<char*> TakeOptions(int argc, char** argv, int* usageError);
    static bool Requested();
    // Runs the gate and the scene load once, on a host of their own; nothing when no gate was asked for.
    static void RunIfRequested(quillmoor::content::IDLCLoader* loader);
};
