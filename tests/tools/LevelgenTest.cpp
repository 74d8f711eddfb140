// The content tool end to end: one small level is drawn and written into a temporary folder, then read
// back the way the game's bundle reader and level loader will read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <zip.h>

#include "TestFiles.h"
#include "engine/io/Manifest.h"
#include "levelgen/ContentNames.h"
#include "levelgen/ContentTree.h"
#include "levelgen/LevelBuilder.h"
#include "levelgen/LevelCatalog.h"
#include "levelgen/LevelInputs.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace levelgen;

namespace {

constexpr int kWidth = 600; // a small picture keeps the test fast; the layout rules are the same
constexpr int kHeight = 450;
// Item kinds as the scene bundle stores them.
constexpr int kBG = 0;
constexpr int kBGSketch = 1;
constexpr int kGame = 2;
constexpr int kSketch = 3;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, so callers that need the file to exist must check for that or compare the content.
std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The digest as lowercase hex, the form the manifest's SHA256 field is compared with. Each byte
// gives its high four bits first, so 0xA7 becomes "a7" and the 32 bytes become 64 characters.
std::string Sha256(const std::vector<uint8_t>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::ostringstream hex;
    for (unsigned int i = 0; i < length; ++i) {
        static const char* kDigits = "0123456789abcdef";
        hex << kDigits[digest[i] >> 4] << kDigits[digest[i] & 15];
    }
    return hex.str();
}

// A zip opened from bytes, read as the engine would: by entry name, never as file paths.
class ZipArchive {
public:
    // Keeps its own copy of the bytes because the zip source reads from that buffer for as long as
    // the archive is open. The 0 passed for freep leaves the memory to m_bytes, which must
    // therefore not change while m_zip is in use. ZIP_CHECKCONS makes opening fail on an
    // inconsistent archive; Ok() then returns false.
    explicit ZipArchive(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* src = zip_source_buffer_create(m_bytes.data(), m_bytes.size(), 0, &error);
        m_zip = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
        // An opened archive takes over the source, so it is freed here only when opening failed.
        if (!m_zip && src) {
            zip_source_free(src);
        }
        zip_error_fini(&error);
    }
    ~ZipArchive() {
        if (m_zip) {
            // Closes the archive without writing anything back, which also releases the source.
            zip_discard(m_zip);
        }
    }
    bool Ok() const { return m_zip != nullptr; }
    // Names come in the order the entries are stored, not sorted; the test of the scene bundle
    // relies on that to check the order too.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (zip_int64_t i = 0; i < zip_get_num_entries(m_zip, 0); ++i) {
            names.emplace_back(zip_get_name(m_zip, static_cast<zip_uint64_t>(i), 0));
        }
        return names;
    }
    // Gives the unpacked content of an entry. A name that is not in the archive gives an empty
    // vector, which Json() turns into a parse exception and PngSize() into a size of 0 by 0.
    std::vector<uint8_t> Read(const std::string& name) const {
        zip_stat_t st;
        if (zip_stat(m_zip, name.c_str(), 0, &st) != 0) {
            return {};
        }
        zip_file_t* f = zip_fopen(m_zip, name.c_str(), 0);
        std::vector<uint8_t> out(static_cast<size_t>(st.size));
        zip_fread(f, out.data(), st.size);
        zip_fclose(f);
        return out;
    }
    json Json(const std::string& name) const {
        std::vector<uint8_t> b = Read(name);
        return json::parse(std::string(b.begin(), b.end()));
    }

private:
    std::vector<uint8_t> m_bytes;
    zip_t* m_zip = nullptr;
};

// Width and height from a PNG's IHDR chunk.
std::pair<int, int> PngSize(const std::vector<uint8_t>& png) {
    // The signature takes 8 bytes and the chunk's length and type 8 more, so width is at bytes 16
    // to 19 and height at 20 to 23. The size is tested first, which keeps every index below within
    // the data.
    if (png.size() < 24 || png[1] != 'P' || png[2] != 'N' || png[3] != 'G') {
        return {0, 0};
    }
    // PNG numbers have their most significant byte first: 0, 0, 2, 88 is 2 * 256 + 88 = 600.
    auto be = [&](size_t at) {
        return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    };
    return {be(16), be(20)};
}

