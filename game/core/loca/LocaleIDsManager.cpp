/*
 * Turns the device's language, region and script into the names of the text files to load. Init
 * reads the JSON table, asks VXTools for the device locale, lets Choose pick an entry and stores
 * the outcome for the getters. The two localization file name getters run Init on demand. The
 * consent and device code getters only log an error before Init and answer from the unfilled
 * members.
 */
#include "core/loca/LocaleIDsManager.h"

#include <nlohmann/json.hpp>

#include "core/loca/LocaText.h"
#include "core/util/VXTools.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace {

using LangData = LocaleIDsManager::LangIds::LangData;

// An empty code equals only another empty code; treating a blank as "any" is left to the later
// steps of Choose.
bool SameCode(const std::string& a, const std::string& b) {
    return engine::ToLower(a) == engine::ToLower(b);
}

// A missing field or one of another type reads as "", which for a region or script means the entry
// is not tied to one.
std::string TextField(const nlohmann::json& entry, const char* name) {
    auto it = entry.find(name);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a JSON integer counts: true or "1" reads as 0, which leaves the flag off.
int IntField(const nlohmann::json& entry, const char* name) {
    auto it = entry.find(name);
    return it != entry.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// A missing or mistyped list gives no entries and does not reject the rest of the table.
std::vector<LangData> ParseEntries(const nlohmann::json& root, const char* name) {
    std::vector<LangData> entries;
    auto list = root.find(name);
    if (list == root.end() || !list->is_array()) {
        return entries;
    }
    for (const nlohmann::json& e : *list) {
        if (!e.is_object()) {
            continue;
        }
        LangData d;
        d.language_code = TextField(e, "language_code");
        d.region_code = TextField(e, "region_code");
        d.script_code = TextField(e, "script_code");
        d.localization_file = TextField(e, "localization_file");
        d.level_description_file = TextField(e, "level_description_file");
        d.is_default = IntField(e, "is_default");
        d.gdpr_rtl = IntField(e, "gdpr_rtl");
        d.gdpr_loca_only = IntField(e, "gdpr_loca_only");
        entries.push_back(std::move(d));
    }
    return entries;
}

} // namespace

std::optional<LocaleIDsManager::LangIds> LocaleIDsManager::ParseLangIds(const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value, which the object test
    // below also catches.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        engine::Log::Error("[LocaleIDsManager::Init] wrong json format of " + std::string(kLangIdsPath));
        return std::nullopt;
    }
    LangIds ids;
    ids.IDS_ANDROID = ParseEntries(root, "IDS_ANDROID");
    ids.IDS_IOS = ParseEntries(root, "IDS_IOS");
    return ids;
}

// Goes from the strictest match to the loosest. For a device "zh", "TW", "Hant" and the entries
// "zh" with "Hant" and plain "zh", the first step fails on the region and the second picks the
// "Hant" entry. A device "en", "US" does not match an "en", "GB" entry in any step, so it ends at
// the default.
std::optional<LangData> LocaleIDsManager::Choose(const std::vector<LangData>& entries,
                                                 const DeviceLocaleData& device, bool* byDefault) {
    if (byDefault) {
        *byDefault = false;
    }
    // The first entry meeting a step wins; a later, looser step is tried only when the earlier finds none.
    for (const LangData& e : entries) {
        if (SameCode(e.language_code, device.LangCode) && SameCode(e.region_code, device.RegionCode) &&
            SameCode(e.script_code, device.ScriptCode)) {
            return e;
        }
    }
    for (const LangData& e : entries) {
        if (SameCode(e.language_code, device.LangCode) && e.region_code.empty() &&
            SameCode(e.script_code, device.ScriptCode)) {
            return e;
        }
    }
    // The entry itself must have no region and no script, so one written for another region or
    // script is not taken by language alone.
    for (const LangData& e : entries) {
        if (SameCode(e.language_code, device.LangCode) && e.region_code.empty() && e.script_code.empty()) {
            return e;
        }
    }
    for (const LangData& e : entries) {
        if (e.is_default == 1) {
            if (byDefault) {
                *byDefault = true;
            }
            return e;
        }
    }
    return std::nullopt;
}

