#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/render/GlyphAtlasTextures.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// "مرحبا" (meem, reh, hah, beh, alef): every letter joins its neighbours.
const std::string kMarhaba = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7";

class TextTest : public UiTest {
protected:
    Text* MakeText(const std::string& content, Vec2 size, int fontSize = 32) {
        RectTransform* rect = MakeRect(m_canvas, "Label", size);
        Text* text = rect->GetGameObject()->AddComponent<Text>();
        text->SetFontSize(fontSize);
        text->SetText(content);
        return text;
    }
    Canvas* m_canvas = MakeCanvas();
};

// Stands for a text that fills the glyph atlas while it builds: the atlas starts over in its mesh build.
class AtlasResetter final : public Graphic {
protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect) override {
        Graphics::Current().SharedGlyphAtlas().Clear();
        Graphic::OnPopulateMesh(mesh, rect);
    }
};

TEST_F(TextTest, ArabicWordIsShapedRightToLeftInJoinedFormsThroughTheComponent) {
    Text* word = MakeText(kMarhaba, {400, 100});
    const TextLayout& layout = word->GetLayout();
    ASSERT_EQ(layout.quads.size(), 5u);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].rightToLeft);
    // Left to right on screen: the last letter first.
    std::vector<int> order;
    for (const GlyphQuad& q : layout.quads) {
        order.push_back(q.sourceIndex);
    }
    EXPECT_EQ(order, (std::vector<int>{8, 6, 4, 2, 0}));
    // The mesh follows: the first letter's quad is the rightmost.
    const UiMesh& mesh = word->GetMesh();
    ASSERT_EQ(mesh.TriangleCount(), 10u);
    EXPECT_GT(mesh.Vertices()[16].position.x, mesh.Vertices()[0].position.x);
    // Each letter inside the word has a contextual form, not the isolated one.
    for (const GlyphQuad& q : layout.quads) {
        Text* alone = MakeText(kMarhaba.substr(static_cast<size_t>(q.sourceIndex), 2), {400, 100});
        ASSERT_EQ(alone->GetLayout().quads.size(), 1u);
        EXPECT_EQ(alone->GetLayout().quads[0].faceId, q.faceId);
        EXPECT_NE(alone->GetLayout().quads[0].glyphId, q.glyphId) << "letter at byte " << q.sourceIndex;
    }
    // The Arabic face shaped it, not the Latin one.
    const FontFace* arabic =
        word->GetFont()->FindFace(U'\u0645', FontStyle::Regular, Font::ScriptTag("Arab"));
    ASSERT_NE(arabic, nullptr);
    EXPECT_EQ(layout.quads[0].faceId, arabic->Id());
}

TEST_F(TextTest, RightAlignedArabicEndsAtTheRightEdge) {
    Text* word = MakeText(kMarhaba, {400, 100});
    word->SetAlignment(TextAnchor::UpperRight);
    const Rect bounds = word->GetMesh().Bounds();
    const Rect rect = word->GetRectTransform()->GetRect();
    EXPECT_LE(bounds.XMax(), rect.XMax() + 0.5f);
    EXPECT_GT(bounds.XMax(), rect.XMax() - 8);
    EXPECT_GT(bounds.YMax(), rect.YMax() - 40);
}

TEST_F(TextTest, WrapsAtTheRectangleWidthAndReportsPreferredSizes) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog";
    Text* text = MakeText(sentence, {200, 400}, 24);
    const TextLayout& wrapped = text->GetLayout();
    EXPECT_GT(wrapped.lines.size(), 2u);
    for (const TextLine& line : wrapped.lines) {
        EXPECT_LE(line.width, 200.0f);
    }
    const float width = LayoutUtility::GetPreferredWidth(*text->GetRectTransform());
    EXPECT_GT(width, 200.0f) << "preferred width is the text on one line";
    const float height = LayoutUtility::GetPreferredHeight(*text->GetRectTransform());
    EXPECT_NEAR(height, wrapped.preferredHeight, 0.5f);

    text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    EXPECT_EQ(text->GetLayout().lines.size(), 1u);
    text->SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
    // A wider rectangle takes fewer lines, without anyone telling the text.
    text->GetRectTransform()->SetSizeDelta({1000, 400});
    EXPECT_EQ(text->GetLayout().lines.size(), 1u);
}

TEST_F(TextTest, RichTextColoursAndSizesReachTheVertices) {
    Text* text = MakeText("ab <color=#FF0000>cd</color> <size=64>E</size>", {600, 200}, 32);
    text->SetColor({0, 0, 1, 0.5f});
    const TextLayout& layout = text->GetLayout();
    const UiMesh& mesh = text->GetMesh();
    ASSERT_EQ(mesh.Vertices().size(), layout.quads.size() * 4);
    int red = 0, blue = 0;
    for (size_t i = 0; i < layout.quads.size(); ++i) {
        const Color c = mesh.Vertices()[i * 4].color;
        red += c == Color{1, 0, 0, 1} ? 1 : 0;
        blue += c == Color{0, 0, 1, 1} ? 1 : 0;
    }
    EXPECT_EQ(red, 2);
    EXPECT_EQ(blue, 3);
    // The alpha is applied when drawing, so fading the text costs no rebuild.
    EXPECT_EQ(text->DrawColor(), (Color{1, 1, 1, 0.5f}));
    const GlyphQuad& big = layout.quads.back();
    EXPECT_EQ(big.pixelSize, 64);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* text = MakeText("A fairly long line that has to shrink", {200, 40}, 40);
    text->SetBestFit(true);
    text->SetBestFitSizes(8, 40);
    const float used = text->UsedFontSize();
    EXPECT_LT(used, 40);
    EXPECT_GE(used, 8);
    EXPECT_LE(text->GetLayout().bounds.height, 40.5f);
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheCanvasPixelScale) {
    Canvas* scaled = MakeCanvas("Scaled", {1080, 1920}); // 0.5 pixels per unit on 540 x 960
    RectTransform* rect = MakeRect(scaled, "Label", {400, 100});
    Text* text = rect->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("Hi");
    EXPECT_FLOAT_EQ(text->PixelsPerUnit(), 0.5f);
    EXPECT_EQ(text->GetLayout().quads.front().pixelSize, 20);
    EXPECT_FLOAT_EQ(text->UsedFontSize(), 40);
}

TEST_F(TextTest, TextDrawnBeforeTheGlyphAtlasStartsOverIsUploadedAgainBeforeItDraws) {
    Text* label = MakeText("A", {200, 100});
    Step();
    const GlyphQuad drawn = label->GetLayout().quads.front();
    GlyphAtlas& atlas = Graphics::Current().SharedGlyphAtlas();
    MakeRect(m_canvas, "Later", {10, 10})->GetGameObject()->AddComponent<AtlasResetter>();
    const uint64_t epoch = atlas.Epoch();
    Step();
    ASSERT_GT(atlas.Epoch(), epoch);
    // The label is rebuilt against the new pages, and they reach the device before the frame draws it.
    EXPECT_TRUE(atlas.Contains(drawn.faceId, drawn.glyphId, drawn.pixelSize));
    ASSERT_EQ(atlas.PageCount(), 1);
    EXPECT_TRUE(atlas.Page(0).dirty.Empty());
    EXPECT_EQ(Graphics::Current().GlyphTextures().PageCount(), 1);
}

} // namespace
} // namespace uitest
