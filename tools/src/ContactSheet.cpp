/*
 * Renders overview sheets as PNG files, one for item kinds and one for background themes. Entries
 * fill a grid from left to right, with the coloured look directly above the sketch look. Seeds
 * derive from the entry's index and are the same for both looks, so the pair shows the same
 * variant.
 */
#include "levelgen/ContactSheet.h"

#include <cairo.h>

#include "levelgen/BackgroundArt.h"
#include "levelgen/Canvas.h"
#include "levelgen/ItemArt.h"

namespace levelgen {

namespace {
constexpr int kCell = 150;
constexpr double kItemScale = 1.3;
constexpr double kThemeWidth = 1200;
constexpr double kThemeHeight = 900;
constexpr double kThemeScale = 0.4;
} // namespace

bool ContactSheet::WriteItems(const std::string& pngPath) {
    const auto& kinds = ItemArt::Kinds();
    int cols = 8;
    // Rounds up to full rows, then doubles them for the two looks: 17 kinds need 3 rows of
    // entries, so 6 rows of cells.
    int rows = static_cast<int>((kinds.size() + cols - 1) / cols) * 2;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * kCell, rows * kCell);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, Canvas::kPaper.r, Canvas::kPaper.g, Canvas::kPaper.b);
    cairo_paint(cr);
    for (size_t i = 0; i < kinds.size(); ++i) {
        for (int look = 0; look < 2; ++look) {
            int col = static_cast<int>(i) % cols;
            // Entry 9 lands in column 1, with colour in row 2 and sketch in row 3.
            int row = static_cast<int>(i) / cols * 2 + look;
            Canvas canvas(cr, look == 0 ? Look::Colour : Look::Sketch, 7 + i);
            canvas.Save();
            // Puts the origin at the cell centre. A cell spans about 115 item units (150 / 1.3),
            // and nothing clips, so larger art would run into its neighbours.
            canvas.Translate(col * kCell + kCell / 2.0, row * kCell + kCell / 2.0);
            canvas.Scale(kItemScale, kItemScale);
            ItemArt::Draw(kinds[i], canvas, LevelRandom(1234 + i));
            canvas.Restore();
        }
    }
    cairo_destroy(cr);
    // Cairo keeps errors on the surface, so a failed creation also ends up here as false.
    bool ok = cairo_surface_write_to_png(surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool ContactSheet::WriteThemes(const std::string& pngPath) {
    const auto& themes = BackgroundArt::Themes();
    int w = static_cast<int>(kThemeWidth * kThemeScale);
    int h = static_cast<int>(kThemeHeight * kThemeScale);
    int cols = 4;
    int rows = static_cast<int>((themes.size() + cols - 1) / cols) * 2;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * w, rows * h);
    cairo_t* cr = cairo_create(surface);
    for (size_t i = 0; i < themes.size(); ++i) {
        for (int look = 0; look < 2; ++look) {
            int col = static_cast<int>(i) % cols;
            int row = static_cast<int>(i) / cols * 2 + look;
            cairo_save(cr);
            // The clip is set in sheet pixels, before translating and scaling, and keeps a theme
            // and its paper inside a 480 by 360 tile.
            cairo_rectangle(cr, col * w, row * h, w, h);
            cairo_clip(cr);
            cairo_translate(cr, col * w, row * h);
            cairo_scale(cr, kThemeScale, kThemeScale);
            cairo_set_source_rgb(cr, Canvas::kPaper.r, Canvas::kPaper.g, Canvas::kPaper.b);
            cairo_paint(cr);
            Canvas canvas(cr, look == 0 ? Look::Colour : Look::Sketch, 99 + i);
            BackgroundArt::Draw(themes[i], canvas, LevelRandom(555 + i), kThemeWidth, kThemeHeight);
            // Must run per tile: clips only intersect, so the next tile would otherwise be clipped
            // away entirely.
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace levelgen
