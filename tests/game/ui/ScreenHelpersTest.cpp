// Small helpers of the screens: the culture's date and time patterns, the consent canvas's front camera and
// the localization's right alignment of a text.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "core/loca/CultureFormats.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/LocaTextElement.h"

using quillmoor::ui::ConsentCanvas;
using quillmoor::ui::CultureFormats;
using quillmoor::ui::LocaTextElement;
using quillmoor::ui::UIManager;

namespace {

// An empty region falls back to a default for the language: "en" alone gives the same patterns as
// "en" with "US".
TEST(CultureFormats, DatesAndTimesFollowTheDevicesLanguageAndRegion) {
    struct Case {
        const char* language;
        const char* region;
        const char* date;
        const char* time;
    };
    // Chosen so that the patterns can't be confused: day 5 and month 3 show their order and any
    // leading zeros, and 13 hours tells a 12-hour clock from a 24-hour one.
    const engine::DateTime when =
        engine::DateTime::FromParts(2026, 3, 5, 13, 5, 9, 0, engine::DateTimeKind::Local);
    for (Case c : {Case{"en", "US", "3/5/2026", "1:05:09 PM"}, Case{"en", "", "3/5/2026", "1:05:09 PM"},
                   Case{"en", "GB", "05/03/2026", "13:05:09"}, Case{"de", "", "05.03.2026", "13:05:09"},
                   Case{"ru", "RU", "05.03.2026", "13:05:09"}, Case{"pt", "BR", "05/03/2026", "13:05:09"},
                   Case{"ar", "", "05/03/2026", "13:05:09"}, Case{"ja", "JP", "2026-03-05", "13:05:09"}}) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.region);
        EXPECT_EQ(when.ToString(CultureFormats::ShortDatePattern(c.language, c.region)), c.date);
        EXPECT_EQ(when.ToString(CultureFormats::LongTimePattern(c.language, c.region)), c.time);
    }
}

// Adds nothing to PopupTest; it gives these tests a suite name of their own and the canvas they
// need.
class ScreenHelpersTest : public popuptest::PopupTest {};

// Cameras are added one group at a time, so each call shows which of those present is chosen.
TEST_F(ScreenHelpersTest, ConsentCanvasGoesToTheFirstCameraOfTheGreatestDepthAboveMinus100) {
    EXPECT_EQ(UIManager::GDPRCanvasTransform(), &m_canvas->GetTransform());
    auto camera = [](const char* name, float depth) {
        auto* c = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
        c->SetDepth(depth);
        return c;
    };
    engine::Camera* deep = camera("Deep", -150);
    // With no camera that qualifies the result is null and the canvas stays without one.
    EXPECT_EQ(ConsentCanvas::SetGDPRCanvasToFirstCamera(), nullptr); // only a camera at -150
    EXPECT_EQ(ConsentCanvas::Instance()->GetCanvas()->WorldCamera(), nullptr);
    engine::Camera* back = camera("Back", -10);
    engine::Camera* front = camera("Front", 5);
    // Same depth as "Front" but made later: on a tie the earlier camera keeps its place.
    camera("AlsoFront", 5);
    EXPECT_EQ(ConsentCanvas::SetGDPRCanvasToFirstCamera(), front);
    EXPECT_EQ(ConsentCanvas::Instance()->GetCanvas()->WorldCamera(), front);
    (void)deep;
    (void)back;

    // Once the canvas is gone the facade forgets it.
    engine::Object::DestroyImmediate(m_canvas);
    // The fixture's pointer would otherwise refer to the destroyed canvas.
    m_canvas = nullptr;
    EXPECT_EQ(UIManager::GDPRCanvasTransform(), nullptr);
    // The cameras are still there, so null here comes from the missing canvas.
    EXPECT_EQ(ConsentCanvas::SetGDPRCanvasToFirstCamera(), nullptr);
}

TEST_F(ScreenHelpersTest, RightAlignmentKeepsTheRowOfTheText) {
    engine::GameObject* go = engine::GameObject::Create("Label", m_canvas);
    go->AddComponent<engine::RectTransform>();
    auto* text = go->AddComponent<engine::Text>();
    auto* element = go->AddComponent<LocaTextElement>();
    struct Case {
        engine::TextAnchor from, to;
    };
    // One case for each row: upper, middle and lower. The last is right-aligned already and must
    // stay as it is, so aligning twice does no harm.
    for (Case c : {Case{engine::TextAnchor::UpperLeft, engine::TextAnchor::UpperRight},
                   Case{engine::TextAnchor::MiddleCenter, engine::TextAnchor::MiddleRight},
                   Case{engine::TextAnchor::LowerRight, engine::TextAnchor::LowerRight}}) {
        text->SetAlignment(c.from);
        element->AlignRight();
        EXPECT_EQ(text->Alignment(), c.to);
    }
    element->SetLocalizedText("مرحبا");
    element->SetRightToLeft();
    // The characters keep their order in the string; only the direction of the text changes.
    EXPECT_EQ(text->GetText(), "مرحبا");
    EXPECT_EQ(text->Direction(), engine::TextDirection::RightToLeft);
}

} // namespace
