// The offers' popups drawn by the real renderer offscreen at 1080 x 1920 over the main scene's background,
// each in the state a player meets it. Each picture is kept in QM_TEST_IMAGE_DIR when set, to look at.
// Skipped when no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "../core/GameDataFixture.h"
#include "OffersFixture.h"
#include "ads/ExitLevelScreenFactory.h"
#include "ads/PlayerStupidPanel.h"
#include "ads/RemoveAdsPopupController.h"
#include "ads/UnlockLevelPopups.h"
#include "core/input/EscapeManager.h"
#include "core/loca/LocalizationManager.h"
#include "core/util/ServiceLocator.h"
#include "core/wiring/GameComponents.h"
#include "engine/base/Clock.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "gameplay/GamePlayController.h"
#include "ui/UIManager.h"
#include "ui/toolkit/BaseScreen.h"

using namespace quillmoor::ads;

namespace {

// The context, the input screen and every pixel position in the tests below rest on this size;
// changing it moves all of the sampled points.
constexpr engine::IntSize kSize{1080, 1920};

// Shares one GL context across the suite, while the runtime, the scene and the fakes belong to the
// single test. A test opens a popup, steps until it has settled, takes a picture and samples
// pixels from it.
class OffersScreenshotTest : public gamedatatest::GameDataTest {
protected:
    // Runs once before the first test. A failure is not reported here: s_context stays null,
    // s_error keeps the reason, and each test then skips itself.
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
            // The skip leaves SetUp at once, but GoogleTest still calls TearDown, so everything
            // there has to cope with a set-up that never happened.
            GTEST_SKIP() << "no GL context: " << s_error;
        }
        engine::Resources::SetRoot(QM_TEST_RESOURCE_DIR);
        // Templates cached under an earlier resource root are dropped, and the component types are
        // registered before the first template that names them is instantiated.
        engine::Templates::ClearCache();
        RegisterGameComponents();
        engine::Graphics::Current().Install(s_context->Backend(), s_context.get(), kSize);
        engine::InstallInput(Rt());
        engine::Input::SetScreen({static_cast<float>(kSize.width), static_cast<float>(kSize.height)}, 420);
        LocalizationManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("en_US");
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        // This hook and the ads hook below keep addresses of members, so TearDown sets both back
        // to null.
        GlobalGameData::SetConfigManager(&m_configs);
        m_configs.config.HintForInAppOrAdsLogic = 6;
        m_configs.config.LimitedBoostersForAdsDaily_BoosterHint = 5;
        OfferAds::Install(&m_ads);
        // A camera and a background picture are all that the popups need behind them. The sorting
        // order of -100 keeps the background under whatever is drawn at higher orders.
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
        // Popups go first, while the ads and the configuration that their answers may use are
        // still installed.
        offerstest::CloseAllPopups();
        // Destroys the test's objects before the hooks and static managers below are cleared, so
        // that no component is left running without them.
        m_runtime.reset();
        engine::Input::Reset();
        OfferAds::Install(nullptr);
        GlobalGameData::SetConfigManager(nullptr);
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("");
        LocalizationManager::ResetForTests();
    }

    void StepSeconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }

    // Reads back what the last step drew, so a test has to step before it calls this. The picture
    // is returned in either case; the file, such as offers_hint_for_ad.png, is written only when
    // the variable is set.
    engine::Bitmap Shot(const std::string& name) {
        engine::Bitmap image =
            engine::Screenshot::Capture(s_context->Backend(), engine::Graphics::Current().ScreenTarget());
        if (const char* dir = std::getenv("QM_TEST_IMAGE_DIR")) {
            image.SavePng((std::filesystem::path(dir) / ("offers_" + name + ".png")).string());
        }
        return image;
    }
    // Adds up the distances of the three channels, from 0 for equal to 765 for black against
    // white; rgb is 0xRRGGBB. Paper against mint gives 112 + 42 + 58 = 212, far beyond the limits
    // used below, so the two cannot be confused.
    static int Diff(const engine::Bitmap& image, int x, int y, uint32_t rgb) {
        const uint8_t* p = image.PixelAt(x, y);
        return std::abs(p[0] - static_cast<int>((rgb >> 16) & 0xff)) +
               std::abs(p[1] - static_cast<int>((rgb >> 8) & 0xff)) +
               std::abs(p[2] - static_cast<int>(rgb & 0xff));
    }
    static bool Near(const engine::Bitmap& image, int x, int y, uint32_t rgb) {
        return Diff(image, x, y, rgb) < 50;
    }
    // Pixels of a box that differ clearly from a colour: something is drawn there.
    static int Drawn(const engine::Bitmap& image, int x0, int y0, int x1, int y1, uint32_t rgb) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += Diff(image, x, y, rgb) > 90 ? 1 : 0;
            }
        }
        return n;
    }
    // Pixels of a box close to a colour.
    static int Count(const engine::Bitmap& image, int x0, int y0, int x1, int y1, uint32_t rgb) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += Diff(image, x, y, rgb) < 60 ? 1 : 0;
            }
        }
        return n;
    }
    // The extra frame lets the scene go on without the popup before the next one is opened.
    void CloseAll() {
        offerstest::CloseAllPopups();
        Step();
    }

    static constexpr uint32_t kPaper = 0xFFFDF7;
    static constexpr uint32_t kMint = 0x8FD3BD;

    static inline std::unique_ptr<engine::GraphicsContext> s_context;
    static inline std::string s_error;
    gamedatatest::FakeConfigs m_configs;
    offerstest::FakeOfferAds m_ads;
    engine::GameObject* m_root = nullptr;
};

} // namespace

