// uiart: draws the UI pictures from code. The atlas groups are packed into <ui>/atlas.png with their regions
// (and 9-slice borders) in <ui>/atlas.atlas.json, named in templates as "ui/atlas#<name>"; the file groups
// go one picture per file (with a .sprite.json for the stretchable ones) into their folder below <ui>; the
// contact sheet shows every picture on one page for review. Run it after changing the art, look at the
// sheet, then commit the pictures (the build target ui_art runs it on the repository).
#include <CLI/CLI.hpp>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "UiArt.h"
#include "levelgen/AtlasPacker.h"

namespace {

using namespace uiart;
namespace fs = std::filesystem;

// The width is fixed and the height is whatever Pack returns for it, so the atlas grows downwards
// as pictures are added.
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasPadding = 4;

// Owns a transparent ARGB canvas and the context that draws on it. The destructor releases both,
// so copying is forbidden: two copies would destroy the same handles twice.
struct Surface {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    Surface(int w, int h) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    }
    ~Surface() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // Flushes first, so that finished drawing has reached the pixels before they are read. A
    // surface cairo failed to create is reported here too, because the PNG call returns its error
    // status.
    bool Write(const fs::path& path) const {
        cairo_surface_flush(surface);
        if (cairo_surface_write_to_png(surface, path.string().c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "uiart: cannot write %s\n", path.string().c_str());
            return false;
        }
        return true;
    }
};

// Runs one picture without letting its colour, line width, clip or transform leak into the next.
// Cairo does not keep the current path in the saved state, hence the two cairo_new_path calls: a
// path left over on either side would join the next fill or stroke.
void Draw(cairo_t* cr, const Picture& p) {
    cairo_save(cr);
    cairo_new_path(cr);
    p.draw(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
}

// A border of all zeros means the picture is not stretchable; a single non-zero side is enough to
// have the border written out and drawn on the sheet.
bool HasBorder(const Picture& p) {
    return p.border[0] || p.border[1] || p.border[2] || p.border[3];
}

// Binary mode keeps "\n" as it is on every platform, so the output does not differ between them. A
// failed open also leaves the stream false, so the check after the write covers it.
bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        std::fprintf(stderr, "uiart: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// Gives each picture a surface of exactly its listed size, so whatever is drawn beyond that is cut
// off. The first failed write ends the group; files already written stay.
bool WriteFiles(const PictureGroup& group, const std::vector<Picture>& pictures, const fs::path& uiDir) {
    const fs::path folder = uiDir / group.folder;
    // Makes missing parent folders as well and accepts an existing one. A real failure throws
    // instead of returning false.
    fs::create_directories(folder);
    for (const Picture& p : pictures) {
        Surface s(p.width, p.height);
        Draw(s.cr, p);
        if (!s.Write(folder / (p.name + ".png"))) {
            return false;
        }
        if (HasBorder(p)) {
            // Large enough for any values: four ints of at most 11 characters and 21 fixed
            // characters make 65, plus the closing zero.
            char line[96];
            std::snprintf(line, sizeof line, "{\"border\": [%d, %d, %d, %d]}\n", p.border[0], p.border[1],
                          p.border[2], p.border[3]);
            if (!WriteText(folder / (p.name + ".sprite.json"), line)) {
                return false;
            }
        }
    }
    return true;
}

// Lays out the rectangles first, since the surface needs its height before anything can be drawn.
// rects and pictures run in parallel: rects[i] has to stay the place of pictures[i] after packing.
bool WriteAtlas(const std::vector<Picture>& pictures, const fs::path& uiDir) {
    std::vector<levelgen::PackRect> rects;
    for (const Picture& p : pictures) {
        rects.push_back({p.width, p.height});
    }
    const int height = levelgen::AtlasPacker::Pack(rects, kAtlasWidth, kAtlasPadding);
    Surface s(kAtlasWidth, height);
    // The ordered type keeps regions in drawing order, where plain json would sort them by name.
    nlohmann::ordered_json regions = nlohmann::ordered_json::object();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        cairo_save(s.cr);
        // The clip is set in atlas coordinates, before the translate, and stops a picture's
        // overhang from painting over its neighbours. After the translate the picture draws from
        // (0, 0), just as it would in its own file.
        cairo_rectangle(s.cr, rects[i].x, rects[i].y, p.width, p.height);
        cairo_clip(s.cr);
        cairo_translate(s.cr, rects[i].x, rects[i].y);
        Draw(s.cr, p);
        cairo_restore(s.cr);
        nlohmann::ordered_json r = {{"x", rects[i].x}, {"y", rects[i].y}, {"w", p.width}, {"h", p.height}};
        if (HasBorder(p)) {
            r["border"] = {p.border[0], p.border[1], p.border[2], p.border[3]};
        }
        // The name is the region's key, so a second picture of that name would replace the first
        // one's entry. Returning here happens before either file is written, which leaves an
        // earlier atlas untouched.
        if (regions.contains(p.name)) {
            std::fprintf(stderr, "uiart: two atlas pictures are named %s\n", p.name.c_str());
            return false;
        }
        regions[p.name] = r;
    }
    nlohmann::ordered_json doc = {{"_comment", "Drawn by tools/uiart; regenerate with the ui_art target."},
                                  {"pixelsPerUnit", 100},
                                  {"regions", regions}};
    // The JSON is written only once the image has been, so a failed PNG does not leave new regions
    // beside an old picture.
    return s.Write(uiDir / "atlas.png") && WriteText(uiDir / "atlas.atlas.json", doc.dump(1) + "\n");
}

// [Contact sheet] Every picture on a checked ground (so that white and transparent parts show), with its
// name and size below and its 9-slice borders dashed.
void Caption(cairo_t* cr, double x, double y, const std::string& text, double size, bool bold) {
    // The text takes the context's current colour, so callers set it first.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the visible ink on x, with y as the baseline. With x 110, width 100 and bearing 2
    // the text starts at 58, and its ink runs from 60 to 160.
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y);
    cairo_show_text(cr, text.c_str());
}

