/*
 * Checks how markup in the text turns into colours, sizes and visible characters. Each test lays
 * out a short string and compares its quads, which carry the result of the tags around them as
 * well as the byte offset of their character in the source. A tag that is understood yields no
 * quads, while one that is not is drawn character by character.
 */
#include "TextFixture.h"

namespace engine::test {
namespace {

// Counts bytes, which equals the number of quads only for plain ASCII text without ligatures;
// spaces are skipped because they draw nothing.
size_t VisibleChars(const std::string& text) {
    size_t n = 0;
    for (char c : text) {
        n += c != ' ';
    }
    return n;
}

TEST(RichText, ColorTagsColourTheirSpan) {
    TextSettings s = Settings("a<color=#FF0000>b<color=#00ff0080>c</color>d</color>e");
    s.color = Color(0, 0, 1, 1);
    const TextLayout layout = Layout(s);
    ASSERT_EQ(layout.quads.size(), 5u);
    const Color blue(0, 0, 1, 1), red(1, 0, 0, 1), green(0, 1, 0, 128.0f / 255.0f);
    // Closing the inner tag returns to the enclosing colour, so "d" is red again and not the blue
    // of the settings.
    const std::vector<Color> expected = {blue, red, green, red, blue};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(layout.quads[i].color, expected[i]) << i;
    }
    // Offsets count the bytes of the tags too: the first tag takes 15 bytes after "a", which puts
    // "b" at 16.
    EXPECT_EQ(SourceOrder(layout), (std::vector<int>{0, 16, 34, 43, 52}));
}

TEST(RichText, SizeTagsChangeGlyphSizeAndLineHeight) {
    const TextLayout plain = Layout(Settings("aa"));
    const TextLayout sized = Layout(Settings("a<size=64>a</size>"));
    ASSERT_EQ(sized.quads.size(), 2u);
    EXPECT_EQ(sized.quads[0].pixelSize, 32);
    EXPECT_EQ(sized.quads[1].pixelSize, 64);
    EXPECT_GT(sized.quads[1].rect.height, sized.quads[0].rect.height * 1.8f);
    // The tallest size on a line sets its height, so one 64-pixel letter doubles a line of
    // 32-pixel text.
    EXPECT_NEAR(sized.preferredHeight, 2 * plain.preferredHeight, 0.01f);
}

TEST(RichText, UnknownAndMalformedTagsStayText) {
    const std::vector<std::string> cases = {
        "<color=#12>x</color>", // bad hex, then an unmatched closing tag
        "<color=#GG0000>x",     // not hex
        "<color>x",             // no value
        "<colour=#FF0000>x",    // unknown tag
        "<size=abc>x</size>",   // not a number
        "<size=-3>x",           // not positive
        "</b>x",                // closes nothing
        "<b x",                 // never closed
        "<i>x</i>",             // not a tag this layout knows
        "a < b > c",            // comparison, not a tag
    };
    for (const std::string& text : cases) {
        const TextLayout layout = Layout(Settings(text));
        EXPECT_EQ(layout.quads.size(), VisibleChars(text)) << text;
        for (const GlyphQuad& q : layout.quads) {
            EXPECT_EQ(q.color, Color::White()) << text;
            EXPECT_EQ(q.pixelSize, 32) << text;
        }
    }
}

TEST(RichText, UnclosedTagRunsToTheEnd) {
    const TextLayout layout = Layout(Settings("a<color=red>bc"));
    ASSERT_EQ(layout.quads.size(), 3u);
    EXPECT_EQ(layout.quads[0].color, Color::White());
    EXPECT_EQ(layout.quads[2].color, Color(1, 0, 0, 1));
}

TEST(RichText, TagsAreTextWhenRichTextIsOff) {
    TextSettings s = Settings("<b>x</b>");
    s.richText = false;
    // All eight characters of the string are drawn, brackets and slash included.
    EXPECT_EQ(Layout(s).quads.size(), 8u);
}

TEST(RichText, MalformedUtf8DrawsReplacementAndMovesOn) {
    // Each bad byte gives one replacement glyph. 0xC3 announces a second byte, but "b" cannot be
    // one and must survive as itself. The literal is split because "b" is also a hex digit and
    // would be read as part of the escape.
    const TextLayout layout = Layout(Settings("a\xff\xc3"
                                              "b"));
    ASSERT_EQ(layout.quads.size(), 4u);
    EXPECT_EQ(SourceOrder(layout), (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
} // namespace engine::test