void LocaleIDsManager::Init() {
    // A parsed table is kept, so a repeated Init only resolves the device again; after a failed
    // parse it stays empty and is read again.
    if (!mLangIDs) {
        std::string text = locatext::RemoveLineFeeds(engine::Resources::LoadText(kLangIdsPath).value_or(""));
        engine::Log::Info("got json loca:" + text);
        mLangIDs = ParseLangIds(text);
    }
    const vxtools::VXTools::DeviceLanguageData device = vxtools::VXTools::GetAndroidDeviceLanguageData();
    // Stored even when no entry is found, because the date and number formats depend on these
    // codes and not on the chosen entry.
    mDeviceLocaleData.LangCode = device.LangCode;
    mDeviceLocaleData.RegionCode = device.RegionCode;
    mDeviceLocaleData.ScriptCode = device.ScriptCode;

    bool byDefault = false;
    mCurLangData = mLangIDs ? Choose(mLangIDs->IDS_ANDROID, mDeviceLocaleData, &byDefault) : std::nullopt;
    const std::string& asked = vxtools::VXTools::DeviceLocaleOverride();
    if (mCurLangData && byDefault && !asked.empty()) {
        // The device's own locale falls back quietly; one the player named on the command line is said so.
        engine::Log::Warning(engine::Format("[LocaleIDsManager::Init] no language entry for --locale '{0}'; "
                                            "falling back to the default language ({1})",
                                            asked, mCurLangData->localization_file));
    }
    if (mCurLangData) {
        mCurLocalizationFileName = mCurLangData->localization_file;
        mCurLevelDescriptionFileName = mCurLangData->level_description_file;
    } else {
        // The shipped table always has a default entry; without one (or without a table) the default file
        // keeps the game readable.
        engine::Log::Error(engine::Format("[LocaleIDsManager::Init] no language entry for {0}_{1}; using {2}",
                                          mDeviceLocaleData.LangCode, mDeviceLocaleData.RegionCode,
                                          kDefaultLocalizationFile));
        mCurLocalizationFileName = kDefaultLocalizationFile;
        mCurLevelDescriptionFileName.clear();
    }
    // Set on the fallback path too, so the getters do not repeat a failed load at every call.
    mInited = true;
}

std::string LocaleIDsManager::GetLocalizationFileName() {
    if (!mInited) {
        Init();
    }
    return mCurLocalizationFileName;
}

std::string LocaleIDsManager::GetLocalizationFileNameDefault() {
    if (!mInited) {
        Init();
    }
    // Init does not change this name; running it here only guarantees that the locale is resolved
    // as well.
    return mCurLocalizationFileNameDefault;
}

// Reports but does not stop: the getters ignore the result and answer false or an empty code
// before Init.
bool LocaleIDsManager::CheckInited() const {
    if (!mInited) {
        engine::Log::Error("[LocaleIDsManager] Not Initialized!!!");
    }
    return mInited;
}

bool LocaleIDsManager::GDPRLocaOnly() const {
    CheckInited();
    // Without an entry this is false, so GetLoca reads the file Init fell back to like that of a
    // full language.
    return mCurLangData && mCurLangData->gdpr_loca_only == 1;
}

bool LocaleIDsManager::GDPRRTLIsActive() const {
    CheckInited();
    return mCurLangData && mCurLangData->gdpr_rtl == 1;
}

std::string LocaleIDsManager::GetDeviceLanguageCode() const {
    CheckInited();
    return mDeviceLocaleData.LangCode;
}

std::string LocaleIDsManager::GetDeviceRegionCode() const {
    CheckInited();
    return mDeviceLocaleData.RegionCode;
}

std::string LocaleIDsManager::GetDeviceScriptCode() const {
    CheckInited();
    return mDeviceLocaleData.ScriptCode;
}