bool WriteSheet(const std::vector<std::pair<const PictureGroup*, std::vector<Picture>>>& groups,
                const fs::path& path) {
    constexpr int kCols = 6, kCell = 220, kPic = 170, kHeader = 56, kMargin = 24;
    int rows = 0;
    for (auto& [group, pictures] : groups) {
        // Rounds up to whole rows: 9 pictures give (9 + 5) / 6 = 2 rows, and an empty group gives
        // 0.
        rows += static_cast<int>((pictures.size() + kCols - 1) / kCols);
    }
    const int width = kMargin * 2 + kCols * kCell;
    // Has to add up the same steps that y takes below, or the last rows fall off the page. Two
    // groups of 9 and 13 pictures have 2 + 3 rows: 48 + 70 + 2 * 56 + 5 * 220 = 1330.
    const int height = kMargin * 2 + 70 + static_cast<int>(groups.size()) * kHeader + rows * kCell;
    Surface s(width, height);
    cairo_t* cr = s.cr;
    SetColor(cr, Hex(0xf6eee1));
    cairo_paint(cr);
    SetColor(cr, kPlum);
    Caption(cr, width / 2.0, kMargin + 40, "UI atlas and popup pictures", 34, true);
    double y = kMargin + 70;
    for (auto& [group, pictures] : groups) {
        SetColor(cr, kPlumLight);
        Caption(cr, width / 2.0, y + 38,
                group->name + (group->destination == Destination::Atlas
                                   ? "  (ui/atlas#name)"
                                   : "  (ui/" + group->folder + "/name)"),
                24, true);
        y += kHeader;
        for (size_t i = 0; i < pictures.size(); ++i) {
            const Picture& p = pictures[i];
            // Cells fill from left to right, then down: picture 7 is in column 1 of row 1, so cx
            // is 24 + 220 + 110 = 354.
            const double cx = kMargin + (i % kCols) * kCell + kCell / 2.0;
            const double top = y + (i / kCols) * kCell;
            // Checked ground.
            const double gx = cx - kPic / 2.0, gy = top + 8;
            for (int cy2 = 0; cy2 < kPic / 10; ++cy2) {
                for (int cx2 = 0; cx2 < kPic / 10; ++cx2) {
                    SetColor(cr, (cx2 + cy2) % 2 ? Hex(0xe4dcec) : Hex(0xf4f0f8));
                    cairo_rectangle(cr, gx + cx2 * 10, gy + cy2 * 10, 10, 10);
                    cairo_fill(cr);
                }
            }
            // Shrinks to fit the 170 px ground but never enlarges. A 640 x 200 picture gets 170 /
            // 640, about 0.27, while a 128 x 128 one stays at 1.
            const double scale = std::min(
                1.0, std::min(static_cast<double>(kPic) / p.width, static_cast<double>(kPic) / p.height));
            const double px = cx - p.width * scale / 2, py = gy + (kPic - p.height * scale) / 2;
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_scale(cr, scale, scale);
            // Clips to the picture's own size, so the sheet shows the same cut edges as the
            // written file.
            cairo_rectangle(cr, 0, 0, p.width, p.height);
            cairo_clip(cr);
            Draw(cr, p);
            cairo_restore(cr);
            if (HasBorder(p)) {
                // The border order is left, bottom, right, top, in picture pixels. For a 192 x 160
                // picture with {80, 20, 80, 80} the guides lie at x 80 and 112 and at y 80 and
                // 140, before scaling. They are drawn after the restore, so the lines stay 1 px
                // wide at every scale.
                const double dash[] = {4, 3};
                cairo_set_dash(cr, dash, 2, 0);
                cairo_set_line_width(cr, 1);
                SetColor(cr, kRoseDeep, 0.9);
                const double l = px + p.border[0] * scale, r = px + (p.width - p.border[2]) * scale;
                const double t = py + p.border[3] * scale, b = py + (p.height - p.border[1]) * scale;
                cairo_move_to(cr, l, py);
                cairo_line_to(cr, l, py + p.height * scale);
                cairo_move_to(cr, r, py);
                cairo_line_to(cr, r, py + p.height * scale);
                cairo_move_to(cr, px, t);
                cairo_line_to(cr, px + p.width * scale, t);
                cairo_move_to(cr, px, b);
                cairo_line_to(cr, px + p.width * scale, b);
                cairo_stroke(cr);
                // Draw saves the state but does not reset it, so a dash left on would break up the
                // strokes of the next picture.
                cairo_set_dash(cr, nullptr, 0, 0);
            }
            SetColor(cr, kPlum);
            Caption(cr, cx, top + kPic + 28, p.name, 14, true);
            SetColor(cr, kPlumLight);
            Caption(cr, cx, top + kPic + 44, std::to_string(p.width) + " x " + std::to_string(p.height), 11,
                    false);
        }
        y += static_cast<int>((pictures.size() + kCols - 1) / kCols) * kCell;
    }
    return s.Write(path);
}

} // namespace

