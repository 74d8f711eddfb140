// Layout pipeline: rich text -> paragraphs (bidi, faces, shaping in font units) -> per size: widths, line
// breaks and line metrics (best fit tries several sizes on one analysis) -> per kept line: runs clipped to
// the line, visual order, alignment, glyph quads from the atlas.
#include "engine/text/TextLayout.h"

#include "FontFaceImpl.h"
#include "LineBreaker.h"
#include "RichText.h"
#include "TextShaper.h"
#include "engine/base/Log.h"
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
constexpr float kFitEpsilon = 0.01f; // a text exactly as tall or wide as its box fits

// Gives a whole pixel size from 1 to 512: 13.5 becomes 14 and 0 becomes 1. The inner clamp keeps
// huge or infinite values within what the integer conversion can hold.
int Quantise(float size) {
    if (!(size == size)) { // NaN
        return kMinPixelSize;
    }
    return std::clamp(static_cast<int>(std::lround(std::clamp(size, -1e6f, 1e6f))), kMinPixelSize,
                      kMaxPixelSize);
}

// Each value is the largest among the faces and sizes used on the line, in pixels.
struct LineMetrics {
    float ascent = 0, descent = 0, lineHeight = 0;
};

// Line breaks and metrics of the whole text at one base size.
struct Pass {
    int size = 0;
    // One entry per character, since size tags can change the size within a line.
    std::vector<int> charSizes;
    std::vector<LineRange> lines;
    std::vector<LineMetrics> metrics;
    float totalHeight = 0;    // every line's slot
    float widestLine = 0;     // with the box's wrapping
    float preferredWidth = 0; // without wrapping
    bool brokeWord = false;
};

// Kept apart from the final quads so that quads can be emitted again without shaping the line a
// second time.
struct PlacedGlyph {
    const FontFace* face = nullptr;
    uint32_t glyphId = 0;
    // Index into the characters of the whole text, not of the line or paragraph.
    int cluster = 0;
    int size = 0;
    float x = 0, y = 0; // origin relative to the line's left edge and baseline
};

// Runs the size-dependent stages over an analysis made once in font units. Measure builds a Pass
// for one size, Fits judges it and Emit turns the chosen one into lines and quads. Settings, text
// and paragraphs are held by reference and must outlive this object.
class Layouter {
public:
    Layouter(const TextSettings& settings, const StyledText& text, const std::vector<Paragraph>& paragraphs)
        : m_settings(settings), m_text(text), m_paragraphs(paragraphs),
          m_baseSize(Quantise(settings.fontSize)) {}

    int BaseSize() const { return m_baseSize; }

