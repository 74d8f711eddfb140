/*
 * Turns a paragraph of styled text into glyph runs that can be placed on lines. Analyse goes from
 * characters to bidi levels, scripts and faces, cuts the paragraph where one of them changes and
 * has ShapeInto shape each piece. ShapeRange then takes a span of that result, such as one line,
 * and ReorderVisual puts its pieces in left-to-right order. Runs and glyph clusters index the
 * whole text, while a Paragraph's per-character arrays count from its start, so the two need
 * converting.
 */
#include "TextShaper.h"

#include "FontFaceImpl.h"

#include <algorithm>
#include <fribidi.h>

namespace engine {

namespace {

bool IsNeutralScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Characters that belong to the character before them whatever face covers them.
bool AttachesToPrevious(char32_t c, hb_script_t script) {
    return script == HB_SCRIPT_INHERITED || c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

// Owns one HarfBuzz buffer. Copying is deleted because two owners would destroy the same buffer
// twice.
class HbBuffer {
public:
    HbBuffer() : m_buffer(hb_buffer_create()) {}
    ~HbBuffer() { hb_buffer_destroy(m_buffer); }
    HbBuffer(const HbBuffer&) = delete;
    HbBuffer& operator=(const HbBuffer&) = delete;
    hb_buffer_t* Get() { return m_buffer; }

private:
    hb_buffer_t* m_buffer;
};

// Shapes chars [itemStart, itemStart + itemLength) with [contextStart, contextEnd) as context.
void ShapeInto(const StyledText& text, int contextStart, int contextEnd, ShapedRun& run) {
    // Reused by every call on this thread to save allocations. The next call overwrites it, so the
    // glyphs are copied into the run before returning.
    static thread_local HbBuffer s_buffer;
    hb_buffer_t* buffer = s_buffer.Get();
    hb_buffer_clear_contents(buffer);
    const auto* context = reinterpret_cast<const uint32_t*>(text.chars.data() + contextStart);
    // HarfBuzz gets the whole context but shapes the run's characters alone; the rest decides
    // joining forms at the edges. With context from 10 and a run [14, 18), the offset is 4 and the
    // length 4.
    hb_buffer_add_utf32(buffer, context, contextEnd - contextStart,
                        static_cast<unsigned>(run.start - contextStart), run.end - run.start);
    // Clearing the buffer also dropped its direction and script, so both are set for each run.
    // HarfBuzz returns right-to-left glyphs in visual order too, with clusters descending.
    hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, static_cast<hb_script_t>(run.script));
    hb_shape(run.face->GetImpl().hbFont, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    run.glyphs.clear();
    run.glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph g;
        g.glyphId = infos[i].codepoint;
        // HarfBuzz counts clusters from the start of the context, so its offset is added back:
        // cluster 4 with context from 10 is character 14.
        g.cluster = contextStart + static_cast<int>(infos[i].cluster);
        g.advance = static_cast<float>(positions[i].x_advance);
        g.offsetX = static_cast<float>(positions[i].x_offset);
        g.offsetY = static_cast<float>(positions[i].y_offset);
        run.glyphs.push_back(g);
    }
}

} // namespace

// Needs start <= end, with both as indices into the text. An empty paragraph gets a direction but
// no runs.
Paragraph TextShaper::Analyse(const StyledText& text, int start, int end, TextDirection direction,
                              const Font& font) {
    Paragraph p;
    p.start = start;
    p.end = end;
    const int n = end - start;
    p.levels.assign(static_cast<size_t>(n), 0);
    p.faces.assign(static_cast<size_t>(n), nullptr);
    p.advanceEm.assign(static_cast<size_t>(n), 0.0f);
    p.clusterStart.assign(static_cast<size_t>(n), 0);

    // With FRIBIDI_PAR_ON, FriBidi takes the direction from the first strong character and writes
    // the resolved one back into baseDir, which sets rightToLeft below.
    FriBidiParType baseDir = direction == TextDirection::RightToLeft   ? FRIBIDI_PAR_RTL
                             : direction == TextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                       : FRIBIDI_PAR_ON;
    if (n > 0) {
        const auto* chars = reinterpret_cast<const FriBidiChar*>(text.chars.data() + start);
        std::vector<FriBidiCharType> types(static_cast<size_t>(n));
        std::vector<FriBidiBracketType> brackets(static_cast<size_t>(n));
        std::vector<FriBidiLevel> levels(static_cast<size_t>(n));
        fribidi_get_bidi_types(chars, n, types.data());
        fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
        // Zero means FriBidi failed; the paragraph is then treated as plain left-to-right text.
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &baseDir, levels.data()) ==
            0) {
            baseDir = FRIBIDI_PAR_LTR;
            std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
        }
        for (int i = 0; i < n; ++i) {
            p.levels[static_cast<size_t>(i)] = levels[static_cast<size_t>(i)];
        }
    } else if (baseDir == FRIBIDI_PAR_ON) {
        baseDir = FRIBIDI_PAR_LTR;
    }
    p.rightToLeft = baseDir == FRIBIDI_PAR_RTL;
    if (n == 0) {
        return p;
    }

    // Scripts: neutral characters (spaces, digits, punctuation, marks) take the script before them, or the
    // first real script after them at the start of the paragraph.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> raw(static_cast<size_t>(n));
    std::vector<hb_script_t> scripts(static_cast<size_t>(n), HB_SCRIPT_COMMON);
    hb_script_t firstReal = HB_SCRIPT_COMMON;
    for (int i = 0; i < n; ++i) {
        raw[static_cast<size_t>(i)] = hb_unicode_script(unicode, text.chars[static_cast<size_t>(start + i)]);
        if (firstReal == HB_SCRIPT_COMMON && !IsNeutralScript(raw[static_cast<size_t>(i)])) {
            firstReal = raw[static_cast<size_t>(i)];
        }
    }
    // Starting from the first real script covers leading neutrals: in "12 ab" the digits and the
    // space become Latin. Without any real script, everything stays Common.
    hb_script_t last = firstReal;
    for (int i = 0; i < n; ++i) {
        if (!IsNeutralScript(raw[static_cast<size_t>(i)])) {
            last = raw[static_cast<size_t>(i)];
        }
        scripts[static_cast<size_t>(i)] = last;
    }

    // Faces: by script preference and coverage; neutral characters stay with the face before them when it
    // has them, so "word, word" is one run.
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        const char32_t c = text.chars[static_cast<size_t>(start + i)];
        const FontStyle style = text.styles[static_cast<size_t>(start + i)].style;
        const FontFace* previous = i > 0 ? p.faces[k - 1] : nullptr;
        const bool sameStyle = i > 0 && text.styles[static_cast<size_t>(start + i - 1)].style == style;
        const FontFace* face = nullptr;
        // Neither style nor coverage is checked here: a mark split from its base by a face change
        // would land in another run, where HarfBuzz could not combine them.
        if (previous && AttachesToPrevious(c, raw[k])) {
            face = previous;
        } else if (previous && sameStyle && IsNeutralScript(raw[k]) && previous->HasGlyph(c)) {
            face = previous;
        } else {
            face = font.FindFace(c, style, static_cast<uint32_t>(scripts[k]));
            if (!face) {
                // No face covers the character. Staying on the previous face avoids an extra run,
                // but a change of style must not inherit the old style's face.
                face = previous && sameStyle ? previous : font.Primary(style);
            }
        }
        p.faces[k] = face;
    }

    // Runs of one level, script and face, shaped with the whole paragraph as context.
    int runStart = 0;
    for (int i = 1; i <= n; ++i) {
        const size_t k = static_cast<size_t>(i);
        // i == n closes the last run, and testing i < n first keeps the arrays from being read
        // past their end. Levels 0 0 1 give the runs [0, 2) and [2, 3).
        if (i < n && p.levels[k] == p.levels[k - 1] && scripts[k] == scripts[k - 1] &&
            p.faces[k] == p.faces[k - 1]) {
            continue;
        }
        ShapedRun run;
        run.start = start + runStart;
        run.end = start + i;
        run.level = p.levels[static_cast<size_t>(runStart)];
        run.script = static_cast<uint32_t>(scripts[static_cast<size_t>(runStart)]);
        run.face = p.faces[static_cast<size_t>(runStart)];
        ShapeInto(text, start, end, run);
        const float invUpem = 1.0f / static_cast<float>(run.face->UnitsPerEm());
        for (const ShapedGlyph& g : run.glyphs) {
            const size_t local = static_cast<size_t>(g.cluster - start);
            // Glyphs sharing a cluster add up on its first character. If "fi" becomes one glyph of
            // 600 units in a 1000-unit face, "f" gets 0.6 and "i" keeps 0 and no cluster start.
            p.advanceEm[local] += g.advance * invUpem;
            p.clusterStart[local] = 1;
        }
        p.runs.push_back(std::move(run));
        runStart = i;
    }
    return p;
}