// The level most tests here are built on. Its fixed seed makes the result repeatable, and its
// number and item count are what the assertions expect: scene 1 gives "name_level_1", and 10 items
// give 10 game items and 10 sketches. Change them together.
LevelSpec SmallLevel(uint64_t seed = 4242, LevelType type = LevelType::Regular) {
    LevelSpec levelInput;
    levelInput.type = type;
    levelInput.number = 1;
    levelInput.seed = seed;
    levelInput.theme = "garden";
    levelInput.items = 10;
    levelInput.sceneNumber = type == LevelType::Regular ? 1 : 1001;
    return levelInput;
}

// Every node of a template with its path from the root (the root itself is "").
void WalkNodes(const json& node, const std::string& path, std::map<std::string, const json*>& out) {
    // The map holds pointers into the template, so the root json must outlive it and stay
    // unmodified. Siblings of the same name share a path and the later one replaces the earlier.
    // Each node needs a "children" array, even an empty one, because looking up a missing key in a
    // const json is not allowed.
    out[path] = &node;
    for (const json& child : node["children"]) {
        WalkNodes(child,
                  path.empty() ? child["name"].get<std::string>()
                               : path + "/" + child["name"].get<std::string>(),
                  out);
    }
}

// Gives the first component of that type, or null if the node has none. The pointer is into the
// node and is valid only as long as the node's json.
const json* Component(const json& node, const std::string& type) {
    for (const json& c : node["components"]) {
        if (c["type"] == type) {
            return &c;
        }
    }
    return nullptr;
}

// Builds the small level once for the whole suite and writes its three files to disk, since
// drawing is the slow part. The tests share that result and must only read it; those that need
// another level build their own.
class LevelgenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder comes first: s_dir is taken from it, and the files are written below s_dir.
        s_tmp = new testsupport::TempDir;
        s_dir = s_tmp->Path();
        s_level = new BuiltLevel(LevelBuilder(kWidth, kHeight).Build(SmallLevel()));
        for (const ContentFile* f : {&s_level->scene, &s_level->previewActive, &s_level->previewHidden}) {
            ContentTree::WriteWithManifest(s_dir, f->path, f->bytes);
        }
    }
    static void TearDownTestSuite() {
        delete s_level;
        s_level = nullptr;
        // Deleting the folder object removes the written files from disk as well.
        delete s_tmp;
        s_tmp = nullptr;
    }

    // The returned temporary is built directly in the caller's variable. No copy may be made of a
    // ZipArchive, as both would discard the same zip handle.
    static ZipArchive Scene() { return ZipArchive(ReadFile(s_dir / s_level->scene.path)); }
    // The parsed template is independent of the archive, which closes on return. Callers keep the
    // result in a variable of their own before taking node pointers from it.
    static json Template() {
        ZipArchive zip = Scene();
        json index = zip.Json("bundle.json");
        return zip.Json(index["assets"][0]["entry"].get<std::string>());
    }

    static inline testsupport::TempDir* s_tmp = nullptr;
    static inline fs::path s_dir;
    static inline BuiltLevel* s_level = nullptr;
};

TEST_F(LevelgenTest, SceneBundleHoldsIndexTemplateAndAtlasesUnderTheGamesNames) {
    EXPECT_EQ(s_level->sceneName, "name_level_1");
    EXPECT_EQ(s_level->scene.path, "scenes/name_level_1");
    EXPECT_EQ(s_level->previewActive.path, "images/previews/1_active");
    EXPECT_EQ(s_level->previewHidden.path, "images/previews/1_hidden");

    ZipArchive zip = Scene();
    ASSERT_TRUE(zip.Ok());
    std::vector<std::string> names = zip.Names();
    // The comparison covers order as well as names: the index first, then the other entries sorted
    // by name, with '.' before '_', so background.png comes before background_sketch.atlas.json.
    std::vector<std::string> expected{
        "bundle.json",           "background.atlas.json", "background.png", "background_sketch.atlas.json",
        "background_sketch.png", "items.atlas.json",      "items.png",      "name_level_1.json"};
    EXPECT_EQ(names, expected);

    json index = zip.Json("bundle.json");
    EXPECT_EQ(index["format"], "qm-bundle");
    EXPECT_EQ(index["version"], 1);
    ASSERT_FALSE(index["assets"].empty());
    // The loader takes the scene template by the scene's name, or as the first asset.
    EXPECT_EQ(index["assets"][0]["name"], "name_level_1");
    EXPECT_EQ(index["assets"][0]["kind"], "template");
    for (const json& asset : index["assets"]) {
        // Each asset must point to an entry that exists exactly once in the archive.
        EXPECT_TRUE(std::count(names.begin(), names.end(), asset["entry"].get<std::string>()) == 1)
            << asset.dump();
        if (asset["kind"] == "atlas") {
            json atlas = zip.Json(asset["entry"]);
            // The atlas states its picture's size separately from the PNG, and regions are laid
            // out by that statement, so the two must agree.
            auto [w, h] = PngSize(zip.Read(atlas["image"]));
            EXPECT_EQ(w, atlas["size"][0]);
            EXPECT_EQ(h, atlas["size"][1]);
        }
    }
}