    // Changes no member, so best fit can call it for many sizes and throw the results away.
    Pass Measure(int size) const {
        Pass pass;
        pass.size = size;
        const size_t n = m_text.chars.size();
        // Under best fit, tagged sizes shrink and grow with the base. With a base of 20 and a
        // trial size of 10, a tag of 30 comes out at 15. Without best fit, tags keep their own
        // pixels.
        pass.charSizes.resize(n);
        const float tagScale =
            m_settings.bestFit ? static_cast<float>(size) / static_cast<float>(m_baseSize) : 1.0f;
        for (size_t i = 0; i < n; ++i) {
            const float tagSize = m_text.styles[i].size;
            pass.charSizes[i] = tagSize > 0 ? Quantise(tagSize * tagScale) : size;
        }
        // Line feeds belong to no paragraph and keep the width 0 set here.
        std::vector<float> widths(n, 0.0f);
        for (const Paragraph& p : m_paragraphs) {
            for (int i = p.start; i < p.end; ++i) {
                // Advances are stored per em, so 0.5 em at 20 pixels is 10. This is what makes
                // trying another size cheap: nothing is shaped again.
                widths[static_cast<size_t>(i)] = p.advanceEm[static_cast<size_t>(i - p.start)] *
                                                 static_cast<float>(pass.charSizes[static_cast<size_t>(i)]);
            }
        }
        // A width of 0 tells the breaker not to wrap, so a box without a set width does not wrap
        // either.
        const float wrapWidth = m_settings.wrap == WrapMode::Wrap ? m_settings.width : 0.0f;
        for (size_t pi = 0; pi < m_paragraphs.size(); ++pi) {
            const Paragraph& p = m_paragraphs[pi];
            LineBreaker::Break(m_text, p, static_cast<int>(pi), widths, wrapWidth, pass.lines);
            float unwrapped = 0;
            int visibleEnd = p.end;
            while (visibleEnd > p.start &&
                   LineBreaker::IsHangingSpace(m_text.chars[static_cast<size_t>(visibleEnd - 1)])) {
                --visibleEnd;
            }
            // Measures the paragraph as a single line, without its trailing spaces; the widest
            // paragraph sets the preferred width.
            for (int i = p.start; i < visibleEnd; ++i) {
                unwrapped += widths[static_cast<size_t>(i)];
            }
            pass.preferredWidth = std::max(pass.preferredWidth, unwrapped);
        }
        for (const LineRange& line : pass.lines) {
            float width = 0;
            for (int i = line.start; i < line.visibleEnd; ++i) {
                width += widths[static_cast<size_t>(i)];
            }
            pass.widestLine = std::max(pass.widestLine, width);
            pass.brokeWord = pass.brokeWord || line.brokeWord;
            LineMetrics m = MetricsOf(line, pass.charSizes);
            // Line spacing scales the slot a line takes up, not its ascent or descent.
            pass.totalHeight += m.lineHeight * m_settings.lineSpacing;
            pass.metrics.push_back(m);
        }
        return pass;
    }

    // A width or height of 0 or less sets no limit. A word that had to be split counts as not
    // fitting even when every line is within the box, so best fit goes on to smaller sizes.
    bool Fits(const Pass& pass) const {
        if (m_settings.height > 0 && pass.totalHeight > m_settings.height + kFitEpsilon) {
            return false;
        }
        if (m_settings.width > 0 && pass.widestLine > m_settings.width + kFitEpsilon) {
            return false;
        }
        return !pass.brokeWord;
    }

