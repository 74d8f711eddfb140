/*
 * Builds zip archives in memory and pairs each with a fragment of the error a bundle reader has to
 * give for it. The rows come from two local lists: archives refused on opening, and archives that
 * open but fail when a named asset is loaded. An empty asset name tells the two apart once they
 * are merged. The builders run anew on each call, so callers get their own copies of the bytes.
 * Row names, turned into file names, link the table to the files of the fuzz corpus.
 */
#include "HostileBundles.h"

#include <algorithm>
#include <functional>

#include "engine/content/Bundle.h"
#include "levelgen/ZipWriter.h"

namespace contenttest {

namespace {

// A valid index without assets, so a row that adds one bad entry to it is refused for that entry
// and not for its index.
const std::string kIndex = R"({"format": "qm-bundle", "version": 1, "assets": []})";
// Promises a template "t" in t.json, which the row then has to add itself.
const std::string kTemplateIndex =
    R"({"format": "qm-bundle", "version": 1, "assets": [{"name": "t", "kind": "template", "entry": "t.json"}]})";

// The entry name goes into the JSON as it is, so it must not hold quotes or backslashes.
std::string IndexWithImage(const std::string& entry) {
    return R"({"format": "qm-bundle", "version": 1, "assets": [{"name": "pic", "kind": "image", "entry": ")" +
           entry + R"("}]})";
}

// Image assets "p0".."p<n-1>", each in its own entry "p<i>.png".
std::string IndexWithImages(int count) {
    std::string assets;
    for (int i = 0; i < count; ++i) {
        // The comma goes before each item but the first, which keeps the list valid JSON; a count
        // of 0 gives an empty list.
        assets += (i ? ", " : "") + std::string(R"({"name": "p)") + std::to_string(i) +
                  R"(", "kind": "image", "entry": "p)" + std::to_string(i) + R"(.png"})";
    }
    return R"({"format": "qm-bundle", "version": 1, "assets": [)" + assets + "]}";
}

// Names just the description; the picture items.png is reached through the description's image
// field, so a row has to add both entries.
std::string AtlasIndex() {
    return R"({"format": "qm-bundle", "version": 1, "assets": [{"name": "items", "kind": "atlas", "entry": "items.atlas.json"}]})";
}

// Both arguments are raw JSON, such as [16, 8] and {}, and go in unchecked.
std::string AtlasDescription(const std::string& size, const std::string& regions) {
    return R"({"format": "qm-atlas", "version": 1, "image": "items.png", "size": )" + size +
           R"(, "pixelsPerUnit": 1, "regions": )" + regions + "}";
}

// The error is a fragment, not the whole text, since the reader puts the bundle's name before it.
struct OpenCase {
    const char* name;
    std::function<std::vector<uint8_t>()> build;
    const char* error;
};

// The archive has to open; asset is what the caller then loads to bring out the error.
struct LoadCase {
    const char* name;
    std::function<std::vector<uint8_t>()> build;
    const char* asset;
    const char* error;
};

} // namespace

