// The screens drawn by the real renderer offscreen at 1080 x 1920 over the main scene's background: the
// need-to-download popup as the scene gate shows it (offline), the offline lock while it checks, the info
// and new-section popups, the preloader with its bar, the fader, and the views of the later screens. Each
// picture is kept in QM_TEST_IMAGE_DIR when set, to look at. Skipped when no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "../core/GameDataFixture.h"
#include "core/input/EscapeManager.h"
#include "core/loca/LocalizationManager.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/wiring/GameComponents.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/io/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/NeedLoadLevelScreen.h"
#include "ui/NewSectionSource.h"
#include "ui/NextLevelScreens.h"
#include "ui/PreloaderScreen.h"
#include "ui/ScreenFactories.h"
#include "ui/UIManager.h"
#include "ui/toolkit/BaseScreen.h"

using namespace quillmoor::ui;

namespace {

constexpr engine::IntSize kSize{1080, 1920};

class Sections final : public INewSectionSource {
public:
    int CompletedRegularLevelsCount() override { return 20; }
    std::optional<SectionRule> GetLevelSets(LevelTypes type) override {
        return type == LevelTypes::Fantasy ? std::optional<SectionRule>(SectionRule{20, 1}) : std::nullopt;
    }
};

class ScreensScreenshotTest : public gamedatatest::GameDataTest {
protected:
    static void SetUpTestSuite() {
        engine::GraphicsOptions options;
        options.headless = true;
        options.width = kSize.width;
        options.height = kSize.height;
        s_context = engine::GraphicsContext::Create(options, &s_error);
    }
    static void TearDownTestSuite() { s_context.reset(); }

    void SetUp() override {
        if (!s_context) {
            GTEST_SKIP() << "no GL context: " << s_error;
        }
        engine::Resources::SetRoot(QM_TEST_RESOURCE_DIR);
        engine::Templates::ClearCache();
        RegisterGameComponents();
        engine::Graphics::Current().Install(s_context->Backend(), s_context.get(), kSize);
        engine::InstallInput(Rt());
        engine::Input::SetScreen({static_cast<float>(kSize.width), static_cast<float>(kSize.height)}, 420);
        LocalizationManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("en_US");
        BaseScreen::ResetForTests();
        UIManager::ResetForTests();
        INewSectionSource::SetCurrent(&m_sections);
        // The main scene's camera and background, and its UI root.
        engine::Templates::InstantiateJson(nlohmann::ordered_json::parse(R"({"name": "Scene", "children": [
            {"name": "MainCamera", "components": [{"type": "Camera", "main": true, "orthographicSize": 9.6,
                                                   "backgroundColor": "#F6EEE1"}]},
            {"name": "Background", "components": [{"type": "SpriteRenderer", "sprite": "ui/splash/main_back",
                                                   "sortingOrder": -100}]}]})"),
                                           "scene");
        engine::GameObject::Create("EscapeManager")->AddComponent<EscapeManager>();
        m_root = engine::Templates::Instantiate("prefabs/UIRoot");
        ASSERT_NE(m_root, nullptr) << engine::Templates::LastError();
        Step();
    }
    void TearDown() override {
        m_runtime.reset();
        engine::Input::Reset();
        INewSectionSource::SetCurrent(nullptr);
        BaseScreen::ResetForTests();
        UIManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("");
        LocalizationManager::ResetForTests();
    }

    void StepSeconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    void PressBackAndWait() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Step();
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        StepSeconds(1);
    }

    engine::Bitmap Shot(const std::string& name) {
        engine::Bitmap image =
            engine::Screenshot::Capture(s_context->Backend(), engine::Graphics::Current().ScreenTarget());
        if (const char* dir = std::getenv("QM_TEST_IMAGE_DIR")) {
            image.SavePng((std::filesystem::path(dir) / ("screens_" + name + ".png")).string());
        }
        return image;
    }
    // Top-down pixel coordinates of the 1080 x 1920 reference layout.
    static int Diff(const engine::Bitmap& image, int x, int y, uint32_t rgb) {
        const uint8_t* p = image.PixelAt(x, y);
        return std::abs(p[0] - static_cast<int>((rgb >> 16) & 0xff)) +
               std::abs(p[1] - static_cast<int>((rgb >> 8) & 0xff)) +
               std::abs(p[2] - static_cast<int>(rgb & 0xff));
    }
    static bool Near(const engine::Bitmap& image, int x, int y, uint32_t rgb) {
        return Diff(image, x, y, rgb) < 50;
    }
    // Pixels of a box that differ clearly from a colour: something is drawn there (text, an icon).
    static int Drawn(const engine::Bitmap& image, int x0, int y0, int x1, int y1, uint32_t rgb) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += Diff(image, x, y, rgb) > 90 ? 1 : 0;
            }
        }
        return n;
    }
    // The view of a later screen, laid out as it will show (its screen component comes with its issue).
    void ShowView(const char* path) {
        engine::GameObject* view =
            UIScreenFactoryAbstract::LoadPrefab(UIManager::DynamicPopupsContainer(), path);
        ASSERT_NE(view, nullptr) << path;
        view->SetActive(true);
        view->Find("Fader")->GetComponent<engine::Image>()->SetAlpha(BaseScreen::kDefaultBackFadeValue);
        Step(2);
    }

    static constexpr uint32_t kPaper = 0xFFFDF7;
    static constexpr uint32_t kMint = 0x8FD3BD;

    static inline std::unique_ptr<engine::GraphicsContext> s_context;
    static inline std::string s_error;
    Sections m_sections;
    engine::GameObject* m_root = nullptr;
};

