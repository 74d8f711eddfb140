#pragma once
// Rich-text parsing: UTF-8 with <color>, <size> and <b> tags becomes code points with a style each and the
// byte offset each came from.
#include "engine/base/Math.h"
#include "engine/text/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CharStyle {
    Color color;
    float size = 0; // a <size> tag's pixels; 0 = the layout's base size
    FontStyle style = FontStyle::Regular;
};

struct StyledText {
    std::u32string chars;
    std::vector<CharStyle> styles;  // one per char
    std::vector<int> sourceOffsets; // one per char, plus the source length at the end
};

class RichText {
public:
    static constexpr size_t kMaxTagLength = 64; // longer "<...>" runs are plain text

    // Decodes UTF-8 (malformed bytes become U+FFFD), drops carriage returns and control characters other
    // than line feed, turns tabs into spaces and, when richText is on, applies the tags.
    static StyledText Parse(std::string_view text, bool richText, const CharStyle& base);
};

} // namespace engine
