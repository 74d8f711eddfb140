/*
 * Keeps a list of faces and picks one for each character. AddFace appends to the list, and its
 * order decides which face wins in Primary and FindFace. FindFace runs FindInStyle for the wanted
 * style and, for bold, again for regular.
 */
#include "engine/text/Font.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::shared_ptr<Font> Font::LoadDefault(const std::string& fontDir) {
    std::string dir = fontDir;
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    auto regular = FontFace::LoadFile(dir + kDefaultRegular);
    if (!regular) {
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    font->AddFace(regular, FontStyle::Regular);
    // The remaining faces are optional: if one fails to load, the font simply goes without it.
    if (auto arabic = FontFace::LoadFile(dir + kDefaultArabicRegular)) {
        font->AddFace(arabic, FontStyle::Regular, {"Arab"});
    }
    if (auto bold = FontFace::LoadFile(dir + kDefaultBold)) {
        font->AddFace(bold, FontStyle::Bold);
    }
    if (auto arabicBold = FontFace::LoadFile(dir + kDefaultArabicBold)) {
        font->AddFace(arabicBold, FontStyle::Bold, {"Arab"});
    }
    return font;
}

void Font::AddFace(std::shared_ptr<FontFace> face, FontStyle style,
                   const std::vector<std::string>& preferredScripts) {
    if (!face) {
        Log::Warning("[Font::AddFace] no face given");
        return;
    }
    Entry entry;
    entry.face = std::move(face);
    entry.style = style;
    // Stored as normalised tags, so FindInStyle compares integers and the spelling's letter case
    // does not matter.
    for (const std::string& script : preferredScripts) {
        entry.scripts.push_back(ScriptTag(script));
    }
    m_entries.push_back(std::move(entry));
}

const FontFace* Font::Primary(FontStyle style) const {
    for (const Entry& e : m_entries) {
        if (e.style == style) {
            return e.face.get();
        }
    }
    if (style != FontStyle::Regular) {
        return Primary(FontStyle::Regular);
    }
    // Reached only for the regular style, which ends the recursion above; a font holding only bold
    // faces still yields its first one.
    return m_entries.empty() ? nullptr : m_entries.front().face.get();
}

const FontFace* Font::FindInStyle(char32_t codepoint, FontStyle style, uint32_t script) const {
    // The first pass takes only faces that list the script, so an Arabic letter skips an earlier
    // face added without scripts. The second pass takes the faces left out of the first.
    for (const Entry& e : m_entries) {
        if (e.style == style && std::find(e.scripts.begin(), e.scripts.end(), script) != e.scripts.end() &&
            e.face->HasGlyph(codepoint)) {
            return e.face.get();
        }
    }
    for (const Entry& e : m_entries) {
        if (e.style == style && std::find(e.scripts.begin(), e.scripts.end(), script) == e.scripts.end() &&
            e.face->HasGlyph(codepoint)) {
            return e.face.get();
        }
    }
    return nullptr;
}

const FontFace* Font::FindFace(char32_t codepoint, FontStyle style, uint32_t script) const {
    // Style outranks script: a bold face with the glyph wins over a regular face that prefers the
    // script.
    if (const FontFace* face = FindInStyle(codepoint, style, script)) {
        return face;
    }
    if (style != FontStyle::Regular) {
        return FindInStyle(codepoint, FontStyle::Regular, script);
    }
    return nullptr;
}

uint32_t Font::ScriptTag(std::string_view iso15924) {
    uint32_t tag = 0;
    for (size_t i = 0; i < 4; ++i) {
        // Short codes are padded with spaces, and characters past the fourth are ignored. The
        // unsigned type matters because toupper and tolower are undefined for negative values.
        unsigned char c = i < iso15924.size() ? static_cast<unsigned char>(iso15924[i]) : ' ';
        c = static_cast<unsigned char>(i == 0 ? std::toupper(c) : std::tolower(c));
        // The first letter ends up in the highest byte: "Arab" and "ARAB" both give 0x41726162.
        tag = (tag << 8) | c;
    }
    return tag;
}

} // namespace engine
