#include "TextFixture.h"

#include <algorithm>

namespace engine::test {
namespace {

// "مرحبا" (meem, reh, hah, beh, alef): every letter joins, so each takes a contextual form.
const std::string kMarhaba = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7";
// "سلام" (seen, lam, alef, meem).
const std::string kSalam = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85";

uint32_t ArabicFaceId() {
    const FontFace* face = DefaultFont().FindFace(U'\u0645', FontStyle::Regular, Font::ScriptTag("Arab"));
    return face ? face->Id() : 0;
}

TEST(TextShaping, ArabicWordRunsRightToLeftInJoinedForms) {
    const TextLayout joined = Layout(Settings(kMarhaba));
    ASSERT_EQ(joined.quads.size(), 5u);
    // Visual order left to right is the reverse of the reading order.
    std::vector<int> order = SourceOrder(joined);
    EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend())) << "first letter must be rightmost";
    EXPECT_EQ(order.front(), 8); // alef, the last letter, on the left
    EXPECT_EQ(order.back(), 0);  // meem on the right
    EXPECT_TRUE(joined.lines.at(0).rightToLeft);

    // Each letter shaped alone gives its isolated form, which differs from the form inside the word.
    for (const GlyphQuad& quad : joined.quads) {
        const std::string letter = kMarhaba.substr(static_cast<size_t>(quad.sourceIndex), 2);
        const TextLayout isolated = Layout(Settings(letter));
        ASSERT_EQ(isolated.quads.size(), 1u);
        EXPECT_EQ(isolated.quads[0].faceId, quad.faceId);
        EXPECT_NE(isolated.quads[0].glyphId, quad.glyphId) << "letter at byte " << quad.sourceIndex;
    }
}

TEST(TextShaping, LamAlefBecomesOneLigatureAndWordStillRunsRightToLeft) {
    const TextLayout layout = Layout(Settings(kSalam));
    ASSERT_EQ(layout.quads.size(), 3u); // seen, lam-alef, meem
    std::vector<int> order = SourceOrder(layout);
    EXPECT_EQ(order, (std::vector<int>{6, 2, 0}));
}

TEST(TextShaping, ArabicPrefersArabicFaceOverPrimaryFaceThatAlsoCoversIt) {
    const Font& font = DefaultFont();
    const FontFace* primary = font.Primary();
    ASSERT_TRUE(primary->HasGlyph(U'\u0645')) << "the Latin face has Arabic letters of its own";
    const TextLayout layout = Layout(Settings(kMarhaba + " Latin"));
    const uint32_t arabicFace = ArabicFaceId();
    ASSERT_NE(arabicFace, primary->Id());
    EXPECT_EQ(DefaultFont().FindFace(U'\u0645', FontStyle::Regular, Font::ScriptTag("Arab"))->FamilyName(),
              "Noto Sans Arabic");
    for (const GlyphQuad& quad : layout.quads) {
        EXPECT_EQ(quad.faceId, quad.sourceIndex < 10 ? arabicFace : primary->Id()) << quad.sourceIndex;
    }
}

TEST(TextShaping, FallbackFaceChosenByCoverage) {
    // The Arabic face leads but has no Cyrillic: Cyrillic falls back to the next face.
    Font font;
    auto arabic = FontFace::LoadFile(FontPath("NotoSansArabic-Regular.ttf"));
    auto latin = FontFace::LoadFile(FontPath("DejaVuSans.ttf"));
    ASSERT_TRUE(arabic && latin);
    ASSERT_FALSE(arabic->HasGlyph(U'\u041f'));
    font.AddFace(arabic);
    font.AddFace(latin);
    TextSettings s = Settings("\xd0\x9f\xd1\x80\xd0\xb8 " + kMarhaba); // "При مرحبا"
    s.font = &font;
    const TextLayout layout = Layout(s);
    ASSERT_EQ(layout.quads.size(), 8u);
    for (const GlyphQuad& quad : layout.quads) {
        EXPECT_EQ(quad.faceId, quad.sourceIndex < 6 ? latin->Id() : arabic->Id()) << quad.sourceIndex;
    }
}