TEST_F(OffersScreenshotTest, HintForAdPopups) {
    // The popup reads the stored allowance when it opens, so the number has to be in the store
    // before Show.
    m_store->SetInt(HintForAdPopupController::kAllowanceCountKey, 3);
    HintForAdPopupController::Show({});
    StepSeconds(1);
    // y counts downwards. The screen's centre is 960, 40 above it is 920, and half of 1040 either
    // way gives 400 and 1440; the popups below are measured in the same way.
    const engine::Bitmap single = Shot("hint_for_ad");
    // The window is 900 x 1040, 40 above the centre: x 90..990, y 400..1440; the ad button at y 1250.
    EXPECT_TRUE(Near(single, 540, 1150, kPaper)) << "the paper between the text and the button";
    // Sampled at 1310, under the strip from 1215 to 1290 where the label is looked for, so a
    // letter cannot hide the button's own colour.
    EXPECT_TRUE(Near(single, 540, 1310, kMint)) << "the ad button";
    EXPECT_GT(Drawn(single, 400, 640, 680, 880, kPaper), 8000) << "the bulb";
    // Measured against the button's mint, so the pixels counted are those of the label on it and
    // not the button itself.
    EXPECT_GT(Drawn(single, 420, 1215, 900, 1290, kMint), 500) << "the allowance on the button";
    EXPECT_TRUE(Near(single, 540, 1400, kPaper)) << "the window's lower part";
    CloseAll();

    HintForAdPopupController::Show({});
    StepSeconds(1);
    // Set after the popup has opened and before the press, so that the popup stays waiting: no
    // placement is ready, and a show would be held unanswered. Both switches keep these values for
    // the rest of the test.
    m_ads.holdShows = true;
    m_ads.allReady = false;
    HintForAdPopupController::Current()->View()->AdBtn()->Press();
    StepSeconds(1);
    Shot("hint_for_ad_waiting");
    CloseAll();

    Hint3ForAdPopupController::Show({});
    StepSeconds(1);
    const engine::Bitmap follow = Shot("hint3_for_ad");
    EXPECT_TRUE(Near(follow, 540, 1310, kMint));
    CloseAll();

    AfterHint3ForAdPopupController::Show({});
    StepSeconds(1);
    const engine::Bitmap thanks = Shot("after_hint3_for_ad");
    // 880 x 1000: y 420..1420; the next button at y 1250.
    EXPECT_TRUE(Near(thanks, 540, 1130, kPaper));
    EXPECT_TRUE(Near(thanks, 400, 1255, kMint));
    CloseAll();

    AfterHint2ForAdPopupController::Show({});
    StepSeconds(1);
    // Taken only to be looked at; no pixel of it is checked.
    Shot("after_hint2_for_ad");
}

