/*
 * Turns UTF-8 with optional tags into three parallel arrays: code points, their styles and their
 * byte offsets in the source. Parse tries a tag at each '<' and, if ApplyTag refuses it, decodes
 * the same '<' as ordinary text. Accepted tags change the stacks, from which the current style is
 * worked out again for the characters that follow.
 */
#include "RichText.h"

#include "engine/base/Format.h"

#include <array>
#include <cstring>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from UTF-8 at text[pos]; advances pos. Overlong forms, surrogates and truncated sequences
// give U+FFFD and consume one byte, so decoding always moves on.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    // The cast matters where char is signed: bytes from 0x80 up would otherwise become negative
    // and spoil the comparisons.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // The last continuation byte must lie inside the text. A three-byte lead at position 5 of a
    // 7-byte text needs index 7, so it is replaced.
    if (pos + static_cast<size_t>(extra) >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(pos + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // min catches overlong forms: C0 80 decodes to 0, below 0x80. Only the C0 is consumed, and the
    // 80 then gives a second U+FFFD as an invalid lead byte.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

struct NamedColor {
    const char* name;
    Color color;
};
// Names are matched after lowercasing the value, so entries here must be lower case. Green is half
// intensity, unlike the full red and blue.
constexpr std::array<NamedColor, 12> kNamedColors{{
    {"black", Color(0, 0, 0, 1)},
    {"white", Color(1, 1, 1, 1)},
    {"red", Color(1, 0, 0, 1)},
    {"green", Color(0, 128.0f / 255.0f, 0, 1)},
    {"blue", Color(0, 0, 1, 1)},
    {"yellow", Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1)},
    {"cyan", Color(0, 1, 1, 1)},
    {"magenta", Color(1, 0, 1, 1)},
    {"orange", Color(1, 165.0f / 255.0f, 0, 1)},
    {"grey", Color(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1)},
    {"gray", Color(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1)},
    {"clear", Color(0, 0, 0, 0)},
}};

// Strips only a matching pair; the length test keeps a lone quote from counting as both ends.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool ParseColorValue(std::string_view value, Color& out) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        // The copy supplies the terminating null that a string_view does not promise.
        return Color::FromHex(std::string(value).c_str(), out);
    }
    std::string lower = ToLower(value);
    for (const NamedColor& named : kNamedColors) {
        if (lower == named.name) {
            out = named.color;
            return true;
        }
    }
    return false;
}

bool ParseSizeValue(std::string_view value, float& out) {
    value = Unquote(value);
    float size = 0;
    // Written as a negation so that NaN is refused along with zero and negative sizes. Zero must
    // not get through, since it stands for the base size.
    if (!ParseFloat(value, size) || !(size > 0)) {
        return false;
    }
    out = size;
    return true;
}

enum class TagKind { Color, Size, Bold };

// Each kind of tag nests on its own, so a closing tag returns to the enclosing value of its kind
// even when different kinds overlap. Bold needs only a depth.
struct TagStacks {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
};

// Applies the tag body (between '<' and '>'); false when it is not a tag this parser knows.
bool ApplyTag(std::string_view body, TagStacks& stacks) {
    if (body == "b") {
        ++stacks.bold;
        return true;
    }
    if (body == "/b") {
        // A closing tag with nothing open is refused, which leaves it visible as text.
        if (stacks.bold == 0) {
            return false;
        }
        --stacks.bold;
        return true;
    }
    if (body == "/color") {
        if (stacks.colors.empty()) {
            return false;
        }
        stacks.colors.pop_back();
        return true;
    }
    if (body == "/size") {
        if (stacks.sizes.empty()) {
            return false;
        }
        stacks.sizes.pop_back();
        return true;
    }
    if (StartsWith(body, "color=")) {
        Color color;
        if (!ParseColorValue(body.substr(6), color)) {
            return false;
        }
        stacks.colors.push_back(color);
        return true;
    }
    if (StartsWith(body, "size=")) {
        float size = 0;
        if (!ParseSizeValue(body.substr(5), size)) {
            return false;
        }
        stacks.sizes.push_back(size);
        return true;
    }
    return false;
}

} // namespace

StyledText RichText::Parse(std::string_view text, bool richText, const CharStyle& base) {
    StyledText out;
    // Every stored character uses up at least one source byte, so the byte count is an upper bound
    // and the arrays do not reallocate.
    out.chars.reserve(text.size());
    out.styles.reserve(text.size());
    out.sourceOffsets.reserve(text.size() + 1);
    TagStacks stacks;
    CharStyle current = base;
    auto refresh = [&] {
        current.color = stacks.colors.empty() ? base.color : stacks.colors.back();
        current.size = stacks.sizes.empty() ? base.size : stacks.sizes.back();
        // An open bold tag replaces the base style rather than combining with it.
        current.style = stacks.bold > 0 ? FontStyle::Bold : base.style;
    };
    size_t pos = 0;
    while (pos < text.size()) {
        if (richText && text[pos] == '<') {
            size_t close = text.find('>', pos + 1);
            if (close != std::string_view::npos && close - pos - 1 <= kMaxTagLength) {
                std::string_view body = text.substr(pos + 1, close - pos - 1);
                // Refusing a body that holds another '<' lets a stray less-than sign stay text
                // while the real tag after it is still recognised.
                if (body.find('<') == std::string_view::npos && body.find('\n') == std::string_view::npos &&
                    ApplyTag(body, stacks)) {
                    refresh();
                    pos = close + 1;
                    continue;
                }
            }
        }
        size_t start = pos;
        char32_t cp = DecodeUtf8(text, pos);
        // Dropped characters leave no entry in any array; they show only as gaps between source
        // offsets.
        if (cp == '\r' || (cp < 0x20 && cp != '\n' && cp != '\t') || cp == 0x7F) {
            continue;
        }
        if (cp == '\t') {
            cp = ' ';
        }
        out.chars.push_back(cp);
        out.styles.push_back(current);
        out.sourceOffsets.push_back(static_cast<int>(start));
    }
    // The extra entry lets a range that ends at the last character look up its source end like any
    // other.
    out.sourceOffsets.push_back(static_cast<int>(text.size()));
    return out;
}

} // namespace engine
