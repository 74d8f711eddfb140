/*
 * Checks how single faces load and how a Font chooses among several. The loading tests build a
 * face from memory or from disk and expect a null pointer when the data is unusable. The selection
 * tests ask for a face by character, style and script. The last two tests lay out Arabic text and
 * look at what reaches the finished layout: the line pitch and the mirrored brackets.
 */
#include "TextFixture.h"

#include <fstream>
#include <iterator>

namespace engine::test {
namespace {

TEST(Font, LoadsFaceFromBytesAsFromFile) {
    std::ifstream in(FontPath("DejaVuSans.ttf"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fromBytes = FontFace::LoadBytes(std::move(bytes), "dejavu");
    auto fromFile = FontFace::LoadFile(FontPath("DejaVuSans.ttf"));
    ASSERT_TRUE(fromBytes && fromFile);
    // An id belongs to one loaded face, not to the font data: the same file loaded twice gives two
    // ids.
    EXPECT_NE(fromBytes->Id(), fromFile->Id());
    EXPECT_EQ(fromBytes->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(fromBytes->GlyphIndex(U'A'), fromFile->GlyphIndex(U'A'));
    EXPECT_NE(fromBytes->GlyphIndex(U'\u0416'), 0u); // Cyrillic
    EXPECT_FALSE(fromBytes->IsBold());
}

TEST(Font, BadFontDataGivesNoFace) {
    EXPECT_EQ(FontFace::LoadFile(FontPath("missing.ttf")), nullptr);
    EXPECT_EQ(FontFace::LoadBytes({}), nullptr);
    EXPECT_EQ(FontFace::LoadBytes(std::vector<uint8_t>(1000, 0x41), "junk"), nullptr);
    EXPECT_EQ(Font::LoadDefault("/nonexistent"), nullptr);
}

TEST(Font, ScriptTagsMatchIso15924Spelling) {
    EXPECT_EQ(Font::ScriptTag("Arab"), Font::ScriptTag("arab"));
    // The four letters are packed with the first in the highest byte, so "Arab" is 0x41726162.
    EXPECT_EQ(Font::ScriptTag("Arab"),
              (uint32_t('A') << 24) | (uint32_t('r') << 16) | (uint32_t('a') << 8) | 'b');
}

TEST(Font, BoldFallsBackToRegularFacesForMissingGlyphs) {
    Font font;
    auto regular = FontFace::LoadFile(FontPath("DejaVuSans.ttf"));
    auto arabicBold = FontFace::LoadFile(FontPath("NotoSansArabic-Bold.ttf"));
    font.AddFace(regular);
    font.AddFace(arabicBold, FontStyle::Bold, {"Arab"});
    EXPECT_TRUE(arabicBold->IsBold());
    EXPECT_EQ(font.FindFace(U'\u0645', FontStyle::Bold, Font::ScriptTag("Arab")), arabicBold.get());
    // The bold face added for "Arab" does not serve this request, so the search drops the style
    // and settles on the regular face.
    EXPECT_EQ(font.FindFace(U'A', FontStyle::Bold, Font::ScriptTag("Latn")), regular.get());
    EXPECT_EQ(font.FindFace(U'\u65E5', FontStyle::Regular, Font::ScriptTag("Hani")), nullptr);
    EXPECT_EQ(font.Primary(FontStyle::Bold), arabicBold.get());
}

TEST(Font, ArabicLinesKeepThePrimaryFacePitch) {
    // The Arabic face's own metrics are nearly twice as tall; lines must not grow with them.
    const std::string marhaba = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7";
    const TextLayout latin = Layout(Settings("Hello\nworld"));
    const TextLayout arabic = Layout(Settings(marhaba + "\n" + marhaba));
    EXPECT_FLOAT_EQ(arabic.preferredHeight, latin.preferredHeight);
    EXPECT_FLOAT_EQ(arabic.lines[0].baseline, latin.lines[0].baseline);
}

TEST(Font, BracketsMirrorInRightToLeftText) {
    // "(مرحبا)": the opening bracket is read first, so it sits on the right and is drawn facing left.
    const std::string text = "(\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7)";
    const TextLayout layout = Layout(Settings(text));
    ASSERT_EQ(layout.quads.size(), 7u);
    const GlyphQuad& right = layout.quads.back();
    const GlyphQuad& left = layout.quads.front();
    EXPECT_EQ(right.sourceIndex, 0);
    EXPECT_EQ(left.sourceIndex, 11);
    const FontFace* face = DefaultFont().FindFace(U'(', FontStyle::Regular, Font::ScriptTag("Arab"));
    // Glyph ids have meaning only within one face, so the faces must match before the ids below
    // are compared.
    ASSERT_EQ(face->Id(), right.faceId);
    EXPECT_EQ(right.glyphId, face->GlyphIndex(U')'));
    EXPECT_EQ(left.glyphId, face->GlyphIndex(U'('));
}

} // namespace
} // namespace engine::test