    TextLayout Emit(const Pass& pass) const {
        TextLayout out;
        out.fontSize = static_cast<float>(pass.size);
        out.preferredWidth = pass.preferredWidth;
        // Taken from all lines, so it still reports the full height when truncation drops some of
        // them.
        out.preferredHeight = pass.totalHeight;
        out.brokeWord = pass.brokeWord;

        size_t kept = pass.lines.size();
        float keptHeight = pass.totalHeight;
        // Keeps whole lines from the top. With slots of 20 and a height of 50, two lines stay and
        // keptHeight is 40. If even the first slot is too tall, no line is kept.
        if (m_settings.verticalOverflow == OverflowMode::Truncate && m_settings.height > 0) {
            float height = 0;
            kept = 0;
            for (const LineMetrics& m : pass.metrics) {
                const float slot = m.lineHeight * m_settings.lineSpacing;
                if (height + slot > m_settings.height + kFitEpsilon) {
                    break;
                }
                height += slot;
                ++kept;
            }
            keptHeight = height;
            out.truncated = kept < pass.lines.size();
        }

        // Glyph origins of each kept line, from its left edge; the widths decide the alignment.
        std::vector<std::vector<PlacedGlyph>> placed(kept);
        std::vector<float> lineWidths(kept, 0.0f);
        float widest = 0;
        for (size_t li = 0; li < kept; ++li) {
            lineWidths[li] = PlaceLine(pass.lines[li], pass.charSizes, placed[li]);
            widest = std::max(widest, lineWidths[li]);
        }

        // Without a box width the widest kept line serves as the box, so centred and right-aligned
        // lines still line up with each other.
        const float areaWidth = m_settings.width > 0 ? m_settings.width : widest;
        const float areaHeight = m_settings.height > 0 ? m_settings.height : keptHeight;
        // The y axis points up and the box's bottom is 0, so top starts high and falls with each
        // line. For Middle, a box of 100 with 40 of text starts at 70, leaving 30 above and below.
        float top = areaHeight;
        if (m_settings.verticalAlign == VerticalAlign::Middle) {
            top = (areaHeight + keptHeight) * 0.5f;
        } else if (m_settings.verticalAlign == VerticalAlign::Bottom) {
            top = keptHeight;
        }
        for (size_t li = 0; li < kept; ++li) {
            const LineRange& range = pass.lines[li];
            const LineMetrics& m = pass.metrics[li];
            const Paragraph& paragraph = m_paragraphs[static_cast<size_t>(range.paragraph)];
            TextLine line;
            line.sourceStart = m_text.sourceOffsets[static_cast<size_t>(range.start)];
            // range.end may equal the character count; the extra last offset covers that case.
            line.sourceEnd = m_text.sourceOffsets[static_cast<size_t>(range.end)];
            line.width = lineWidths[li];
            line.height = m.lineHeight * m_settings.lineSpacing;
            line.top = top;
            line.ascent = m.ascent;
            line.descent = m.descent;
            line.rightToLeft = paragraph.rightToLeft;
            // Space beyond ascent and descent is split evenly above and below. With top 100,
            // height 24, ascent 15 and descent 5, the baseline is 100 - 2 - 15 = 83. Rounding puts
            // it on a whole pixel.
            line.baseline = std::round(top - (line.height - (m.ascent + m.descent)) * 0.5f - m.ascent);
            HorizontalAlign align = m_settings.horizontalAlign;
            if (align == HorizontalAlign::Auto) {
                align = paragraph.rightToLeft ? HorizontalAlign::Right : HorizontalAlign::Left;
            }
            // A line wider than the area gets a negative x here when centred or right-aligned, so
            // it spills over the left edge.
            line.x = align == HorizontalAlign::Center  ? (areaWidth - line.width) * 0.5f
                     : align == HorizontalAlign::Right ? areaWidth - line.width
                                                       : 0.0f;
            out.lines.push_back(line);
            top -= line.height;
        }
        for (const TextLine& line : out.lines) {
            const Rect slot(line.x, line.top - line.height, line.width, line.height);
            // The first slot seeds the bounds; joining it to a default rectangle could stretch
            // them to the origin.
            if (&line == &out.lines.front()) {
                out.bounds = slot;
                continue;
            }
            const float x0 = std::min(out.bounds.x, slot.x), y0 = std::min(out.bounds.y, slot.y);
            const float x1 = std::max(out.bounds.XMax(), slot.XMax()),
                        y1 = std::max(out.bounds.YMax(), slot.YMax());
            out.bounds = Rect(x0, y0, x1 - x0, y1 - y0);
        }

        // An atlas that starts over while this layout rasterises leaves earlier quads stale: emit again.
        constexpr int kEmitAttempts = 2;
        for (int attempt = 0; attempt < kEmitAttempts; ++attempt) {
            // Without an atlas both readings are 0 and a single pass is enough.
            const uint64_t epoch = m_settings.atlas ? m_settings.atlas->Epoch() : 0;
            // A repeat asks the atlas for every glyph again and rebuilds only the quads; line
            // positions and placed glyphs stay as they are.
            EmitQuads(placed, out);
            out.atlasEpoch = m_settings.atlas ? m_settings.atlas->Epoch() : 0;
            if (out.atlasEpoch == epoch) {
                break;
            }
        }
        return out;
    }

private:
    LineMetrics MetricsOf(const LineRange& line, const std::vector<int>& charSizes) const {
        LineMetrics m;
        auto add = [&](const FontFace* face, int size) {
            if (!face) {
                return;
            }
            FontMetrics fm = face->Metrics(static_cast<float>(size));
            m.ascent = std::max(m.ascent, fm.ascent);
            m.descent = std::max(m.descent, fm.descent);
            m.lineHeight = std::max(m.lineHeight, fm.lineHeight);
        };
        if (line.start == line.end) {
            // An empty line is as tall as the primary face at the size in force where it is.
            const size_t at = std::min(static_cast<size_t>(line.start), m_text.chars.size() - 1);
            // After a trailing line feed the empty line starts at the character count, one past
            // the end. The index then falls back to the line feed, whose style and size apply.
            add(m_settings.font->Primary(m_text.styles[at].style), charSizes[at]);
            return m;
        }
        // Fallback faces do not stretch the line: Noto Sans Arabic's metrics are nearly twice DejaVu Sans's,
        // and an Arabic label must keep the pitch and box its Latin counterpart was designed with.
        FontStyle lastStyle = FontStyle::Regular;
        int lastSize = 0;
        // Runs to end rather than visibleEnd, so a large trailing space still makes its line
        // taller. Metrics are fetched only where style or size changes.
        for (int i = line.start; i < line.end; ++i) {
            const FontStyle style = m_text.styles[static_cast<size_t>(i)].style;
            const int size = charSizes[static_cast<size_t>(i)];
            if (i == line.start || style != lastStyle || size != lastSize) {
                add(m_settings.font->Primary(style), size);
                lastStyle = style;
                lastSize = size;
            }
        }
        return m;
    }

