/*
 * Collects static helpers that mostly stand alone: joining paths, reading the device locale,
 * dividing the screen between the game and the items panel, hit-testing UI rectangles, looking up
 * installed packages, and small text and number calculations. Three values live for the whole
 * process: the cached aspect type, the locale override and the package set. Setters fill the last
 * two and the queries read them, so they must be set before the first query that depends on them.
 * Screen measurements are taken afresh at each call, apart from the cached aspect type.
 */
#include "core/util/VXTools.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace vxtools {

VXTools::RatioTypes VXTools::curRatio = VXTools::RatioTypes::None;

namespace {
// [Reference ratios, in search order: on a tie the earlier one wins]
struct RatioRef {
    float ratio;
    VXTools::RatioTypes type;
};
constexpr RatioRef kRatioSearchOrder[] = {
    {1.333f, VXTools::RatioTypes::RATIO_4_X_3},    {1.5f, VXTools::RatioTypes::RATIO_3_X_2},
    {1.6f, VXTools::RatioTypes::RATIO_16_X_10},    {1.666f, VXTools::RatioTypes::RATIO_5_X_3},
    {1.706f, VXTools::RatioTypes::RATIO_17_X_10},  {1.777f, VXTools::RatioTypes::RATIO_16_X_9},
    {1.95f, VXTools::RatioTypes::RATIO_19_5_X_10}, {2.0f, VXTools::RatioTypes::RATIO_18_X_9},
    {2.055f, VXTools::RatioTypes::RATIO_18_5_X_9}, {2.077f, VXTools::RatioTypes::RATIO_18_7_X_9},
    {2.111f, VXTools::RatioTypes::RATIO_19_X_9},   {2.144f, VXTools::RatioTypes::RATIO_19_3_X_9},
    {2.166f, VXTools::RatioTypes::RATIO_19_5_X_9}, {2.444f, VXTools::RatioTypes::RATIO_22_X_9},
};

constexpr float kWideTargetAspect = 1.7777778f; // 16:9, the game area's aspect on the widest screens
constexpr float kRadToDeg = 57.29578f;

// A function-local static is built on first use, so the order in which static objects are
// initialised does not matter.
std::string& LocaleOverride() {
    static std::string s;
    return s;
}
std::set<std::string>& InstalledPackages() {
    static std::set<std::string> s;
    return s;
}

// Halves to even under the default rounding mode, as the platform's Round does.
float RoundHalfEven(float v) {
    return std::nearbyint(v);
}

// The sign goes on after the padding: 7 gives 07, -7 gives -07, and 123 keeps its three digits.
std::string D2(long long v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < 2) {
        digits.insert(digits.begin(), 2 - digits.size(), '0');
    }
    return v < 0 ? "-" + digits : digits;
}

// An empty text fails. The cast is needed because the character tests are undefined for negative
// char values.
bool AllAlpha(std::string_view s) {
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return !s.empty();
}
bool AllDigits(std::string_view s) {
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return !s.empty();
}
std::string TitleCase(std::string_view s) {
    std::string out = engine::ToLower(s);
    if (!out.empty()) {
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    }
    return out;
}
// glibc spells some scripts as @modifiers.
std::string ScriptFromModifier(std::string_view modifier) {
    std::string m = engine::ToLower(modifier);
    if (m == "latin") {
        return "Latn";
    }
    if (m == "cyrillic") {
        return "Cyrl";
    }
    if (m == "devanagari") {
        return "Deva";
    }
    if (m == "arabic") {
        return "Arab";
    }
    return m.size() == 4 && AllAlpha(m) ? TitleCase(m) : std::string();
}

// Follows the usual precedence of the locale variables; one that is set but empty is passed over
// like one that is unset.
std::string EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            return v;
        }
    }
    return {};
}
} // namespace

// [Paths]

std::string VXTools::PathCombine(std::string_view p0, std::string_view p1) {
    std::string combined;
    // An empty second part leaves the first as it is, and a second part that starts with a slash
    // replaces the first: a/b with c gives a/b/c, but a/b with /c gives /c.
    if (p1.empty()) {
        combined = std::string(p0);
    } else if (p0.empty() || p1.front() == '/') {
        combined = std::string(p1);
    } else if (p0.back() == '/') {
        combined = std::string(p0) + std::string(p1);
    } else {
        combined = std::string(p0) + "/" + std::string(p1);
    }
    // Done on the joined text, so backslashes from either part become forward slashes.
    return engine::ReplaceAll(std::move(combined), "\\", "/");
}