TEST_F(LevelgenTest, ManifestBesideEachFileMatchesItsSizeAndSha256) {
    for (const ContentFile* f : {&s_level->scene, &s_level->previewActive, &s_level->previewHidden}) {
        std::vector<uint8_t> content = ReadFile(s_dir / f->path);
        std::vector<uint8_t> manifestBytes = ReadFile(s_dir / (f->path + ".manifest"));
        // ReadFile gives no bytes for a missing file, so this catches a file that was never
        // written.
        ASSERT_FALSE(content.empty()) << f->path;
        std::string text(manifestBytes.begin(), manifestBytes.end());
        std::istringstream lines(text);
        std::map<std::string, std::string> fields;
        for (std::string line; std::getline(lines, line);) {
            // Every line must be "Key: value"; a blank line fails too. For "ContentSize: 123" the
            // separator is at 11 and the value starts at 13, past the colon and the space.
            size_t colon = line.find(": ");
            ASSERT_NE(colon, std::string::npos) << line;
            fields[line.substr(0, colon)] = line.substr(colon + 2);
        }
        EXPECT_EQ(fields["ManifestFileVersion"], "1");
        EXPECT_EQ(fields["ContentSize"], std::to_string(content.size())) << f->path;
        EXPECT_EQ(fields["SHA256"], Sha256(content)) << f->path;
    }
}

TEST_F(LevelgenTest, SameInputsGiveIdenticalBytesAndAnotherSeedAnotherPicture) {
    // A second builder with the same inputs must give the same bytes, so nothing such as the time,
    // an address or leftover state may get into the files. The committed-content test below
    // depends on this as well.
    BuiltLevel again = LevelBuilder(kWidth, kHeight).Build(SmallLevel());
    EXPECT_TRUE(again.scene.bytes == s_level->scene.bytes);
    EXPECT_TRUE(again.previewActive.bytes == s_level->previewActive.bytes);
    EXPECT_TRUE(again.previewHidden.bytes == s_level->previewHidden.bytes);
    EXPECT_TRUE(ReadFile(s_dir / s_level->scene.path) == again.scene.bytes);

    // Only the seed differs, by one, so an unchanged scene would mean the seed is ignored.
    BuiltLevel other = LevelBuilder(kWidth, kHeight).Build(SmallLevel(4243));
    EXPECT_FALSE(other.scene.bytes == s_level->scene.bytes);
}