TEST_F(OffersScreenshotTest, ExitLevelScreenInItsModes) {
    m_configs.config.ExitLevelPopupTimerSecs = 300;
    GlobalGameData::SetAchievedLevel(5);
    GlobalGameData::SelectedLevelType = LevelTypes::Regular;
    GlobalGameData::SetSelectedLevel(5);
    struct Case {
        const char* name;
        bool native;
        bool recentSkip;
        bool skipRow;
        bool preview;
    };
    // The order matters. The second case writes the time of a skip to the store and nothing
    // removes it, so the plain skip case has to come before it; the native case expects no skip
    // row at all.
    for (const Case& c : {Case{"exit_level_skip", false, false, true, true},
                          Case{"exit_level_skip_timer", false, true, true, true},
                          Case{"exit_level_native", true, false, false, false}}) {
        SCOPED_TRACE(c.name);
        if (c.recentSkip) {
            // The store keeps the time as ticks in text form. A skip 75 s ago in a wait of 300 s
            // leaves 225 s, so the countdown is well under way and cannot run out during the case.
            m_store->SetString(
                ExitLevelScreenModel::kSkipDtKey,
                engine::ToText(static_cast<long long>(engine::Clock::UtcNow().AddSeconds(-75).Ticks())));
        }
        // The native case gets the same picture as the others, which makes its missing preview a
        // property of the mode and not of a missing sprite.
        auto presenter = ExitLevelScreenFactory().CreateInstance(
            engine::Graphics::Current().LoadSprite("ui/atlas#section_rare"));
        c.native ? presenter->ShowNative({}) : presenter->Show({});
        StepSeconds(1);
        const engine::Bitmap image = Shot(c.name);
        // The window is centred 40 above the screen's centre (y 920) and as tall as what it shows.
        EXPECT_TRUE(Near(image, 540, 920, kPaper) || Drawn(image, 200, 880, 880, 960, kPaper) > 0);
        // Comparing the result with the flag tests both directions: the preview must be there in
        // the skip cases and must be absent in the native one.
        EXPECT_EQ(Count(image, 330, 505, 750, 835, 0x8EC3E3) > 8000, c.preview)
            << "the rare picture as the preview";
        // The row changes colour with its state, so the colour looked for is picked by the case.
        // Of the 48000 pixels in the box more than 10000 must match, which leaves room for the
        // label.
        EXPECT_EQ(Count(image, 300, 1130, 780, 1230, c.recentSkip ? 0x8DC6E8 : 0xF9CB70) > 10000, c.skipRow)
            << "the skip or countdown button";
        CloseAll();
    }
}

TEST_F(OffersScreenshotTest, UnlockLevelPopups) {
    UnlockRegularLevelScreenController::Show(
        12, engine::Graphics::Current().LoadSprite("ui/atlas#section_regular"), {});
    StepSeconds(1);
    const engine::Bitmap regular = Shot("unlock_regular_level");
    // The window is 900 x 1140, 40 above the centre: y 350..1490; the card at y 790, the button at y 1315.
    EXPECT_GT(Count(regular, 300, 600, 780, 900, 0x8FD3BD), 3000) << "the preview's green frame";
    // 50 below the button's centre at 1315, which is still on the button.
    EXPECT_TRUE(Near(regular, 540, 1365, kMint)) << "the unlock button";
    CloseAll();

    UnlockRareLevelScreenController::Show(3, engine::Graphics::Current().LoadSprite("ui/atlas#section_rare"),
                                          {});
    StepSeconds(1);
    // The attempt is held, so the fake never takes the preloader down and the picture shows the
    // popup while it waits. It has to be set before the press, because the fake reads it during
    // the call.
    m_ads.holdTryWatch = true;
    UnlockRareLevelScreenController::Current()->View()->UnlockBtn()->Press();
    StepSeconds(0.5);
    const engine::Bitmap rare = Shot("unlock_rare_level_waiting");
    // The frame's colour tells the rare popup from the regular one, whose frame is counted in the
    // same box but in mint.
    EXPECT_GT(Count(rare, 300, 600, 780, 900, 0x86BFE0), 3000) << "the preview's blue frame";
}