TEST_F(ScreensScreenshotTest, DownloadQuestionShownAsTheSceneGateShowsItOffline) {
    IUIManager::Current()->ShowNeedLoadLevelScreenForDlc([](NeedLoadLevelScreenOkClickType) {});
    StepSeconds(1);
    const engine::Bitmap image = Shot("need_load_level");
    ASSERT_EQ(image.Width(), kSize.width);
    // The window is 900 x 1040, 60 above the centre: x 90..990, y 380..1420; its header y 386..566.
    EXPECT_TRUE(Near(image, 540, 1150, kPaper)) << "the window's paper between text and button";
    EXPECT_TRUE(Near(image, 400, 1290, kMint)) << "the OK button";
    EXPECT_FALSE(Near(image, 540, 200, 0xF6EEE1)) << "the scene behind is dimmed";
    EXPECT_GT(Drawn(image, 250, 420, 830, 540, 0xEFE6FB), 800) << "the title on the header";
    EXPECT_GT(Drawn(image, 440, 600, 640, 840, kPaper), 4000) << "the download picture";
    EXPECT_GT(Drawn(image, 160, 900, 920, 1100, kPaper), 1500) << "the description";
    EXPECT_GT(Drawn(image, 900, 350, 1010, 480, 0xEFE6FB), 1500) << "the close button";
    EXPECT_EQ(Drawn(image, 160, 1105, 920, 1190, kPaper), 0) << "nothing between the text and the button";
}

TEST_F(ScreensScreenshotTest, OfflineLockWhileItChecks) {
    GameConfig::LockGameIfNoInternetFeatureClass& lock = GlobalGameData::LockGameIfNoInternetFeature();
    lock = {1, 0, 0};
    Saves::SetString("savedata_install_date", engine::ToText(gamedatatest::Utc(2020, 1, 1).Ticks()));
    UIManager::ShowNeedLoadLevelScreenFake([] {});
    StepSeconds(1);
    const engine::Bitmap locked = Shot("offline_lock");
    EXPECT_TRUE(Near(locked, 540, 1130, kPaper));
    EXPECT_FALSE(Near(locked, 940, 515, 0xF4A3B1)) << "no close button in the lock";
    NeedLoadLevelScreen* popup = UIManager::NeedLoadLevelScreenFactory().Current();
    ASSERT_NE(popup, nullptr);
    popup->okBtn->Press();
    StepSeconds(0.35); // the window has shrunk; without a checker the check answers offline at once
    Shot("offline_lock_checked");
    StepSeconds(1);
    EXPECT_EQ(PreloaderFactory::Current(), nullptr);
    EXPECT_FLOAT_EQ(popup->windowRt->GetTransform().LocalScale().x, 1) << "back after the failed check";
}

