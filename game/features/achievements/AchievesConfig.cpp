/*
 * Turns the packaged JSON text into an immutable configuration and keeps one copy for the process.
 * GetConfig loads through TryLoadConfig, which hands the resource text to CreateFromJSON and
 * stores the result. Parsing is all or nothing: one malformed entry rejects the whole document, so
 * callers get a full list or null.
 */
#include "features/achievements/AchievesConfig.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace quillmoor::modules::achieves {

namespace {
std::shared_ptr<const AchievesConfig> s_config;

constexpr const char* kWrongJson = "[AchievesConfig::CreateFromJSON] Wrong json format!!!";
} // namespace

std::shared_ptr<const AchievesConfig> AchievesConfig::CreateFromJSON(std::string_view text) {
    // Exceptions are off, so broken text gives a discarded value that is not an object and fails
    // the check below. An empty list passes and gives a configuration without kinds.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    auto list = doc.is_object() ? doc.find("Achievements") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        engine::Log::Error(kWrongJson);
        return nullptr;
    }
    auto config = std::make_shared<AchievesConfig>();
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) {
            engine::Log::Error(kWrongJson);
            return nullptr;
        }
        Achieve a;
        bool ok = true;
        // A missing or null key keeps the field's default; a value of another type, such as 5.0 or
        // "5", clears `ok`. Reading goes on after that, and the entry is judged once at the end.
        auto readInt = [&](const std::string& key, int& field) {
            auto it = entry.find(key);
            if (it == entry.end() || it->is_null()) {
                return;
            }
            if (!it->is_number_integer()) {
                ok = false;
                return;
            }
            field = it->get<int>();
        };
        auto readText = [&](const char* key, std::string& field) {
            auto it = entry.find(key);
            if (it == entry.end() || it->is_null()) {
                return;
            }
            if (!it->is_string()) {
                ok = false;
                return;
            }
            field = it->get<std::string>();
        };
        readInt("AchieveTypeEnum", a.AchieveTypeEnum);
        readText("AchieveType", a.AchieveType);
        readText("LocaDescrKey", a.LocaDescrKey);
        readInt("StagesCount", a.StagesCount);
        // The keys count from 1 and the arrays from 0: StageCount1 goes to index 0.
        for (int i = 0; i < kMaxStages; ++i) {
            readInt("StageCount" + std::to_string(i + 1), a.StageCount[static_cast<size_t>(i)]);
            readInt("RewardHintStage" + std::to_string(i + 1), a.RewardHintStage[static_cast<size_t>(i)]);
        }
        if (!ok) {
            engine::Log::Error(kWrongJson);
            return nullptr;
        }
        config->Achievements.push_back(std::move(a));
    }
    return config;
}

bool AchievesConfig::TryLoadConfig() {
    // A missing resource becomes empty text, which fails to parse and so ends in the same logged
    // null as a malformed one.
    const std::string text = engine::Resources::LoadText(kResourcePath).value_or("");
    s_config = CreateFromJSON(text);
    return s_config != nullptr;
}

std::shared_ptr<const AchievesConfig> AchievesConfig::GetConfig() {
    if (!s_config) {
        TryLoadConfig();
    }
    // Callers share ownership, so a configuration they hold outlives ResetForTests.
    return s_config;
}

void AchievesConfig::ResetForTests() {
    s_config.reset();
}

} // namespace quillmoor::modules::achieves