// from and to index the whole text, not the paragraph.
std::vector<ShapedRun> TextShaper::ShapeRange(const StyledText& text, const Paragraph& paragraph, int from,
                                              int to) {
    std::vector<ShapedRun> pieces;
    for (const ShapedRun& run : paragraph.runs) {
        if (run.end <= from || run.start >= to) {
            continue;
        }
        if (run.start >= from && run.end <= to) {
            // An uncut run keeps the glyphs shaped with the full paragraph as context, which saves
            // shaping it again.
            pieces.push_back(run);
            continue;
        }
        ShapedRun piece;
        piece.start = std::max(run.start, from);
        piece.end = std::min(run.end, to);
        piece.level = run.level;
        piece.script = run.script;
        piece.face = run.face;
        ShapeInto(text, from, to, piece);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Expects the pieces of a single line in logical order. Whole pieces move; their glyphs are
// already in visual order.
void TextShaper::ReorderVisual(std::vector<ShapedRun>& pieces) {
    if (pieces.empty()) {
        return;
    }
    int highest = 0;
    // Stays above any bidi level when no piece is right to left, so the loop below does not run
    // and the order is kept.
    int lowestOdd = 255;
    for (const ShapedRun& piece : pieces) {
        highest = std::max(highest, piece.level);
        if (piece.level & 1) {
            lowestOdd = std::min(lowestOdd, piece.level);
        }
    }
    // From the highest level down, each stretch at or above the level is reversed. Pieces A B C D
    // E with levels 0 1 2 1 0: level 2 reverses C alone, level 1 reverses B C D, giving A D C B E.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        size_t i = 0;
        while (i < pieces.size()) {
            if (pieces[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < pieces.size() && pieces[j].level >= level) {
                ++j;
            }
            std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                         pieces.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

} // namespace engine
