#include "core/saves/CloudRestoreKeys.h"

#include <algorithm>
#include <memory>

#include "content/contracts/LevelTypes.h"
#include "core/saves/SaveData.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/state/ThemeTypes.h"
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

// What a key's writer keeps its value within.
enum class Range : uint8_t {
    Any,    // whatever the kind holds
    Count,  // 0 to kMaxRestoredCount
    Switch, // 0 or 1
    Theme,  // a ThemeTypes colour
    Level,  // the achieved level's range
    Hints,  // the hint count's range, or -1 for "not loaded yet" (the start hints are granted then)
    Ticks,  // decimal digits of the tick count of a representable date
};

struct Rule {
    PrefType kind;
    Range range;
};

// The fixed keys with a writer in the game, each with the kind its writer stores. The fixed keys missing
// here have no writer left (legacy values copied when present) and keep whatever kind they were stored as;
// the device save id is never restored.
struct FixedKey {
    const char* key;
    Rule rule;
};

const FixedKey kTypedFixedKeys[] = {
    {"quillmoor_sessions_counter", {PrefType::Int, Range::Count}},
    {"SAVEDATA_THEME", {PrefType::Int, Range::Theme}},
    {"quillmoor_music_on", {PrefType::Int, Range::Switch}},
    {"quillmoor_sounds_on", {PrefType::Int, Range::Switch}},
    {"quillmoor_vibro_on", {PrefType::Int, Range::Switch}},
    {"savedata_played_levels_count", {PrefType::Int, Range::Count}},
    {"savedata_completed_levels_count", {PrefType::Int, Range::Count}},
    {"savedata_install_date", {PrefType::String, Range::Ticks}},
    {"quillmoor_briskloom_app_ver", {PrefType::String, Range::Any}},
    {"quillmoor_briskloom_ver", {PrefType::Int, Range::Any}},
    {"quillmoor_tessel2_cohortmain_availablegroups", {PrefType::String, Range::Any}},
    {"quillmoor_briskloom_cohortmain_type", {PrefType::Int, Range::Any}},
    {"quillmoor_briskloom_cohortmain_selectedgroup", {PrefType::Int, Range::Any}},
    {"savedata_gameplay_showed", {PrefType::Int, Range::Any}},
    {"qnuillmoor_briskloom_game_state", {PrefType::Int, Range::Switch}},
    {CloudRestoreKeys::kAchievedLevelKey, {PrefType::Int, Range::Level}},
    {"quillmoor_briskloom_booster_hint", {PrefType::Int, Range::Hints}},
    {"savedata_showed_completed_achieves_v2", {PrefType::String, Range::Any}},
    {"savedata_limited_rewards_hints_count", {PrefType::Int, Range::Count}},
    {"savedata_limited_rewards_hints_last_dt", {PrefType::String, Range::Ticks}},
    {"savedata_removeadspopup_watchcount", {PrefType::Int, Range::Count}},
    {"savedata_removeadspopup_watchnextdt", {PrefType::String, Range::Ticks}},
    {"savedata_removeadspopup_watchstartdt", {PrefType::String, Range::Ticks}},
    {"savedata_daily_challenges_help_screen_showed", {PrefType::Int, Range::Any}},
    {"quillmoor_rate_game_dontshow_again", {PrefType::Int, Range::Any}},
    {"quillmoor_rate_game_24hours_check", {PrefType::String, Range::Ticks}},
    {"quillmoor_rate_game_show_count", {PrefType::Int, Range::Count}},
    {"savedata_skip_level_screen_ad_show_dt", {PrefType::String, Range::Ticks}},
};

const FixedKey* TypedFixedKey(std::string_view key) {
    for (const FixedKey& f : kTypedFixedKeys) {
        if (key == f.key) {
            return &f;
        }
    }
    return nullptr;
}

// Single keys that features write through the saves store besides its fixed list, with their rule.
struct SingleKey {
    const char* key;
    Rule rule;
};