    // Returns the line's advance width.
    float PlaceLine(const LineRange& line, const std::vector<int>& charSizes,
                    std::vector<PlacedGlyph>& out) const {
        // An empty line, or one of spaces only, has no glyphs and width 0.
        if (line.visibleEnd <= line.start) {
            return 0;
        }
        const Paragraph& p = m_paragraphs[static_cast<size_t>(line.paragraph)];
        std::vector<ShapedRun> pieces = TextShaper::ShapeRange(m_text, p, line.start, line.visibleEnd);
        // Must come before the pen moves: the loop below places pieces from left to right in the
        // order it finds them.
        TextShaper::ReorderVisual(pieces);
        float pen = 0;
        for (const ShapedRun& piece : pieces) {
            const float invUpem = 1.0f / static_cast<float>(piece.face->UnitsPerEm());
            for (const ShapedGlyph& g : piece.glyphs) {
                const int size = charSizes[static_cast<size_t>(g.cluster)];
                // Converts font units to pixels: an advance of 1024 in a face with 2048 units per
                // em is 8 pixels at size 16.
                const float scale = static_cast<float>(size) * invUpem;
                PlacedGlyph placedGlyph;
                placedGlyph.face = piece.face;
                placedGlyph.glyphId = g.glyphId;
                placedGlyph.cluster = g.cluster;
                placedGlyph.size = size;
                // Offsets move only this glyph, as for a mark over its base; the pen goes on by
                // the advance alone.
                placedGlyph.x = pen + g.offsetX * scale;
                placedGlyph.y = g.offsetY * scale;
                out.push_back(placedGlyph);
                pen += g.advance * scale;
            }
        }
        return pen;
    }