// [Device locale]

void VXTools::SetDeviceLocale(std::string localeName) {
    // An empty name removes the override, and the environment decides again.
    LocaleOverride() = std::move(localeName);
}

const std::string& VXTools::DeviceLocaleOverride() {
    return LocaleOverride();
}

bool VXTools::ParseLocaleName(std::string_view name, DeviceLanguageData& out, std::string& error) {
    out = {};
    std::string_view rest = name;
    std::string modifierScript;
    // The modifier comes last in a locale name, so it has to be cut off before the code set; the
    // other way round it would be lost. For sr_RS.UTF-8@latin this yields the script Latn, then
    // the rest shrinks to sr_RS.
    if (size_t at = rest.find('@'); at != std::string_view::npos) {
        modifierScript = ScriptFromModifier(rest.substr(at + 1));
        rest = rest.substr(0, at);
    }
    if (size_t dot = rest.find('.'); dot != std::string_view::npos) {
        rest = rest.substr(0, dot); // the code set says nothing of the language
    }
    // Must come before the length check below, which would refuse the single letter C that
    // GetAndroidDeviceLanguageData falls back on.
    if (rest == "C" || rest == "POSIX") {
        out.LangCode = "en"; // the portable locale is plain English
        return true;
    }
    // Hyphens become underscores first, so pt-BR and pt_BR read alike.
    std::vector<std::string> parts = engine::Split(engine::ReplaceAll(std::string(rest), "-", "_"), '_');
    if (parts.empty() || parts[0].size() < 2 || parts[0].size() > 3 || !AllAlpha(parts[0])) {
        error = "no language in the locale '" + std::string(name) + "'";
        return false;
    }
    // Read in the platform's order: language, region, script.
    out.LangCode = engine::ToLower(parts[0]);
    // Only a starting value: a script written as a part of the name replaces the one from the
    // modifier.
    std::string script = modifierScript;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        // Length and character kind alone decide what a part is, so zh_Hant_TW and zh_TW_Hant give
        // the same result, and three digits such as 419 count as a region.
        if (p.size() == 4 && AllAlpha(p)) {
            script = TitleCase(p);
        } else if ((p.size() == 2 && AllAlpha(p)) || (p.size() == 3 && AllDigits(p))) {
            out.RegionCode = engine::ToUpper(p);
        } else {
            // What was read so far stays in the output: pt_BRAZIL fails here with the language pt
            // already set, and the caller's warning relies on that.
            error = "unreadable part '" + p + "' in the locale '" + std::string(name) + "'";
            return false;
        }
    }
    out.ScriptCode = script;
    return true;
}

VXTools::DeviceLanguageData VXTools::GetAndroidDeviceLanguageData() {
    std::string name = LocaleOverride().empty() ? EnvironmentLocale() : LocaleOverride();
    if (name.empty()) {
        name = "C"; // nothing set: the process runs in the portable locale
    }
    DeviceLanguageData data;
    std::string error;
    if (!ParseLocaleName(name, data, error)) {
        engine::Log::Info("Get Android Lang Data Error:" + error);
        if (!LocaleOverride().empty()) {
            // A locale the player asked for by name is worth a warning: the game is about to ignore it.
            engine::Log::Warning("[VXTools::GetAndroidDeviceLanguageData] --locale '" + LocaleOverride() +
                                 "' is not a locale name (language_REGION, e.g. pt_BR); " +
                                 (data.LangCode.empty()
                                      ? std::string("the default language is used")
                                      : "only its language '" + data.LangCode + "' is used"));
        }
        // The caller gets the partial result after a failure too; LangCode is empty when not even
        // the language could be read.
        return data;
    }
    engine::Log::Info("[VXTools::GetAndroidDeviceLanguageData ] langCode:" + data.LangCode +
                      "; regionCode:" + data.RegionCode + "; scriptCode:" + data.ScriptCode);
    return data;
}

// [Screen aspect and game area]

