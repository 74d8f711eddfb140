#pragma once
// A look over a template document before it is instantiated: its nesting stays within a limit (the loader
// walks it recursively), and the atlases its sprite references ("<atlas>#<region>") name are collected, so
// that a template asset can load them with it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"

namespace engine {

class TemplateScan {
public:
    // False with the reason in *error when the document nests deeper than `maxNesting`. Otherwise fills
    // `atlases` with the distinct names before '#' of every string value for which isAtlas(name) holds,
    // in document order.
    static bool Scan(const Json& doc, int maxNesting, const std::function<bool(std::string_view)>& isAtlas,
                     std::vector<std::string>& atlases, std::string* error);
};

} // namespace engine