TEST_F(ScreensScreenshotTest, InfoNewSectionPreloaderAndFader) {
    UIManager::ShowInfoPopupScreen("Cloud save", "Your progress has been restored.", nullptr);
    StepSeconds(1);
    const engine::Bitmap info = Shot("info_popup");
    // 880 x 840, 40 above the centre: y 500..1340; OK at y 1220.
    EXPECT_TRUE(Near(info, 540, 1140, kPaper));
    EXPECT_TRUE(Near(info, 400, 1225, kMint));
    EXPECT_EQ(Drawn(info, 200, 690, 880, 738, kPaper), 0) << "the icon clears the header";
    PressBackAndWait();

    UIManager::ShowNewLevelsSectionUnlockedScreen(
        [](NewLevelsSectionUnlockedScreenOkClickType, LevelTypes) {});
    StepSeconds(1.2);
    const engine::Bitmap section = Shot("new_section");
    // 900 x 1160, 40 above the centre: y 340..1500; the picture y 570..1030, the go button at y 1340.
    EXPECT_GT(Drawn(section, 220, 600, 860, 1000, kPaper), 100000) << "the section's picture";
    EXPECT_EQ(Drawn(section, 200, 535, 880, 560, kPaper), 0) << "the picture clears the header";
    EXPECT_TRUE(Near(section, 400, 1345, kMint)) << "the go button";
    PressBackAndWait();

    PreloaderScreen* preloader = UIManager::GetPreloaderScreen();
    preloader->ShowProgress(0, -1);
    preloader->SetProgressValue(37);
    StepSeconds(0.8);
    preloader->SetProgressValue(37);
    const engine::Bitmap progress = Shot("preloader_progress");
    // The bar (560 x 56) 20 above the centre: x 260..820, y 912..968; the fill ends at 37 %.
    EXPECT_TRUE(Near(progress, 300, 945, 0x8FD3BD) || Near(progress, 300, 945, 0x7ACAB0)) << "the fill";
    EXPECT_FALSE(Near(progress, 700, 945, 0x8FD3BD)) << "the bar's empty part";
    EXPECT_TRUE(Near(progress, 250, 940, kPaper)) << "the fill stays inside its track";
    EXPECT_GT(Drawn(progress, 440, 990, 640, 1050, kPaper), 500) << "the percentage";
    preloader->Hide(nullptr);
    StepSeconds(1);

    PreloaderScreen* ad = UIManager::GetPreloaderScreen();
    ad->ShowAd(nullptr);
    StepSeconds(1);
    Shot("preloader_ad");
    ad->HideImmediate();
    Step();

    UIManager::ShowFaderNow();
    StepSeconds(1.5);
    const engine::Bitmap fader = Shot("fader");
    EXPECT_TRUE(Near(fader, 100, 200, 0xF6EEE1));
    EXPECT_GT(Drawn(fader, 400, 1250, 680, 1530, 0xF6EEE1), 500) << "its spinner";
}

