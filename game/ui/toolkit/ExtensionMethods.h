#pragma once
// Small shared helpers of the UI.
namespace engine {
class Image;
class Text;
} // namespace engine

namespace quillmoor {

class ExtensionMethods {
public:
    // The colour's alpha becomes `value`; its red, green and blue stay.
    static void SetAlpha(engine::Image& image, float value);
    static void SetAlpha(engine::Text& text, float value);
};

} // namespace quillmoor