TEST_F(LevelgenTest, ItemsLieInsideThePictureWithoutOverlapUnderUniqueNamesBesideTheirSketches) {
    ZipArchive zip = Scene();
    json regions = zip.Json("items.atlas.json")["regions"];
    json root = Template();
    std::map<std::string, const json*> nodes;
    WalkNodes(root, "", nodes);

    struct Placed {
        std::string name;
        double x0, y0, x1, y1;
    };
    std::vector<Placed> games;
    std::map<std::string, std::pair<double, double>> sketchAt;
    for (const auto& [path, node] : nodes) {
        // Matches paths that start with "GameLayer/", that is, nodes below the layer but not the
        // layer itself.
        if (path.rfind("GameLayer/", 0) != 0) {
            continue;
        }
        const json* item = Component(*node, "GameItem");
        const json* renderer = Component(*node, "SpriteRenderer");
        if (!item || !renderer) {
            continue;
        }
        std::string name = (*item)["itemName"];
        double x = (*node)["position"][0];
        double y = (*node)["position"][1];
        // emplace refuses a name that is already there, which is how a second sketch of one item
        // is noticed.
        if ((*item)["itemType"] == kSketch) {
            EXPECT_TRUE(sketchAt.emplace(name, std::pair{x, y}).second) << "two sketches named " << name;
        }
        if ((*item)["itemType"] != kGame) {
            continue;
        }
        EXPECT_EQ((*item)["layer"], 0);
        // A sprite is written as "atlas#region"; the part after '#' is the key in the items atlas.
        std::string sprite = (*renderer)["sprite"];
        const json& r = regions[sprite.substr(sprite.find('#') + 1)];
        double w = r["w"].get<double>();
        double h = r["h"].get<double>();
        // The position is the sprite's centre and the region size is in scene units, so the box
        // reaches half a size each way: x 100 with w 40 spans 80 to 120.
        games.push_back(Placed{name, x - w / 2, y - h / 2, x + w / 2, y + h / 2});
    }
    // Ten is the item count of SmallLevel(). Stopping here keeps the loops below from passing on
    // an empty list.
    ASSERT_EQ(games.size(), 10u);
    std::set<std::string> names;
    for (const Placed& a : games) {
        EXPECT_TRUE(names.insert(a.name).second) << "duplicate item name " << a.name;
        EXPECT_GE(a.x0, 0);
        EXPECT_GE(a.y0, 0);
        EXPECT_LE(a.x1, kWidth);
        EXPECT_LE(a.y1, kHeight);
        ASSERT_TRUE(sketchAt.count(a.name)) << a.name << " has no sketch";
        // The middle of the box is the item's position again, so a sketch must have the same
        // centre as its item. The comparison allows for the rounding of adding and subtracting
        // half the size.
        EXPECT_DOUBLE_EQ(sketchAt[a.name].first, (a.x0 + a.x1) / 2);
        EXPECT_DOUBLE_EQ(sketchAt[a.name].second, (a.y0 + a.y1) / 2);
        for (const Placed& b : games) {
            if (&a != &b) {
                // Two boxes overlap when they do so on both axes. The strict comparisons let edges
                // touch: boxes from 80 to 120 and from 120 to 150 do not overlap, as 120 < 120 is
                // false.
                bool overlap = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
                EXPECT_FALSE(overlap) << a.name << " overlaps " << b.name;
            }
        }
    }
    // Every item has been found to have a sketch and names are unique, so equal counts mean that
    // no sketch is left without an item.
    EXPECT_EQ(sketchAt.size(), games.size());
}

