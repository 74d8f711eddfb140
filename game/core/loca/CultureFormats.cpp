/*
 * Chooses date, time and number conventions from a language and a region code and applies them.
 * The functions taking codes are pure tables and can be used with any locale, while ShortDate,
 * LongTime, Number and FirstDayOfWeek first call EnsureLocale and then pass in the device's codes.
 * Without that step the codes would still be empty and the fallback rows would be used. Codes are
 * compared exactly, so languages must be lower case and regions upper case.
 */
#include "core/loca/CultureFormats.h"

#include <cmath>

#include "core/loca/LocalizationManager.h"
#include "engine/base/Format.h"

namespace quillmoor::ui {

namespace {
// English without a region is read as the United States, as the platform does.
// The device's language is known once the locale has been resolved (the localization does it when the
// services root wakes; a caller before that resolves it here, without loading any text file).
void EnsureLocale() {
    LocaleIDsManager& locale = LocalizationManager::LocaleIdsManager();
    if (!locale.IsInited()) {
        locale.Init();
    }
}

// Keeps a grouped number from being broken across two lines.
constexpr std::string_view kNoBreakSpace = "\u00A0";

bool IsUnitedStatesEnglish(std::string_view language, std::string_view region) {
    return language == "en" && (region.empty() || region == "US");
}
} // namespace

// The United States test comes first because the later "en" row serves the other English regions:
// "en" with "GB" gives "dd/MM/yyyy". A language in no row, such as "ja", gets the year-first
// pattern. The views point at literals, so they outlive the codes passed in.
std::string_view CultureFormats::ShortDatePattern(std::string_view language, std::string_view region) {
    if (IsUnitedStatesEnglish(language, region)) {
        return "M/d/yyyy";
    }
    if (language == "de" || language == "ru" || language == "pl") {
        return "dd.MM.yyyy";
    }
    if (language == "en" || language == "es" || language == "pt" || language == "fr" || language == "it" ||
        language == "ar") {
        return "dd/MM/yyyy";
    }
    return "yyyy-MM-dd";
}

std::string_view CultureFormats::LongTimePattern(std::string_view language, std::string_view region) {
    return IsUnitedStatesEnglish(language, region) ? "h:mm:ss tt" : "HH:mm:ss";
}

// Regional exceptions must precede the rows for the whole language. For 1234.5 with two decimals,
// "es" with "MX" gives "1,234.50", while "es" with "ES" falls through to "1.234,50".
CultureFormats::NumberSeparators CultureFormats::NumberSeparatorsOf(std::string_view language,
                                                                    std::string_view region) {
    if (language == "es" && (region == "MX" || region == "US")) {
        return {".", ","};
    }
    if (language == "pt" && region == "PT") {
        return {",", kNoBreakSpace};
    }
    if (language == "de" || language == "es" || language == "it" || language == "pt") {
        return {",", "."};
    }
    if (language == "fr" || language == "ru" || language == "pl") {
        return {",", kNoBreakSpace};
    }
    return {".", ","};
}

// A known region overrides the language: "ar" with "SA" gives Sunday, although "ar" alone gives
// Saturday. A region in neither list, such as "GB", gives Monday even for English.
int CultureFormats::FirstDayOfWeekOf(std::string_view language, std::string_view region) {
    constexpr int kSunday = 0, kMonday = 1, kSaturday = 6;
    // The regions whose calendars do not start on Monday (the common calendar data of the platforms).
    static constexpr std::string_view kSaturdayRegions[] = {"AE", "AF", "BH", "DZ", "EG", "IQ", "IR",
                                                            "JO", "KW", "LY", "OM", "QA", "SD", "SY"};
    static constexpr std::string_view kSundayRegions[] = {
        "AG", "AS", "BD", "BR", "BS", "BT", "BW", "BZ", "CA", "CN", "CO", "DM", "DO", "ET",
        "GT", "GU", "HK", "HN", "ID", "IL", "IN", "JM", "JP", "KE", "KH", "KR", "LA", "MH",
        "MM", "MO", "MT", "MX", "MZ", "NI", "NP", "PA", "PE", "PH", "PK", "PR", "PT", "PY",
        "SA", "SG", "SV", "TH", "TT", "TW", "UM", "US", "VE", "VI", "WS", "YE", "ZA", "ZW"};
    if (region.empty()) {
        if (language == "ar") {
            return kSaturday;
        }
        return language == "en" || language == "ja" || language == "zh" || language == "ko" ||
                       language == "he" || language == "hi"
                   ? kSunday
                   : kMonday;
    }
    for (std::string_view r : kSaturdayRegions) {
        if (region == r) {
            return kSaturday;
        }
    }
    for (std::string_view r : kSundayRegions) {
        if (region == r) {
            return kSunday;
        }
    }
    return kMonday;
}

int CultureFormats::FirstDayOfWeek() {
    EnsureLocale();
    return FirstDayOfWeekOf(LocalizationManager::DeviceLanguageCode(),
                            LocalizationManager::DeviceRegionCode());
}

std::string CultureFormats::FormatNumber(double value, int decimals, NumberSeparators separators) {
    // Infinity and NaN have no digits to group, so they bypass the separators.
    if (!std::isfinite(value)) {
        return engine::ToText(value);
    }
    const std::string fixed = engine::ToFixed(value, decimals); // "-1234.50": '.' whatever the C locale
    // The sign is copied first and left out of the grouping, otherwise "-123" could become
    // "-,123".
    const size_t digitsStart = fixed.front() == '-' ? 1 : 0;
    const size_t point = fixed.find('.');
    const size_t integerEnd = point == std::string::npos ? fixed.size() : point;
    std::string out = fixed.substr(0, digitsStart);
    for (size_t i = digitsStart; i < integerEnd; ++i) {
        // A group separator goes before a digit when a multiple of three digits remains. In
        // "-1234.50" digitsStart is 1 and integerEnd is 5, so at index 2 three digits remain and
        // German output becomes "-1.234,50". The first digit is excluded, or "123" would start
        // with a separator.
        if (i > digitsStart && (integerEnd - i) % 3 == 0) {
            out += separators.group;
        }
        out += fixed[i];
    }
    // Without a point, integerEnd is the whole length and nothing is left to append.
    if (point != std::string::npos) {
        out += separators.decimal;
        out += fixed.substr(point + 1);
    }
    return out;
}

std::string CultureFormats::Number(double value, int decimals) {
    EnsureLocale();
    const LocaleIDsManager& locale = LocalizationManager::LocaleIdsManager();
    // The code strings are temporaries that live until this call ends; the separators refer to
    // constants, not to them.
    return FormatNumber(value, decimals,
                        NumberSeparatorsOf(locale.GetDeviceLanguageCode(), locale.GetDeviceRegionCode()));
}

std::string CultureFormats::ShortDate(const engine::DateTime& local) {
    EnsureLocale();
    return local.ToString(
        ShortDatePattern(LocalizationManager::DeviceLanguageCode(), LocalizationManager::DeviceRegionCode()));
}

std::string CultureFormats::LongTime(const engine::DateTime& local) {
    EnsureLocale();
    return local.ToString(
        LongTimePattern(LocalizationManager::DeviceLanguageCode(), LocalizationManager::DeviceRegionCode()));
}

} // namespace quillmoor::ui
