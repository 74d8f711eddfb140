/*
 * Checks a set of static helpers, from path joining and screen classes to duration texts, locale
 * names and a hit test on a rectangle. Most tests run a table of inputs against expected results.
 * Several helpers read process-wide state, namely the screen size, a cached aspect class, the
 * device locale and the package list, so a test that changes one of these puts it back before it
 * ends. The hit test builds a camera and a card and therefore runs on the engine fixture, while
 * the others need no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "EngineTest.h"
#include "core/util/VXTools.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

using vxtools::VXTools;

namespace {
// The engine's screen size for one test; restores the default and forgets the cached aspect class.
class ScreenSize {
public:
    // The size is set before the cache is cleared, so the next GetCurRatio works from the new
    // size.
    ScreenSize(float w, float h) {
        engine::Input::SetScreen({w, h}, 160);
        VXTools::ResetCurRatio();
    }
    // This goes back to the fixed 540 by 960 and not to the size found on entry. A guard that ends
    // inside the life of another one therefore also takes away the outer guard's size.
    ~ScreenSize() {
        engine::Input::SetScreen({540, 960}, 160);
        VXTools::ResetCurRatio();
    }
};
} // namespace

TEST(VXTools, PathCombineJoinsWithOneSlashAndTurnsBackslashes) {
    struct Case {
        const char* a;
        const char* b;
        const char* joined;
    };
    // The rows show the edge cases: a slash at the end of the first part is not doubled, a second
    // part that starts with a slash replaces the first, and an empty part adds no slash.
    const Case cases[] = {
        {"StreamingAssets/Android", "bundles", "StreamingAssets/Android/bundles"},
        {"root/", "file", "root/file"},
        {"root", "/abs/file", "/abs/file"},
        {"", "file", "file"},
        {"root", "", "root"},
        {"a\\b", "c\\d", "a/b/c/d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VXTools::PathCombine(c.a, c.b), c.joined) << c.a << " + " << c.b;
    }
}

TEST(VXTools, AspectClassOfCommonScreens) {
    struct Case {
        float w, h;
        VXTools::RatioTypes ratio;
    };
    // The class follows height / width on these portrait screens: 1920 / 1080 = 1.78, 2340 / 1080
    // = 2.17, 2048 / 1536 = 1.33, 2106 / 1080 = 1.95 and 3520 / 1440 = 2.44.
    const Case cases[] = {
        {1080, 1920, VXTools::RatioTypes::RATIO_16_X_9},
        {1080, 2340, VXTools::RatioTypes::RATIO_19_5_X_9},
        {1536, 2048, VXTools::RatioTypes::RATIO_4_X_3},
        {1080, 2106, VXTools::RatioTypes::RATIO_19_5_X_10}, // 1.95 before 2.0 in the search order
        {1440, 3520, VXTools::RatioTypes::RATIO_22_X_9},
    };
    for (const Case& c : cases) {
        // A new guard for each row clears the cached class; otherwise the first row's answer would
        // be returned for the rest.
        ScreenSize screen(c.w, c.h);
        EXPECT_EQ(VXTools::GetCurRatio(), c.ratio) << c.w << "x" << c.h;
    }
}

TEST(VXTools, RatioExactlyBetweenTwoReferencesTakesTheEarlierOne) {
    // A screen whose ratio (in float, as the search computes it) lies exactly midway between 1.95 and 2.0.
    bool found = false;
    for (int w = 100; w < 3000 && !found; ++w) {
        for (int h = w; h < 3 * w && !found; ++h) {
            float r = static_cast<float>(h) / static_cast<float>(w);
            // The equality is exact on purpose of the case: a tolerance would let in ratios
            // slightly nearer to one side, where no tie has to be broken. Candidates lie near
            // 1.975, such as 237 / 120, and float rounding decides which of them qualify.
            if (std::fabs(r - 1.95f) == std::fabs(r - 2.0f) && r > 1.95f && r < 2.0f) {
                ScreenSize screen(static_cast<float>(w), static_cast<float>(h));
                EXPECT_EQ(VXTools::GetCurRatio(), VXTools::RatioTypes::RATIO_19_5_X_10) << w << "x" << h;
                found = true;
            }
        }
    }
    // If the search met no exact tie, the check inside the loop would not have run, and this line
    // reports that.
    EXPECT_TRUE(found);
}

TEST(VXTools, AspectClassIsCachedUntilReset) {
    ScreenSize screen(1080, 1920);
    EXPECT_EQ(VXTools::GetCurRatio(), VXTools::RatioTypes::RATIO_16_X_9);
    // The screen is changed directly, without a guard, because a guard would clear the cache that
    // is under test.
    engine::Input::SetScreen({1536, 2048}, 160);
    EXPECT_EQ(VXTools::GetCurRatio(), VXTools::RatioTypes::RATIO_16_X_9);
    VXTools::ResetCurRatio();
    EXPECT_EQ(VXTools::GetCurRatio(), VXTools::RatioTypes::RATIO_4_X_3);
}

TEST(VXTools, RatioAsNumberHasTwoDecimals) {
    ScreenSize screen(1080, 2340);
    // 2340 / 1080 = 2.1667 becomes 2.17, and below 1920 / 1080 = 1.7778 becomes 1.78.
    EXPECT_DOUBLE_EQ(VXTools::GetCurRatioDouble(), 2.17);
    ScreenSize portrait(1080, 1920);
    EXPECT_DOUBLE_EQ(VXTools::GetCurRatioDouble(), 1.78);
}

TEST(VXTools, GameAreaOnAPortraitScreen) {
    ScreenSize screen(1080, 1920);
    EXPECT_FALSE(VXTools::IsUltraWideScreen());
    VXTools::GameSizeSettings s = VXTools::GetGameSizeSettingsBySceneWidth(20);
    // Half the height of a scene 20 units wide on this screen is 20 * 1920 / 1080 / 2 = 17.78. The
    // size is in whole units here, unlike on the ultra-wide screen in the next test.
    EXPECT_FLOAT_EQ(s.CamOrthoSize, 18); // 17.78 rounded
    EXPECT_FLOAT_EQ(s.CamRectWidth, 1);
    EXPECT_EQ(s.GameScreenWidth, 1080);
    EXPECT_EQ(s.ItemsPanelScreenWidth, 0);
    EXPECT_FALSE(s.IsCustomAspect);
}

TEST(VXTools, GameAreaOnAnUltraWideScreen) {
    ScreenSize screen(2400, 1080);
    EXPECT_TRUE(VXTools::IsUltraWideScreen());
    VXTools::GameSizeSettings s = VXTools::GetGameSizeSettingsBySceneWidth(20);
    // The screen ratio is 2400 / 1080 = 2.222 and the game area keeps 1.778, so its share is 1.778
    // / 2.222 = 0.8. That makes 1920 of the 2400 pixels and leaves 480 for the items panel.
    EXPECT_NEAR(s.CamRectWidth, 0.8f, 1e-5);
    EXPECT_EQ(s.GameScreenWidth, 1920);
    EXPECT_EQ(s.ItemsPanelScreenWidth, 480);
    EXPECT_TRUE(s.IsCustomAspect);
    // This is 20 / 1.7778 / 2 = 5.625, not rounded to a whole number.
    EXPECT_NEAR(s.CamOrthoSize, 20 / 1.7777778f * 0.5f, 1e-4);
}

TEST(VXTools, GameAreaTargetAspectByWidthThresholds) {
    struct Case {
        float w; // height 1000
        float camRectWidth;
    };
    // The expected share is the target aspect divided by the screen's own: width 2000 has ratio
    // 2.0 and target 1.65, so 0.825. The target does not simply grow with the width, as 2140 uses
    // 1.8 but 2200 uses 1.7778.
    const Case cases[] = {
        {2200, 1.7777778f / 2.2f}, {2140, 1.8f / 2.14f}, {2120, 1.7f / 2.12f},
        {2050, 1.7f / 2.05f},      {2000, 1.65f / 2.0f}, {1950, 1.6f / 1.95f},
    };
    for (const Case& c : cases) {
        ScreenSize screen(c.w, 1000);
        EXPECT_NEAR(VXTools::GetGameSizeSettingsBySceneWidth(10).CamRectWidth, c.camRectWidth, 1e-5) << c.w;
    }
}

TEST(VXTools, DurationTexts) {
    const double day = 86400, hour = 3600, minute = 60;
    // The flag decides where days go. With false they have a field of their own; with true they
    // are added to the hours, so one day and one hour read as 25.
    EXPECT_EQ(VXTools::FormatSecsToTime(day + hour + minute + 1, false), "01:01:01:01");
    EXPECT_EQ(VXTools::FormatSecsToTime(day + hour + minute + 1, true), "25:01:01");
    // 59.9996 s is 59999.6 ms, which rounds to 60000 ms and carries over into the minute.
    EXPECT_EQ(VXTools::FormatSecsToTime(59.9996, true), "00:01:00"); // whole milliseconds, rounded
    EXPECT_EQ(VXTools::FormatSecsToTime(0, false), "00:00:00:00");
    // A value that is not a number reads as zero time.
    EXPECT_EQ(VXTools::FormatSecsToTime(std::nan(""), true), "00:00:00");
}

TEST(VXTools, PluralClassOfCounts) {
    // The last digit picks the class for counts such as 21 and 22, but 11, 12 and 19 take class 3
    // whatever their last digit is.
    const std::pair<int, int> cases[] = {{1, 1},  {4, 2},  {5, 3},  {11, 3},  {21, 1},  {0, 3},
                                         {12, 3}, {19, 3}, {22, 2}, {111, 1}, {112, 2}, {100, 3}};
    for (auto [count, plural] : cases) {
        EXPECT_EQ(VXTools::GetDeclensionForAllDigit(count), plural) << count;
    }
}

TEST(VXTools, AngleBetweenTwoDirections) {
    // The middle argument is the corner where the angle is measured, and the other two are the
    // ends of its arms.
    EXPECT_NEAR(VXTools::GetAngleWith3Points({0, 100}, {0, 0}, {100, 0}), 90.0f, 1e-4);
    // The wide tolerance suits angles near 0, where the cosine hardly changes: an error of
    // 0.00000006 in it already means about 0.02 degrees.
    EXPECT_NEAR(VXTools::GetAngleWith3Points({1, 1}, {0, 0}, {2, 2}), 0.0f, 0.05f);
    EXPECT_NEAR(VXTools::GetAngleWith3Points({-1, 0}, {0, 0}, {1, 0}), 180.0f, 1e-3);
    // The first point lies on the corner, so one arm has no length and no direction, and the
    // result is NaN.
    float none = VXTools::GetAngleWith3Points({0, 0}, {0, 0}, {1, 0});
    EXPECT_TRUE(std::isnan(none));
    EXPECT_FALSE(none > 10.0f); // every comparison with it is false
    EXPECT_FALSE(none < 10.0f);
}

TEST(VXTools, LocaleNamesGiveLanguageRegionAndScript) {
    struct Case {
        const char* name;
        const char* lang;
        const char* region;
        const char* script;
    };
    // The character set after the dot is dropped, the word after @ gives the script, and a hyphen
    // separates parts as an underscore does. A region may be digits, as in 419. C and POSIX name
    // no language and count as English.
    const Case cases[] = {
        {"pt_BR", "pt", "BR", ""},
        {"en_US.UTF-8", "en", "US", ""},
        {"sr_RS@latin", "sr", "RS", "Latn"},
        {"sr_RS.UTF-8@cyrillic", "sr", "RS", "Cyrl"},
        {"zh-Hant-TW", "zh", "TW", "Hant"},
        {"de", "de", "", ""},
        {"es_419", "es", "419", ""},
        {"C.UTF-8", "en", "", ""},
        {"POSIX", "en", "", ""},
    };
    for (const Case& c : cases) {
        // A new record for each name keeps the region or script of the row before from showing up
        // in a name that has none.
        VXTools::DeviceLanguageData d;
        std::string error;
        ASSERT_TRUE(VXTools::ParseLocaleName(c.name, d, error)) << c.name << ": " << error;
        EXPECT_EQ(d.LangCode, c.lang) << c.name;
        EXPECT_EQ(d.RegionCode, c.region) << c.name;
        EXPECT_EQ(d.ScriptCode, c.script) << c.name;
    }
}

TEST(VXTools, DeviceLanguageLogsItsCodesAndFailureKeepsWhatWasRead) {
    testsupport::LogCapture log;
    VXTools::SetDeviceLocale("ar_EG");
    VXTools::DeviceLanguageData d = VXTools::GetAndroidDeviceLanguageData();
    EXPECT_EQ(d.LangCode, "ar");
    EXPECT_EQ(d.RegionCode, "EG");
    EXPECT_EQ(log.Count("[VXTools::GetAndroidDeviceLanguageData ] langCode:ar; regionCode:EG; scriptCode:"),
              1);

    VXTools::SetDeviceLocale("fr_not-a-region");
    d = VXTools::GetAndroidDeviceLanguageData();
    // The language was read before the region failed, so the caller still gets "fr" together with
    // an empty region, and the log names the rejected text.
    EXPECT_EQ(d.LangCode, "fr");
    EXPECT_EQ(d.RegionCode, "");
    EXPECT_EQ(log.Count("Get Android Lang Data Error:"), 1);
    EXPECT_EQ(
        log.Count("--locale 'fr_not-a-region' is not a locale name (language_REGION, e.g. pt_BR); only its "
                  "language 'fr' is used"),
        1);
    VXTools::SetDeviceLocale("");
}

TEST(VXTools, InstalledPackagesComeFromTheLocalList) {
    testsupport::TempDir dir;
    // Text after # and blank space around a name are ignored, as are empty lines, so two names
    // remain from four lines.
    dir.Write("installed_packages.txt",
              "# games on this device\ncom.example.one\n  com.example.two  # kept\n\n");
    EXPECT_EQ(VXTools::LoadInstalledPackages(dir.File("installed_packages.txt")), 2);

    testsupport::LogCapture log;
    EXPECT_TRUE(VXTools::CheckIfAndroidPackageExists("com.example.two"));
    EXPECT_FALSE(VXTools::CheckIfAndroidPackageExists("com.example.three"));
    EXPECT_FALSE(VXTools::CheckIfAndroidPackageExists(""));
    EXPECT_EQ(log.Count("VXTools::CheckIfAndroidPackageExists: package 'com.example.two' exists on device"),
              1);
    EXPECT_EQ(
        log.Count("VXTools::CheckIfAndroidPackageExists: package 'com.example.three' not exists on device"),
        1);

    // A missing file counts as an empty list and replaces the loaded one, which is why
    // com.example.one is unknown on the next line.
    EXPECT_EQ(VXTools::LoadInstalledPackages(dir.File("missing.txt")), 0);
    EXPECT_FALSE(VXTools::CheckIfAndroidPackageExists("com.example.one"));
    VXTools::SetInstalledPackages({"com.example.set"});
    EXPECT_TRUE(VXTools::CheckIfAndroidPackageExists("com.example.set"));
    // The list is static, so it is emptied for the tests that follow.
    VXTools::SetInstalledPackages({});
}

class VXToolsSceneTest : public testsupport::EngineTest {};

// A level card asks whether a tap landed on it: the card's rectangle as the main camera shows it.
TEST_F(VXToolsSceneTest, CheckRectContainsPointTestsTheScreenPointThroughTheMainCamera) {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(4.8f); // 960 pixels = 9.6 units: 100 pixels a unit, the centre at (0, 0)
    auto* card = engine::GameObject::Create("Card")->AddComponent<engine::RectTransform>();
    card->SetSizeDelta({2, 1}); // world units: x 0..2, y -0.5..0.5 once moved
    // The rectangle extends evenly around its position: width 2 at x = 1 covers 0 to 2, and height
    // 1 at y = 0 covers -0.5 to 0.5.
    card->GetTransform().SetPosition({1, 0, 0});
    struct Case {
        engine::Vec2 screen;
        bool inside;
    };
    // Screen (270, 480) is world (0, 0), and 100 pixels are one unit. So 270 + 199 is x = 1.99 and
    // inside, while 270 + 201 is 2.01 and outside.
    const Case cases[] = {
        {{270 + 150, 480}, true},       // world (1.5, 0)
        {{270 + 199, 480 + 49}, true},  // just inside the upper-right corner
        {{270 + 201, 480}, false},      // just right of it
        {{270 + 100, 480 - 51}, false}, // just below it
        {{270 - 10, 480}, false},       // left of the card's left edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "," + std::to_string(c.screen.y));
        EXPECT_EQ(VXTools::CheckRectContainsPoint(c.screen, card), c.inside);
    }
    EXPECT_FALSE(VXTools::CheckRectContainsPoint({270, 480}, nullptr));
}