TEST(TextShaping, BoldTagUsesBoldFace) {
    const TextLayout layout = Layout(Settings("<b>A</b>A"));
    ASSERT_EQ(layout.quads.size(), 2u);
    EXPECT_NE(layout.quads[0].faceId, layout.quads[1].faceId);
    EXPECT_EQ(layout.quads[1].faceId, DefaultFont().Primary()->Id());
    EXPECT_EQ(layout.quads[0].faceId, DefaultFont().Primary(FontStyle::Bold)->Id());
}

// Byte offsets of the quads of each part, in visual order.
struct MixedCase {
    const char* name;
    std::string text;
    TextDirection direction;
    std::vector<int> visualOrder; // source byte offsets, left to right
    bool rightToLeft;
};

TEST(TextShaping, MixedLatinAndArabicLineInVisualOrder) {
    const std::vector<MixedCase> cases = {
        // "ab مرحبا cd": left-to-right paragraph, the Arabic word reversed in place.
        {"LatinParagraph",
         "ab " + kMarhaba + " cd",
         TextDirection::Auto,
         {0, 1, 11, 9, 7, 5, 3, 14, 15},
         false},
        // "مرحبا ab": right-to-left paragraph, Latin on the left but still left to right.
        {"ArabicParagraph", kMarhaba + " ab", TextDirection::Auto, {11, 12, 8, 6, 4, 2, 0}, true},
        // "سلام 12": digits keep their order on the left of the Arabic word.
        {"ArabicWithDigits", kSalam + " 12", TextDirection::Auto, {9, 10, 6, 2, 0}, true},
        // Forcing left to right keeps the word itself right to left.
        {"ForcedLeftToRight", kMarhaba + " ab", TextDirection::LeftToRight, {8, 6, 4, 2, 0, 11, 12}, false},
        // Forcing right to left puts a Latin-first line's words right to left.
        {"ForcedRightToLeft", "ab " + kMarhaba, TextDirection::RightToLeft, {11, 9, 7, 5, 3, 0, 1}, true},
    };
    for (const MixedCase& c : cases) {
        TextSettings s = Settings(c.text);
        s.direction = c.direction;
        const TextLayout layout = Layout(s);
        EXPECT_EQ(SourceOrder(layout), c.visualOrder) << c.name;
        ASSERT_EQ(layout.lines.size(), 1u) << c.name;
        EXPECT_EQ(layout.lines[0].rightToLeft, c.rightToLeft) << c.name;
        for (size_t i = 1; i < layout.quads.size(); ++i) {
            EXPECT_LE(layout.quads[i - 1].rect.x, layout.quads[i].rect.x) << c.name << " quad " << i;
        }
    }
}

TEST(TextShaping, WordBrokenAcrossLinesTakesEndForms) {
    // Broken mid-word, the first part's last letter ends the line in a final form, not a medial one.
    const TextLayout whole = Layout(Settings(kMarhaba));
    TextSettings s = Settings(kMarhaba);
    s.width = WidthOf(kMarhaba) * 0.7f;
    const TextLayout broken = Layout(s);
    ASSERT_EQ(broken.lines.size(), 2u);
    EXPECT_TRUE(broken.brokeWord);
    const TextLine& first = broken.lines[0];
    // The first line's leftmost glyph is its last letter in reading order.
    const GlyphQuad& lastOfLine = broken.quads[static_cast<size_t>(first.firstQuad)];
    auto inWhole = std::find_if(whole.quads.begin(), whole.quads.end(),
                                [&](const GlyphQuad& q) { return q.sourceIndex == lastOfLine.sourceIndex; });
    ASSERT_NE(inWhole, whole.quads.end());
    EXPECT_NE(inWhole->glyphId, lastOfLine.glyphId);
}

} // namespace
} // namespace engine::test
