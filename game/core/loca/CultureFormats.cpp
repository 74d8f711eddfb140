#include "core/loca/CultureFormats.h"

#include "core/loca/LocalizationManager.h"

namespace quillmoor::ui {

namespace {
// English without a region is read as the United States, as the platform does.
// The device's language is known once the localization has read its table (the services root does it when
// it wakes; a caller before that reads it here).
void EnsureLocale() {
    if (!LocalizationManager::IsLoaded()) {
        LocalizationManager::Init();
    }
}

bool IsUnitedStatesEnglish(std::string_view language, std::string_view region) {
    return language == "en" && (region.empty() || region == "US");
}
} // namespace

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
