/*
 * Turns a level's recorded art into three zip bundles: the playable scene and two previews. The
 * first Build creates the art and times the whole run, the second does the rendering and packing.
 * Item pictures are packed into one atlas whose rectangles serve twice, for drawing the pixels and
 * for describing the regions, so their order must stay fixed: colour and sketch for an item, then
 * the sparkle at the end. Scene sprites refer to those regions by name, and Zip gathers the
 * pictures and JSON texts behind a common index.
 */
#include "levelgen/LevelBuilder.h"

#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <tuple>

#include "levelgen/AtlasPacker.h"
#include "levelgen/FinishAnimation.h"
#include "levelgen/LevelArt.h"
#include "levelgen/PngEncoder.h"
#include "levelgen/SceneTemplate.h"
#include "levelgen/ZipWriter.h"

namespace levelgen {

namespace {
using Json = nlohmann::ordered_json;

// One file of a bundle. PNG data is stored as it is because it is already compressed, while JSON
// text is deflated.
struct Entry {
    std::string name;
    std::vector<uint8_t> bytes;
    ZipWriter::Method method;
};

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// RGB for opaque pictures keeps the files a quarter smaller than RGBA.
std::vector<uint8_t> RenderPng(int w, int h, bool opaque, const std::function<void(cairo_t*)>& paint) {
    // Cairo clears a new image surface, so whatever paint leaves untouched is transparent in
    // ARGB32 and black in RGB24.
    cairo_surface_t* surface =
        cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    paint(cr);
    // The context goes before encoding, but the surface has its own reference and must live until
    // Encode has read it.
    cairo_destroy(cr);
    std::vector<uint8_t> png = PngEncoder::Encode(surface);
    cairo_surface_destroy(surface);
    return png;
}

// Describes a rectangle of an atlas in pixels. The pivot is the middle, which is why Build places
// sprites by the centre of their box.
Json Region(int x, int y, int w, int h) {
    Json r;
    r["x"] = x;
    r["y"] = y;
    r["w"] = w;
    r["h"] = h;
    r["pivot"] = Json::array({0.5, 0.5});
    return r;
}

Json AtlasDoc(const std::string& image, int w, int h, Json regions) {
    Json a;
    a["format"] = "qm-atlas";
    a["version"] = 1;
    a["image"] = image;
    a["size"] = Json::array({w, h});
    a["pixelsPerUnit"] = LevelBuilder::kPixelsPerUnit;
    a["regions"] = std::move(regions);
    return a;
}

// bundle.json first, then every other entry in byte order of its name.
std::vector<uint8_t> Zip(const std::string& bundleName, std::vector<Entry> entries, const Json& assets) {
    // ordered_json writes keys in the order they are set here, so the same input gives the same
    // text.
    Json index;
    index["format"] = "qm-bundle";
    index["version"] = 1;
    index["name"] = bundleName;
    index["assets"] = assets;
    // Sorting makes the bundle independent of the order in which callers added their entries. The
    // list is taken by value, so it can be reordered and its bytes moved out.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    ZipWriter zip;
    zip.Add(LevelBuilder::kBundleIndex, Bytes(index.dump(1) + "\n"), ZipWriter::Method::Deflate);
    for (Entry& e : entries) {
        zip.Add(e.name, std::move(e.bytes), e.method);
    }
    return zip.Finish();
}

Json Asset(const std::string& name, const char* kind, const std::string& entry) {
    Json a;
    a["name"] = name;
    a["kind"] = kind;
    a["entry"] = entry;
    return a;
}

// Wraps a single opaque picture as a bundle. The bundle and its asset share the name, and the
// entry adds .png to it.
std::vector<uint8_t> PreviewBundle(const std::string& name, int w, int h,
                                   const std::function<void(cairo_t*)>& paint) {
    std::string entry = name + ".png";
    Json asset = Asset(name, "image", entry);
    asset["pixelsPerUnit"] = LevelBuilder::kPixelsPerUnit;
    asset["pivot"] = Json::array({0.5, 0.5});
    std::vector<Entry> entries;
    entries.push_back(Entry{entry, RenderPng(w, h, true, paint), ZipWriter::Method::Store});
    return Zip(name, std::move(entries), Json::array({asset}));
}
} // namespace

BuiltLevel LevelBuilder::Build(const LevelSpec& levelInput) const {
    // A steady clock is used because it does not jump when the system time is changed.
    auto start = std::chrono::steady_clock::now();
    LevelArt art = LevelArt::Create(levelInput, m_width, m_height);
    BuiltLevel built = Build(levelInput, art);
    built.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return built;
}

// The art must have been created for this builder's width and height, since item positions are
// turned into scene coordinates with them.
BuiltLevel LevelBuilder::Build(const LevelSpec& levelInput, const LevelArt& art) const {
    BuiltLevel built;
    built.levelInput = levelInput;
    built.sceneName = ContentNames::SceneName(levelInput.sceneNumber);
    const int W = m_width;
    const int H = m_height;
    const auto& items = art.Items();

    // Items atlas: every item in colour and as a sketch, plus the finish sparkle.
    std::vector<PackRect> rects;
    // Item i takes rectangles 2 * i for colour and 2 * i + 1 for the sketch. They have equal size
    // because both looks share the local box, whose edges LevelArt::Create has rounded outwards.
    for (const ArtItem& item : items) {
        PackRect r{static_cast<int>(item.local.Width()), static_cast<int>(item.local.Height())};
        rects.push_back(r);
        rects.push_back(r);
    }
    rects.push_back(
        PackRect{static_cast<int>(art.SparkleBox().Width()), static_cast<int>(art.SparkleBox().Height())});
    int atlasW = kAtlasWidth;
    int atlasH = AtlasPacker::Pack(rects, atlasW, kAtlasPadPx);
    // The narrow layout is tried first. If it grows taller than the wide width, the same
    // rectangles are packed again, and the later positions are the ones used below.
    if (atlasH > kWideAtlasWidth) {
        atlasW = kWideAtlasWidth;
        atlasH = AtlasPacker::Pack(rects, atlasW, kAtlasPadPx);
    }
    std::vector<uint8_t> itemsPng = RenderPng(atlasW, atlasH, false, [&](cairo_t* cr) {
        for (size_t i = 0; i < items.size(); ++i) {
            const ArtItem& item = items[i];
            const PackRect& c = rects[2 * i];
            const PackRect& s = rects[2 * i + 1];
            // A recording has its origin inside the item, so the box corner is subtracted: with
            // c.x at 200 and local.x0 at -60 the origin goes to 260 and the box starts at 200.
            item.colour.Replay(cr, c.x - item.local.x0, c.y - item.local.y0);
            item.sketch.Replay(cr, s.x - item.local.x0, s.y - item.local.y0);
        }
        const PackRect& sp = rects.back();
        art.Sparkle().Replay(cr, sp.x - art.SparkleBox().x0, sp.y - art.SparkleBox().y0);
    });
    // This starts as a null value and becomes an object when the first region is set.
    Json regions;
    for (size_t i = 0; i < items.size(); ++i) {
        const PackRect& c = rects[2 * i];
        const PackRect& s = rects[2 * i + 1];
        regions[items[i].name] = Region(c.x, c.y, c.w, c.h);
        regions[items[i].name + "_sketch"] = Region(s.x, s.y, s.w, s.h);
    }
    regions[kSparkleRegion] = Region(rects.back().x, rects.back().y, rects.back().w, rects.back().h);

    std::vector<uint8_t> bgPng =
        RenderPng(W, H, true, [&](cairo_t* cr) { art.BackgroundColour().Replay(cr, 0, 0); });
    std::vector<uint8_t> bgSketchPng =
        RenderPng(W, H, true, [&](cairo_t* cr) { art.BackgroundSketch().Replay(cr, 0, 0); });

    // The scene: world units are picture pixels with y up, the picture spanning (0, 0) to (W, H).
    auto sprite = [](const char* atlas, const std::string& region) {
        return std::string(atlas) + "#" + region;
    };
    SceneModel model;
    model.name = built.sceneName;
    model.width = W;
    model.height = H;
    SceneGroup background{"Background", {}};
    background.sprites.push_back(SceneSprite{"BG_Sketch", ItemType::BG_Sketch, "BG_Sketch", 0,
                                             sprite(kBackgroundSketchAtlas, "bg_sketch"), 0, W / 2.0,
                                             H / 2.0});
    background.sprites.push_back(
        SceneSprite{"BG", ItemType::BG, "BG", 0, sprite(kBackgroundAtlas, "bg"), 1, W / 2.0, H / 2.0});
    SceneGroup sketches{"Sketches", {}};
    SceneGroup games{"Items", {}};
    SceneGroup animItems{"Items", {}};
    for (size_t i = 0; i < items.size(); ++i) {
        Box b = items[i].SceneBox();
        double x = (b.x0 + b.x1) / 2;
        // Pictures count y downwards and the scene upwards: in a picture 1000 high, a box from 100
        // to 200 has its centre at 1000 - 150 = 850.
        double y = H - (b.y0 + b.y1) / 2;
        int n = static_cast<int>(i);
        // The item, its sketch and its animation copy share one position and one index n, so they
        // line up exactly. The item and the animation copy also use the same colour region.
        games.sprites.push_back(SceneSprite{items[i].name, ItemType::Game, items[i].name, 0,
                                            sprite(kItemsAtlas, items[i].name), kItemOrderBase + n, x, y});
        sketches.sprites.push_back(SceneSprite{items[i].name, ItemType::Sketch, items[i].name, 0,
                                               sprite(kItemsAtlas, items[i].name + "_sketch"),
                                               kSketchOrderBase + n, x, y});
        animItems.sprites.push_back(SceneSprite{items[i].name, ItemType::Animation, "", -1,
                                                sprite(kItemsAtlas, items[i].name), kItemOrderBase + n, x,
                                                y});
    }
    model.gameLayer = {background, sketches, games};
    SceneGroup animBackground{"Background", {}};
    animBackground.sprites.push_back(
        SceneSprite{"BG", ItemType::Animation, "", -1, sprite(kBackgroundAtlas, "bg"), 0, W / 2.0, H / 2.0});
    SceneGroup sparkles{"Sparkles", {}};
    // This has to run before animationLayer is filled, because the layer copies the groups and
    // sparkles is still empty up to here. Fork(40) is a number LevelArt does not use, which keeps
    // the animation's random choices apart from the artwork's.
    model.finishClip = FinishAnimation::Build(animItems, sparkles, sprite(kItemsAtlas, kSparkleRegion), W, H,
                                              kSparkleOrderBase, LevelRandom(levelInput.seed).Fork(40));
    model.animationLayer = {animBackground, animItems, sparkles};

    std::vector<Entry> entries;
    std::string templateEntry = built.sceneName + ".json";
    entries.push_back(Entry{templateEntry, Bytes(SceneTemplate::ToJson(model)), ZipWriter::Method::Deflate});
    entries.push_back(
        Entry{std::string(kItemsAtlas) + ".png", std::move(itemsPng), ZipWriter::Method::Store});
    entries.push_back(
        Entry{std::string(kItemsAtlas) + ".atlas.json",
              Bytes(AtlasDoc(std::string(kItemsAtlas) + ".png", atlasW, atlasH, regions).dump(1) + "\n"),
              ZipWriter::Method::Deflate});
    // The tuples hold pointers because elements of a braced list are const. Through a pointer the
    // PNG buffers can be moved into the entries instead of copied.
    for (auto [atlas, region, png] :
         {std::tuple{kBackgroundAtlas, "bg", &bgPng}, {kBackgroundSketchAtlas, "bg_sketch", &bgSketchPng}}) {
        Json r;
        // A background atlas has one region that covers the whole picture.
        r[region] = Region(0, 0, W, H);
        entries.push_back(Entry{std::string(atlas) + ".png", std::move(*png), ZipWriter::Method::Store});
        entries.push_back(Entry{std::string(atlas) + ".atlas.json",
                                Bytes(AtlasDoc(std::string(atlas) + ".png", W, H, r).dump(1) + "\n"),
                                ZipWriter::Method::Deflate});
    }
    // Assets point to the JSON entries, not to the PNG files. An atlas document in turn names its
    // picture.
    Json assets = Json::array({Asset(built.sceneName, "template", templateEntry)});
    for (const char* atlas : {kBackgroundAtlas, kBackgroundSketchAtlas, kItemsAtlas}) {
        assets.push_back(Asset(atlas, "atlas", std::string(atlas) + ".atlas.json"));
    }
    built.scene = ContentFile{ContentNames::ScenePath(built.sceneName),
                              Zip(built.sceneName, std::move(entries), assets)};

    int pw = kPreviewWidth;
    // The height follows the picture's shape: a preview width of 512 and a 1000 by 1500 picture
    // give 768. The cast to double avoids integer division.
    int ph = static_cast<int>(std::lround(static_cast<double>(kPreviewWidth) * H / W));
    // One factor serves both axes, so nothing is distorted.
    double scale = static_cast<double>(pw) / W;
    built.previewActive.path = ContentNames::PreviewPath(levelInput.sceneNumber, levelInput.type, true);
    built.previewActive.bytes = PreviewBundle(
        ContentNames::PreviewName(levelInput.sceneNumber, levelInput.type, true), pw, ph, [&](cairo_t* cr) {
            cairo_scale(cr, scale, scale);
            // The active preview shows the coloured background with all items coloured and no
            // sketches.
            art.Paint(cr, true, false, static_cast<int>(items.size()));
        });
    built.previewHidden.path = ContentNames::PreviewPath(levelInput.sceneNumber, levelInput.type, false);
    built.previewHidden.bytes = PreviewBundle(
        ContentNames::PreviewName(levelInput.sceneNumber, levelInput.type, false), pw, ph, [&](cairo_t* cr) {
            cairo_scale(cr, scale, scale);
            // The hidden preview shows the sketched background with the item sketches and nothing
            // coloured.
            art.Paint(cr, false, true, 0);
        });
    return built;
}

} // namespace levelgen
