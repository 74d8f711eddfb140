// The fuzz targets' committed corpus replayed through their entry points in the ordinary build: hostile
// inputs are refused without harm (the debug build runs under ASan and UBSan), seeds load in full.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ContentFixture.h"
#include "FuzzTargets.h"
#include "HostileBundles.h"

namespace fs = std::filesystem;

namespace {

// The folder is fixed when the program is compiled. It has a subfolder for each entry point,
// bundle and template, and a file's name carries its verdict: a name starting with refuse_ has to
// be refused, any other has to load in full.
const fs::path kCorpus = QM_FUZZ_CORPUS_DIR;

// Template seeds: every field kind, references, sprites and a clip; and the usual ways to get one wrong.
const std::vector<std::pair<std::string, std::string>> kTemplateSeeds = {
    {"valid_fields", R"({"name": "Root", "components": [
        {"type": "FuzzFields", "b": true, "i": -3, "f": 0.5, "d": 1e-3, "s": "text", "v2": [1, 2], "v3": [1, 2, 3],
         "v4": [1, 2, 3, 4], "c": [0.1, 0.2, 0.3, 1], "r": [0, 0, 4, 4], "ints": [1, 2], "names": ["a", "b"],
         "object": {"ref": "A"}, "objects": [{"ref": ""}, {"ref": "A/B"}], "peer": {"ref": "A:FuzzFields"},
         "peers": [{"ref": "A/B:FuzzFields"}], "sprite": "fuzz#a", "sprites": ["fuzz#a", "fuzz#b"], "mood": "Busy"},
        {"type": "Animator", "playOnEnable": true, "clips": [{"name": "c", "duration": 1, "loop": true, "tracks": [
            {"path": "A", "property": "position", "keys": [{"t": 0, "value": [0, 0, 0]}, {"t": 1, "value": [5, 5, 0]}]},
            {"path": "A/B", "property": "sprite", "keys": [{"t": 0, "value": "fuzz#a"}, {"t": 0.5, "value": "fuzz#b"}]},
            {"path": "A/B", "property": "alpha", "keys": [{"t": 0, "value": 1, "interp": "step"}]},
            {"path": "A", "property": "active", "keys": [{"t": 0, "value": true}]}]}]}],
      "children": [{"name": "A", "position": [1, 2, 3], "scale": 2, "rotation": 45,
                    "components": [{"type": "FuzzFields"}, {"type": "FuzzToucher", "target": {"ref": "A/B"}}],
                    "children": [{"name": "B", "active": false, "layer": 3, "components": [
                        {"type": "FuzzFields"}, {"type": "SpriteRenderer", "sprite": "fuzz#b", "sortingOrder": 2}]}]}]})"},
    {"refuse_dangling_reference",
     R"({"name": "R", "components": [{"type": "FuzzFields", "object": {"ref": "Nowhere"}}]})"},
    {"refuse_reference_of_wrong_type",
     R"({"name": "R", "components": [{"type": "FuzzFields", "peer": {"ref": ":SpriteRenderer"}}]})"},
    {"refuse_field_of_wrong_type", R"({"name": "R", "components": [{"type": "FuzzFields", "i": "three"}]})"},
    {"refuse_huge_number", R"({"name": "R", "components": [{"type": "FuzzFields", "i": 1e300}]})"},
    {"refuse_unknown_component", R"({"name": "R", "components": [{"type": "NoSuchComponent"}]})"},
    {"refuse_unknown_field", R"({"name": "R", "components": [{"type": "FuzzFields", "zzz": 1}]})"},
    {"refuse_missing_include", R"({"name": "R", "children": [{"template": "prefabs/NotThere"}]})"},
    {"refuse_layer_out_of_range", R"({"name": "R", "layer": 99})"},
    {"refuse_bad_clip",
     R"({"name": "R", "components": [{"type": "Animator", "clips": [{"name": "c", "duration": -1}]}]})"},
    {"refuse_not_an_object", R"([1, 2, 3])"},
};

