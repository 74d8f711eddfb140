/*
 * Produces the cross-promotion content: one JSON document that lists the promoted games, and one
 * zip bundle per game with two drawn pictures. Games is the single table behind both, so the
 * bundle name in the document is also the file name Write uses. Bundle builds an index, then adds
 * an atlas description and a PNG for both picture sizes. Picture chooses one of three Cairo scenes
 * by the game's motif number, and the scenes use fixed formulas without random numbers, so the
 * same size gives the same drawing.
 */
#include "levelgen/CrossPromoContent.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "levelgen/ContentTree.h"
#include "levelgen/PngEncoder.h"
#include "levelgen/ZipWriter.h"

namespace levelgen {

namespace {
using Json = nlohmann::ordered_json;

constexpr double kPi = 3.14159265358979323846;

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

struct Colour {
    double r, g, b;
};

void Fill(cairo_t* cr, Colour c, double a = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Cairo joins the four corner arcs with straight edges by itself. With y pointing down, the range
// -90 to 0 degrees is the top right corner, and the path runs clockwise from there. The new
// sub-path prevents a stray line from an earlier current point. The radius must not exceed half
// the shorter side, or the arcs overlap.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Background(cairo_t* cr, int w, int h, Colour top, Colour bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    // The corner radius is 8% of the shorter side, so a 500 by 300 picture gets 24. Pixels outside
    // the rounded corners stay transparent.
    RoundedRect(cr, 0, 0, w, h, std::min(w, h) * 0.08);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // This drops the local reference; the context keeps its own for as long as the pattern is its
    // source.
    cairo_pattern_destroy(p);
}

// Tiles on a tide pool: rows of hexagons in sea colours over waves.
void DrawTiles(cairo_t* cr, int w, int h) {
    Background(cr, w, h, {0.18, 0.62, 0.72}, {0.07, 0.30, 0.45});
    const double side = h * 0.11;
    const Colour tiles[] = {{0.98, 0.80, 0.36}, {0.96, 0.50, 0.42}, {0.55, 0.86, 0.74}, {0.95, 0.95, 0.90}};
    int k = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The four columns are centred on the middle of the picture, at -1.5, -0.5, 0.5 and
            // 1.5 steps. Odd rows move right by half a step. With h = 1000 the side is 110, the
            // step 198 and the shift 99.
            const double cx = w * 0.5 + (col - 1.5) * side * 1.8 + (row % 2) * side * 0.9;
            const double cy = h * 0.34 + row * side * 1.6;
            cairo_new_path(cr);
            for (int i = 0; i < 6; ++i) {
                // Starting at 30 degrees puts corners at the top and bottom, so a hexagon is about
                // 1.73 sides wide and the step of 1.8 leaves a narrow gap between neighbours.
                const double a = kPi / 6 + i * kPi / 3;
                cairo_line_to(cr, cx + side * std::cos(a), cy + side * std::sin(a));
            }
            cairo_close_path(cr);
            Fill(cr, tiles[k++ % 4]);
            // The path is kept here because the stroke below outlines the same hexagon.
            cairo_fill_preserve(cr);
            Fill(cr, {0.05, 0.20, 0.30}, 0.5);
            cairo_set_line_width(cr, side * 0.12);
            cairo_stroke(cr);
        }
    }
    cairo_set_line_width(cr, h * 0.025);
    for (int i = 0; i < 2; ++i) {
        const double y = h * (0.86 + i * 0.06);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= w; x += w / 48.0) {
            // The wave has three full periods over the width and swings by 2% of the height to
            // both sides of y.
            cairo_line_to(cr, x, y + std::sin(x / w * 6 * kPi) * h * 0.02);
        }
        Fill(cr, {0.85, 0.97, 1.0}, 0.6 - i * 0.2);
        cairo_stroke(cr);
    }
}