TEST_F(LevelgenTest, EverySpriteAndObjectReferenceResolvesInsideTheBundle) {
    ZipArchive zip = Scene();
    json index = zip.Json("bundle.json");
    std::map<std::string, json> atlases;
    for (const json& asset : index["assets"]) {
        if (asset["kind"] == "atlas") {
            // Keyed by asset name, because that is what a sprite reference has before its '#'.
            atlases[asset["name"]] = zip.Json(asset["entry"]);
        }
    }
    json root = Template();
    std::map<std::string, const json*> nodes;
    WalkNodes(root, "", nodes);

    int sprites = 0;
    for (const auto& [path, node] : nodes) {
        const json* renderer = Component(*node, "SpriteRenderer");
        if (!renderer) {
            continue;
        }
        ++sprites;
        std::string ref = (*renderer)["sprite"];
        size_t hash = ref.find('#');
        ASSERT_NE(hash, std::string::npos) << path;
        std::string atlas = ref.substr(0, hash);
        std::string region = ref.substr(hash + 1);
        ASSERT_TRUE(atlases.count(atlas)) << path << " uses unknown atlas " << atlas;
        const json& regions = atlases[atlas]["regions"];
        ASSERT_TRUE(regions.contains(region)) << path << " uses unknown region " << ref;
        const json& r = regions[region];
        // The region must end inside its atlas: x 500 with w 100 just fits a width of 600, and one
        // pixel more would fail.
        EXPECT_LE(r["x"].get<int>() + r["w"].get<int>(), atlases[atlas]["size"][0].get<int>()) << ref;
        EXPECT_LE(r["y"].get<int>() + r["h"].get<int>(), atlases[atlas]["size"][1].get<int>()) << ref;
    }
    // Guards against a template in which few or no renderers were found, where the loop above
    // would pass without checking much. The 10 items and 10 sketches alone make 20, and the
    // backgrounds come on top.
    EXPECT_GT(sprites, 20);

    // Object references ("path:Component") of the scene manager, and the animator's track paths.
    const json* manager = Component(root, "GameSceneManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ((*manager)["SceneWidth"], kWidth);
    EXPECT_EQ((*manager)["SceneHeight"], kHeight);
    EXPECT_TRUE(nodes.count((*manager)["GameLayerGO"]["ref"]));
    EXPECT_TRUE(nodes.count((*manager)["AnimationLayerGO"]["ref"]));
    std::map<int, int> kinds;
    for (const json& ref : (*manager)["itemsList"]) {
        std::string text = ref["ref"];
        size_t colon = text.find(':');
        ASSERT_NE(colon, std::string::npos);
        // Tested before nodes[...] is used, because that operator would insert a null pointer for
        // an unknown path and the next line would dereference it.
        ASSERT_TRUE(nodes.count(text.substr(0, colon))) << text;
        const json* item = Component(*nodes[text.substr(0, colon)], text.substr(colon + 1));
        ASSERT_NE(item, nullptr) << text;
        // Counts the list by item kind. A kind that never occurs reads as 0 in the checks below,
        // so a missing background fails as clearly as a doubled one.
        kinds[(*item)["itemType"].get<int>()]++;
    }
    EXPECT_EQ(kinds[kBG], 1);
    EXPECT_EQ(kinds[kBGSketch], 1);
    EXPECT_EQ(kinds[kGame], 10);
    EXPECT_EQ(kinds[kSketch], 10);
    const json* animator = Component(root, "Animator");
    ASSERT_NE(animator, nullptr);
    const json& clip = (*animator)["clips"][0];
    ASSERT_FALSE(clip["tracks"].empty());
    for (const json& track : clip["tracks"]) {
        EXPECT_TRUE(nodes.count(track["path"])) << track["path"];
        // Starts below zero so that a first key at time 0 passes. Key times may repeat but never
        // go back, and none may lie after the end of the clip.
        double last = -1;
        for (const json& key : track["keys"]) {
            EXPECT_GE(key["t"].get<double>(), last) << track["path"];
            EXPECT_LE(key["t"].get<double>(), clip["duration"].get<double>());
            last = key["t"];
        }
    }
}

TEST_F(LevelgenTest, PreviewBundlesHoldOneImageOfThePreviewSize) {
    for (const ContentFile* f : {&s_level->previewActive, &s_level->previewHidden}) {
        ZipArchive zip(ReadFile(s_dir / f->path));
        ASSERT_TRUE(zip.Ok());
        json index = zip.Json("bundle.json");
        ASSERT_EQ(index["assets"].size(), 1u);
        const json& asset = index["assets"][0];
        EXPECT_EQ(asset["kind"], "image");
        // The asset is named after the last part of the bundle's path: "1_active" for
        // images/previews/1_active.
        EXPECT_EQ(asset["name"], fs::path(f->path).filename().string());
        auto [w, h] = PngSize(zip.Read(asset["entry"]));
        EXPECT_EQ(w, LevelBuilder::kPreviewWidth);
        // The preview keeps the scene's proportions in whole pixels. Multiplying first matters: a
        // width of 200 would give 200 * 450 / 600 = 150, while 450 / 600 on its own is 0 in
        // integers.
        EXPECT_EQ(h, LevelBuilder::kPreviewWidth * kHeight / kWidth);
    }
}

// The committed content must be what the tool draws from the committed inputs: after a change to the
// tool or to tools/levels.json, the packaged_levels target has to be run and its output committed.
TEST(LevelgenPackaged, CommittedFirstLevelAndCatalogueAreWhatTheToolProducesToday) {
    LevelInputs inputs = LevelInputs::Load(std::string(QM_TEST_SOURCE_DIR) + "/tools/levels.json");
    fs::path resources = QM_TEST_RESOURCE_DIR;
    // Points into inputs.levels, so inputs must stay alive and unchanged until the level has been
    // built.
    const LevelSpec* first = nullptr;
    for (const LevelSpec& l : inputs.levels) {
        if (l.type == LevelType::Regular && l.number == 1) {
            first = &l;
        }
    }
    ASSERT_NE(first, nullptr);
    BuiltLevel built = LevelBuilder(inputs.width, inputs.height).Build(*first);
    // Only the first regular level is drawn again, at the full size from the inputs; bundles of
    // other levels are not compared here.
    for (const ContentFile* f : {&built.scene, &built.previewActive, &built.previewHidden}) {
        std::vector<uint8_t> committed = ReadFile(resources / "bundles" / f->path);
        EXPECT_TRUE(committed == f->bytes) << f->path << " differs from the tool's output";
        std::vector<uint8_t> manifest = ReadFile(resources / "bundles" / (f->path + ".manifest"));
        auto parsed = engine::Manifest::Parse(std::string(manifest.begin(), manifest.end()));
        ASSERT_TRUE(parsed.has_value()) << f->path;
        EXPECT_TRUE(parsed->Matches(f->bytes)) << f->path;
    }
    // The catalogue is compared in full, as text, so a failure shows the differing lines. Its
    // paths start at the resource folder itself, not at "bundles".
    for (const TextFile& doc : LevelCatalog::Documents(inputs)) {
        std::vector<uint8_t> committed = ReadFile(resources / doc.path);
        EXPECT_EQ(std::string(committed.begin(), committed.end()), doc.text) << doc.path;
    }
}

TEST(LevelgenNames, ContentOfOtherTypesCarriesTheTypeSuffix) {
    EXPECT_EQ(ContentNames::PreviewPath(1002, LevelType::Rare, true), "images/previews/1002_rare_active");
    EXPECT_EQ(ContentNames::PreviewPath(4003, LevelType::Mistery, false),
              "images/previews/4003_mistery_hidden");
    // Settings come in chunks of 50 levels named by their first and last number, so level 75 is in
    // 51 to 100 and level 3 in 1 to 50. Regular levels have no folder of their own, other types
    // do.
    EXPECT_EQ(ContentNames::SettingsChunkPath(LevelType::Regular, 75),
              "platforms/android/diffs/LevelSettings_51_100");
    EXPECT_EQ(ContentNames::SettingsChunkPath(LevelType::Vip, 3),
              "platforms/android/diffs/vip/LevelSettings_1_50");
}

// Wraps level entries in a complete inputs document with all five types. The type's index i sets
// its values: Rare (1) gets scene base 1000 and Mistery (4) gets base 4000 and unlock level 20.
// The levels text goes between the brackets as it is, so it must be comma-separated JSON objects.
std::string InputsWith(const std::string& levels) {
    std::string types;
    const char* names[] = {"Regular", "Rare", "Vip", "Fantasy", "Mistery"};
    for (int i = 0; i < 5; ++i) {
        types += std::string(i ? "," : "") + R"({"type": ")" + names[i] + R"(", "sceneNumberBase": )" +
                 std::to_string(i * 1000) + R"(, "locakey": "tab_)" + std::to_string(i) +
                 R"(", "unlock_on_level": )" + std::to_string(i * 5) + "}";
    }
    return R"({"packagedPerType": 2, "types": [)" + types + R"(], "levels": [)" + levels + "]}";
}

