/*
 * Checks the UI demo scene in two ways: by component state after pointer input, and by the pixels
 * of captured frames. Both fixtures point Resources at the shipped directory and empty the
 * template cache before LoadUiDemo runs. Both also work at 540 x 960, which the hard-coded
 * positions depend on. Pointer y counts from the bottom of the screen while image rows count from
 * the top, so a control at image row r is touched at y = 960 - r.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "UiFixture.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDemo.h"

namespace uitest {
namespace {

// The demo scene in the shipped resources, on the null device: it builds and answers the pointer.
class UiDemoTest : public UiTest {
protected:
    // The UiTest constructor has finished by now, so this root is the one in force when the test
    // loads the scene. The cache is emptied so that a template read under another root is not
    // reused.
    UiDemoTest() {
        Resources::SetRoot(QM_TEST_RESOURCE_DIR);
        Templates::ClearCache();
    }
    Text* TextAt(const char* path) const { return World::Current().Find(path)->GetComponent<Text>(); }
};

TEST_F(UiDemoTest, DemoBuildsAndItsControlsRespond) {
    // Capturing has to begin before the load, so that messages from the load and from the first
    // two frames are both searched below.
    testsupport::LogCapture log;
    ASSERT_TRUE(LoadUiDemo());
    Step(2);
    EXPECT_FALSE(log.Contains("[Templates")) << "the scene loads without errors";
    GameObject* content = World::Current().Find("UiDemo/List/Viewport/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->ChildCount(), static_cast<size_t>(UiDemo::kRowCount));
    EXPECT_EQ(TextAt("UiDemo/Card/VolumeValue")->GetText(), "50%");

    // The button sits at the card's top left: 0.5 pixels per unit on 540 x 960.
    Tap({20 + 25 + 105, 960 - (145 + 95 + 32)});
    // The sums above give a tap at (150, 688), 272 rows below the top edge. Tap spends one frame
    // on the press and one on the release, so the new text can be read straight away.
    EXPECT_EQ(TextAt("UiDemo/Card/Counter")->GetText(), "Taps: 1");

    // This comes to (450, 611), or image row 349.
    Tap({540 - 20 - 25 - 45, 960 - (145 + 182 + 22)}); // the switch
    EXPECT_TRUE(World::Current().Find("UiDemo/Card/Switch")->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(TextAt("UiDemo/Card/SoundState")->GetText(), "on");

    auto* list = World::Current().Find("UiDemo/List")->GetComponent<ScrollRect>();
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1, 1e-4f);
    // The pointer climbs 200 pixels in ten moves of 20, which pulls the content up and lowers the
    // position from 1, the top of the list. The 0.99 bound asks for clear movement, not for an
    // exact distance.
    Drag({270, 200}, {270, 400}, 10);
    Step(30);
    EXPECT_LT(list->VerticalNormalizedPosition(), 0.99f);
}

// The demo drawn by the real renderer offscreen; the picture is kept in QM_TEST_IMAGE_DIR when set.
class UiDemoScreenshotTest : public testsupport::EngineTest {
protected:
    static constexpr IntSize kSize{540, 960};

    // One context serves the whole suite. If Create yields none, s_error carries the reason into
    // the skip message in SetUp.
    static void SetUpTestSuite() {
        GraphicsOptions options;
        options.headless = true;
        options.width = kSize.width;
        options.height = kSize.height;
        s_context = GraphicsContext::Create(options, &s_error);
    }
    static void TearDownTestSuite() { s_context.reset(); }

    void SetUp() override {
        // GTEST_SKIP returns from SetUp. The test body is then left out, but TearDown still runs.
        if (!s_context) {
            GTEST_SKIP() << "no GL context: " << s_error;
        }
        Resources::SetRoot(QM_TEST_RESOURCE_DIR);
        Templates::ClearCache();
        Graphics::Current().Install(s_context->Backend(), s_context.get(), kSize);
        InstallInput(Rt());
        Input::SetScreen({static_cast<float>(kSize.width), static_cast<float>(kSize.height)}, 160);
    }
    void TearDown() override { Input::Reset(); }

    // Reads the screen target as the last stepped frame left it. Saving is a side effect: with an
    // empty path nothing is written, and the returned image is the same.
    Bitmap Shot(const std::string& name) {
        Bitmap image = Screenshot::Capture(s_context->Backend(), Graphics::Current().ScreenTarget());
        if (const std::string kept = testsupport::KeptPicturePath(name + ".png"); !kept.empty()) {
            image.SavePng(kept);
        }
        return image;
    }

    // Pixels of a region (top-down image coordinates) that differ from `background` by more than a little.
    static int Drawn(const Bitmap& image, int x0, int y0, int x1, int y1, Color background) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = image.PixelAt(x, y);
                // The distances of the three channels are summed, and alpha is ignored. Against
                // white, a grey of 235 gives 20 + 20 + 20 = 60 and is not counted, while 234 gives
                // 63 and is.
                const int d = std::abs(p[0] - static_cast<int>(background.r * 255)) +
                              std::abs(p[1] - static_cast<int>(background.g * 255)) +
                              std::abs(p[2] - static_cast<int>(background.b * 255));
                n += d > 60 ? 1 : 0;
            }
        }
        return n;
    }
    static Color At(const Bitmap& image, int x, int y) {
        const uint8_t* p = image.PixelAt(x, y);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
    // The tolerance of 0.08 is about 20 of 255 levels per channel.
    static void ExpectColor(const Bitmap& image, int x, int y, Color expected, const char* what) {
        const Color c = At(image, x, y);
        EXPECT_NEAR(c.r, expected.r, 0.08f) << what;
        EXPECT_NEAR(c.g, expected.g, 0.08f) << what;
        EXPECT_NEAR(c.b, expected.b, 0.08f) << what;
    }

    static inline std::unique_ptr<GraphicsContext> s_context;
    static inline std::string s_error;
};

TEST_F(UiDemoScreenshotTest, DemoScreenShowsItsPanelsControlsAndText) {
    ASSERT_TRUE(LoadUiDemo());
    Step(3);
    const Bitmap image = Shot("ui_demo");
    ASSERT_EQ(image.Width(), kSize.width);
    const Color white{1, 1, 1, 1};
    ExpectColor(image, 4, 600, {0.91f, 0.929f, 0.961f, 1}, "background");
    ExpectColor(image, 500, 40, {0.31f, 0.275f, 0.898f, 1}, "header");
    ExpectColor(image, 60, 272, {0.078f, 0.72f, 0.65f, 1}, "button face");
    // These lower bounds show that something was drawn, not what it says. Here more than 300 of
    // the 260 x 40 = 10400 pixels must differ from the header colour.
    EXPECT_GT(Drawn(image, 40, 30, 300, 70, {0.31f, 0.275f, 0.898f, 1}), 300) << "the title on the header";
    EXPECT_GT(Drawn(image, 40, 160, 260, 200, white), 300) << "the Latin greeting";
    EXPECT_GT(Drawn(image, 300, 160, 500, 200, white), 300) << "the Arabic greeting";
    EXPECT_GT(Drawn(image, 300, 250, 500, 300, white), 200) << "the tap counter";
    EXPECT_GT(Drawn(image, 40, 480, 500, 520, white), 400) << "the slider";
    EXPECT_GT(Drawn(image, 40, 520, 500, 900, white), 2000) << "rows of the list";
    EXPECT_EQ(Drawn(image, 40, 905, 500, 912, white), 0) << "rows are clipped by the list's mask";

    // Switched on and scrolled: the switch turns green and other rows come into view.
    const Color beforeRow = At(image, 58, 522);
    Input::InjectPointer(Input::PointerAction::Down, {450, 960 - 350});
    Step();
    Input::InjectPointer(Input::PointerAction::Up, {450, 960 - 350});
    Step();
    // The press lands at y = 160 and ten moves of 25 bring it to 410, where the release follows.
    // Those are image rows 800 and 550, both inside the list area measured above.
    for (int i = 0; i <= 10; ++i) {
        Input::InjectPointer(i == 0 ? Input::PointerAction::Down : Input::PointerAction::Move,
                             {270, 160 + 25.0f * static_cast<float>(i)});
        Step();
    }
    Input::InjectPointer(Input::PointerAction::Up, {270, 410});
    Step(60);
    const Bitmap after = Shot("ui_demo_scrolled");
    ExpectColor(after, 420, 350, {0.133f, 0.773f, 0.369f, 1}, "the switch's track, on");
    ExpectColor(after, 470, 350, white, "the knob at the right end");
    EXPECT_NE(At(after, 58, 522), beforeRow) << "another row under the first icon's place";
}

} // namespace
} // namespace uitest