TEST_F(OffersScreenshotTest, RemoveAdsPopupOnTheWayAndDuringAPeriod) {
    m_configs.config.RemoveAdsPopup_RewardWatchCount = 3;
    m_configs.config.RemoveAdsPopup_RewardWatchTimerSecs = 1800;
    // Two of three watched. A bar 620 wide around x 540 runs from 230 to 850, and two thirds of it
    // end near 643; the box up to 620 is therefore full and the box from 680 on empty.
    m_store->SetInt(RemoveAdsPopupController::kWatchCountKey, 2);
    RemoveAdsPopupController::LoadAndShow(false, {});
    StepSeconds(1);
    const engine::Bitmap progress = Shot("remove_ads_progress");
    // 900 x 1160, 40 above the centre: y 340..1500; the bar (620 x 64) at y 1110, the button at y 1300.
    EXPECT_GT(Count(progress, 240, 1090, 620, 1135, 0x83CAB4), 8000) << "two thirds of the bar filled";
    EXPECT_EQ(Count(progress, 680, 1090, 820, 1135, 0x83CAB4), 0) << "the rest of the bar empty";
    EXPECT_TRUE(Near(progress, 540, 1330, kMint)) << "the watch button";
    // The fake answers at once, so this press is the third watch of three and starts the period of
    // 1800 s.
    RemoveAdsPopupController::Current()->View()->AdsBtn()->Press();
    // Two frames are enough because nothing is waited for, and the picture falls right at the
    // beginning of the period.
    Step(2);
    const engine::Bitmap period = Shot("remove_ads_period");
    EXPECT_FALSE(Near(period, 540, 1330, kMint)) << "the dimmed section";
    // The colour lies about halfway between the bar's 0x83CAB4 and the paper: red 131 and 255 meet
    // near 193, and 192 is looked for. An undimmed bar is 119 away and would not be counted, so
    // this checks the dimming as well as the full width.
    EXPECT_GT(Count(period, 240, 1090, 820, 1135, 0xC0E3D5), 12000) << "the full bar, dimmed";
}

TEST_F(OffersScreenshotTest, IdlePlayerPanelSlidIn) {
    ::GameConfig& c = m_configs.config;
    c.GamePlayHintOffer_Active = 1;
    c.GamePlayHintOffer_StupidSecs = 1;
    c.GamePlayHintOffer_ProgressSecs = 8;
    GlobalGameData::SetAchievedLevel(5);
    GlobalGameData::SetBoosterHintCount(0);
    // There is no level screen in this test to host the panel, so it is put into the popup
    // container by hand and told of the level start directly.
    engine::GameObject* panel =
        engine::Templates::Instantiate(PlayerStupidPanel::kTemplatePath,
                                       quillmoor::ui::UIManager::DynamicPopupsContainer()->GetGameObject());
    ASSERT_NE(panel, nullptr) << engine::Templates::LastError();
    Step();
    PlayerStupidPanel::OnNewLevelStarted({});
    StepSeconds(3.4); // 1 s idle, 0.3 s slide, then a third of the bar drained
    // The centre is at 960 - 260 = 700 and half the height is 150, which gives 550 to 850; the
    // right edge at 1068 leaves 12 pixels to the border of the screen.
    const engine::Bitmap image = Shot("idle_player_panel");
    // The panel (400 x 300) at the right edge, 260 above the centre: x 668..1068, y 550..850.
    EXPECT_TRUE(Near(image, 760, 610, kPaper)) << "the panel's paper";
    EXPECT_GT(Count(image, 740, 650, 1020, 800, 0xF5C46A), 2000) << "the honey button";
    EXPECT_GT(Count(image, 740, 796, 860, 824, 0x83CAB4), 200) << "the bar's left part still full";
    // The bar empties from the right, so the right end has to be free of the fill colour while the
    // left end still shows it.
    EXPECT_EQ(Count(image, 990, 796, 1040, 824, 0x83CAB4), 0) << "its right part drained";
    // The panel is driven through static calls, so the level is ended here before TearDown
    // destroys the object.
    PlayerStupidPanel::OnLevelEnded();
}

TEST_F(OffersScreenshotTest, TheOffersSpeakEveryFullLanguage) {
    m_store->SetInt(HintForAdPopupController::kAllowanceCountKey, 2);
    for (const char* locale : {"de_DE", "es_ES", "pt_BR", "ru_RU", "ar_EG"}) {
        SCOPED_TRACE(locale);
        // Each pass drops the texts of the language before it, and the popup is opened only after
        // the new locale is set, because its label is filled in when it is shown.
        LocalizationManager::ResetForTests();
        LocalizationManager::SetLocaleOverride(locale);
        HintForAdPopupController::Show({});
        StepSeconds(1);
        const std::string label = HintForAdPopupController::Current()
                                      ->View()
                                      ->AdBtnText()
                                      ->GetComponentInChildren<engine::Text>(true)
                                      ->GetText();
        EXPECT_EQ(label.find("key_not_found"), std::string::npos) << label;
        // 2 comes from the store and 5 from the daily limit set in SetUp. The same plain digits
        // are asked for in each of the five languages, the Arabic one included.
        EXPECT_NE(label.find("2/5"), std::string::npos) << "the allowance in the label: " << label;
        Shot(std::string("hint_for_ad_") + locale);
        CloseAll();
    }
}

