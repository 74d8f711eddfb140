/*
 * Maps event values to names and back through one table built at compile time and indexed by
 * value. Unused values keep an empty name, and the three functions treat that as "not a member".
 */
#include "services/contracts/GameEventsNames.h"

#include <array>
#include <cstddef>

namespace {

// The largest value is 56, so there are 57 slots. A larger new member needs a larger count; a
// table entry beyond it does not compile.
constexpr size_t kSlots = 57; // one past the largest value

constexpr std::array<std::string_view, kSlots> MakeNames() {
    std::array<std::string_view, kSlots> n{};
    n[0] = "tech_data";
    n[1] = "video_ads_available";
    n[2] = "video_ads_started";
    n[3] = "video_ads_watch";
    n[4] = "ad_interstitial_start";
    n[5] = "ad_interstitial_show";
    n[6] = "ad_rewarded_start";
    n[7] = "ad_rewarded_show";
    // Slots 8 to 13 are left empty, as are 37 and 54.
    n[14] = "rate_us_popup_show";
    n[15] = "rate_us";
    n[16] = "level_start";
    n[17] = "level_finish";
    n[18] = "game_start_level";
    n[19] = "game_complete_level";
    n[20] = "game_complete_step";
    n[21] = "game_fail_level";
    n[22] = "daily_challenges_screen_enter";
    n[23] = "daily_challenges_level_start";
    n[24] = "daily_challenges_level_finish";
    n[25] = "daily_challenges_tutorial_show";
    n[26] = "dc_reward_receive";
    n[27] = "daily_quests_level_start";
    n[28] = "daily_quests_level_finish";
    n[29] = "dailyquest_receive";
    n[30] = "achievements_screen_enter";
    n[31] = "achievement_receive";
    n[32] = "cross_promotion";
    n[33] = "booster_action";
    n[34] = "tutorial";
    n[35] = "game_entered_pushchecker";
    n[36] = "level_lose_popup";
    n[38] = "removeads_show";
    n[39] = "life_popup";
    n[40] = "chest_reward";
    n[41] = "game_started";
    n[42] = "popup_show";
    n[43] = "check_internet_popup";
    n[44] = "exit_level_popup";
    n[45] = "offer_show_popup";
    n[46] = "level_state";
    n[47] = "settings";
    n[48] = "activity";
    n[49] = "session";
    n[50] = "level_progress";
    n[51] = "exception";
    n[52] = "bi_install";
    n[53] = "ab_group_main";
    n[55] = "user_props_debug";
    n[56] = "unlock_level_popup_show";
    return n;
}

constexpr std::array<std::string_view, kSlots> kNames = MakeNames();

} // namespace

std::string_view ToString(GameEventsNames name) {
    // The unsigned step turns negatives into large numbers, so one comparison covers both ends: -1
    // becomes 4294967295 and gives the empty name.
    const auto i = static_cast<size_t>(static_cast<uint32_t>(name));
    return i < kSlots ? kNames[i] : std::string_view{};
}

std::optional<GameEventsNames> GameEventsNameFromString(std::string_view name) {
    // Without this test, an empty name would match the first unused slot and return value 8.
    if (name.empty()) {
        return std::nullopt;
    }
    for (size_t i = 0; i < kSlots; ++i) {
        if (kNames[i] == name) {
            return static_cast<GameEventsNames>(i);
        }
    }
    return std::nullopt;
}

bool IsGameEventsName(int32_t value) {
    // The sign is tested before the cast and the range before the lookup. 56 is accepted, 37 is
    // refused for its empty name, and 57 is out of range.
    return value >= 0 && static_cast<size_t>(value) < kSlots && !kNames[static_cast<size_t>(value)].empty();
}