// Lanterns in a grove at dusk: round trees and glowing paper lanterns on a string.
void DrawLanterns(cairo_t* cr, int w, int h) {
    Background(cr, w, h, {0.36, 0.24, 0.52}, {0.96, 0.58, 0.42});
    for (int i = 0; i < 5; ++i) {
        const double cx = w * (0.1 + i * 0.2);
        const double r = h * (0.18 + 0.04 * (i % 2));
        Fill(cr, {0.16, 0.28, 0.26});
        cairo_arc(cr, cx, h * 0.82, r, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, h * 0.01);
    Fill(cr, {0.2, 0.12, 0.2}, 0.8);
    cairo_move_to(cr, 0, h * 0.22);
    cairo_curve_to(cr, w * 0.3, h * 0.42, w * 0.7, h * 0.42, w, h * 0.22);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        const double t = (i + 0.5) / 4.0;
        const double cx = w * t;
        // The sine follows the string drawn above: that curve starts at 0.22 h and its middle is
        // at 0.25 * 0.22 + 0.75 * 0.42 = 0.37 h, the same as 0.22 + 0.15 here. The extra 0.1 h
        // hangs the lantern below the string. Change the two together.
        const double cy = h * (0.22 + 0.15 * std::sin(t * kPi)) + h * 0.1;
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, h * 0.16);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.86, 0.45, 0.7);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.86, 0.45, 0.0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, cx, cy, h * 0.16, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The scale applies while the arc is added, which gives an ellipse 0.06 h wide and 0.075 h
        // high from its centre. Restoring the matrix before the fill does not alter the path
        // already built.
        cairo_scale(cr, 1.0, 1.25);
        cairo_arc(cr, 0, 0, h * 0.06, 0, 2 * kPi);
        cairo_restore(cr);
        Fill(cr, i % 2 ? Colour{0.97, 0.36, 0.30} : Colour{1.0, 0.72, 0.25});
        cairo_fill(cr);
    }
}

// Paper comets: folded-paper stars with long trails across a night sky.
void DrawComets(cairo_t* cr, int w, int h) {
    Background(cr, w, h, {0.08, 0.10, 0.28}, {0.22, 0.20, 0.50});
    for (int i = 0; i < 40; ++i) {
        // Fixed strides wrapped at the picture's edges scatter the stars alike on every run. With
        // w = 400, star 5 lands at 485 - 400 = 85.
        const double x = std::fmod(i * 97.0, w);
        const double y = std::fmod(i * 53.0, h);
        // The remainder is 0, 1 or 2, so the opacity is 0.35, 0.55 or 0.75.
        Fill(cr, {1, 1, 1}, 0.35 + 0.4 * ((i * 7) % 3) / 2.0);
        cairo_arc(cr, x, y, 1.0 + (i % 3), 0, 2 * kPi);
        cairo_fill(cr);
    }
    const Colour colours[] = {{1.0, 0.82, 0.30}, {0.55, 0.85, 1.0}, {1.0, 0.55, 0.65}};
    for (int c = 0; c < 3; ++c) {
        const double cx = w * (0.3 + 0.22 * c);
        const double cy = h * (0.35 + 0.18 * (c % 2));
        const double r = h * (0.12 - 0.02 * c);
        // The gradient ends at the same point as the tip of the trail triangle, so the colour has
        // faded out exactly where the shape closes.
        cairo_pattern_t* trail = cairo_pattern_create_linear(cx, cy, cx - w * 0.35, cy + h * 0.3);
        cairo_pattern_add_color_stop_rgba(trail, 0, colours[c].r, colours[c].g, colours[c].b, 0.8);
        cairo_pattern_add_color_stop_rgba(trail, 1, colours[c].r, colours[c].g, colours[c].b, 0.0);
        cairo_set_source(cr, trail);
        cairo_move_to(cr, cx, cy - r * 0.5);
        cairo_line_to(cr, cx - w * 0.35, cy + h * 0.3);
        cairo_line_to(cr, cx, cy + r * 0.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(trail);
        cairo_new_path(cr);
        for (int i = 0; i < 10; ++i) {
            const double a = -kPi / 2 + i * kPi / 5;
            // Ten corners, 36 degrees apart and alternating between the full and the 0.45 radius,
            // make a five-pointed star whose first point looks up.
            const double rr = i % 2 ? r * 0.45 : r;
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        cairo_close_path(cr);
        Fill(cr, colours[c]);
        cairo_fill_preserve(cr);
        Fill(cr, {1, 1, 1}, 0.8);
        cairo_set_line_width(cr, r * 0.08);
        cairo_stroke(cr);
    }
}

std::vector<uint8_t> Picture(int motif, int w, int h) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    const std::function<void(cairo_t*, int, int)> draw[] = {DrawTiles, DrawLanterns, DrawComets};
    // The cast comes before the remainder, so even a negative motif gives an index from 0 to 2.
    draw[static_cast<size_t>(motif) % 3](cr, w, h);
    // The context is finished with before encoding, while the surface must live until Encode has
    // read its pixels.
    cairo_destroy(cr);
    std::vector<uint8_t> png = PngEncoder::Encode(surface);
    cairo_surface_destroy(surface);
    return png;
}

// Describes an atlas with a single region that covers the whole image and has its pivot in the
// centre. The image name must match the PNG entry that Bundle adds to the zip.
Json AtlasDoc(const std::string& name, int w, int h) {
    Json region;
    region["x"] = 0;
    region["y"] = 0;
    region["w"] = w;
    region["h"] = h;
    region["pivot"] = Json::array({0.5, 0.5});
    Json a;
    a["format"] = "qm-atlas";
    a["version"] = 1;
    a["image"] = name + ".png";
    a["size"] = Json::array({w, h});
    a["pixelsPerUnit"] = 1;
    a["regions"][name] = region;
    return a;
}

} // namespace