std::vector<HostileBundle> HostileBundles() {
    using engine::Bundle;
    const std::string& templateIndex = kTemplateIndex;
    // The expected texts also fix which check speaks first: "../evil.json" and "/etc/passwd"
    // contain a slash too, yet have to be reported as traversal and as an absolute name, not as a
    // folder.
    const std::vector<OpenCase> openCases = {
        {"traversal", [] { return ZipBytes().Add("bundle.json", kIndex).Add("../evil.json", "{}").Finish(); },
         "entry name \"../evil.json\" refused: path traversal"},
        {"dot-dot alone", [] { return ZipBytes().Add("bundle.json", kIndex).Add("..", "x").Finish(); },
         "entry name \"..\" refused: path traversal"},
        {"absolute", [] { return ZipBytes().Add("bundle.json", kIndex).Add("/etc/passwd", "x").Finish(); },
         "entry name \"/etc/passwd\" refused: absolute name"},
        {"backslash", [] { return ZipBytes().Add("bundle.json", kIndex).Add("a\\b.png", "x").Finish(); },
         "entry name \"a\\b.png\" refused: backslash in name"},
        {"folder", [] { return ZipBytes().Add("bundle.json", kIndex).Add("sub/a.json", "{}").Finish(); },
         "refused: folder in name"},
        {"other characters",
         [] { return ZipBytes().Add("bundle.json", kIndex).Add("a b\x01.png", "x").Finish(); },
         "entry name \"a b\\x01.png\" refused: character outside"},
        {"too long",
         [] { return ZipBytes().Add("bundle.json", kIndex).Add(std::string(101, 'a'), "x").Finish(); },
         "refused: longer than 100 characters"},
        {"duplicate",
         [] {
             return ZipBytes().Add("bundle.json", kIndex).Add("a.json", "{}").Add("a.json", "{}").Finish();
         },
         "duplicate entry name"},
        {"too many entries",
         [] {
             ZipBytes zip;
             zip.Add("bundle.json", kIndex);
             // The index counts as an entry too: 1 + 10000 is 10001, one over the limit.
             for (size_t i = 0; i < Bundle::kMaxEntries; ++i) {
                 zip.Add("e" + std::to_string(i), std::string());
             }
             return zip.Finish();
         },
         "it holds 10001 entries, more than the 10000 allowed"},
        {"oversize png header",
         [] {
             return ZipBytes()
                 .Add("bundle.json", IndexWithImage("big.png"))
                 .Add("big.png", PngHeaderOnly(5000, 16))
                 .Finish();
         },
         "picture \"big.png\" is 5000x16 pixels, over the 4096-pixel limit of a side"},
        {"pictures decoding past the pixel budget",
         [] {
             // Four pictures of the largest side fill the budget; a fifth passes it. Nothing is decoded.
             ZipBytes zip;
             // At 4 bytes a pixel a 4096x4096 picture takes 67108864 bytes. Four make 268435456,
             // exactly the budget and still allowed, so the message has to name the fifth, p4.
             zip.Add("bundle.json", IndexWithImages(5));
             for (int i = 0; i < 5; ++i) {
                 zip.Add("p" + std::to_string(i) + ".png", PngHeaderOnly(4096, 4096));
             }
             return zip.Finish();
         },
         "its pictures would decode to more than 268435456 bytes of pixels in all (picture \"p4.png\" passes "
         "the budget)"},
        {"not a png",
         [] {
             // The entry is called a.png but starts with a GIF signature: the contents decide, not
             // the name.
             return ZipBytes()
                 .Add("bundle.json", IndexWithImage("a.png"))
                 .Add("a.png", "GIF89a" + std::string(40, 0))
                 .Finish();
         },
         "picture \"a.png\": not a PNG (bad signature)"},
        {"index inflating past its declared size",
         [] {
             // Spaces after the object are valid JSON, so the index itself is sound and only its
             // length, over 20000 bytes against 1000 declared, is wrong.
             std::string big = kIndex + std::string(20000, ' ');
             return ZipBytes().AddDeflated("bundle.json", ZipBytes::Bytes(big), 1000).Finish();
         },
         "entry \"bundle.json\" inflates past its declared 1000 bytes (a zip bomb?)"},
        {"declared sizes over the total budget",
         [] {
             levelgen::ZipWriter writer;
             writer.Add("bundle.json", ZipBytes::Bytes(kIndex), levelgen::ZipWriter::Method::Deflate);
             for (int i = 0; i < 5; ++i) {
                 writer.Add("b" + std::to_string(i), std::vector<uint8_t>(1000, 0),
                            levelgen::ZipWriter::Method::Deflate);
             }
             std::vector<uint8_t> zip = writer.Finish();
             // Entry 0 is the index, which keeps its true size. 60 << 20 is 62914560, under the
             // 67108864 limit of an entry, so that check stays silent. Four such entries make
             // 251658240 and fit; the fifth brings 314572800 and passes the budget.
             for (size_t i = 1; i <= 5; ++i) {
                 ZipBytes::PatchDeclaredSize(zip, i, 60u << 20);
             }
             return zip;
         },
         "its entries declare more than 268435456 bytes in total (a zip bomb?)"},
        {"entry declaring over the per-entry limit",
         [] {
             levelgen::ZipWriter writer;
             writer.Add("bundle.json", ZipBytes::Bytes(kIndex), levelgen::ZipWriter::Method::Deflate);
             writer.Add("b", std::vector<uint8_t>(1000, 0), levelgen::ZipWriter::Method::Deflate);
             std::vector<uint8_t> zip = writer.Finish();
             // 100 << 20 is 104857600: over the limit of an entry but well under the total budget,
             // so the per-entry check has to answer.
             ZipBytes::PatchDeclaredSize(zip, 1, 100u << 20);
             return zip;
         },
         "entry \"b\" declares 104857600 bytes, over the 67108864-byte limit of an entry"},
        {"truncated archive",
         [] {
             std::vector<uint8_t> zip = ZipBytes().Add("bundle.json", kIndex).Finish();
             // A zip keeps its central directory at the end, so cutting off the second half takes
             // away the list of entries.
             zip.resize(zip.size() / 2);
             return zip;
         },
         "not a readable zip archive"},
        {"empty file", [] { return std::vector<uint8_t>(); }, "an empty file is not a zip archive"},
        {"no index", [] { return ZipBytes().Add("a.json", "{}").Finish(); },
         "it has no index entry bundle.json"},
        {"newer index version",
         [] {
             return ZipBytes()
                 .Add("bundle.json", R"({"format": "qm-bundle", "version": 2, "assets": []})")
                 .Finish();
         },
         "bundle.json: version 2 is newer than this reader's 1"},
        {"atlas size other than its picture's",
         [] {
             // There are no regions to object to, so the height alone, 8 against 9, can be the
             // reason.
             return ZipBytes()
                 .Add("bundle.json", AtlasIndex())
                 .Add("items.atlas.json", AtlasDescription("[16, 8]", "{}"))
                 .Add("items.png", PngHeaderOnly(16, 9))
                 .Finish();
         },
         "atlas \"items\": its size 16x8 differs from its picture \"items.png\" (16x9)"},
        {"region outside the picture",
         [] {
             // "ok" covers the whole picture and is allowed, as a region may touch the border.
             // "wide" ends at 10 + 8 = 18, past 16, so the error has to name it.
             return ZipBytes()
                 .Add("bundle.json", AtlasIndex())
                 .Add("items.atlas.json",
                      AtlasDescription("[16, 8]", R"({"ok": {"x": 0, "y": 0, "w": 16, "h": 8},
                                                      "wide": {"x": 10, "y": 0, "w": 8, "h": 4}})"))
                 .Add("items.png", PngHeaderOnly(16, 8))
                 .Finish();
         },
         "atlas \"items\": region \"wide\" (10, 0, 8x4) lies outside its 16x8 picture"},
        {"region with negative corner",
         [] {
             // The region ends at -1 + 4 = 3, inside the picture; the negative corner is enough to
             // refuse it.
             return ZipBytes()
                 .Add("bundle.json", AtlasIndex())
                 .Add("items.atlas.json",
                      AtlasDescription("[16, 8]", R"({"r": {"x": -1, "y": 0, "w": 4, "h": 4}})"))
                 .Add("items.png", PngHeaderOnly(16, 8))
                 .Finish();
         },
         "region \"r\" needs whole-number x, y (from 0) and w, h (from 1)"},
        {"asset entry missing",
         [] { return ZipBytes().Add("bundle.json", IndexWithImage("missing.png")).Finish(); },
         "asset \"pic\": its entry is not in the archive"},
    };
    const std::vector<LoadCase> loadCases = {
        {"deflate bomb with a small declared size",
         [&] {
             levelgen::ZipWriter writer;
             writer.Add("bundle.json", ZipBytes::Bytes(templateIndex), levelgen::ZipWriter::Method::Deflate);
             // 32 << 20 is 33554432 spaces, which deflate to a small fraction of that. Even the
             // true size is below the limit of an entry, so only the false declaration is wrong,
             // and it shows once the entry is inflated.
             writer.Add("t.json", std::vector<uint8_t>(32u << 20, ' '), levelgen::ZipWriter::Method::Deflate);
             std::vector<uint8_t> zip = writer.Finish();
             ZipBytes::PatchDeclaredSize(zip, 1, 4096);
             return zip;
         },
         "t", "entry \"t.json\" inflates past its declared 4096 bytes (a zip bomb?)"},
        {"damaged entry",
         [&] {
             std::vector<uint8_t> zip =
                 ZipBytes().Add("bundle.json", templateIndex).Add("t.json", R"({"name": "T"})").Finish();
             // Flip a byte of t.json's data: its CRC no longer matches.
             const std::string marker = "{\"name\": \"T\"}";
             // This needs the entry stored uncompressed, as a deflated one would not hold the
             // text.
             auto at = std::search(zip.begin(), zip.end(), marker.begin(), marker.end());
             // Turns name into Name. The JSON stays well formed, so the checksum alone gives the
             // damage away.
             at[2] = 'N';
             return zip;
         },
         "t", "entry \"t.json\" is damaged"},
        {"template that is not JSON",
         [&] { return ZipBytes().Add("bundle.json", templateIndex).Add("t.json", "{ nope").Finish(); }, "t",
         "template \"t\": not a JSON object"},
        {"template nested too deep",
         [&] {
             std::string deep;
             // 200 levels against the 128 allowed. The second loop closes each one, so the text is
             // valid JSON and only its depth can be refused.
             for (int i = 0; i < 200; ++i) {
                 deep += R"({"name": "n", "children": [)";
             }
             for (int i = 0; i < 200; ++i) {
                 deep += "]}";
             }
             return ZipBytes().Add("bundle.json", templateIndex).Add("t.json", deep).Finish();
         },
         "t", "template \"t\": the template nests deeper than 128 levels"},
        {"picture whose body is not a PNG",
         [&] {
             std::vector<uint8_t> png = PngHeaderOnly(4, 4);
             // The 4x4 header gets the picture through opening; the 64 filler bytes after it are
             // no PNG chunks, so decoding fails on load.
             png.resize(png.size() + 64, 0xab);
             return ZipBytes().Add("bundle.json", IndexWithImage("a.png")).Add("a.png", png).Finish();
         },
         "pic", "image \"pic\": its picture cannot be decoded"},
        {"unknown asset",
         [&] {
             // The archive is sound; the error comes from asking for a name its index does not
             // have.
             return ZipBytes().Add("bundle.json", templateIndex).Add("t.json", R"({"name": "T"})").Finish();
         },
         "other", "bundle 'hostile': no asset named \"other\""},
    };
    std::vector<HostileBundle> all;
    for (const OpenCase& c : openCases) {
        // Ten thousand entries make a megabyte: the table has it, the corpus does not.
        all.push_back({c.name, c.build(), "", c.error, std::string(c.name) != "too many entries"});
    }
    for (const LoadCase& c : loadCases) {
        // The fuzz entry point loads the index's assets only.
        all.push_back({c.name, c.build(), c.asset, c.error, std::string(c.name) != "unknown asset"});
    }
    return all;
}

// Lowers capitals and turns whatever is neither letter nor digit into an underscore: "dot-dot
// alone" gives refuse_dot_dot_alone. Two names that differ only in case or in such characters
// would share one file, so row names must differ in more than that. The corpus replay reads the
// prefix as the verdict.
std::string CorpusFileName(const HostileBundle& hostile) {
    std::string name = "refuse_";
    for (char c : hostile.name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        name += (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '_';
    }
    return name;
}

} // namespace contenttest
