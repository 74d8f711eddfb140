/*
 * Supplies the section popup with its data through a replaceable source. Current falls back to a
 * stored source that counts completed statuses in the saves store and looks up rules in the level
 * types document, reading both anew on each call.
 */
#include "ui/NewSectionSource.h"

#include <nlohmann/json.hpp>

#include "core/saves/Saves.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace quillmoor::ui {

namespace {
INewSectionSource* s_current = nullptr;
constexpr int kCompletedStatus = 0; // ChooseLevelScreenLevelPreviewStatuses::Completed
constexpr const char* kRegularStatusKey = "savedata_levels_status_0";
} // namespace

INewSectionSource& INewSectionSource::Current() {
    // Created on first use and kept for the program's lifetime, so the returned reference stays
    // valid when an installed source is removed.
    static StoredNewSectionSource stored;
    return s_current ? *s_current : stored;
}

void INewSectionSource::SetCurrent(INewSectionSource* source) {
    s_current = source;
}

int StoredNewSectionSource::CompletedRegularLevelsCount() {
    const std::string text = Saves::GetString(kRegularStatusKey, "");
    if (text.empty()) {
        return 0;
    }
    // With exceptions turned off, malformed text yields a discarded value, which fails the array
    // test below and counts as 0 levels.
    const nlohmann::json statuses = nlohmann::json::parse(text, nullptr, false);
    if (!statuses.is_array()) {
        engine::Log::Warning("[StoredNewSectionSource::CompletedRegularLevelsCount] Wrong json format!!!");
        return 0;
    }
    int completed = 0;
    for (const auto& status : statuses) {
        // Non-integer entries are ignored: [0, 2, 0, "0"] gives 2.
        completed += status.is_number_integer() && status.get<int>() == kCompletedStatus ? 1 : 0;
    }
    return completed;
}

std::optional<INewSectionSource::SectionRule> StoredNewSectionSource::GetLevelSets(LevelTypes type) {
    const std::optional<nlohmann::ordered_json> doc = engine::Resources::LoadJson(kLevelsTypesPath);
    if (!doc || !doc->is_object() || !doc->contains("LevelsTypes") || !(*doc)["LevelsTypes"].is_array()) {
        engine::Log::Warning("[StoredNewSectionSource::GetLevelSets] no levels types set");
        return std::nullopt;
    }
    for (const auto& entry : (*doc)["LevelsTypes"]) {
        if (entry.is_object() && entry.value("id", -1) == static_cast<int>(type)) {
            // A missing field becomes 0, which the popup treats as not open.
            return SectionRule{entry.value("unlock_on_level", 0), entry.value("active", 0)};
        }
    }
    return std::nullopt;
}

} // namespace quillmoor::ui
