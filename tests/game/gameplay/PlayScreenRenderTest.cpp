// The play screen drawn on the real GL backend, offscreen, with a packaged level: the level reaches the
// screen through the game camera alone and only inside the play frame, the frame's UI is drawn over the
// picture's edge and the start curtain covers the picture. Skipped when no GL context can be made. Set
// QM_TEST_IMAGE_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../core/GameDataFixture.h"
#include "GameplayFixture.h"
#include "core/wiring/GameplayTestDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Screenshot.h"
#include "gameplay/GameItem.h"
#include "gameplay/GameLayers.h"
#include "gameplay/SpriteRendererDissolveFxModified.h"

using namespace quillmoor::gameplay;

namespace {

constexpr engine::IntSize kSmall{540, 960};

class PlayScreenRender : public gamedatatest::GameDataTest {
protected:
    static void SetUpTestSuite() {
        engine::GraphicsOptions options;
        options.headless = true;
        options.width = kSmall.width;
        options.height = kSmall.height;
        s_context = engine::GraphicsContext::Create(options, &s_error);
    }
    static void TearDownTestSuite() { s_context.reset(); }

    void SetUp() override {
        if (!s_context) {
            GTEST_SKIP() << "no GL context: " << s_error;
        }
        engine::Resources::SetRoot(QM_TEST_RESOURCE_DIR);
        RegisterGameComponents();
        engine::Graphics::Current().Install(s_context->Backend(), s_context.get(), kSmall);
        engine::Input::SetScreen({static_cast<float>(kSmall.width), static_cast<float>(kSmall.height)}, 160);
        engine::InstallInput(Rt());
    }
    void TearDown() override {
        m_runtime.reset(); // textures go while the context lives
        engine::Input::Reset();
    }

    engine::Bitmap Frame(const char* keep) {
        Step();
        engine::Bitmap image = engine::Screenshot::Capture(engine::Graphics::Current().Backend(),
                                                           engine::Graphics::Current().ScreenTarget());
        if (const char* dir = std::getenv("QM_TEST_IMAGE_DIR")) {
            image.SavePng((std::filesystem::path(dir) / keep).string());
        }
        return image;
    }
    // RGB of a pixel, rows counted from the bottom (as screen pixels are).
    static uint32_t Rgb(const engine::Bitmap& image, int x, int yFromBottom) {
        const uint8_t* p = image.PixelAt(x, image.Height() - 1 - yFromBottom);
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }

    static inline std::unique_ptr<engine::GraphicsContext> s_context;
    static inline std::string s_error;
};

TEST_F(PlayScreenRender, TheLevelIsDrawnByTheGameCameraInsideThePlayFrameOnly) {
    GameplayTestDriver::Options options;
    options.sceneBundlePath = gameplaytest::ScenePath("name_level_3");
    options.logLayout = false;
    GameplayTestDriver* driver = GameplayTestDriver::Build(options);
    ASSERT_NE(driver, nullptr);
    for (int i = 0; i < 600 && !driver->Ready(); ++i) {
        Step();
    }
    ASSERT_TRUE(driver->Ready());
    // Show the whole picture, and the finish animation's layer too: every sprite of the scene is on.
    GameSceneManager* scene = driver->Scene();
    for (GameItem* item : scene->itemsList) {
        item->GetGameObject()->SetActive(true);
    }
    scene->AnimationLayerGO->SetActive(true);
    // A sprite of the scene pushed far outside the picture: it must not show anywhere.
    scene->itemsList.back()->GetTransform().SetPosition({-2000, 450, 0});

    const engine::Rect frame = driver->PlayFrameScreenRect();
    const int left = static_cast<int>(frame.x), right = static_cast<int>(frame.x + frame.width);
    const int bottom = static_cast<int>(frame.y), top = static_cast<int>(frame.y + frame.height);
    const int midX = (left + right) / 2, midY = (bottom + top) / 2;
    ASSERT_GT(frame.width, 400);

    const engine::Bitmap shown = Frame("play_screen_level.png");
    const uint32_t background = Rgb(shown, 5, top + 40); // left of the frame, below the screen's top
    // Outside the frame (and its shadow), above the strip's bar: the main camera's background only.
    int levelOutside = 0;
    for (int y = bottom - 60; y < kSmall.height; y += 3) {
        for (int x = 0; x < kSmall.width; x += 3) {
            const bool nearFrame = x > left - 20 && x < right + 20 && y > bottom - 20 && y < top + 20;
            if (!nearFrame && y > 260 && Rgb(shown, x, y) != background) {
                ++levelOutside;
            }
        }
    }
    EXPECT_EQ(levelOutside, 0) << "pixels outside the play frame that are not the background";

    // Without the game camera nothing of the level is drawn at all: the main camera leaves its layer out.
    driver->GameCamera()->SetEnabled(false);
    const engine::Bitmap withoutGameCamera = Frame("play_screen_no_game_camera.png");
    EXPECT_NE(Rgb(shown, midX, midY), Rgb(withoutGameCamera, midX, midY));
    EXPECT_EQ(Rgb(withoutGameCamera, midX, midY), background) << "the frame's middle is see-through";
    // The frame's mat lies over the picture's edge: the same with and without the picture under it.
    EXPECT_EQ(Rgb(shown, left + 3, midY), Rgb(withoutGameCamera, left + 3, midY));
    EXPECT_NE(Rgb(shown, left + 3, midY), background);
    driver->GameCamera()->SetEnabled(true);

    // The curtain covers the picture: with it shown the frame's middle no longer shows the level.
    driver->Curtain()->SetShowed();
    const engine::Bitmap curtained = Frame("play_screen_curtain.png");
    driver->GameCamera()->SetEnabled(false);
    const engine::Bitmap curtainOnly = Frame("play_screen_curtain_only.png");
    EXPECT_NE(Rgb(curtained, midX, midY), Rgb(shown, midX, midY));
    EXPECT_EQ(Rgb(curtained, midX, midY), Rgb(curtainOnly, midX, midY));
    EXPECT_EQ(Rgb(curtained, midX - 100, midY + 60), Rgb(curtainOnly, midX - 100, midY + 60));
}

} // namespace