TEST_F(OffersScreenshotTest, ALevelWithTheRemoveAdsButtonAndTheIdlePanel) {
    ::GameConfig& c = m_configs.config;
    c.NoAdsInGameBtn_Active = 1;
    // The button is due from level 6 on and the level played is 7, so it has to be shown.
    c.NoAdsInGameBtn_StartOnLevel = 6;
    c.GamePlayHintOffer_Active = 1;
    c.GamePlayHintOffer_StartOnLevel = 1;
    c.GamePlayHintOffer_StupidSecs = 2;
    c.GamePlayHintOffer_ProgressSecs = 8;
    GlobalGameData::SetAchievedLevel(7);
    GlobalGameData::SetBoosterHintCount(0);
    offerstest::PackagedScenes scenes;
    // The locator gets the address of a local, so the services are cleared at the end of the test,
    // before scenes goes out of scope.
    ServiceLocator::RegisterService<quillmoor::content::IDLCLoader>(&scenes);
    engine::GameObject* play = engine::Templates::Instantiate("prefabs/Gameplay/GamePlay");
    ASSERT_NE(play, nullptr) << engine::Templates::LastError();
    auto* controller = play->GetComponent<quillmoor::gameplay::GamePlayController>();
    Step();
    GlobalGameData::SelectedLevelType = LevelTypes::Regular;
    GlobalGameData::SetSelectedLevel(7);
    auto diff = std::make_shared<LevelDiff>();
    diff->lvl = 7;
    diff->scene = "name_level_2";
    diff->sprites = 8;
    bool loaded = false;
    controller->InitForGame(false, LevelTypes::Regular, LevelTypes::Regular, diff, nullptr,
                            [&loaded](bool ok) { loaded = ok; });
    // The limit of 600 frames makes a load that never finishes fail at the assertion below instead
    // of hanging the run.
    for (int i = 0; i < 600 && !loaded; ++i) {
        Step();
    }
    ASSERT_TRUE(loaded);
    quillmoor::ui::UIManager::ActivateGameMode(true);
    GlobalGameData::SetIsInGamePlayNow(true);
    controller->StartGame([](quillmoor::gameplay::FinishResults) {});
    for (int i = 0; i < 1200 && !controller->Playing(); ++i) {
        Step();
    }
    ASSERT_TRUE(controller->Playing());
    // With an idle limit of 2 s and a drain of 8 s, 3 s falls into the time the panel is on show,
    // so one picture holds both the button and the panel.
    StepSeconds(3);
    const engine::Bitmap image = Shot("level_with_offers");
    EXPECT_EQ(PlayerStupidPanel::Instance()->ShowState(), PlayerStupidPanel::ShowStates::Showed);
    // The remove-ads button (112 x 112) under the back button: x 40..152, y 236..348.
    EXPECT_GT(Count(image, 50, 246, 142, 338, 0x86BFE0) + Count(image, 50, 246, 142, 338, 0x8FD3BD), 300)
        << "the crossed-out screen";
    // Taken down from the inside out: the panel's level ends, the controller unloads with up to
    // 120 frames to do so, the game mode is switched off, and the play object is destroyed while
    // its services are still registered.
    PlayerStupidPanel::OnLevelEnded();
    bool unloaded = false;
    controller->UnloadUnUsed([&] { unloaded = true; });
    for (int i = 0; i < 120 && !unloaded; ++i) {
        Step();
    }
    GlobalGameData::SetIsInGamePlayNow(false);
    quillmoor::ui::UIManager::ActivateGameMode(false);
    engine::Object::DestroyImmediate(play);
    ServiceLocator::ClearForTests();
    engine::Random::Seed(
        0x51ee7c0ffeeULL); // the level drew from the shared dice: later tests meet them fresh
}