VXTools::RatioTypes VXTools::GetCurRatio() {
    // The first answer is kept, so a later change of screen size has no effect until ResetCurRatio
    // is called.
    if (curRatio != RatioTypes::None) {
        return curRatio;
    }
    engine::Vec2 screen = engine::Input::ScreenSize();
    float r = screen.y / screen.x;
    RatioTypes best = kRatioSearchOrder[0].type;
    float bestDiff = std::fabs(r - kRatioSearchOrder[0].ratio);
    // Nearest reference by absolute difference from height over width: a screen 1080 wide and 2400
    // high gives 2.222, which is 0.056 from 2.166 and 0.222 from 2.444, so RATIO_19_5_X_9 is
    // chosen.
    for (const RatioRef& ref : kRatioSearchOrder) {
        float diff = std::fabs(r - ref.ratio);
        if (diff < bestDiff) { // strictly smaller: on a tie the earlier reference stays
            bestDiff = diff;
            best = ref.type;
        }
    }
    curRatio = best;
    return curRatio;
}

void VXTools::ResetCurRatio() {
    curRatio = RatioTypes::None;
}

double VXTools::GetCurRatioDouble() {
    engine::Vec2 screen = engine::Input::ScreenSize();
    double r = static_cast<double>(screen.y) / static_cast<double>(screen.x);
    // Scaling by 100 before rounding keeps two decimals: 2400 over 1080 gives 2.22.
    return std::nearbyint(r * 100.0) / 100.0;
}

bool VXTools::IsUltraWideScreen() {
    engine::Vec2 screen = engine::Input::ScreenSize();
    // The same test as in GetGameSizeSettingsBySceneWidth, so both agree on which screens have a
    // custom aspect.
    return screen.x / screen.y >= a19_5__10;
}

VXTools::GameSizeSettings VXTools::GetGameSizeSettingsBySceneWidth(float sceneWidth) {
    engine::Vec2 screen = engine::Input::ScreenSize();
    const float a = screen.x / screen.y;
    float t = kWideTargetAspect;
    // The first limit that the screen reaches decides the target, so the tests must run from the
    // widest down.
    if (a >= a19_5__9) {
        t = kWideTargetAspect;
    } else if (a >= a19_3__9) {
        t = 1.8f;
    } else if (a >= a18_5__9) { // 2.1 and 2.06 give the same target
        t = 1.7f;
    } else if (a >= a18__9) {
        t = 1.65f;
    } else if (a >= a19_5__10) {
        t = 1.6f;
    }
    GameSizeSettings s;
    if (a >= a19_5__10) {
        // The game area keeps the full height and takes the share of the width that gives it
        // aspect t. With a 16:9 target, a 2400 by 1080 screen has a share of 0.8, so 1920 pixels
        // for the game and 480 for the panel.
        s.CamRectWidth = t / a;
        s.GameScreenWidth = static_cast<int>(RoundHalfEven(s.CamRectWidth * screen.x));
        // Taken as the remainder, so the two widths add up to the screen whichever way the game
        // width was rounded.
        s.ItemsPanelScreenWidth = static_cast<int>(screen.x) - s.GameScreenWidth;
        s.IsCustomAspect = true;
        // The screen aspect cancels out, leaving sceneWidth / (2 * t), half the height of a view
        // of aspect t that shows the whole scene width: 16 units at 16:9 give 4.5.
        s.CamOrthoSize = sceneWidth / a * 0.5f * (a / t);
    } else {
        // Here the size is rounded to a whole unit: 20 scene units on a 16:9 screen give 5.625,
        // and so 6.
        s.CamOrthoSize = RoundHalfEven(sceneWidth / a * 0.5f);
        s.CamRectWidth = 1;
        s.GameScreenWidth = static_cast<int>(screen.x);
        s.ItemsPanelScreenWidth = 0;
        s.IsCustomAspect = false;
    }
    return s;
}

// [Screen points and UI rectangles]

