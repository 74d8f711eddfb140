#pragma once
// The small enumerations whose member names fill game-event parameters. They sit with the contracts because
// the app core raises events that carry some of them (through AppCoreEvents) and every later subsystem passes
// them to the catalogue's builders. A parameter carries the member's name (the normalisation lower-cases it);
// the numbers are those the analytics services have always seen, so neither may change. Values missing from
// a list are not used.

enum class PopupShowTypes {
    settings = 0,
    gdpr = 1,
    new_section = 2,
    hint_ad = 4,
    hints3_ad = 5,
    save_found_base = 6,
    save_found_confirm = 7,
    save_found_success = 8,
    save_found_fail = 9
};
enum class PopupShowStatus { show = 0, autoshow = 1, go = 2, close = 3 };
enum class ABGroupActionTypes { Add = 0, Remove = 1 };
enum class BoosterActionTypes { get = 0, use = 1 };
enum class BoosterActionReasonTypes { ads = 0, use = 1, inapp = 2, free = 3 };
enum class BoosterActionNameTypes { hint = 0, freeze_time = 1 };
enum class VideoAdsAvailableResultTypes {
    success = 0,
    not_available = 1,
    min_interval_interstitital = 2, // spelled so: the services know the value by this name
    min_interval_rewarded = 3,
    game_design = 4
};
enum class VideoAdsStartedResult { start = 0, cancel = 1 };
enum class AchievementsScreenEnterTypes { bottom_menu = 0 };
enum class DailyChallengesScreenEnterTypes { banner = 0, bottom_menu = 1 };
enum class CrossPromotionStatus { show = 0, autoshow = 1, get_app = 2, get_reward = 3 };
enum class CrossPromotionPlacement { settings = 0, start_window = 1, NextLevelLogic = 2 };
enum class CrossPromotionShowReason { rotation = 0, open_tab = 1 };
enum class UnlockLevelTypes { rewarded = 0, none = 2 };
enum class LevelFinishResultTypes { win = 0, exit = 1, game_closed = 2 };
// Taken by the gameplay controller's finish call; no builder sends it.
enum class LevelFinishReasonTypes { win = 0, exit = 1, game_closed = 2 };
enum class TutorialStepTypes { Level1 = 0, Hint = 1 };
enum class ExitLevelPopupStatuses : unsigned char { Show = 0, Exit = 1, Close = 2, Skip = 3 };
enum class ExitLevelPopupTypes : unsigned char {
    skip_ads_enabled = 0,
    skip_ads_timer = 1,
    skip_ads_disabled = 2
};
enum class LevelLoseReasonTypes { time_up = 0, bomb = 1 };
enum class LevelStates { pause = 0, resume = 1 };
enum class SettingsTypes { sounds = 0, music = 1, vibro = 2, theme = 3 };
enum class SettingsStatus { on = 0, off = 1 };

// The member name; "" for a value outside the enumeration.
const char* ToString(PopupShowTypes v);
const char* ToString(PopupShowStatus v);
const char* ToString(ABGroupActionTypes v);
const char* ToString(BoosterActionTypes v);
const char* ToString(BoosterActionReasonTypes v);
const char* ToString(BoosterActionNameTypes v);
const char* ToString(VideoAdsAvailableResultTypes v);
const char* ToString(VideoAdsStartedResult v);
const char* ToString(AchievementsScreenEnterTypes v);
const char* ToString(DailyChallengesScreenEnterTypes v);
const char* ToString(CrossPromotionStatus v);
const char* ToString(CrossPromotionPlacement v);
const char* ToString(CrossPromotionShowReason v);
const char* ToString(UnlockLevelTypes v);
const char* ToString(LevelFinishResultTypes v);
const char* ToString(LevelFinishReasonTypes v);
const char* ToString(TutorialStepTypes v);
const char* ToString(ExitLevelPopupStatuses v);
const char* ToString(ExitLevelPopupTypes v);
const char* ToString(LevelLoseReasonTypes v);
const char* ToString(LevelStates v);
const char* ToString(SettingsTypes v);
const char* ToString(SettingsStatus v);