// Returns 0 when everything was written, 1 when a write failed and 2 when no output was asked for;
// CLI11_PARSE returns its own code for bad arguments or help.
int main(int argc, char** argv) {
    CLI::App app{"Draws the UI atlas, the popup pictures and their contact sheet"};
    std::string uiDir;
    std::string sheet;
    app.add_option("--ui-out", uiDir, "The resources' ui folder (atlas.png, atlas.atlas.json, popups/...)");
    app.add_option("--sheet", sheet, "Write the contact sheet PNG here");
    CLI11_PARSE(app, argc, argv);
    if (uiDir.empty() && sheet.empty()) {
        std::fprintf(stderr, "uiart: nothing to do (give --ui-out and/or --sheet)\n");
        return 2;
    }
    std::vector<std::pair<const PictureGroup*, std::vector<Picture>>> groups;
    std::vector<Picture> atlas;
    for (const PictureGroup& group : Registry::Groups()) {
        // Each group is made once and its pictures serve both the files and the sheet. The pointer
        // refers to the registry's own entry, which must stay in place until the sheet is done.
        groups.emplace_back(&group, group.make());
    }
    // Atlas groups first, each kind by name: the files register in no fixed order, the atlas must not change
    // with the link order.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        if (a.first->destination != b.first->destination) {
            return a.first->destination == Destination::Atlas;
        }
        return a.first->name < b.first->name;
    });
    bool ok = true;
    if (!uiDir.empty()) {
        fs::create_directories(uiDir);
        for (auto& [group, pictures] : groups) {
            if (group->destination == Destination::Atlas) {
                atlas.insert(atlas.end(), pictures.begin(), pictures.end());
            } else {
                // The call stands before "&& ok", so one failed group does not keep the later ones
                // from being written.
                ok = WriteFiles(*group, pictures, uiDir) && ok;
            }
        }
        ok = WriteAtlas(atlas, uiDir) && ok;
    }
    if (!sheet.empty()) {
        ok = WriteSheet(groups, sheet) && ok;
    }
    // By now every Surface has gone out of scope, as this call requires. Cairo goes before
    // fontconfig because its cached fonts can still hold fontconfig objects.
    cairo_debug_reset_static_data();
    FcFini();
    return ok ? 0 : 1;
}
