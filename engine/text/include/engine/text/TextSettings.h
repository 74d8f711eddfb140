#pragma once
// What to lay out and how: the text (UTF-8, with optional rich-text tags), the font, the box and the
// alignment, wrapping, overflow and best-fit rules.
//
// Rich-text tags (when richText is on): <color=#RRGGBB> or <color=#RRGGBBAA> (quotes and a few colour names
// allowed) ... </color>, <size=N> ... </size> with N in pixels, <b> ... </b> for the bold faces. Tags nest;
// a closing tag ends the innermost open tag of its kind. Unknown or malformed tags and unmatched closing
// tags stay in the text as written.
#include "engine/base/Math.h"
#include "engine/text/Font.h"

#include <cstdint>
#include <string>

namespace engine {

class GlyphAtlas;

enum class HorizontalAlign : uint8_t {
    Auto, // left for left-to-right paragraphs, right for right-to-left ones
    Left,
    Center,
    Right,
};
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };
enum class TextDirection : uint8_t {
    Auto, // each paragraph from its first strong character (left to right when it has none)
    LeftToRight,
    RightToLeft,
};
enum class WrapMode : uint8_t {
    Wrap,   // break lines at spaces to fit the box width; a word longer than the width is broken
    NoWrap, // only line feeds break lines
};
enum class OverflowMode : uint8_t {
    Overflow, // lines below the box are laid out anyway
    Truncate, // only the lines that fit the box height in full are kept
};

struct TextSettings {
    std::string text;            // UTF-8; '\n' starts a new paragraph
    const Font* font = nullptr;  // required
    GlyphAtlas* atlas = nullptr; // nullptr: measure only (quads get page -1 and no uv)
    float fontSize = 32;         // pixels, rounded to whole pixels
    FontStyle fontStyle = FontStyle::Regular;
    Color color = Color::White(); // glyphs outside <color> tags
    float lineSpacing = 1;        // multiple of the line height
    HorizontalAlign horizontalAlign = HorizontalAlign::Auto;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    TextDirection direction = TextDirection::Auto;
    float width = 0; // the box; 0 or less: unconstrained (no wrapping, no truncation)
    float height = 0;
    WrapMode wrap = WrapMode::Wrap;
    OverflowMode verticalOverflow = OverflowMode::Overflow;
    bool richText = true;
    // Best fit: the largest whole size in [bestFitMinSize, bestFitMaxSize] at which the text fits the box
    // without breaking a word (the minimum when none fits); <size> tags scale with it.
    bool bestFit = false;
    float bestFitMinSize = 10;
    float bestFitMaxSize = 40;
};

} // namespace engine