const SingleKey kSingleKeys[] = {
    {"briskloom_ads_views_count", {PrefType::Int, Range::Count}},
    {"savedata_internetcheck_was_locked", {PrefType::Int, Range::Any}},
    {"savedata_dc_base_configs_active", {PrefType::Int, Range::Any}},
    {"savedata_dc_base_configs_link_data", {PrefType::String, Range::Any}},
    {"savedata_dq_base_configs_active", {PrefType::Int, Range::Any}},
    {"savedata_dq_base_configs_link_data", {PrefType::String, Range::Any}},
    {"savedata_dc_reward_feature_coldstart_checked", {PrefType::Int, Range::Any}},
    {"savedata_custom_events_need_collect_data", {PrefType::Int, Range::Any}},
    {"savedata_custom_events_start_date", {PrefType::String, Range::Any}},
    {"savedata_custom_events_playtime_3600", {PrefType::Int, Range::Any}},
    {"savedata_custom_events_playtime_10000", {PrefType::Int, Range::Any}},
    {"savedata_custom_events_playtime_14400", {PrefType::Int, Range::Any}},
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
    Rule rule;
    bool (*suffixOk)(std::string_view);
};

const Family kFamilies[] = {
    {"savedata_v2_", {PrefType::Int, Range::Count}, IsAchieveName},
    {"savedata_rewarded_", {PrefType::Int, Range::Any}, IsAchieveName},
    {"savedata_achievescreen_v3_", {PrefType::String, Range::Any}, IsAchieveName},
    {"savedata_dq_last_date_save_", {PrefType::String, Range::Any}, IsAchieveName},
    {"savedata_dq_counter_", {PrefType::Int, Range::Count}, IsAchieveName},
    {"savedata_crosspromo_reward_recieved_", {PrefType::Int, Range::Any}, IsPackageId},
    {"savedata_crosspromo_goes_to_store_", {PrefType::Int, Range::Any}, IsPackageId},
    {"savedata_dq_completed_day_",
     {PrefType::Int, Range::Any},
     [](std::string_view s) { return IsDecimalParts(s, 3); }},
    {"savedata_unlocked_regular_level_", {PrefType::Int, Range::Any}, IsDecimal},
    {"savedata_gameplay_data_ver2_", {PrefType::String, Range::Any}, IsLevelTypeNumber},
    {"savedata_levels_status_", {PrefType::String, Range::Any}, IsLevelTypeNumber},
    {"savedata_new_section_unlocked_", {PrefType::Int, Range::Any}, IsLevelTypeNumber},
    {"savedata_dc_month_data_",
     {PrefType::String, Range::Any},
     [](std::string_view s) { return IsDecimalParts(s, 2); }},
    {"savedata_dc_reward_data_",
     {PrefType::String, Range::Any},
     [](std::string_view s) { return IsDecimalParts(s, 3); }},
    {"savedata_v2_", {PrefType::String, Range::Ticks}, IsAchieveTimeName},
    {"savedata_rewarded_", {PrefType::String, Range::Ticks}, IsAchieveTimeName},
    {"savedata_unlocked_rare_level_", {PrefType::Int, Range::Any}, IsDecimal},
    {"savedata_preview_active_anim_showed_", {PrefType::Int, Range::Any}, IsDecimal},
    {"savedata_preview_complete_anim_showed_", {PrefType::Int, Range::Any}, IsDecimal},
    {"savedata_preview_additional_complete_anim_showed_",
     {PrefType::Int, Range::Any},
     IsLevelTypeNameAndNumber},
};

bool IsFixedKey(std::string_view key) {
    const auto& fixed = Saves::StandardFormatKeys();
    return std::find(fixed.begin(), fixed.end(), key) != fixed.end();
}

// The rule a pair of this key and kind is restored under; none when it stays out.
std::optional<Rule> RuleOf(std::string_view key, PrefType kind) {
    if (key == CloudRestoreKeys::kDeviceSaveIdKey || kind == PrefType::None) {
        return std::nullopt;
    }
    if (IsFixedKey(key)) {
        if (const FixedKey* typed = TypedFixedKey(key)) {
            return kind == typed->rule.kind ? std::optional<Rule>(typed->rule) : std::nullopt;
        }
        return Rule{kind, Range::Any}; // a legacy key: the start-up sync copies it as it was stored
    }
    for (const SingleKey& single : kSingleKeys) {
        if (key == single.key) {
            return kind == single.rule.kind ? std::optional<Rule>(single.rule) : std::nullopt;
        }
    }
    for (const Family& f : kFamilies) {
        if (engine::StartsWith(key, f.prefix)) {
            // Families share prefixes ("savedata_dq_" ...), so a key that misses one family may fit another.
            if (kind == f.rule.kind && f.suffixOk(key.substr(std::string_view(f.prefix).size()))) {
                return f.rule;
            }
        }
    }
    return std::nullopt;
}