// A valid list with at least one level of each type. It has six entries, 0 to 5, so an entry
// appended to it is reported as levels[6].
const std::string kOneOfEach = R"({"type": "Regular", "number": 1, "seed": 1, "theme": "garden", "items": 8},
    {"type": "Regular", "number": 2, "seed": 2, "theme": "room", "items": 9},
    {"type": "Rare", "number": 1, "seed": 3, "theme": "sky", "items": 10},
    {"type": "Vip", "number": 1, "seed": 4, "theme": "space", "items": 10},
    {"type": "Fantasy", "number": 1, "seed": 5, "theme": "fantasy", "items": 10},
    {"type": "Mistery", "number": 1, "seed": 6, "theme": "mystery", "items": 25})";

TEST(LevelgenCatalog, ChunksAndLevelsTypesCarryEveryFieldTheGameReads) {
    LevelInputs inputs = LevelInputs::Parse(InputsWith(kOneOfEach));
    std::map<std::string, json> docs;
    for (const TextFile& f : LevelCatalog::Documents(inputs)) {
        // A document that is not valid JSON throws here and fails the test.
        docs[f.path] = json::parse(f.text);
    }
    ASSERT_TRUE(docs.count("platforms/android/diffs/LevelSettings_1_50.json"));
    ASSERT_TRUE(docs.count("platforms/android/diffs/rare/LevelSettings_1_50.json"));
    ASSERT_TRUE(docs.count("platforms/android/diffs/mistery/LevelSettings_1_50.json"));
    ASSERT_TRUE(docs.count("platforms/android/levelstypes/levels_types.json"));

    const json& regular = docs["platforms/android/diffs/LevelSettings_1_50.json"]["LevelsDiff"];
    ASSERT_EQ(regular.size(), 2u);
    for (const char* key :
         {"lvl", "scene", "scene_B", "scene_C", "scene_D", "tutorlevel", "tutorlevel_B", "tutorlevel_C",
          "tutorlevel_D", "sprites", "sprites_B", "sprites_C", "sprites_D", "typename", "lvlorig"}) {
        EXPECT_TRUE(regular[0].contains(key)) << key;
    }
    // Entries follow the order of the level numbers, so index 1 is regular level 2, whose items
    // value of 9 becomes "sprites".
    EXPECT_EQ(regular[1]["scene"], "name_level_2");
    EXPECT_EQ(regular[1]["sprites"], 9);
    EXPECT_EQ(regular[0]["typename"], "");
    const json& rare = docs["platforms/android/diffs/rare/LevelSettings_1_50.json"]["LevelsDiff"][0];
    // The scene number is the type's base plus the level's number: 1000 + 1.
    EXPECT_EQ(rare["scene"], "name_level_1001");
    EXPECT_EQ(rare["typename"], "rare");

    const json& types = docs["platforms/android/levelstypes/levels_types.json"]["LevelsTypes"];
    ASSERT_EQ(types.size(), 5u);
    // Both begin values follow from packagedPerType, 2 + 1 = 3, even for types that have just one
    // level in the inputs.
    for (const json& t : types) {
        EXPECT_GE(t["maxlevels"].get<int>(), 1);
        EXPECT_EQ(t["dlc_scenes_begin_load_at_level"], 3); // the first level after the packaged ones
        EXPECT_EQ(t["dlc_previews_begin_load_at_level"], 3);
        EXPECT_EQ(t["text_color_rgba_selected_darktheme"].size(), 4u);
    }
    EXPECT_EQ(types[0]["maxlevels"], 2);
    EXPECT_EQ(types[4]["id"], 4);
    // Types keep the order of the inputs, so index 4 is Mistery, with 4 * 5 = 20.
    EXPECT_EQ(types[4]["unlock_on_level"], 20);
}

