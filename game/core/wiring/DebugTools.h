#pragma once
// Developer tools, compiled into debug builds only (QM_DEBUG_TOOLS): what the debug panel's controls do,
// apart from the panel that draws them (DebugPanel). Nothing of the game's own flow needs them.
//
// Index: [Levels] [Hints and levels] [Time scale] [Drag durations] [Interface parts] [Ads]
#if QM_DEBUG_TOOLS
#include <string>
#include <string_view>

class DebugTools {
public:
    // [Levels] `text` is an integer with blanks around it allowed; anything else changes nothing (false).
    // Set: the achieved level becomes it, the level library is rebuilt for it and an open settings popup
    // closes.
    static bool SetLevel(std::string_view text);
    // Restart: the achieved level becomes it (1 for anything below 2) and the running level ends with a
    // restart, which the main loop takes to that level. False for empty or non-integer text.
    static bool Restart(std::string_view text);

    // [Hints and levels]
    static constexpr int kHintsPerPress = 50;
    static void AddHints();
    static void UnlockNonRegularLevels();

    // [Time scale] The step of the time-scale button: 1 -> 2 -> 3 -> 4 -> 1 from the engine's time scale
    // rounded; any other scale (0 while paused) is left as it is. Returns the new scale.
    static int StepTimeScale();
    static std::string TimeScaleLabel(); // "TimeScale\n{0}"

    // [Drag durations] A number sets the duration; anything else (an emptied field) keeps it (false).
    static bool SetItemDragDuration(std::string_view text);
    static bool SetItemsListDragDuration(std::string_view text);

    // [Interface parts] Shows or hides the play screen's hint button and settings panel, its description
    // text, and its level label (the objects of those names in the scene, inactive ones included).
    enum class Part { UI, Description, Level };
    static int SetPartShown(Part part, bool shown); // how many objects it touched

    // [Ads] The ad-mediation SDK's debugger.
    static void ShowAdDebugger();
};
#endif
