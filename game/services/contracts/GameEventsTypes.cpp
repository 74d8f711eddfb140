/*
 * Turns the analytics enumerations into the text their events carry. Each ToString overload keeps
 * its own table, ordered by enumerator value, and hands it to NameOf, which does the range check
 * and the lookup; the argument's enum type alone picks the table. The pointers returned lead to
 * string literals, so they stay valid for the whole run and nobody frees them. A table and its
 * enumeration in the header have to be changed together, since nothing compares the two.
 */
#include "services/contracts/GameEventsTypes.h"

#include <array>
#include <cstddef>

namespace {

// Names indexed by value; gaps hold "" (the value is not used).
template <class E, size_t N> const char* NameOf(E v, const std::array<const char*, N>& names) {
    // A negative value wraps to a huge size_t in this cast, so the single test against N catches
    // both ends: with N = 4, 3 gives names[3], while 4 and -1 give "".
    const auto i = static_cast<size_t>(v);
    return i < N ? names[i] : "";
}

} // namespace

const char* ToString(PopupShowTypes v) {
    // The array length has to equal the number of entries: with fewer entries than the length, the
    // rest would be null pointers, not "". The blank at index 3 keeps the later names in step, so
    // hint_ad = 4 reads names[4]; without it 4 would give "hints3_ad".
    static constexpr std::array<const char*, 10> kNames{"settings",
                                                        "gdpr",
                                                        "new_section",
                                                        "",
                                                        "hint_ad",
                                                        "hints3_ad",
                                                        "save_found_base",
                                                        "save_found_confirm",
                                                        "save_found_success",
                                                        "save_found_fail"};
    return NameOf(v, kNames);
}

const char* ToString(PopupShowStatus v) {
    static constexpr std::array<const char*, 4> kNames{"show", "autoshow", "go", "close"};
    return NameOf(v, kNames);
}

const char* ToString(ABGroupActionTypes v) {
    static constexpr std::array<const char*, 2> kNames{"Add", "Remove"};
    return NameOf(v, kNames);
}

const char* ToString(BoosterActionTypes v) {
    static constexpr std::array<const char*, 2> kNames{"get", "use"};
    return NameOf(v, kNames);
}

const char* ToString(BoosterActionReasonTypes v) {
    static constexpr std::array<const char*, 4> kNames{"ads", "use", "inapp", "free"};
    return NameOf(v, kNames);
}

const char* ToString(BoosterActionNameTypes v) {
    static constexpr std::array<const char*, 2> kNames{"hint", "freeze_time"};
    return NameOf(v, kNames);
}

const char* ToString(VideoAdsAvailableResultTypes v) {
    static constexpr std::array<const char*, 5> kNames{
        "success", "not_available", "min_interval_interstitital", "min_interval_rewarded", "game_design"};
    return NameOf(v, kNames);
}

const char* ToString(VideoAdsStartedResult v) {
    static constexpr std::array<const char*, 2> kNames{"start", "cancel"};
    return NameOf(v, kNames);
}

const char* ToString(AchievementsScreenEnterTypes v) {
    static constexpr std::array<const char*, 1> kNames{"bottom_menu"};
    return NameOf(v, kNames);
}

const char* ToString(DailyChallengesScreenEnterTypes v) {
    static constexpr std::array<const char*, 2> kNames{"banner", "bottom_menu"};
    return NameOf(v, kNames);
}

const char* ToString(CrossPromotionStatus v) {
    static constexpr std::array<const char*, 4> kNames{"show", "autoshow", "get_app", "get_reward"};
    return NameOf(v, kNames);
}

const char* ToString(CrossPromotionPlacement v) {
    static constexpr std::array<const char*, 3> kNames{"settings", "start_window", "NextLevelLogic"};
    return NameOf(v, kNames);
}

const char* ToString(CrossPromotionShowReason v) {
    static constexpr std::array<const char*, 2> kNames{"rotation", "open_tab"};
    return NameOf(v, kNames);
}

const char* ToString(UnlockLevelTypes v) {
    // none is 2, so index 1 is a blank: rewarded gives names[0], none gives names[2], and a stray
    // 1 gives "".
    static constexpr std::array<const char*, 3> kNames{"rewarded", "", "none"};
    return NameOf(v, kNames);
}

const char* ToString(LevelFinishResultTypes v) {
    static constexpr std::array<const char*, 3> kNames{"win", "exit", "game_closed"};
    return NameOf(v, kNames);
}

const char* ToString(LevelFinishReasonTypes v) {
    // The same words as for LevelFinishResultTypes, yet a table of its own, so one list can change
    // without touching the other.
    static constexpr std::array<const char*, 3> kNames{"win", "exit", "game_closed"};
    return NameOf(v, kNames);
}

const char* ToString(TutorialStepTypes v) {
    static constexpr std::array<const char*, 2> kNames{"Level1", "Hint"};
    return NameOf(v, kNames);
}

const char* ToString(ExitLevelPopupStatuses v) {
    static constexpr std::array<const char*, 4> kNames{"Show", "Exit", "Close", "Skip"};
    return NameOf(v, kNames);
}

const char* ToString(ExitLevelPopupTypes v) {
    static constexpr std::array<const char*, 3> kNames{"skip_ads_enabled", "skip_ads_timer",
                                                       "skip_ads_disabled"};
    return NameOf(v, kNames);
}

const char* ToString(LevelLoseReasonTypes v) {
    static constexpr std::array<const char*, 2> kNames{"time_up", "bomb"};
    return NameOf(v, kNames);
}

const char* ToString(LevelStates v) {
    static constexpr std::array<const char*, 2> kNames{"pause", "resume"};
    return NameOf(v, kNames);
}

const char* ToString(SettingsTypes v) {
    static constexpr std::array<const char*, 4> kNames{"sounds", "music", "vibro", "theme"};
    return NameOf(v, kNames);
}

const char* ToString(SettingsStatus v) {
    // on is 0 and off is 1, the reverse of a bool: casting true to SettingsStatus would yield
    // "off".
    static constexpr std::array<const char*, 2> kNames{"on", "off"};
    return NameOf(v, kNames);
}
