#pragma once
// Prepares Arabic text for display. The engine's text layout shapes Arabic itself (joining forms through
// HarfBuzz, visual order through FriBidi) and takes a paragraph's direction from its first strong character,
// so the logical text is what it needs: the fixer hands it on unchanged. Kept as the one place where a
// platform whose text renderer cannot shape would convert to presentation forms.
#include <string>
#include <string_view>

class ArabicFixer {
public:
    // rightToLeft: reverse into visual order for a renderer that lays out left to right only; this platform's
    // renderer orders runs itself, so both settings answer the logical text.
    static std::string Fix(std::string_view text, bool rightToLeft = false);
};
