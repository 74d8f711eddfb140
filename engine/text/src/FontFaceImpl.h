#pragma once
// The handles behind a FontFace, for the module's shaping and rasterising code.
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace engine {

struct FontFace::Impl {
    std::vector<uint8_t> bytes; // FreeType and HarfBuzz read the font from here
    std::string name;
    std::string family;
    std::string style;
    uint32_t id = 0;
    FT_Library library = nullptr; // one per face so that faces share no FreeType state
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr; // scale = units per em: shaping results are in font units
    int currentPixelSize = 0;    // FT_Set_Pixel_Sizes is not free; remember the last one

    ~Impl();
};

} // namespace engine
