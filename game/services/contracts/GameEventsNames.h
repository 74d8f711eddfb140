#pragma once
// The catalogue of game events. A member's name is the event name the analytics services receive; its value
// keys the event's stored late copy on the device, so the values are fixed. Values missing here are not used.
#include <cstdint>
#include <optional>
#include <string_view>

enum class GameEventsNames : int32_t {
    tech_data = 0,
    video_ads_available = 1,
    video_ads_started = 2,
    video_ads_watch = 3,
    ad_interstitial_start = 4,
    ad_interstitial_show = 5,
    ad_rewarded_start = 6,
    ad_rewarded_show = 7,
    rate_us_popup_show = 14,
    rate_us = 15,
    level_start = 16,
    level_finish = 17,
    game_start_level = 18,
    game_complete_level = 19,
    game_complete_step = 20,
    game_fail_level = 21,
    daily_challenges_screen_enter = 22,
    daily_challenges_level_start = 23,
    daily_challenges_level_finish = 24,
    daily_challenges_tutorial_show = 25,
    dc_reward_receive = 26,
    daily_quests_level_start = 27,
    daily_quests_level_finish = 28,
    dailyquest_receive = 29,
    achievements_screen_enter = 30,
    achievement_receive = 31,
    cross_promotion = 32,
    booster_action = 33,
    tutorial = 34,
    game_entered_pushchecker = 35,
    level_lose_popup = 36,
    removeads_show = 38,
    life_popup = 39,
    chest_reward = 40,
    game_started = 41,
    popup_show = 42,
    check_internet_popup = 43,
    exit_level_popup = 44,
    offer_show_popup = 45,
    level_state = 46,
    settings = 47,
    activity = 48,
    session = 49,
    level_progress = 50,
    exception = 51,
    bi_install = 52,
    ab_group_main = 53,
    user_props_debug = 55,
    unlock_level_popup_show = 56,
};

// The member's name; "" for a value outside the catalogue.
std::string_view ToString(GameEventsNames name);
// The member whose name is `name`, if any.
std::optional<GameEventsNames> GameEventsNameFromString(std::string_view name);
// Whether `value` is a member of the catalogue.
bool IsGameEventsName(int32_t value);