TEST(LevelgenCatalog, InputsWithBrokenLevelsAreRefusedWithTheEntryNamed) {
    struct Case {
        const char* what;
        std::string levels;
        const char* mention;
    };
    // Each case breaks one rule and gives the text the message must contain. Seven items is one
    // below the 8 that kOneOfEach uses. A gap belongs to no single entry, so there the message has
    // to name the type.
    std::vector<Case> cases{
        {"too few items", R"({"type": "Regular", "number": 1, "seed": 1, "theme": "garden", "items": 7})",
         "levels[0].items"},
        {"unknown theme", R"({"type": "Regular", "number": 1, "seed": 1, "theme": "moon", "items": 8})",
         "levels[0]"},
        {"unknown type", R"({"type": "Daily", "number": 1, "seed": 1, "theme": "garden", "items": 8})",
         "levels[0].type"},
        {"number twice",
         kOneOfEach + R"(, {"type": "Rare", "number": 1, "seed": 9, "theme": "sky", "items": 9})",
         "levels[6].number"},
        {"gap in numbers",
         kOneOfEach + R"(, {"type": "Vip", "number": 3, "seed": 9, "theme": "sky", "items": 9})",
         "Vip numbers"},
    };
    for (const Case& c : cases) {
        try {
            LevelInputs::Parse(InputsWith(c.levels));
            // Reached only if Parse() returned normally. An exception of another type is not
            // caught here and fails the whole test.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(LevelgenTree, PathsThatCouldLeaveTheOutputRootAreRefused) {
    // Covers an empty path, an absolute one, parent, "." and empty segments, a backslash, a
    // trailing slash and a space.
    for (const char* bad :
         {"", "/etc/passwd", "../x", "a/../../x", "a//b", "a/./b", "a\\b", "scenes/", "a b"}) {
        EXPECT_FALSE(ContentTree::IsSafeRelativePath(bad)) << bad;
    }
    EXPECT_TRUE(ContentTree::IsSafeRelativePath("images/previews/12_rare_active.manifest"));
    testsupport::TempDir root;
    // The output root is a folder below the temporary one, so "../escape" would land in the
    // temporary folder, where the next check can see it and the cleanup would remove it.
    EXPECT_THROW(ContentTree::WriteFile(fs::path(root.Path()) / "tree", "../escape", {1, 2, 3}),
                 std::runtime_error);
    EXPECT_FALSE(fs::exists(fs::path(root.Path()) / "escape"));
}

} // namespace
