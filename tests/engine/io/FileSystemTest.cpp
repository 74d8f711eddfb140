/*
 * Checks path handling, whole-file reads and writes, directory operations and the choice of data
 * folder, all against real files in a temporary directory. The path tests are pure string work and
 * need no fixture; the others build names with In and work below the fixture's folder. Failures
 * are expected as false or an empty optional, with the reason in the log where a test captures it.
 * The data root, app name and resource root are static state, so tests that change them have to
 * mind what they leave behind.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "EngineTest.h"
#include "ScopedEnv.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"

using engine::FileSystem;
using testsupport::ScopedEnv;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    // Combine returns an absolute second part unchanged, so name must be relative to stay inside
    // the temporary folder.
    std::string In(std::string_view name) const { return FileSystem::Combine(m_dir, name); }

    // Must be declared before m_dir, which is initialised from it; members are built in
    // declaration order.
    testsupport::TempDir m_tmp;
    const std::string m_dir = m_tmp.Path();
};

} // namespace

TEST(FileSystemPaths, ResolveUnderKeepsEveryPathBelowRoot) {
    struct Case {
        std::string relative;
        std::optional<std::string> expected;
    };
    // An empty optional means the path is refused. Backslashes count as separators, so "a\\b"
    // becomes "/r/a/b" and "..\\..\\x" is a climb. A ".." is fine while the path stays below the
    // root: "a/../b" gives "/r/b", but "a/../../b" steps out. The case with a NUL passes its
    // length of 3, since a plain literal would end at the NUL and test only "a".
    const std::vector<Case> cases = {
        {"a.txt", "/r/a.txt"},
        {"a/b/c.png", "/r/a/b/c.png"},
        {"a/./b", "/r/a/b"},
        {"a//b/", "/r/a/b"},
        {"a/../b", "/r/b"},
        {"a\\b", "/r/a/b"},
        {"...", "/r/..."}, // a name made of dots is a name, not a climb
        {"..a/b..", "/r/..a/b.."},
        {"..", std::nullopt},
        {"../x", std::nullopt},
        {"a/../../b", std::nullopt},
        {"..\\..\\x", std::nullopt},
        {"a\\..\\..\\x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\etc", std::nullopt},
        {"C:\\x", std::nullopt},
        {"c:x", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"a/..", std::nullopt}, // the root itself: a delete of it would take everything
        {"./", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSystem::ResolveUnder("/r", c.relative), c.expected) << "relative: " << c.relative;
    }
}

// Extra slashes at the end of the root collapse into one separator, and "/" itself does not
// produce "//a". An empty root is refused instead of yielding a path relative to the working
// directory.
TEST(FileSystemPaths, ResolveUnderJoinsToAnyRootSpelling) {
    EXPECT_EQ(FileSystem::ResolveUnder("/r/", "a"), "/r/a");
    EXPECT_EQ(FileSystem::ResolveUnder("/r//", "a"), "/r/a");
    EXPECT_EQ(FileSystem::ResolveUnder("/", "a/b"), "/a/b");
    EXPECT_EQ(FileSystem::ResolveUnder("rel", "a"), "rel/a");
    EXPECT_EQ(FileSystem::ResolveUnder("", "a"), std::nullopt);
}

TEST(FileSystemPaths, RejectedPathIsLoggedWithItsText) {
    testsupport::LogCapture log;
    EXPECT_FALSE(FileSystem::ResolveUnder("/r", "a/../../secret"));
    // Exactly one line is expected, carrying the path as the caller wrote it and not a normalised
    // form.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "[FileSystem::ResolveUnder] rejected: a/../../secret");
}

// An empty side adds no separator, and an absolute second part replaces the first. Combine
// therefore does not confine a path; that is what ResolveUnder does.
TEST(FileSystemPaths, CombineJoinsWithOneSeparator) {
    EXPECT_EQ(FileSystem::Combine("a", "b"), "a/b");
    EXPECT_EQ(FileSystem::Combine("a/", "b"), "a/b");
    EXPECT_EQ(FileSystem::Combine("", "b"), "b");
    EXPECT_EQ(FileSystem::Combine("a", ""), "a");
    EXPECT_EQ(FileSystem::Combine("a", "/b"), "/b");
}

TEST_F(FileSystemTest, WriteReplacesContentAndLeavesNoTemporaryFile) {
    const std::string path = In("f.bin");
    ASSERT_TRUE(FileSystem::WriteAllText(path, "old content that is longer"));
    // Shorter than the old text, so leftover bytes would show, and it holds zeros, so treating the
    // data as a C string would cut it short.
    const std::vector<uint8_t> bytes = {0, 1, 2, 0, 255};
    ASSERT_TRUE(FileSystem::WriteAllBytes(path, bytes));
    EXPECT_EQ(FileSystem::ReadAllBytes(path), bytes);
    EXPECT_EQ(FileSystem::FileSize(path), bytes.size());
    // The folder lists only the target, so any helper file used during the write must be gone by
    // now.
    EXPECT_EQ(FileSystem::List(m_dir), std::vector<std::string>{"f.bin"});
    ASSERT_TRUE(FileSystem::WriteAllText(path, ""));
    // An empty file reads as an empty string, which differs from the empty optional returned for a
    // missing one.
    EXPECT_EQ(FileSystem::ReadAllText(path), "");
}

TEST_F(FileSystemTest, FailedWriteKeepsTheOldStateAndNoTemporaryFile) {
    // Writing does not create missing parent folders; the caller has to do so first.
    EXPECT_FALSE(FileSystem::WriteAllText(In("missing/f.txt"), "x"));
    EXPECT_FALSE(FileSystem::DirectoryExists(In("missing")));

    ASSERT_TRUE(FileSystem::CreateDirectory(In("d/inner")));
    EXPECT_FALSE(FileSystem::WriteAllText(In("d"), "x")); // a directory is not replaced by a file
    EXPECT_TRUE(FileSystem::DirectoryExists(In("d/inner")));
    EXPECT_EQ(FileSystem::List(m_dir), std::vector<std::string>{"d"});
}

// One thread reads the file over and over while this one replaces it. Each read must return one of
// the two versions complete, so a write may never expose a truncated, mixed or missing file.
TEST_F(FileSystemTest, ConcurrentReaderSeesOnlyWholeVersions) {
    constexpr size_t kSize = 256 * 1024;
    constexpr int kWrites = 40;
    const std::string path = In("big.bin");
    const std::string first(kSize, 'a');
    const std::string second(kSize / 2, 'b'); // a different length shows a truncated or mixed read too
    ASSERT_TRUE(FileSystem::WriteAllText(path, first));

    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done.load()) {
            const auto text = FileSystem::ReadAllText(path);
            // A failed read counts as torn too, because the file exists from the first write on
            // and must not vanish during a replacement.
            if (!text || !(*text == first || *text == second)) {
                ++torn;
            }
            ++reads;
        }
    });
    for (int i = 0; i < kWrites; ++i) {
        // Even rounds write second and odd rounds first. The last round is 39, so the file must
        // end up holding first.
        ASSERT_TRUE(FileSystem::WriteAllText(path, i % 2 == 0 ? second : first));
    }
    // The writes could finish before the reader gets going; waiting for five reads keeps the zero
    // torn count from being trivially true.
    while (reads.load() < 5) {
        std::this_thread::yield();
    }
    // The flag has to be set before join, or the reader would loop for ever. After the join the
    // counters no longer change.
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(FileSystem::ReadAllText(path), first);
}

TEST_F(FileSystemTest, ReadOfMissingFileOrDirectoryIsEmpty) {
    EXPECT_EQ(FileSystem::ReadAllBytes(In("none")), std::nullopt);
    EXPECT_EQ(FileSystem::ReadAllText(m_dir), std::nullopt);
    EXPECT_EQ(FileSystem::FileSize(In("none")), std::nullopt);
}

TEST_F(FileSystemTest, ListDeleteAndSizeTellFilesFromDirectories) {
    ASSERT_TRUE(FileSystem::WriteAllText(In("b.txt"), "bb"));
    ASSERT_TRUE(FileSystem::WriteAllText(In("a.txt"), "aaaa"));
    ASSERT_TRUE(FileSystem::CreateDirectory(In("c/deep/er")));
    ASSERT_TRUE(FileSystem::WriteAllText(In("c/deep/er/x"), "x"));

    // Names come back sorted, not in creation order, and only from the top level: b.txt was
    // written first and c/deep is not listed.
    EXPECT_EQ(FileSystem::List(m_dir), (std::vector<std::string>{"a.txt", "b.txt", "c"}));
    // A file or a missing path gives an empty list, so an empty result alone does not prove that a
    // folder exists.
    EXPECT_EQ(FileSystem::List(In("a.txt")), std::vector<std::string>{});
    EXPECT_EQ(FileSystem::List(In("none")), std::vector<std::string>{});
    EXPECT_EQ(FileSystem::FileSize(In("a.txt")), 4u);
    EXPECT_EQ(FileSystem::FileSize(In("c")), std::nullopt);
    EXPECT_TRUE(FileSystem::FileExists(In("a.txt")));
    EXPECT_FALSE(FileSystem::FileExists(In("c")));
    EXPECT_TRUE(FileSystem::DirectoryExists(In("c")));
    EXPECT_FALSE(FileSystem::DirectoryExists(In("a.txt")));

    // Each delete refuses the other kind, so a mistaken path cannot make Delete remove a whole
    // tree.
    EXPECT_FALSE(FileSystem::Delete(In("c")));
    EXPECT_FALSE(FileSystem::DeleteDirectory(In("a.txt")));
    EXPECT_TRUE(FileSystem::Delete(In("a.txt")));
    EXPECT_TRUE(FileSystem::Delete(In("a.txt"))); // already gone counts as deleted
    EXPECT_TRUE(FileSystem::DeleteDirectory(In("c")));
    EXPECT_TRUE(FileSystem::DeleteDirectory(In("c")));
    EXPECT_EQ(FileSystem::List(m_dir), std::vector<std::string>{"b.txt"});
}

TEST_F(FileSystemTest, DeleteDirectoryRemovesALinkButNotItsTarget) {
    ASSERT_TRUE(FileSystem::CreateDirectory(In("target")));
    ASSERT_TRUE(FileSystem::WriteAllText(In("target/keep"), "k"));
    ASSERT_EQ(symlink(In("target").c_str(), In("link").c_str()), 0);
    // The link must be removed as an entry of its own. Following it would delete the contents of
    // target.
    EXPECT_TRUE(FileSystem::DeleteDirectory(In("link")));
    EXPECT_TRUE(FileSystem::FileExists(In("target/keep")));
    EXPECT_EQ(FileSystem::List(m_dir), std::vector<std::string>{"target"});
}

TEST_F(FileSystemTest, CreateDirectoryIsRecursiveAndIdempotent) {
    EXPECT_TRUE(FileSystem::CreateDirectory(In("x/y/z")));
    EXPECT_TRUE(FileSystem::DirectoryExists(In("x/y/z")));
    // An existing folder counts as success, so callers need not check first.
    EXPECT_TRUE(FileSystem::CreateDirectory(In("x/y/z")));
    ASSERT_TRUE(FileSystem::WriteAllText(In("file"), "f"));
    // A regular file in the middle of the path makes creation fail.
    EXPECT_FALSE(FileSystem::CreateDirectory(In("file/sub")));
    EXPECT_FALSE(FileSystem::CreateDirectory(""));
}

TEST_F(FileSystemTest, DataRootFollowsOverrideThenXdgThenHome) {
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");

    FileSystem::SetDataRoot(In("explicit/root"));
    EXPECT_TRUE(FileSystem::DirectoryExists(In("explicit/root"))); // created at once
    EXPECT_EQ(FileSystem::PersistentDataPath(), In("explicit/root"));
    EXPECT_EQ(FileSystem::CachePath(), In("explicit/root/cache"));
    EXPECT_TRUE(FileSystem::DirectoryExists(In("explicit/root/cache")));

    setenv("XDG_DATA_HOME", In("xdg").c_str(), 1);
    setenv("HOME", In("home").c_str(), 1);
    // An empty root drops the override, so the path is worked out from the environment again.
    FileSystem::SetDataRoot("");
    FileSystem::SetAppName("someapp");
    EXPECT_EQ(FileSystem::PersistentDataPath(), In("xdg/someapp"));
    EXPECT_TRUE(FileSystem::DirectoryExists(In("xdg/someapp")));

    // A relative XDG_DATA_HOME is skipped, and the path falls back to .local/share under HOME.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    FileSystem::SetAppName("someapp");
    EXPECT_EQ(FileSystem::PersistentDataPath(), In("home/.local/share/someapp"));

    // A name that would climb out is replaced by "app", not cleaned up into "escape".
    FileSystem::SetAppName("../escape"); // never leaves the data home
    EXPECT_EQ(FileSystem::PersistentDataPath(), In("home/.local/share/app"));

    // The app name outlives this test, so it is cleared for whatever runs next.
    FileSystem::SetAppName("");
}

// A folder, a FIFO or a device where a file is expected is named as such, and reading one never blocks.
TEST_F(FileSystemTest, PathsThatAreNoFileSayWhatTheyAre) {
    ASSERT_TRUE(FileSystem::WriteAllText(In("plain"), "text"));
    ASSERT_TRUE(FileSystem::CreateDirectory(In("folder")));
    ASSERT_EQ(mkfifo(In("fifo").c_str(), 0600), 0);
    // In the two result fields an empty optional means the path is what was asked for; otherwise
    // the field holds the reason it is not.
    struct Case {
        std::string path;
        std::optional<std::string> asFile;
        std::optional<std::string> asFolder;
    };
    const Case cases[] = {
        {In("plain"), std::nullopt, "is not a directory"},
        {In("folder"), "is a directory", std::nullopt},
        {In("fifo"), "is not a regular file", "is not a directory"},
        {"/dev/null", "is not a regular file", "is not a directory"},
        {In("none"), "does not exist", "does not exist"},
        {In("plain/under"), "cannot be read: Not a directory", "cannot be opened: Not a directory"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSystem::WhyNotAFile(c.path), c.asFile) << c.path;
        EXPECT_EQ(FileSystem::WhyNotADirectory(c.path), c.asFolder) << c.path;
    }
    // Capture starts after the table, so the exact comparison below covers just the three reads.
    // The good one must add no line.
    testsupport::LogCapture log;
    EXPECT_EQ(FileSystem::ReadAllText(In("folder")), std::nullopt);
    EXPECT_EQ(FileSystem::ReadAllBytes(In("fifo")), std::nullopt); // no writer: a blocking open would hang
    EXPECT_EQ(FileSystem::ReadAllText(In("plain")), "text");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "[FileSystem::ReadAllText] " + In("folder") + " is a directory",
                               "[FileSystem::ReadAllBytes] " + In("fifo") + " is not a regular file"}));
}

TEST_F(FileSystemTest, ResourceShadowedByAFolderOrAFifoIsReportedAsSuch) {
    ASSERT_TRUE(FileSystem::CreateDirectory(In("res/levels")));
    ASSERT_EQ(mkfifo(In("res/pipe.json").c_str(), 0600), 0);
    ASSERT_TRUE(FileSystem::WriteAllText(In("res/real.txt"), "ok"));
    // The resource root is shared by the whole program; it is saved here and put back before the
    // final check.
    const std::string oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(In("res"));
    testsupport::LogCapture log;
    // Names are given without an extension: "pipe" finds pipe.json and "real" finds real.txt,
    // while "levels" matches the folder itself.
    EXPECT_EQ(engine::Resources::LoadText("levels"), std::nullopt);
    EXPECT_EQ(engine::Resources::LoadText("pipe"), std::nullopt);
    EXPECT_EQ(engine::Resources::LoadBytes("gone"), std::nullopt);
    EXPECT_EQ(engine::Resources::LoadText("real"), "ok");
    EXPECT_FALSE(engine::Resources::Exists("levels"));
    engine::Resources::SetRoot(oldRoot);
    // An entry of the wrong kind is reported by its full path and what it is. A missing resource
    // is reported by the name requested.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "[Resources::LoadText] " + In("res/levels") + " is a directory",
                               "[Resources::LoadText] " + In("res/pipe.json") + " is not a regular file",
                               "[Resources::LoadBytes] not found: gone"}));
}
