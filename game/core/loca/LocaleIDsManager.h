#pragma once
// Resolves the device locale (language, region, script) to one text file through the language table, the
// resource "loca/lang_ids". The table is read once per process; the choice is made once and kept, so a change
// of the device language takes effect at the next launch. Main thread only.
#include <optional>
#include <string>
#include <vector>

class LocaleIDsManager {
public:
    static constexpr const char* kLangIdsPath = "loca/lang_ids";
    static constexpr const char* kDefaultLocalizationFile = "en_en";

    struct LangIds {
        struct LangData {
            std::string language_code; // compared without regard to case
            std::string region_code;   // "" serves every region
            std::string script_code;   // "" serves every script
            std::string localization_file;
            std::string level_description_file; // kept; no file is loaded from it
            int is_default = 0;                 // 1: the entry used when nothing matches
            int gdpr_rtl = 0;                   // 1: consent texts show right to left
            int gdpr_loca_only = 0;             // 1: only keys containing "gdpr" come from its file
        };
        std::vector<LangData> IDS_ANDROID;
        std::vector<LangData> IDS_IOS; // another platform's entries; not read
    };

    struct DeviceLocaleData {
        std::string LangCode;
        std::string ScriptCode;
        std::string RegionCode;
    };

    void Init();
    bool IsInited() const { return mInited; }

    // Both run Init first when not initialised.
    std::string GetLocalizationFileName();
    std::string GetLocalizationFileNameDefault();
    std::string GetLevelDescriptionFileName() const { return mCurLevelDescriptionFileName; }

    // Each logs "[LocaleIDsManager] Not Initialized!!!" when called before Init.
    bool GDPRLocaOnly() const;
    bool GDPRRTLIsActive() const;
    std::string GetDeviceLanguageCode() const;
    std::string GetDeviceRegionCode() const;
    std::string GetDeviceScriptCode() const;

    // The entry the matching order picks for a locale; none when nothing matches and no entry is the default.
    // `byDefault`, when given, tells whether the pick is the default entry for want of a match.
    static std::optional<LangIds::LangData> Choose(const std::vector<LangIds::LangData>& entries,
                                                   const DeviceLocaleData& device, bool* byDefault = nullptr);
    // Parses the table; none (logged) when it is not a JSON object.
    static std::optional<LangIds> ParseLangIds(const std::string& text);

private:
    bool CheckInited() const;

    bool mInited = false;
    std::optional<LangIds> mLangIDs; // loaded once
    DeviceLocaleData mDeviceLocaleData;
    std::optional<LangIds::LangData> mCurLangData;
    std::string mCurLocalizationFileName;
    std::string mCurLocalizationFileNameDefault = kDefaultLocalizationFile;
    std::string mCurLevelDescriptionFileName;
};