const std::vector<CrossPromoContent::Game>& CrossPromoContent::Games() {
    // The last two numbers of a row are the reward count and the motif index that Picture uses.
    // The table is built once, so the returned reference stays valid.
    static const std::vector<Game> games{
        {"Tidepool Tiles", "com.briskloom.tidepooltiles", "cp_tidepool_tiles", 5, 0},
        {"Lantern Grove", "com.briskloom.lanterngrove", "cp_lantern_grove", 5, 1},
        {"Paper Comets", "com.briskloom.papercomets", "cp_paper_comets", 10, 2},
    };
    return games;
}

std::string CrossPromoContent::Document() {
    Json elements = Json::array();
    for (const Game& g : Games()) {
        Json e;
        e["ElemName"] = g.name;
        e["StorePathAndroid"] = "https://play.google.com/store/apps/details?id=" + g.packageId;
        e["StorePathIOS"] = "";
        e["PackageIDAndroid"] = g.packageId;
        e["PackageIDIOS"] = "";
        e["CreativeBundle"] = g.bundle;
        e["Reward"]["rewtype"] = 0;
        e["Reward"]["count"] = g.rewardHints;
        elements.push_back(e);
    }
    Json doc;
    doc["Elements"] = elements;
    return doc.dump(1) + "\n";
}

std::vector<uint8_t> CrossPromoContent::Bundle(const Game& game) {
    struct Atlas {
        const char* name;
        int w, h;
    };
    // Nothing sorts this list. "pause" precedes "popup", and ".atlas.json" precedes ".png", so the
    // zip entries come out in byte order as long as a new atlas is inserted at its sorted place.
    const Atlas atlases[] = {{"pause_screen", kBannerSide, kBannerSide},
                             {"popup_screen", kCardWidth, kCardHeight}};
    Json index;
    index["format"] = "qm-bundle";
    index["version"] = 1;
    index["name"] = game.bundle;
    index["assets"] = Json::array();
    for (const Atlas& a : atlases) {
        // A braced list made up of string-keyed pairs becomes a JSON object, so this appends one
        // object per atlas.
        index["assets"].push_back(
            {{"name", a.name}, {"kind", "atlas"}, {"entry", std::string(a.name) + ".atlas.json"}});
    }
    ZipWriter zip;
    zip.Add("bundle.json", Bytes(index.dump(1) + "\n"), ZipWriter::Method::Deflate);
    // Entries after the index in byte order of their names.
    for (const Atlas& a : atlases) {
        zip.Add(std::string(a.name) + ".atlas.json", Bytes(AtlasDoc(a.name, a.w, a.h).dump(1) + "\n"),
                ZipWriter::Method::Deflate);
        // PNG data is already compressed, so deflating it again would gain next to nothing.
        zip.Add(std::string(a.name) + ".png", Picture(game.motif, a.w, a.h), ZipWriter::Method::Store);
    }
    return zip.Finish();
}

void CrossPromoContent::Write(const std::filesystem::path& root) {
    const std::string doc = Document();
    ContentTree::WriteFile(root, "crosspromo/crosspromo.json", Bytes(doc));
    for (const Game& g : Games()) {
        // Bundles get a manifest beside them, while the document above is written without one.
        ContentTree::WriteWithManifest(root, "crosspromo/bundles/" + g.bundle, Bundle(g));
    }
}

} // namespace levelgen
