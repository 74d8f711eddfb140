#pragma once
// Shared helpers for the text tests: the shipped fonts, loaded once, and small layout shortcuts.
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::test {

inline std::string FontPath(const std::string& file) {
    return std::string(QM_TEST_RESOURCE_DIR) + "/fonts/" + file;
}

inline const Font& DefaultFont() {
    static std::shared_ptr<Font> s_font = Font::LoadDefault(std::string(QM_TEST_RESOURCE_DIR) + "/fonts");
    return *s_font;
}

inline TextSettings Settings(const std::string& text, float size = 32) {
    TextSettings s;
    s.text = text;
    s.font = &DefaultFont();
    s.fontSize = size;
    return s;
}

// Width of a text on one line at a size (measure only).
inline float WidthOf(const std::string& text, float size = 32) {
    return Layout(Settings(text, size)).preferredWidth;
}

// The source text each line shows, without its hanging spaces.
inline std::vector<std::string> LineTexts(const TextLayout& layout, const std::string& text) {
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) {
        std::string s = text.substr(static_cast<size_t>(line.sourceStart),
                                    static_cast<size_t>(line.sourceEnd - line.sourceStart));
        while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) {
            s.pop_back();
        }
        lines.push_back(s);
    }
    return lines;
}

// Source byte offsets of the quads, left to right.
inline std::vector<int> SourceOrder(const TextLayout& layout) {
    std::vector<int> order;
    for (const GlyphQuad& q : layout.quads) {
        order.push_back(q.sourceIndex);
    }
    return order;
}

} // namespace engine::test