TEST_F(ScreensScreenshotTest, ViewsOfTheLaterScreens) {
    // The level-complete screens have their components and their own pictures (LevelCompleteScreensTest).
    for (const char* path :
         {"prefabs/Screens/RateScreen", "prefabs/Screens/OptionsScreen", "ExitLevelScreen/ExitLevelScreen"}) {
        SCOPED_TRACE(path);
        ShowView(path);
        const std::string name = std::filesystem::path(path).filename().string();
        const engine::Bitmap image = Shot("view_" + name);
        EXPECT_TRUE(Near(image, 540, 960 - 40 + 40, kPaper) || Near(image, 540, 700, kPaper)) << "a window";
        engine::Object::DestroyImmediate(UIManager::DynamicPopupsContainer()->GetGameObject()->Child(0));
        Step();
    }
}

TEST_F(ScreensScreenshotTest, BothFormsOfTheLevelCompleteScreen) {
    // The first form on the back canvas, over the play screen, once its button has come in.
    UIManager::ActivateGameMode(true);
    NextLevelScreenResult answer = NextLevelScreenResult::DebugNext;
    UIManager::ShowNextLevelStateOrig(true, false, [&answer](NextLevelScreenResult r, auto*) { answer = r; });
    StepSeconds(1.5);
    const engine::Bitmap first = Shot("level_complete");
    EXPECT_GT(Drawn(first, 240, 60, 840, 280, 0xF6EEE1), 20000) << "the banner";
    EXPECT_TRUE(Near(first, 300, 1745, kMint)) << "the continue button";
    EXPECT_EQ(answer, NextLevelScreenResult::DebugNext);

    // The second form, a popup over the dimmed scene.
    auto* popup = UIManager::LoadViewPopup<NextLevelScreenV2>();
    ASSERT_NE(popup, nullptr);
    popup->ShowPanel([](NextLevelScreenResult) {});
    StepSeconds(1.5);
    const engine::Bitmap second = Shot("level_complete_v2");
    EXPECT_TRUE(Near(second, 600, 1610, kMint)) << "the Next button";
    EXPECT_TRUE(Near(second, 540, 1270, kPaper)) << "the window";
    EXPECT_FALSE(Near(second, 540, 300, 0xF6EEE1)) << "the scene behind is dimmed";
}

} // namespace

// The settings and rate-us popups, and the info popup the cloud restore ends on, in the light and the dark
// theme: the window's paper and header darken, the texts lighten, the buttons keep their colours.
TEST_F(ScreensScreenshotTest, SettingsAndRateUsPopupsInBothThemes) {
    Saves::SetInt("quillmoor_sessions_counter", 2);
    struct Popup {
        const char* name;
        void (*show)();
        int paperY; // a row of the window's paper with nothing drawn on it
    };
    const Popup popups[] = {
        {"options", [] { UIManager::ShowOptionsScreen(); }, 1180},
        {"rate", [] { UIManager::ShowRateScreen(nullptr); }, 1100},
        {"info",
         [] { UIManager::ShowInfoPopupScreen("Cloud save", "Your progress has been restored.", nullptr); },
         1150},
    };
    for (ThemeTypes theme : {ThemeTypes::Default, ThemeTypes::Dark}) {
        GlobalGameData::SetCurrentTheme(theme);
        for (const Popup& popup : popups) {
            SCOPED_TRACE(std::string(popup.name) + (theme == ThemeTypes::Dark ? " dark" : " light"));
            Saves::DeleteKey("quillmoor_rate_game_24hours_check");
            Saves::DeleteKey("quillmoor_rate_game_show_count");
            popup.show();
            StepSeconds(1);
            const engine::Bitmap image =
                Shot(std::string("theme_") + popup.name + (theme == ThemeTypes::Dark ? "_dark" : "_light"));
            const uint8_t* paper = image.PixelAt(200, popup.paperY);
            const int brightness = (paper[0] + paper[1] + paper[2]) / 3;
            if (theme == ThemeTypes::Dark) {
                EXPECT_LT(brightness, 120) << "the dark paper";
            } else {
                EXPECT_TRUE(Near(image, 200, popup.paperY, kPaper)) << "the light paper";
            }
            PressBackAndWait();
        }
    }
}
