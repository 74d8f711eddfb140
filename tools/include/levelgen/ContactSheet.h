#pragma once
// Art review: every item kind in both looks, and every theme's scenery, on one page.
#include <string>

namespace levelgen {

class ContactSheet {
public:
    static bool WriteItems(const std::string& pngPath);
    static bool WriteThemes(const std::string& pngPath);
};

} // namespace levelgen
