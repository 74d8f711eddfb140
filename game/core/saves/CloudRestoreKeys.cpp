#include "core/saves/CloudRestoreKeys.h"

#include <algorithm>
#include <memory>

#include "content/contracts/LevelTypes.h"
#include "core/saves/Saves.h"
#include "engine/base/Format.h"
#include "engine/io/PreferenceStore.h"
#include "features/contracts/AchieveTypes.h"

namespace {

using engine::PrefType;

bool IsDecimal(std::string_view s) {
    if (s.empty() || s.size() > 10 || (s.size() > 1 && s.front() == '0')) {
        return false; // plain decimal integers without leading zeros, as the families are written
    }
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "n_n_..._n" with exactly `parts` decimal parts.
bool IsDecimalParts(std::string_view s, int parts) {
    std::vector<std::string> split = engine::Split(s, '_');
    if (static_cast<int>(split.size()) != parts) {
        return false;
    }
    return std::all_of(split.begin(), split.end(), [](const std::string& p) { return IsDecimal(p); });
}

bool IsAchieveName(std::string_view s) {
    const auto& names = quillmoor::modules::achieves::kAchieveTypeNames;
    return std::any_of(names.begin(), names.end(), [s](const char* n) { return s == n; });
}

bool IsLevelTypeNumber(std::string_view s) {
    return std::any_of(kAllLevelTypes.begin(), kAllLevelTypes.end(),
                       [s](LevelTypes t) { return s == engine::ToText(static_cast<int>(t)); });
}

// An achievement name followed by "_dt": the time of the last write of that achievement's key.
bool IsAchieveTimeName(std::string_view s) {
    constexpr std::string_view kTimeSuffix = "_dt";
    return s.size() > kTimeSuffix.size() && s.substr(s.size() - kTimeSuffix.size()) == kTimeSuffix &&
           IsAchieveName(s.substr(0, s.size() - kTimeSuffix.size()));
}

// "{level type name}_{level number}", as the level library names its cards of other types.
bool IsLevelTypeNameAndNumber(std::string_view s) {
    const size_t split = s.rfind('_');
    if (split == std::string_view::npos) {
        return false;
    }
    const std::string_view name = s.substr(0, split);
    return IsDecimal(s.substr(split + 1)) &&
           std::any_of(kAllLevelTypes.begin(), kAllLevelTypes.end(),
                       [name](LevelTypes t) { return name == ToString(t); });
}

// Single keys that features write through the saves store besides its fixed list, with their kind.
struct SingleKey {
    const char* key;
    PrefType kind;
};

const SingleKey kSingleKeys[] = {
    {"briskloom_ads_views_count", PrefType::Int},
    {"savedata_internetcheck_was_locked", PrefType::Int},
    {"savedata_dc_base_configs_active", PrefType::Int},
    {"savedata_dc_base_configs_link_data", PrefType::String},
    {"savedata_dq_base_configs_active", PrefType::Int},
    {"savedata_dq_base_configs_link_data", PrefType::String},
    {"savedata_dc_reward_feature_coldstart_checked", PrefType::Int},
    {"savedata_custom_events_need_collect_data", PrefType::Int},
    {"savedata_custom_events_start_date", PrefType::String},
    {"savedata_custom_events_playtime_3600", PrefType::Int},
    {"savedata_custom_events_playtime_10000", PrefType::Int},
    {"savedata_custom_events_playtime_14400", PrefType::Int},
};

// An Android package id: letters, digits, '_' and '.'.
bool IsPackageId(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.';
    });
}

struct Family {
    const char* prefix;
    PrefType kind;
    bool (*suffixOk)(std::string_view);
};

const Family kFamilies[] = {
    {"savedata_v2_", PrefType::Int, IsAchieveName},
    {"savedata_rewarded_", PrefType::Int, IsAchieveName},
    {"savedata_achievescreen_v3_", PrefType::String, IsAchieveName},
    {"savedata_dq_last_date_save_", PrefType::String, IsAchieveName},
    {"savedata_dq_counter_", PrefType::Int, IsAchieveName},
    {"savedata_crosspromo_reward_recieved_", PrefType::Int, IsPackageId},
    {"savedata_crosspromo_goes_to_store_", PrefType::Int, IsPackageId},
    {"savedata_dq_completed_day_", PrefType::Int, [](std::string_view s) { return IsDecimalParts(s, 3); }},
    {"savedata_unlocked_regular_level_", PrefType::Int, IsDecimal},
    {"savedata_gameplay_data_ver2_", PrefType::String, IsLevelTypeNumber},
    {"savedata_levels_status_", PrefType::String, IsLevelTypeNumber},
    {"savedata_new_section_unlocked_", PrefType::Int, IsLevelTypeNumber},
    {"savedata_dc_month_data_", PrefType::String, [](std::string_view s) { return IsDecimalParts(s, 2); }},
    {"savedata_dc_reward_data_", PrefType::String, [](std::string_view s) { return IsDecimalParts(s, 3); }},
    {"savedata_v2_", PrefType::String, IsAchieveTimeName},
    {"savedata_rewarded_", PrefType::String, IsAchieveTimeName},
    {"savedata_unlocked_rare_level_", PrefType::Int, IsDecimal},
    {"savedata_preview_active_anim_showed_", PrefType::Int, IsDecimal},
    {"savedata_preview_complete_anim_showed_", PrefType::Int, IsDecimal},
    {"savedata_preview_additional_complete_anim_showed_", PrefType::Int, IsLevelTypeNameAndNumber},
};

} // namespace

bool CloudRestoreKeys::IsRestorable(std::string_view key, PrefType kind) {
    if (key == kDeviceSaveIdKey || kind == PrefType::None) {
        return false;
    }
    const auto& fixed = Saves::StandardFormatKeys();
    if (std::find(fixed.begin(), fixed.end(), key) != fixed.end()) {
        return true; // the start-up sync copies fixed keys with whatever kind they were stored as
    }
    for (const SingleKey& single : kSingleKeys) {
        if (key == single.key) {
            return kind == single.kind;
        }
    }
    for (const Family& f : kFamilies) {
        if (engine::StartsWith(key, f.prefix)) {
            // Families share prefixes ("savedata_dq_" ...), so a key that misses one family may fit another.
            if (kind == f.kind && f.suffixOk(key.substr(std::string_view(f.prefix).size()))) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> CloudRestoreKeys::KeysToWipe(const engine::PreferenceStore& store) {
    std::vector<std::string> wiped;
    for (const std::string& key : Saves::OldDataKeys()) {
        if (key != kDeviceSaveIdKey && store.HasKey(key) &&
            std::find(wiped.begin(), wiped.end(), key) == wiped.end()) {
            wiped.push_back(key);
        }
    }
    return wiped;
}
