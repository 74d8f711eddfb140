/*
 * Checks line breaking, alignment, measuring, truncation and best-fit sizing of laid-out text.
 * Each test fills a TextSettings, runs Layout and reads the lines, quads and bounds that come
 * back. Expected sizes are mostly derived from other layouts or from the font's metrics instead of
 * being written as pixel counts. Coordinates grow upwards from the lower edge of the box, so a
 * line's top is larger than the top of the line after it.
 */
#include "TextFixture.h"

#include <cmath>

namespace engine::test {
namespace {

const std::string kMarhaba = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7";

struct WrapCase {
    const char* name;
    std::string text;
    std::string widthOf; // the box is this text's one-line width plus delta
    float delta;
    // Compared with the result of LineTexts, which strips spaces and line feeds from the end of a
    // line, so none are listed here.
    std::vector<std::string> lines;
    // True only when a word had to be split to fit; a break between ideographs does not count.
    bool brokeWord;
};

TEST(TextLayout, WrapsAtSpacesAndBreaksLongWords) {
    const std::vector<WrapCase> cases = {
        {"ExactFitStaysOneLine", "one two three", "one two three", 0, {"one two three"}, false},
        {"OnePixelShortMovesLastWord", "one two three", "one two three", -1, {"one two", "three"}, false},
        {"TwoWordsPerLine", "one two three", "one two", 0, {"one two", "three"}, false},
        {"WordPerLine", "one two three", "three", 0, {"one", "two", "three"}, false},
        {"TrailingSpacesHang", "one two     three", "one two", 0, {"one two", "three"}, false},
        {"LongWordBrokenWhereItOverflows", "0123456789", "01234", 0, {"01234", "56789"}, true},
        {"LongWordBrokenSeveralTimes", "0123456789", "012", 0.5f, {"012", "345", "678", "9"}, true},
        {"LongWordAfterShortOneStartsOnItsOwnLine",
         "ab 0123456789",
         "01234",
         0,
         {"ab", "01234", "56789"},
         true},
        {"LineFeedsAlwaysBreak",
         "one\ntwo\n\nthree",
         "one two three",
         100,
         {"one", "two", "", "three"},
         false},
        {"ArabicWrapsAtSpaces", kMarhaba + " " + kMarhaba, kMarhaba, 1, {kMarhaba, kMarhaba}, false},
        {"IdeographsBreakAnywhere",
         "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e",
         "\xe6\x97\xa5\xe6\x9c\xac",
         0,
         {"\xe6\x97\xa5\xe6\x9c\xac", "\xe8\xaa\x9e"},
         false},
    };
    for (const WrapCase& c : cases) {
        TextSettings s = Settings(c.text);
        // The box comes from a measured text, so the cases hold whatever the glyph widths are.
        // With "012" and a delta of 0.5, three digits fit on a line and ten digits take four
        // lines.
        s.width = WidthOf(c.widthOf) + c.delta;
        const TextLayout layout = Layout(s);
        EXPECT_EQ(LineTexts(layout, c.text), c.lines) << c.name;
        EXPECT_EQ(layout.brokeWord, c.brokeWord) << c.name;
        for (const TextLine& line : layout.lines) {
            // In the hanging-space case the box is just as wide as "one two", so this also shows
            // that the five spaces after it are left out of the line's width.
            EXPECT_LE(line.width, s.width + 0.01f) << c.name;
        }
    }
}

TEST(TextLayout, NoWrapKeepsParagraphsOnOneLine) {
    TextSettings s = Settings("one two three\nfour");
    // Much narrower than the first paragraph, so the text would wrap here if the mode allowed it.
    s.width = WidthOf("one");
    s.wrap = WrapMode::NoWrap;
    const TextLayout layout = Layout(s);
    // The line feed still starts a new line: NoWrap turns off only the breaks made for width.
    EXPECT_EQ(LineTexts(layout, s.text), (std::vector<std::string>{"one two three", "four"}));
}

struct AlignCase {
    const char* name;
    std::string text;
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float expectedX;   // fraction of the free width left of the line
    float expectedTop; // fraction of the free height above the text
};

TEST(TextLayout, AlignsLinesInTheBox) {
    const float boxW = 400, boxH = 200;
    const std::vector<AlignCase> cases = {
        {"TopLeft", "abc", HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
        {"MiddleCenter", "abc", HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
        {"BottomRight", "abc", HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1},
        {"AutoIsLeftForLatin", "abc", HorizontalAlign::Auto, VerticalAlign::Top, 0, 0},
        {"AutoIsRightForArabic", kMarhaba, HorizontalAlign::Auto, VerticalAlign::Top, 1, 0},
        {"ExplicitLeftForArabic", kMarhaba, HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
    };
    for (const AlignCase& c : cases) {
        TextSettings s = Settings(c.text);
        s.width = boxW;
        s.height = boxH;
        s.horizontalAlign = c.horizontal;
        s.verticalAlign = c.vertical;
        const TextLayout layout = Layout(s);
        ASSERT_EQ(layout.lines.size(), 1u) << c.name;
        const TextLine& line = layout.lines[0];
        EXPECT_GT(line.width, 20) << c.name;
        EXPECT_NEAR(line.x, (boxW - line.width) * c.expectedX, 0.01f) << c.name;
        EXPECT_NEAR(boxH - line.top, (boxH - line.height) * c.expectedTop, 0.01f) << c.name;
        // The glyphs sit on the line: inside its slot horizontally and around its baseline.
        for (const GlyphQuad& q : layout.quads) {
            // Glyph shapes may reach slightly past the width reserved for them, hence the two
            // pixels of slack on each side.
            EXPECT_GE(q.rect.x, line.x - 2) << c.name;
            EXPECT_LE(q.rect.XMax(), line.x + line.width + 2) << c.name;
            EXPECT_LT(q.rect.y, line.baseline + 1) << c.name;
            EXPECT_GT(q.rect.YMax(), line.baseline) << c.name;
        }
        // The y of the bounds is the lower edge, so the line's height is taken off its top.
        EXPECT_EQ(layout.bounds, Rect(line.x, line.top - line.height, line.width, line.height)) << c.name;
    }
}

TEST(TextLayout, UnconstrainedLayoutMeasuresPreferredSize) {
    TextSettings s = Settings("wide line here\nshort");
    const TextLayout layout = Layout(s);
    ASSERT_EQ(layout.lines.size(), 2u);
    const FontMetrics m = DefaultFont().Primary()->Metrics(32);
    EXPECT_NEAR(layout.preferredHeight, 2 * m.lineHeight, 0.01f);
    EXPECT_NEAR(layout.preferredWidth, WidthOf("wide line here"), 0.01f);
    EXPECT_NEAR(layout.bounds.x, 0, 0.01f);
    EXPECT_NEAR(layout.bounds.y, 0, 0.01f);
    EXPECT_NEAR(layout.bounds.width, layout.preferredWidth, 0.01f);
    EXPECT_NEAR(layout.bounds.height, layout.preferredHeight, 0.01f);
    // Preferred height follows the wrapping width.
    s.width = WidthOf("wide line");
    EXPECT_NEAR(Layout(s).preferredHeight, 3 * m.lineHeight, 0.01f);
}

TEST(TextLayout, LineSpacingScalesLinePitch) {
    TextSettings s = Settings("a\nb");
    const TextLayout single = Layout(s);
    s.lineSpacing = 1.5f;
    const TextLayout spaced = Layout(s);
    // The spacing scales the whole height, including the share of the last line, and not just the
    // gap between the two lines.
    EXPECT_NEAR(spaced.preferredHeight, single.preferredHeight * 1.5f, 0.01f);
    EXPECT_NEAR(spaced.lines[0].top - spaced.lines[1].top, 1.5f * (single.lines[0].top - single.lines[1].top),
                0.01f);
}

TEST(TextLayout, TruncateKeepsOnlyLinesThatFit) {
    TextSettings s = Settings("one\ntwo\nthree");
    const float lineHeight = DefaultFont().Primary()->Metrics(32).lineHeight;
    // Room for two and a half lines: the third would fit only in part, so truncation must drop it
    // whole.
    s.height = lineHeight * 2.5f;
    s.verticalOverflow = OverflowMode::Truncate;
    const TextLayout truncated = Layout(s);
    EXPECT_EQ(LineTexts(truncated, s.text), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(truncated.truncated);
    // The glyphs of a dropped line must go as well, not only its entry in the line list.
    for (const GlyphQuad& q : truncated.quads) {
        EXPECT_LT(q.line, 2);
    }
    s.verticalOverflow = OverflowMode::Overflow;
    const TextLayout overflowing = Layout(s);
    EXPECT_EQ(overflowing.lines.size(), 3u);
    EXPECT_FALSE(overflowing.truncated);
    EXPECT_LT(overflowing.bounds.y, 0); // below the box
}

TEST(TextLayout, BestFitPicksLargestSizeThatFits) {
    TextSettings s = Settings("a rather long label that cannot fit at the largest size");
    s.width = 200;
    s.height = 60;
    s.bestFit = true;
    s.bestFitMinSize = 6;
    s.bestFitMaxSize = 40;
    const TextLayout fitted = Layout(s);
    EXPECT_LT(fitted.fontSize, 40);
    EXPECT_GE(fitted.fontSize, 6);
    EXPECT_LE(fitted.preferredHeight, s.height);
    // A size that fits only by splitting a word does not count as fitting.
    EXPECT_FALSE(fitted.brokeWord);
    // One pixel larger no longer fits.
    TextSettings larger = s;
    // Best fit is turned off so that the size set below is used as given, which shows that the
    // chosen size was the largest possible.
    larger.bestFit = false;
    larger.fontSize = fitted.fontSize + 1;
    const TextLayout tooLarge = Layout(larger);
    EXPECT_TRUE(tooLarge.preferredHeight > s.height || tooLarge.brokeWord);

    // A short text in the same box takes the maximum size; an impossible one the minimum.
    s.text = "ok";
    EXPECT_EQ(Layout(s).fontSize, 40);
    // One word of 400 letters cannot stay whole in a box 200 wide at any allowed size, so the
    // search ends at the minimum.
    s.text = std::string(400, 'w');
    EXPECT_EQ(Layout(s).fontSize, 6);
}

TEST(TextLayout, BestFitScalesSizeTags) {
    TextSettings s = Settings("a<size=64>b</size>");
    s.fontSize = 32;
    s.width = 1000;
    s.height = DefaultFont().Primary()->Metrics(32).lineHeight; // fits 32 px lines, so "b" must shrink too
    s.bestFit = true;
    s.bestFitMinSize = 8;
    s.bestFitMaxSize = 64;
    const TextLayout layout = Layout(s);
    ASSERT_EQ(layout.quads.size(), 2u);
    // Sizes in tags shrink with the base size and keep their ratio, here 64 / 32 = 2. With a base
    // of 16, "a" would be 16 pixels and "b" 32.
    EXPECT_EQ(layout.quads[1].pixelSize, 2 * layout.quads[0].pixelSize);
    EXPECT_LE(layout.preferredHeight, s.height);
}

TEST(TextLayout, SizesAreWholePixels) {
    const TextLayout layout = Layout(Settings("abc", 20.4f));
    EXPECT_EQ(layout.fontSize, 20);
    for (const GlyphQuad& q : layout.quads) {
        EXPECT_EQ(q.pixelSize, 20);
    }
}

TEST(TextLayout, EmptyTextHasNoLines) {
    const TextLayout layout = Layout(Settings(""));
    // An empty text has no line at all, unlike an empty paragraph between two line feeds, which
    // does get one.
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_TRUE(layout.quads.empty());
    EXPECT_EQ(layout.bounds, Rect());
}

TEST(TextLayout, NoFontGivesEmptyLayout) {
    // Built directly because the Settings helper would fill in the default font.
    TextSettings s;
    s.text = "abc";
    const TextLayout layout = Layout(s);
    EXPECT_TRUE(layout.quads.empty());
}

} // namespace
} // namespace engine::test
