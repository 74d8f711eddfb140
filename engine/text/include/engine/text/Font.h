#pragma once
// A font family: faces in fallback order, each regular or bold, optionally preferred for some scripts. The
// layout picks a face per character by script preference and glyph coverage, so a Latin/Cyrillic face can
// lead and an Arabic face take over Arabic runs even when the first face has some Arabic glyphs of its own.
// Line metrics come from the primary face of each style: fallback faces fill in glyphs, not line height.
#include "engine/text/FontFace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FontStyle : uint8_t { Regular, Bold };

class Font {
public:
    // File names of the faces shipped under resources/fonts, loaded by LoadDefault.
    static constexpr const char* kDefaultRegular = "DejaVuSans.ttf";
    static constexpr const char* kDefaultBold = "DejaVuSans-Bold.ttf";
    static constexpr const char* kDefaultArabicRegular = "NotoSansArabic-Regular.ttf";
    static constexpr const char* kDefaultArabicBold = "NotoSansArabic-Bold.ttf";

    // DejaVu Sans (Latin, Cyrillic, Greek, ...) with Noto Sans Arabic preferred for Arabic, regular and bold,
    // from a folder such as resources/fonts. nullptr (errors logged) when the regular face is missing.
    static std::shared_ptr<Font> LoadDefault(const std::string& fontDir);

    // Appends a face to the fallback chain. preferredScripts are ISO 15924 codes ("Arab", "Cyrl", "Hebr").
    void AddFace(std::shared_ptr<FontFace> face, FontStyle style = FontStyle::Regular,
                 const std::vector<std::string>& preferredScripts = {});

    bool Empty() const { return m_entries.empty(); }
    // The first face of the style; bold falls back to the first regular face; nullptr when empty.
    const FontFace* Primary(FontStyle style = FontStyle::Regular) const;
    // The face for a character of a script (a ScriptTag): faces of the style that prefer the script, then
    // the style's other faces in order, then (for bold) the regular faces the same way; the first that has
    // a glyph for it. nullptr when no face has one.
    const FontFace* FindFace(char32_t codepoint, FontStyle style, uint32_t script) const;

    // "Arab" -> the four-byte tag HarfBuzz uses for the script (first letter upper case, others lower).
    static uint32_t ScriptTag(std::string_view iso15924);

private:
    struct Entry {
        std::shared_ptr<FontFace> face;
        FontStyle style = FontStyle::Regular;
        std::vector<uint32_t> scripts;
    };
    const FontFace* FindInStyle(char32_t codepoint, FontStyle style, uint32_t script) const;

    std::vector<Entry> m_entries;
};

} // namespace engine
