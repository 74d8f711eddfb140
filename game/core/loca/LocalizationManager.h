#pragma once
// Localized texts by key from the text file chosen for the device's language ("loca/main/{0}", each a JSON
// object {"Keys": [{"key", "value"}]}). For GDPR-only languages the keys containing "gdpr" come from the
// language's own file when it has them, and every other key from the default file "en_en". A missing or
// empty text answers "key_not_found: {0}" with the key. Both files are read once per process. Main thread
// only.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/loca/LocaleIDsManager.h"

class LocalizationManager {
public:
    static constexpr const char* kTextFolder = "loca/main/";
    static constexpr const char* kKeyNotFoundFormat = "key_not_found: {0}";

    struct LocaValues {
        std::string key;
        std::string value;
    };

    // Loads both text files; the services root calls it when it wakes. GetLoca does the same on first use.
    static void Init();
    static bool IsLoaded() { return language_file_keys.has_value(); }

    // useArabFixer: pass the text through the Arabic shaper when the device language code is exactly "ar".
    static std::string GetLoca(std::string_view needKey, bool useArabFixer = false);

    static std::string DeviceLanguageCode();
    static std::string DeviceRegionCode();
    static std::string DeviceScriptCode();
    static std::string SelectedLanguageFileName();
    static bool GDPRRTLIsActive();
    // Whether the device language code is exactly "ar" (the Arabic shaping and right alignment apply).
    static bool IsArabicDevice();

    // The --locale of the command line, which takes the place of the locale environment; the start-up calls
    // it before Init. Empty returns to the environment.
    static void SetLocaleOverride(std::string locale);

    static LocaleIDsManager& LocaleIdsManager() { return s_LocaleIdsmanager; }

    // Forgets the table, the choice and both files (tests; a process reads them once).
    static void ResetForTests();

private:
    using KeyMap = std::map<std::string, LocaValues, std::less<>>;
    // Parses a text file, keeping the first entry of a repeated key and skipping (logged) an entry without a
    // text key; none when the file is not such an object at all.
    static std::optional<KeyMap> ParseTextFile(const std::string& text);
    static KeyMap LoadTextFile(const std::string& fileName);

    static inline LocaleIDsManager s_LocaleIdsmanager;
    static inline std::optional<KeyMap> language_file_keys;
    static inline std::optional<KeyMap> language_file_default_keys;
};
