#pragma once
// The daily-challenges tab as the screens below the features reach it (the bottom tab panel, the level
// library, the UI manager): show it for a reason, or take it away. The daily-challenges screen implements it
// and the start-up wiring installs it.
namespace quillmoor::modules::dc {

// Why the screen is shown: the today card of the level library, the bottom tab, or a play flow coming back
// from a level (with the medal of a day just won).
enum class DailyChallengesScreenShowRequestTypes : int { Banner = 0, BottomMenu = 1, ReturnFromGame = 2 };

const char* ToString(DailyChallengesScreenShowRequestTypes type);

class IDailyChallengesScreen {
public:
    virtual ~IDailyChallengesScreen() = default;
    virtual void ShowDailyChallengesScreen(DailyChallengesScreenShowRequestTypes showReqType,
                                           bool needShowMedalAnim) = 0;
    virtual void HideDailyChallengesScreen() = 0;

    // Not owned; null uninstalls. Main thread only.
    static void Install(IDailyChallengesScreen* screen) { s_installed = screen; }
    static IDailyChallengesScreen* Current() { return s_installed; }

private:
    static inline IDailyChallengesScreen* s_installed = nullptr;
};

inline const char* ToString(DailyChallengesScreenShowRequestTypes type) {
    switch (type) {
    case DailyChallengesScreenShowRequestTypes::Banner:
        return "Banner";
    case DailyChallengesScreenShowRequestTypes::BottomMenu:
        return "BottomMenu";
    case DailyChallengesScreenShowRequestTypes::ReturnFromGame:
        return "ReturnFromGame";
    }
    return "";
}

} // namespace quillmoor::modules::dc