// Returns the raw bytes of the whole file. A path that cannot be opened gives an empty vector, not
// an error.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // An output stream creates the file but not the folders above it.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Adds the fuzz targets' component types to the content fixture. The base constructor runs first,
// so the content components and the graphics are in place before these are registered.
class FuzzCorpusReplay : public contenttest::ContentTest {
protected:
    FuzzCorpusReplay() { fuzztargets::RegisterComponents(); }
    static std::vector<fs::path> Files(const std::string& folder) {
        std::vector<fs::path> files;
        // Throws if the folder does not exist, so a wrong path cannot pass as an empty corpus.
        for (const auto& entry : fs::directory_iterator(kCorpus / folder)) {
            files.push_back(entry.path());
        }
        // Directory iteration has no fixed order; sorting makes runs, and the failures they list,
        // comparable.
        std::sort(files.begin(), files.end());
        return files;
    }
};

// Regenerates the corpus seeds (run by hand after changing the hostile table or the seeds).
TEST_F(FuzzCorpusReplay, DISABLED_WriteFuzzCorpus) {
    // GoogleTest skips a test whose name starts with DISABLED_ unless told to run those too. The
    // run overwrites files of the same name and removes none, so the file of a dropped or renamed
    // row has to be deleted by hand.
    for (const contenttest::HostileBundle& hostile : contenttest::HostileBundles()) {
        if (hostile.inCorpus) {
            WriteBytes(kCorpus / "bundle" / contenttest::CorpusFileName(hostile), hostile.bytes);
        }
    }
    // Written without the refuse_ prefix, so the replay expects its assets to load.
    WriteBytes(kCorpus / "bundle" / "valid_small", SmallBundle().Finish());
    for (const auto& [name, json] : kTemplateSeeds) {
        WriteBytes(kCorpus / "template" / name, std::vector<uint8_t>(json.begin(), json.end()));
    }
}

TEST_F(FuzzCorpusReplay, BundleCorpusIsRefusedOrLoadedInFull) {
    testsupport::LogCapture quiet;
    std::vector<fs::path> files = Files("bundle");
    // Keeps the loop below from passing on a nearly empty folder. The hostile table gives 27 files
    // (29 rows less the two kept out) and valid_small makes 28.
    ASSERT_GE(files.size(), 20u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string name = file.filename().string();
        fuzztargets::Outcome outcome = fuzztargets::RunBundle(ReadBytes(file));
        if (name.starts_with("refuse_")) {
            // The refusal may come at either stage: the bundle does not open, or it opens and at
            // least one of its assets fails to load.
            EXPECT_TRUE(!outcome.opened || outcome.failed > 0);
            EXPECT_FALSE(outcome.firstError.empty());
        } else {
            EXPECT_TRUE(outcome.opened) << outcome.firstError;
            EXPECT_EQ(outcome.failed, 0u) << outcome.firstError;
            // Without this a bundle that opens with no assets would count as loaded in full.
            EXPECT_GT(outcome.loaded, 0u);
        }
    }
}

TEST_F(FuzzCorpusReplay, TemplateCorpusIsRefusedOrInstantiated) {
    testsupport::LogCapture quiet;
    std::vector<fs::path> files = Files("template");
    // An exact count, so a seed added to or taken from the table without bringing the files into
    // line fails here.
    ASSERT_EQ(files.size(), kTemplateSeeds.size());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        fuzztargets::Outcome outcome = fuzztargets::RunTemplate(ReadBytes(file));
        if (file.filename().string().starts_with("refuse_")) {
            // A run handles one template, so the count is 0 for a refused file and exactly 1 for a
            // good one.
            EXPECT_EQ(outcome.loaded, 0u);
            EXPECT_FALSE(outcome.firstError.empty());
        } else {
            EXPECT_EQ(outcome.loaded, 1u) << outcome.firstError;
        }
    }
}

} // namespace
