/*
 * Splits one paragraph at a time into lines, using per-character widths that the caller has
 * already scaled to pixels. Break walks forward, remembers the latest place where CanBreakBefore
 * allows a new line, and goes back to it when a visible character overflows. The ranges it appends
 * join up without gaps, and each also records where its visible part ends.
 */
#include "LineBreaker.h"

namespace engine {

namespace {

// Widths are sums of floats; a line that fits exactly must not break on rounding.
constexpr float kWidthEpsilon = 0.01f;

// Hangul syllables (U+AC00 to U+D7A3) lie outside these ranges, so Korean text breaks at spaces
// like Latin text.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation and small kana that must not start a line.
bool NoBreakBefore(char32_t c) {
    switch (c) {
    case ')':
    case ']':
    case '}':
    case ',':
    case '.':
    case '!':
    case '?':
    case ':':
    case ';':
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0x30FB:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
    case 0xFF01:
    case 0x30FC:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3015:
    case 0x3009:
    case 0x300B:
    case 0x309D:
    case 0x309E:
    case 0x3005:
    case 0x3041:
    case 0x3043:
    case 0x3045:
    case 0x3047:
    case 0x3049:
    case 0x3063:
    case 0x3083:
    case 0x3085:
    case 0x3087:
    case 0x308E:
    case 0x30A1:
    case 0x30A3:
    case 0x30A5:
    case 0x30A7:
    case 0x30A9:
    case 0x30C3:
    case 0x30E3:
    case 0x30E5:
    case 0x30E7:
    case 0x30EE:
    case 0x30F5:
    case 0x30F6:
        return true;
    default:
        return false;
    }
}

// Opening punctuation that must not end a line.
bool NoBreakAfter(char32_t c) {
    switch (c) {
    case '(':
    case '[':
    case '{':
    case 0xFF08:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3014:
    case 0x3008:
    case 0x300A:
        return true;
    default:
        return false;
    }
}

// A line may start at index i (between i - 1 and i).
bool CanBreakBefore(const StyledText& text, const Paragraph& p, int i) {
    // A break inside a cluster would separate characters that were shaped as one unit. The array
    // is indexed from the paragraph's start, the text from its own.
    if (!p.clusterStart[static_cast<size_t>(i - p.start)]) {
        return false;
    }
    const char32_t previous = text.chars[static_cast<size_t>(i - 1)];
    const char32_t current = text.chars[static_cast<size_t>(i)];
    // A space stays with the line before it, so a run of spaces offers one break, after its last
    // space.
    if (LineBreaker::IsHangingSpace(current)) {
        return false;
    }
    if (LineBreaker::IsHangingSpace(previous) || previous == 0x200B) {
        return true;
    }
    return (IsCjk(previous) || IsCjk(current)) && !NoBreakBefore(current) && !NoBreakAfter(previous);
}

// Stops at start, so a line of nothing but spaces gets an empty visible part.
int TrimTrailingSpaces(const StyledText& text, int start, int end) {
    while (end > start && (LineBreaker::IsHangingSpace(text.chars[static_cast<size_t>(end - 1)]) ||
                           text.chars[static_cast<size_t>(end - 1)] == 0x200B)) {
        --end;
    }
    return end;
}

} // namespace

// Leaves out U+00A0, U+2007 and U+202F, which are spaces that must not break.
bool LineBreaker::IsHangingSpace(char32_t c) {
    return c == ' ' || c == 0x3000 || c == 0x1680 || c == 0x205F ||
           (c >= 0x2000 && c <= 0x200A && c != 0x2007);
}

void LineBreaker::Break(const StyledText& text, const Paragraph& p, int paragraphIndex,
                        const std::vector<float>& widths, float maxWidth, std::vector<LineRange>& out) {
    // An empty paragraph still yields a line, so blank lines take up height.
    if (p.start == p.end) {
        out.push_back(LineRange{paragraphIndex, p.start, p.end, p.end, false});
        return;
    }
    const bool wrap = maxWidth > 0;
    int lineStart = p.start;
    // Each pass consumes at least one character, because an overflow is acted on only when i is
    // past lineStart. The loop therefore ends even if the box is narrower than one glyph.
    while (lineStart < p.end) {
        float x = 0;
        int lastBreak = -1;
        int lineEnd = p.end;
        bool broke = false;
        for (int i = lineStart; i < p.end; ++i) {
            if (i > lineStart && CanBreakBefore(text, p, i)) {
                lastBreak = i;
            }
            const float w = widths[static_cast<size_t>(i)];
            // Spaces never cause an overflow, but their width counts against whatever follows
            // them.
            if (IsHangingSpace(text.chars[static_cast<size_t>(i)])) {
                x += w;
                continue;
            }
            if (wrap && i > lineStart && p.clusterStart[static_cast<size_t>(i - p.start)] &&
                x + w > maxWidth + kWidthEpsilon) {
                // With widths of 10 and a limit of 40, "ab cd" overflows at d (40 + 10). The break
                // before c is used, giving [0, 3) with visibleEnd 2, and the next line starts at
                // 3.
                if (lastBreak > lineStart) {
                    lineEnd = lastBreak;
                } else {
                    lineEnd = i;
                    broke = true;
                }
                break;
            }
            x += w;
        }
        out.push_back(LineRange{paragraphIndex, lineStart, lineEnd,
                                TrimTrailingSpaces(text, lineStart, lineEnd), broke});
        lineStart = lineEnd;
    }
}

} // namespace engine
