/*
 * Renders finished level art into PNG files for documentation. Write lays out a sheet with one
 * column per level and three rows that show the sketch, the half-coloured and the finished state.
 * WritePicture renders one level in one state at its own size. Both let LevelArt paint into a
 * Cairo image surface, and both throw if the PNG cannot be written.
 */
#include "levelgen/DocSheet.h"

#include <cairo.h>
#include <stdexcept>

#include "levelgen/Canvas.h"
#include "levelgen/LevelArt.h"
#include "levelgen/Paths.h"

namespace levelgen {

namespace {
constexpr int kCaptionPx = 40;
constexpr double kCaptionFontPx = 19;
constexpr double kLabelFontPx = 14;
constexpr Rgb kSheetBackground = Hex(0xefe9f5);
constexpr Rgb kText = Hex(0x4a4060);

// Draws the text on a translucent pill. The font must be set before measuring, as the pill's width
// is the text's advance plus 9 pixels of padding on both sides. A radius of 12 on a height of 24
// makes the ends fully round.
void Label(cairo_t* cr, double x, double y, const char* text) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kLabelFontPx);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    cairo_new_path(cr);
    paths::RoundRect(x, y, ext.x_advance + 18, 24, 12)(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, kText.r, kText.g, kText.b);
    cairo_move_to(cr, x + 9, y + 17);
    cairo_show_text(cr, text);
}
} // namespace

void DocSheet::Write(const std::string& pngPath, const std::vector<const LevelArt*>& levels,
                     const std::vector<std::string>& captions) {
    // Without levels there are no proportions to take, so no file is written.
    if (levels.empty()) {
        return;
    }
    const LevelArt& first = *levels.front();
    // The first level's proportions set the row height for the whole sheet: a cell width of 300
    // and a level of 1200 by 900 give 225. A level of other proportions is still fitted by width,
    // so it is cut at the bottom or leaves background there.
    int cellH = kCellWidth * first.Height() / first.Width();
    int cols = static_cast<int>(levels.size());
    // Gaps surround the columns on both sides, hence one more gap than columns. Three rows have
    // four gaps in the same way.
    int width = cols * kCellWidth + (cols + 1) * kGapPx;
    int height = kCaptionPx + 3 * cellH + 4 * kGapPx;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, kSheetBackground.r, kSheetBackground.g, kSheetBackground.b);
    cairo_paint(cr);
    const char* states[] = {"sketch", "half found", "finished"};
    for (int c = 0; c < cols; ++c) {
        const LevelArt& art = *levels[static_cast<size_t>(c)];
        double x = kGapPx + c * (kCellWidth + kGapPx);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, kCaptionFontPx);
        cairo_set_source_rgb(cr, kText.r, kText.g, kText.b);
        cairo_move_to(cr, x + 4, kGapPx + 20);
        cairo_show_text(cr, c < static_cast<int>(captions.size()) ? captions[static_cast<size_t>(c)].c_str()
                                                                  : "");
        int count = static_cast<int>(art.Items().size());
        for (int r = 0; r < 3; ++r) {
            double y = kCaptionPx + kGapPx + r * (cellH + kGapPx);
            cairo_save(cr);
            cairo_new_path(cr);
            paths::RoundRect(x, y, kCellWidth, cellH, 14)(cr);
            // The clip is set in sheet coordinates, before the translation and scaling that map
            // the level's own units to the cell. The restore below removes all three, so the label
            // is drawn unscaled and unclipped.
            cairo_clip(cr);
            cairo_translate(cr, x, y);
            double scale = static_cast<double>(kCellWidth) / art.Width();
            cairo_scale(cr, scale, scale);
            if (r == 0) {
                art.Paint(cr, false, true, 0);
            } else if (r == 1) {
                // Integer division: 7 items show 3 in colour.
                art.Paint(cr, false, true, count / 2);
            } else {
                art.Paint(cr, true, false, count);
            }
            cairo_restore(cr);
            Label(cr, x + 10, y + 10, states[r]);
        }
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    cairo_surface_destroy(surface);
    // The status is checked after the surface is released, so the exception does not leak it.
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + pngPath);
    }
}

void DocSheet::WritePicture(const std::string& pngPath, const LevelArt& level, bool finished,
                            int colouredItems) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, level.Width(), level.Height());
    cairo_t* cr = cairo_create(surface);
    // The two flags are always opposites here, as in the three rows of the sheet.
    level.Paint(cr, finished, !finished, colouredItems);
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + pngPath);
    }
}

} // namespace levelgen