    void EmitQuads(const std::vector<std::vector<PlacedGlyph>>& placed, TextLayout& out) const {
        // Emit may call this twice, so quads from the earlier attempt have to go first.
        out.quads.clear();
        GlyphAtlas* atlas = m_settings.atlas;
        for (size_t li = 0; li < placed.size(); ++li) {
            TextLine& line = out.lines[li];
            line.firstQuad = static_cast<int>(out.quads.size());
            for (const PlacedGlyph& g : placed[li]) {
                // Whole-pixel origins keep bitmap texels in line with pixels. The unrounded
                // position stays in the placed glyph, so rounding errors do not add up along the
                // line.
                const float originX = std::round(line.x + g.x);
                const float originY = std::round(line.baseline + g.y);
                GlyphQuad quad;
                if (atlas) {
                    const AtlasGlyph ag = atlas->Glyph(*g.face, g.glyphId, g.size);
                    // Glyphs without an image, such as spaces, get no quad, so a line may hold
                    // fewer quads than glyphs.
                    if (!ag.Drawable()) {
                        continue;
                    }
                    // bearingY is the height of the bitmap's top above the baseline. With a
                    // bearing of 12 and 15 rows, the quad's bottom lies 3 below it.
                    quad.rect =
                        Rect(originX + static_cast<float>(ag.bearingX),
                             originY + static_cast<float>(ag.bearingY - ag.texels.height),
                             static_cast<float>(ag.texels.width), static_cast<float>(ag.texels.height));
                    quad.uv = ag.uv;
                    quad.page = ag.page;
                } else {
                    // Without an atlas the quad comes from the outline's extents and uv and page
                    // are left at their defaults. HarfBuzz gives a negative height for upright
                    // glyphs: a y_bearing of 1400 with height -1600 puts the bottom at -200 and
                    // makes the quad 1600 units tall.
                    hb_glyph_extents_t extents{};
                    if (!hb_font_get_glyph_extents(g.face->GetImpl().hbFont, g.glyphId, &extents) ||
                        extents.width == 0 || extents.height == 0) {
                        continue;
                    }
                    const float scale = static_cast<float>(g.size) / static_cast<float>(g.face->UnitsPerEm());
                    quad.rect = Rect(originX + static_cast<float>(extents.x_bearing) * scale,
                                     originY + static_cast<float>(extents.y_bearing + extents.height) * scale,
                                     static_cast<float>(extents.width) * scale,
                                     -static_cast<float>(extents.height) * scale);
                }
                const size_t cluster = static_cast<size_t>(g.cluster);
                quad.color = m_text.styles[cluster].color;
                quad.faceId = g.face->Id();
                quad.glyphId = g.glyphId;
                quad.pixelSize = g.size;
                quad.line = static_cast<int>(li);
                quad.sourceIndex = m_text.sourceOffsets[cluster];
                out.quads.push_back(quad);
            }
            // Counted after the skips, so firstQuad and quadCount cover exactly this line's quads.
            line.quadCount = static_cast<int>(out.quads.size()) - line.firstQuad;
        }
    }

    const TextSettings& m_settings;
    const StyledText& m_text;
    const std::vector<Paragraph>& m_paragraphs;
    int m_baseSize;
};

} // namespace

TextLayout Layout(const TextSettings& settings) {
    if (!settings.font || settings.font->Empty()) {
        Log::Error("[TextLayout::Layout] no font to lay out with");
        return TextLayout{};
    }
    // size stays 0, meaning untagged characters follow whatever base size is being measured.
    CharStyle base;
    base.color = settings.color;
    base.style = settings.fontStyle;
    const StyledText text = RichText::Parse(settings.text, settings.richText, base);

    std::vector<Paragraph> paragraphs;
    if (!text.chars.empty()) {
        int start = 0;
        const int n = static_cast<int>(text.chars.size());
        // Runs one past the end so that the last paragraph is closed too. Two line feeds between a
        // and b give [0, 1), [2, 2) and [3, 4); the middle one becomes a blank line.
        for (int i = 0; i <= n; ++i) {
            if (i == n || text.chars[static_cast<size_t>(i)] == '\n') {
                paragraphs.push_back(TextShaper::Analyse(text, start, i, settings.direction, *settings.font));
                start = i + 1;
            }
        }
    }

    Layouter layouter(settings, text, paragraphs);
    int size = layouter.BaseSize();
    // Binary search for the largest size that fits, on the premise that every size below a fitting
    // one fits too. From 10 to 40 it tries 25; if that fits it tries 33, otherwise 17.
    if (settings.bestFit) {
        int lo = Quantise(settings.bestFitMinSize);
        int hi = std::max(lo, Quantise(settings.bestFitMaxSize));
        // The minimum is the answer when no size fits, so the text is laid out even if it
        // overflows.
        size = lo;
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            if (layouter.Fits(layouter.Measure(mid))) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    // The search keeps only the size, not its Pass, so the chosen size is measured once more.
    TextLayout out = layouter.Emit(layouter.Measure(size));
    if (paragraphs.empty()) {
        out.bounds = Rect{};
    }
    return out;
}

} // namespace engine
