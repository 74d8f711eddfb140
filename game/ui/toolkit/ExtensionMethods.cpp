/*
 * Reads the current colour, swaps its alpha and writes the whole colour back, alike for images and
 * texts.
 */
#include "ui/toolkit/ExtensionMethods.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quillmoor {

void ExtensionMethods::SetAlpha(engine::Image& image, float value) {
    image.SetColor(image.GetColor().WithAlpha(value));
}

void ExtensionMethods::SetAlpha(engine::Text& text, float value) {
    text.SetColor(text.GetColor().WithAlpha(value));
}

} // namespace quillmoor
