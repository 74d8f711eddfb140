#pragma once
// Small static helpers shared by every subsystem: content path joining, the device locale, the screen's
// aspect class and game-area sizing for wide screens, the screen-point-in-rectangle test, the
// installed-package check, duration texts, the plural class of a count and the angle between two drag
// directions. The screen size is the engine's
// (engine::Input::ScreenSize) and is taken to stay fixed once the aspect class has been asked for.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class RectTransform;
} // namespace engine

namespace vxtools {

class VXTools {
public:
    enum class RatioTypes : int {
        None = 0,
        RATIO_4_X_3 = 1,
        RATIO_3_X_2 = 2,
        RATIO_16_X_10 = 3,
        RATIO_5_X_3 = 4,
        RATIO_17_X_10 = 5,
        RATIO_16_X_9 = 6,
        RATIO_18_5_X_9 = 7,
        RATIO_19_5_X_10 = 8,
        RATIO_18_X_9 = 9,
        RATIO_18_7_X_9 = 10,
        RATIO_19_X_9 = 11,
        RATIO_19_3_X_9 = 12,
        RATIO_19_5_X_9 = 13,
        RATIO_22_X_9 = 14
    };

    struct DeviceLanguageData {
        std::string LangCode;
        std::string RegionCode;
        std::string ScriptCode;
    };

    struct GameSizeSettings {
        float CamOrthoSize = 0;        // half the visible world height of the game camera
        float CamRectWidth = 1;        // fraction of the screen width given to the game camera
        int GameScreenWidth = 0;       // pixels of the game area
        int ItemsPanelScreenWidth = 0; // pixels left beside it for the item panel
        bool IsCustomAspect = false;   // the wide-screen layout applies
    };

    // Width-to-height thresholds.
    static constexpr float a19_5__10 = 1.94f; // from here a screen counts as ultra-wide
    static constexpr float a18__9 = 1.99f;
    static constexpr float a18_5__9 = 2.04f;
    static constexpr float a18_7__9 = 2.06f;
    static constexpr float a19__9 = 2.1f;
    static constexpr float a19_3__9 = 2.13f;
    static constexpr float a19_5__9 = 2.15f;
    static constexpr float a22__9 = 2.44f; // not used by any member

    // The two parts joined the way the platform joins paths ("/" between them unless the first ends with a
    // separator; an absolute second part replaces the first; an empty part yields the other), then every
    // backslash turned into "/". For content names, not for file paths built from data.
    static std::string PathCombine(std::string_view p0, std::string_view p1);

    // The device locale: --locale when given (SetDeviceLocale), else LC_ALL, LC_MESSAGES, LANG.
    static DeviceLanguageData GetAndroidDeviceLanguageData();
    // A POSIX ("sr_RS.UTF-8@latin") or BCP 47 ("zh-Hant-TW") locale name that takes the place of the
    // environment; empty returns to the environment.
    static void SetDeviceLocale(std::string localeName);
    // The locale name set above; empty when the environment's is read.
    static const std::string& DeviceLocaleOverride();

    static RatioTypes GetCurRatio();
    // Screen height / width rounded to two decimals, halves to even.
    static double GetCurRatioDouble();
    static bool IsUltraWideScreen();
    static GameSizeSettings GetGameSizeSettingsBySceneWidth(float sceneWidth);
    // Forgets the cached aspect class (a test or a platform that changed the screen).
    static void ResetCurRatio();

    // Whether a screen point (pixels, origin lower left) lies inside the rectangle, edges included, as seen
    // through the main camera (without one, screen pixels are taken as world units, as for an overlay).
    // False for no rectangle.
    static bool CheckRectContainsPoint(engine::Vec2 screenPoint, const engine::RectTransform* checkedRT);

    // Whether an application with that package id is installed. There is no package manager on this
    // platform: the answer comes from the list set here (by the start-up from a file, or by tests), empty
    // until then.
    static bool CheckIfAndroidPackageExists(const std::string& packageIDName);
    static void SetInstalledPackages(std::vector<std::string> packageIds);
    // Reads the list from a text file, one package id a line ('#' starts a comment); a missing file leaves
    // the list empty. Returns the number of ids read.
    static int LoadInstalledPackages(const std::string& path);

    // "{0:D2}:{1:D2}:{2:D2}" (hours counting whole days as 24) or "{0:D2}:{1:D2}:{2:D2}:{3:D2}" with days.
    static std::string FormatSecsToTime(double secs, bool withoutDays);
    // The plural class: 1 (one), 2 (few: 2-4), 3 (many: 0, 5-9, 11-19).
    static int GetDeclensionForAllDigit(int needVal);
    // The angle at b between the directions to a and to c, in degrees; not a number when either has zero
    // length.
    static float GetAngleWith3Points(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);

    // Parses a locale name the way GetAndroidDeviceLanguageData reads the device's. False (with `error`) when
    // no language can be read; what was read before the failure stays in `out`.
    static bool ParseLocaleName(std::string_view name, DeviceLanguageData& out, std::string& error);

private:
    static RatioTypes curRatio;
};

} // namespace vxtools
