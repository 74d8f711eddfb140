// Manifests beside content files: the tool's text read back tolerantly, written, computed for a file, and
// the presence test the game uses for a complete cached copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "EngineTest.h"
#include "engine/content/ContentFile.h"
#include "engine/io/Manifest.h"

using namespace engine;

namespace {

// A well-formed hash of 64 lower-case hex digits for the parsing cases. Parsing gets no content to
// compare it with, so no file needs to have this hash.
const std::string kHash = "165632a45a353b20e57a7bab298e4b8ae1f53a28715c3ec72e808438149de243";

// Replaces the file if it exists and makes the folders above it. Binary mode keeps line ends and
// sizes exactly as given, and the temporary stream closes at the end of its statement, so the
// bytes are on file before the caller reads them.
void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ManifestTest, ParsingSkipsUnknownLinesAndAcceptsCrLfAndRefusesMissingFields) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<uint64_t> size; // nullopt: refused
    };
    // Refusals cover a missing field, a hash of the wrong length and a size with trailing letters:
    // "3kB" must not be read as 3. The version line may be absent, as in the upper-case row.
    const std::vector<Case> cases = {
        {"as written", "ManifestFileVersion: 1\nContentSize: 84025\nSHA256: " + kHash + "\n", 84025},
        {"crlf and no final newline", "ManifestFileVersion: 1\r\nContentSize: 7\r\nSHA256: " + kHash, 7},
        {"unknown lines of a later version",
         "ManifestFileVersion: 2\nCompression: none\nContentSize: 12\n\n# note\nSHA256: " + kHash + "\n", 12},
        {"upper-case hash and spaces", "ContentSize:  5 \nSHA256: " + std::string(64, 'A') + "\n", 5},
        {"no size", "ManifestFileVersion: 1\nSHA256: " + kHash + "\n", std::nullopt},
        {"no hash", "ManifestFileVersion: 1\nContentSize: 3\n", std::nullopt},
        {"short hash", "ContentSize: 3\nSHA256: abc\n", std::nullopt},
        {"size not a number", "ContentSize: 3kB\nSHA256: " + kHash + "\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Manifest> m = Manifest::Parse(c.text);
        // Stopping here on a mismatch protects the block below, which reads the expected size and
        // may do so only when there is one.
        ASSERT_EQ(m.has_value(), c.size.has_value());
        if (m) {
            EXPECT_EQ(m->contentSize, *c.size);
            EXPECT_EQ(m->sha256.size(), 64u);
            // Finding no character outside this set means the hash is all lower-case hex, so the
            // row of 64 'A's must come back as 'a's.
            EXPECT_EQ(m->sha256.find_first_not_of("0123456789abcdef"), std::string::npos);
        }
    }
    // A higher version number is kept as read, not refused or set back to 1.
    EXPECT_EQ(Manifest::Parse("ManifestFileVersion: 2\nContentSize: 1\nSHA256: " + kHash)->version, 2);
}

TEST(ManifestTest, ComputedManifestHasTheDocumentedTextAndReadsBack) {
    // Five letters and four further bytes make the 9 in the expected text. The 0 and 255 show that
    // content is treated as raw bytes and does not end at a zero.
    const std::vector<uint8_t> content = {'q', 'u', 'i', 'l', 'l', 0, 1, 2, 255};
    const Manifest m = Manifest::Of(content);
    EXPECT_EQ(m.contentSize, content.size());
    EXPECT_EQ(m.ToText(), "ManifestFileVersion: 1\nContentSize: 9\n"
                          "SHA256: 3f5b287a72251ceab296688491115b0ea3dbcd62e3adc01d3e0b907b7a489f92\n");
    EXPECT_EQ(Manifest::Parse(m.ToText()), m);
    EXPECT_TRUE(m.Matches(content));
    std::vector<uint8_t> changed = content;
    // The length stays 9, so only the hash can tell the two apart.
    changed[0] = 'Q';
    EXPECT_FALSE(m.Matches(changed));
    // SHA-256 of "abc".
    EXPECT_EQ(Manifest::Of(std::vector<uint8_t>{'a', 'b', 'c'}).sha256,
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    testsupport::TempDir dir;
    std::string big(200000, 'z'); // more than one read chunk
    Write(dir.File("big"), big);
    std::optional<Manifest> fromFile = Manifest::OfFile(dir.File("big"));
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(*fromFile, Manifest::Of(std::vector<uint8_t>(big.begin(), big.end())));
    std::string error;
    EXPECT_FALSE(Manifest::OfFile(dir.File("missing"), &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(ContentFileTest, PresentOnlyWithItsManifestAndTheManifestsSize) {
    testsupport::TempDir dir;
    const std::string path = dir.File("scenes/rare/name_level_1004");
    struct Case {
        const char* name;
        const char* content;  // null: no content file
        std::string manifest; // "": no manifest
        bool present;
        bool verified;
    };
    // The manifest that fits the six bytes of "bundle". It has no version line, which parsing
    // accepts.
    const std::string six =
        "ContentSize: 6\nSHA256: " + Manifest::Of(std::vector<uint8_t>{'b', 'u', 'n', 'd', 'l', 'e'}).sha256;
    // The rows separate the two checks: "bundle!" has 7 bytes against the 6 declared and fails
    // both, while "bungle" also has 6 and fails only the hash.
    const std::vector<Case> cases = {
        {"complete copy", "bundle", six, true, true},
        {"no manifest yet", "bundle", "", false, false},
        {"manifest only", nullptr, six, false, false},
        {"other size", "bundle!", six, false, false},
        {"same size, other bytes", "bungle", six, true, false}, // presence does not hash; Verify does
        {"malformed manifest", "bundle", "ContentSize: six", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty folder. Otherwise "manifest only" would find the content
        // left by the row before it and count as present.
        std::filesystem::remove_all(dir.File("scenes"));
        if (c.content) {
            Write(path, c.content);
        }
        if (!c.manifest.empty()) {
            Write(ContentFile::ManifestPath(path), c.manifest);
        }
        EXPECT_EQ(ContentFile::IsPresent(path), c.present);
        EXPECT_EQ(ContentFile::Verify(path), c.verified);
    }
}

TEST(ContentFileTest, WrittenManifestVerifiesAndDeleteRemovesBothFiles) {
    testsupport::TempDir dir;
    const std::string path = dir.File("images/previews/12_hidden");
    Write(path, "picture bytes");
    EXPECT_FALSE(ContentFile::IsPresent(path));
    ASSERT_TRUE(ContentFile::WriteManifest(path));
    EXPECT_TRUE(ContentFile::IsPresent(path));
    std::string error;
    EXPECT_TRUE(ContentFile::Verify(path, &error)) << error;
    // "picture bytes" is 7 + 1 + 5 = 13 bytes.
    EXPECT_EQ(ContentFile::ReadManifest(path)->contentSize, 13u);

    // The new text also has 13 bytes and the manifest is left as it was, so the error must name
    // the hash and not the size.
    Write(path, "picture bytez");
    EXPECT_FALSE(ContentFile::Verify(path, &error));
    EXPECT_NE(error.find("SHA-256 differs"), std::string::npos) << error;

    EXPECT_TRUE(ContentFile::Delete(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(ContentFile::ManifestPath(path)));
    EXPECT_TRUE(ContentFile::Delete(path)); // nothing left counts as deleted
}

} // namespace
