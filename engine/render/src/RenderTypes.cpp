/*
 * Converts blend modes to names and back through one table, so both directions agree.
 */
#include "engine/render/RenderTypes.h"

namespace engine {

namespace {
struct BlendName {
    BlendMode mode;
    const char* name;
};
constexpr BlendName kBlendNames[] = {
    {BlendMode::Opaque, "Opaque"},
    {BlendMode::Alpha, "Alpha"},
    {BlendMode::Premultiplied, "Premultiplied"},
    {BlendMode::Additive, "Additive"},
    {BlendMode::Multiply, "Multiply"},
};
} // namespace

// The match is exact, including case: "alpha" is rejected. On failure out is left untouched.
bool ParseBlendMode(std::string_view text, BlendMode& out) {
    for (const BlendName& entry : kBlendNames) {
        if (text == entry.name) {
            out = entry.mode;
            return true;
        }
    }
    return false;
}

const char* BlendModeName(BlendMode mode) {
    for (const BlendName& entry : kBlendNames) {
        if (entry.mode == mode) {
            return entry.name;
        }
    }
    // Reached for a mode missing from the table; ParseBlendMode does not accept this text.
    return "?";
}

} // namespace engine
