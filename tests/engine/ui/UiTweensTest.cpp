/*
 * Runs tweens on UI components frame by frame and checks the values at known times, then checks
 * that a tween ends without completing when its target is destroyed.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

namespace uitest {
namespace {

class UiTweensTest : public UiTest {};

TEST_F(UiTweensTest, ShortcutsDriveUiPropertiesFromTheirValueAtStart) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect(canvas, "Panel", {100, 100}, {0, -100});
    Image* image = AddImage(rect, {1, 0, 0, 1});
    auto* group = rect->GetGameObject()->AddComponent<CanvasGroup>();
    UiTweens::Fade(*image, 0, 0.5f).SetEase(Ease::Linear);
    UiTweens::Fade(*group, 0.5f, 0.5f).SetEase(Ease::Linear);
    UiTweens::AnchorPosY(*rect, 100, 0.5f).SetEase(Ease::Linear);
    UiTweens::SizeDelta(*rect, {300, 50}, 0.5f).SetEase(Ease::Linear);
    // Linear easing makes half the time give half the change: image alpha 1 to 0 is at 0.5, group
    // alpha 1 to 0.5 at 0.75, y from -100 to 100 at 0, and width 100 to 300 at 200.
    Step(16); // 15 frames of 1/60 s after the start frame: halfway
    EXPECT_NEAR(image->Alpha(), 0.5f, 1e-3f);
    EXPECT_EQ(image->GetColor().r, 1) << "only the alpha fades";
    EXPECT_NEAR(group->Alpha(), 0.75f, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 0, 1e-2f);
    EXPECT_NEAR(rect->SizeDelta().x, 200, 1e-2f);
    Step(15);
    EXPECT_EQ(image->Alpha(), 0);
    EXPECT_EQ(rect->AnchoredPosition(), (Vec2{0, 100}));
}

TEST_F(UiTweensTest, ATweenDiesWithItsComponent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect(canvas, "Slider", {100, 20});
    auto* slider = rect->GetGameObject()->AddComponent<Slider>();
    bool completed = false;
    UiTweens::Value(*slider, 1, 0.5f).OnComplete([&] { completed = true; });
    Step(5);
    EXPECT_GT(slider->Value(), 0);
    EXPECT_EQ(Tweens::ActiveTweenCount(), 1);
    Object::Destroy(rect->GetGameObject());
    // The tween lasts 30 frames and about five have passed, so 40 more would be enough for a
    // surviving tween to finish and set the flag.
    Step(40);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
}

} // namespace
} // namespace uitest