bool IntInRange(Range range, int v) {
    switch (range) {
    case Range::Any:
    case Range::Ticks:
        return true;
    case Range::Count:
        return v >= 0 && v <= CloudRestoreKeys::kMaxRestoredCount;
    case Range::Switch:
        return v == 0 || v == 1;
    case Range::Theme:
        return v == static_cast<int>(ThemeTypes::Default) || v == static_cast<int>(ThemeTypes::Dark);
    case Range::Level:
        return v >= 1 && v <= GlobalGameData::kMaxAchievedLevel;
    case Range::Hints:
        return v >= -1 && v <= GlobalGameData::kMaxBoosterHintCount;
    }
    return false;
}

bool TextInRange(Range range, const std::string& v) {
    int64_t ticks = 0;
    return range != Range::Ticks || GlobalGameData::ParseTicks(v, ticks);
}

std::string OutOfRange(const char* list, const std::string& key, const std::string& value) {
    return engine::Format("{0}: {1} = {2} is not a value the game stores there", list,
                          SaveData::LogExcerpt(key), SaveData::LogExcerpt(value));
}

const char* KindName(PrefType kind) {
    switch (kind) {
    case PrefType::Int:
        return "integer";
    case PrefType::Float:
        return "float";
    case PrefType::String:
        return "text";
    case PrefType::None:
        break;
    }
    return "none";
}

} // namespace

bool CloudRestoreKeys::IsRestorable(std::string_view key, PrefType kind) {
    return RuleOf(key, kind).has_value();
}

bool CloudRestoreKeys::CheckRecord(const SaveData& record, std::string& error) {
    for (const auto& p : record.KeyValuesInt) {
        if (auto rule = RuleOf(p.key, PrefType::Int); rule && !IntInRange(rule->range, p.val)) {
            error = OutOfRange("KeyValuesInt", p.key, engine::ToText(p.val));
            return false;
        }
    }
    for (const auto& p : record.KeyValuesString) {
        if (auto rule = RuleOf(p.key, PrefType::String); rule && !TextInRange(rule->range, p.val)) {
            error = OutOfRange("KeyValuesString", p.key, p.val);
            return false;
        }
    }
    // Floats are restored for legacy keys only, which take any value a record can parse.
    auto holds = [&record](std::string_view key, PrefType kind) {
        auto has = [key](const auto& list) {
            return std::any_of(list.begin(), list.end(), [key](const auto& p) { return p.key == key; });
        };
        switch (kind) {
        case PrefType::Int:
            return has(record.KeyValuesInt);
        case PrefType::Float:
            return has(record.KeyValuesFloat);
        case PrefType::String:
            return has(record.KeyValuesString);
        case PrefType::None:
            break;
        }
        return false;
    };
    // A fixed key that the record holds only in another kind than its writer's would be wiped and not
    // written back: the device would lose that value. No record this game uploads looks like that.
    for (const FixedKey& f : kTypedFixedKeys) {
        if (holds(f.key, f.rule.kind)) {
            continue;
        }
        for (PrefType other : {PrefType::Int, PrefType::Float, PrefType::String}) {
            if (other != f.rule.kind && holds(f.key, other)) {
                error = engine::Format("{0} is held as a {1}, not as the {2} it is", f.key, KindName(other),
                                       KindName(f.rule.kind));
                return false;
            }
        }
    }
    return true;
}

std::optional<int> CloudRestoreKeys::AchievedLevelOf(const SaveData& record) {
    for (const auto& p : record.KeyValuesInt) {
        if (p.key == kAchievedLevelKey) {
            return IntInRange(Range::Level, p.val) ? std::optional<int>(p.val) : std::nullopt;
        }
    }
    return std::nullopt;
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