bool VXTools::CheckRectContainsPoint(engine::Vec2 screenPoint, const engine::RectTransform* checkedRT) {
    if (!checkedRT) {
        return false;
    }
    engine::Vec2 local;
    // A point that cannot be converted to the rectangle's local space counts as outside.
    if (!engine::RectTransform::ScreenPointToLocalPointInRectangle(*checkedRT, screenPoint,
                                                                   engine::Camera::Main(), local)) {
        return false;
    }
    const engine::Rect r = checkedRT->GetRect();
    // Both sides are in local coordinates here, and points exactly on an edge count as inside.
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

// [Installed packages]

void VXTools::SetInstalledPackages(std::vector<std::string> packageIds) {
    auto& set = InstalledPackages();
    // Each call replaces the earlier list instead of adding to it.
    set.clear();
    for (auto& id : packageIds) {
        std::string trimmed = engine::Trim(id);
        if (!trimmed.empty()) {
            set.insert(std::move(trimmed));
        }
    }
}

int VXTools::LoadInstalledPackages(const std::string& path) {
    std::vector<std::string> ids;
    if (auto text = engine::FileSystem::ReadAllText(path)) {
        for (const std::string& line : engine::Split(*text, '\n')) {
            // Anything after a # is dropped; without one, find returns npos and the whole line is
            // kept.
            std::string id = engine::Trim(line.substr(0, line.find('#')));
            if (!id.empty()) {
                ids.push_back(std::move(id));
            }
        }
    }
    // Counted before the list is moved away. An id that is listed twice counts twice, though the
    // set holds it once. An unreadable file gives 0 and still empties the set.
    int count = static_cast<int>(ids.size());
    SetInstalledPackages(std::move(ids));
    return count;
}

bool VXTools::CheckIfAndroidPackageExists(const std::string& packageIDName) {
    bool exists = !packageIDName.empty() && InstalledPackages().count(packageIDName) > 0;
    engine::Log::Info("VXTools::CheckIfAndroidPackageExists: package '" + packageIDName +
                      (exists ? "' exists on device" : "' not exists on device"));
    return exists;
}

// [Texts and numbers]

std::string VXTools::FormatSecsToTime(double secs, bool withoutDays) {
    // Whole milliseconds, half away from zero; a duration out of range or not a number reads as none.
    constexpr double kMaxMs = 9.2e15;
    double msDouble = std::isfinite(secs) ? secs * 1000.0 : 0.0;
    // The multiplication can turn a huge finite duration infinite; the clamp catches that too and
    // keeps the cast below within the range of long long.
    msDouble = msDouble < -kMaxMs ? -kMaxMs : (msDouble > kMaxMs ? kMaxMs : msDouble);
    long long ms = static_cast<long long>(msDouble + (msDouble >= 0 ? 0.5 : -0.5));
    long long days = ms / 86400000LL;
    long long hours = (ms / 3600000LL) % 24;
    long long minutes = (ms / 60000LL) % 60;
    long long seconds = (ms / 1000LL) % 60;
    if (withoutDays) {
        // Days are folded into the hours: 93784 seconds read 26:03:04 here and 01:02:03:04 with
        // days.
        return D2(days * 24 + hours) + ":" + D2(minutes) + ":" + D2(seconds);
    }
    return D2(days) + ":" + D2(hours) + ":" + D2(minutes) + ":" + D2(seconds);
}

int VXTools::GetDeclensionForAllDigit(int needVal) {
    // Must precede the switch, where the last digit alone decides: 12 gives 3 here, while 21 gives
    // 1, 22 gives 2 and 25 gives 3.
    if (needVal >= 11 && needVal <= 19) {
        return 3;
    }
    switch (needVal % 10) {
    case 1:
        return 1;
    case 2:
    case 3:
    case 4:
        return 2;
    default:
        return 3;
    }
}

float VXTools::GetAngleWith3Points(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    // Both directions start at b, so the result is the angle at b in degrees, from 0 to 180: the
    // points (0,0), (1,0), (2,0) give a cosine of -1 and so 180, a straight line.
    engine::Vec2 u{a.x - b.x, a.y - b.y};
    engine::Vec2 v{c.x - b.x, c.y - b.y};
    float dot = u.x * v.x + u.y * v.y;
    float lengths = std::sqrt(u.x * u.x + u.y * u.y) * std::sqrt(v.x * v.x + v.y * v.y);
    float cosine = dot / lengths; // not a number for a zero-length direction, and it stays so
    // Rounding can push parallel directions just past +-1, where the arc cosine has no value: a perfectly
    // straight drag would then compare false against every limit.
    if (cosine > 1.0f) {
        cosine = 1.0f;
    } else if (cosine < -1.0f) {
        cosine = -1.0f;
    }
    return std::acos(cosine) * kRadToDeg;
}

} // namespace vxtools
