/*
 * Answers text lookups from two maps, one for the chosen language and one for the default file.
 * Init gets both file names from s_LocaleIdsmanager, which resolves the locale on the first
 * request, and loads the files. GetLoca loads on first use, picks a map by the consent rule, puts
 * a visible marker in place of an empty result and runs ArabicFixer last.
 */
#include "core/loca/LocalizationManager.h"

#include <nlohmann/json.hpp>

#include "core/loca/ArabicFixer.h"
#include "core/loca/LocaText.h"
#include "core/util/VXTools.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace {

constexpr const char* kArabicLanguageCode = "ar";
constexpr const char* kGdprKeyMark = "gdpr";

} // namespace

std::optional<LocalizationManager::KeyMap> LocalizationManager::ParseTextFile(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        return std::nullopt;
    }
    auto keys = root.find("Keys");
    if (keys == root.end() || !keys->is_array()) {
        return std::nullopt;
    }
    KeyMap map;
    for (size_t i = 0; i < keys->size(); ++i) {
        const nlohmann::json& entry = (*keys)[i];
        auto key = entry.is_object() ? entry.find("key") : entry.end();
        // The object test comes first so that the iterator is read only when it points into an
        // object.
        if (!entry.is_object() || key == entry.end() || !key->is_string()) {
            // One broken entry costs its own text only, not the whole language.
            engine::Log::Warning(
                engine::Format("[Localizationmanager] entry {0} has no text key; it is skipped", i));
            continue;
        }
        auto value = entry.find("value");
        LocaValues v;
        v.key = key->get<std::string>();
        // A missing or non-string value stays empty but the key is still kept, which GetLoca
        // distinguishes from an absent key.
        if (value != entry.end() && value->is_string()) {
            v.value = value->get<std::string>();
        }
        // The pair copies v.key before v is moved into the value, so the key is still intact when
        // it is read.
        map.emplace(v.key, std::move(v)); // the first entry of a repeated key counts
    }
    return map;
}

LocalizationManager::KeyMap LocalizationManager::LoadTextFile(const std::string& fileName) {
    // JSON forbids raw line feeds inside strings, so they must go before parsing; an escaped "\n"
    // is two characters and survives.
    std::string text = locatext::RemoveLineFeeds(
        engine::Resources::LoadText(std::string(kTextFolder) + fileName).value_or(""));
    engine::Log::Info("got json loca:" + text);
    std::optional<KeyMap> map = ParseTextFile(text);
    if (!map) {
        engine::Log::Error("[Localizationmanager] wrong json format");
        // An empty map, not none: language_file_keys then counts as loaded and GetLoca does not
        // read the broken file again at every call.
        return {};
    }
    return std::move(*map);
}

void LocalizationManager::Init() {
    // This must come before the log line below, since asking for the file name is what fills the
    // device codes.
    language_file_keys = LoadTextFile(s_LocaleIdsmanager.GetLocalizationFileName());
    language_file_default_keys = LoadTextFile(s_LocaleIdsmanager.GetLocalizationFileNameDefault());
    engine::Log::Info("[LocalizationManager inited] DeviceLangCode:" + DeviceLanguageCode() +
                      "; DeviceRegionCode:" + DeviceRegionCode() + "; DeviceScriptCode:" +
                      DeviceScriptCode() + "; LoadedFile:" + SelectedLanguageFileName());
}

std::string LocalizationManager::GetLoca(std::string_view needKey, bool useArabFixer) {
    if (!language_file_keys) {
        Init();
    }
    // Gives "" for an absent key and for an empty text alike; has tells the two apart. The map's
    // std::less<> lets find take the string_view without building a string.
    const auto lookUp = [needKey](const std::optional<KeyMap>& map) -> std::string {
        if (!map) {
            return {};
        }
        auto it = map->find(needKey);
        return it != map->end() ? it->second.value : std::string();
    };
    const auto has = [needKey](const std::optional<KeyMap>& map) {
        return map && map->find(needKey) != map->end();
    };
    std::string value;
    // For such a language "GDPR_Ok" is read from its own file if present there, while "menu_play"
    // is read from the default file even if its own file has it.
    if (s_LocaleIdsmanager.GDPRLocaOnly()) {
        // A consent key the language's own file has is its text even when empty (then "key_not_found"):
        // English is the fallback of the other keys only.
        if (engine::ToLower(needKey).find(kGdprKeyMark) != std::string::npos && has(language_file_keys)) {
            value = lookUp(language_file_keys);
        } else {
            value = lookUp(language_file_default_keys);
        }
    } else {
        // No second lookup here: a key missing from a full language's file shows the marker, not
        // the English text.
        value = lookUp(language_file_keys);
    }
    if (value.empty()) {
        value = engine::Format(kKeyNotFoundFormat, needKey);
    }
    if (useArabFixer && IsArabicDevice()) {
        value = ArabicFixer::Fix(value, false);
    }
    return value;
}

std::string LocalizationManager::DeviceLanguageCode() {
    return s_LocaleIdsmanager.GetDeviceLanguageCode();
}

std::string LocalizationManager::DeviceRegionCode() {
    return s_LocaleIdsmanager.GetDeviceRegionCode();
}

std::string LocalizationManager::DeviceScriptCode() {
    return s_LocaleIdsmanager.GetDeviceScriptCode();
}

std::string LocalizationManager::SelectedLanguageFileName() {
    return s_LocaleIdsmanager.GetLocalizationFileName();
}

bool LocalizationManager::GDPRRTLIsActive() {
    return s_LocaleIdsmanager.GDPRRTLIsActive();
}

bool LocalizationManager::IsArabicDevice() {
    return s_LocaleIdsmanager.GetDeviceLanguageCode() == kArabicLanguageCode;
}

void LocalizationManager::SetLocaleOverride(std::string locale) {
    // LocaleIDsManager::Init copies the device codes, so an override set after it has no effect on
    // the choice already made.
    vxtools::VXTools::SetDeviceLocale(std::move(locale));
}

void LocalizationManager::ResetForTests() {
    // Assigned in place, so references from LocaleIdsManager() stay valid. The next GetLoca loads
    // everything again; a locale override is not cleared here.
    s_LocaleIdsmanager = LocaleIDsManager();
    language_file_keys.reset();
    language_file_default_keys.reset();
}
