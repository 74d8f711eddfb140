/*
 * Drives the content loader against a local HTTP server and a cache directory on disk. Loads are
 * asynchronous, so the tests start one, step frames until its callback has fired and only then
 * read the captured result. Raw downloads, bundle and text saves, bundle opens and refused
 * addresses are covered in turn. Faults are set on the server per file, and log lines and request
 * counts serve as evidence beside the results.
 */
#include <gtest/gtest.h>

#include <optional>

#include "DeliveryFixture.h"
#include "content/AppConfig.h"
#include "content/SourceLoader.h"
#include "engine/content/BundleAsset.h"
#include "engine/io/Resources.h"

using quillmoor::content::AppConfig;
using quillmoor::content::FileUtils;
using quillmoor::content::SourceLoader;

namespace {

// Adds a raw-download helper to the delivery fixture, which supplies the server, the cache root
// and the frame stepping.
class SourceLoaderTest : public contenttest::DeliveryTest {
protected:
    // What one raw download left behind. A failed download has a null result, so only done tells
    // it from one that is still running.
    struct Download {
        bool done = false;
        std::shared_ptr<SourceLoader::DownloadResult> result;
        std::vector<float> progress;
        int frames = 0; // frames stepped until the callback
    };
    // Runs one download to its end by stepping frames, and fails the test if the callback does not
    // come within the limit. The caller gets a copy of the record.
    Download LoadData(const std::string& url, bool tryRepeat) {
        // Both callbacks hold a share of the record, so one that fires after a timeout has ended
        // this function still writes to live memory.
        auto d = std::make_shared<Download>();
        SourceLoader loader;
        loader.LoadData(
            url, tryRepeat, [d](float p) { d->progress.push_back(p); },
            [d](std::shared_ptr<SourceLoader::DownloadResult> r) {
                d->result = std::move(r);
                d->done = true;
            });
        EXPECT_TRUE(StepUntil(
            [&] {
                // The condition doubles as the counter: it adds one before it looks at done, so
                // the evaluation that sees the callback is counted too.
                ++d->frames;
                return d->done;
            },
            60));
        return *d;
    }
};

} // namespace

// Every way a raw download can fail costs the same tries and 3 s pauses (game time), with the exact lines.
TEST_F(SourceLoaderTest, ARawDownloadTriesThreeTimesWithPausesWhenAskedAndOnceOtherwise) {
    // The faults that shorten a body need a real one to cut.
    m_server.WriteFile("data/a.bin", std::string(4000, 'x'));
    struct Case {
        const char* name;
        qmtest::Fault fault;
        bool closed; // the server's port is closed
        bool tryRepeat;
        size_t tries;
    };
    const Case cases[] = {
        {"404", qmtest::Fault::NotFound, false, true, 3},
        {"truncated body", qmtest::Fault::Truncated, false, true, 3},
        {"body cut mid-way", qmtest::Fault::DropMidBody, false, false, 1},
        {"nobody listening", qmtest::Fault::None, true, false, 1},
    };
    for (const Case& c : cases) {
        // Requests are cleared and the fault replaced for each case, so the counts below belong to
        // this case alone.
        m_server.ClearRequests();
        m_server.SetFault("data/a.bin", c.fault);
        const std::string url =
            c.closed ? qmtest::HttpTestServer::ClosedPortUrl("data/a.bin") : m_server.Url("data/a.bin");
        testsupport::LogCapture log;
        Download d = LoadData(url, c.tryRepeat);
        EXPECT_EQ(d.result, nullptr) << c.name;
        // The opening line is logged once per download, however many tries follow, while the error
        // line comes once per try.
        EXPECT_EQ(log.Count("[LoadSources::LoadDataEnumerator] " + url), 1) << c.name;
        EXPECT_EQ(static_cast<size_t>(log.Count("sourceURL = " + url + "; error = ")), c.tries) << c.name;
        // A closed port receives no requests, so in that case the tries can be counted only from
        // the log.
        if (!c.closed) {
            EXPECT_EQ(m_server.RequestCount("data/a.bin"), c.tries) << c.name;
        }
        // A 3 s pause after every failed try, the last one included.
        EXPECT_GE(d.frames, static_cast<int>(c.tries) * 180) << c.name;
        // Progress of 1 is kept for a finished download; a failed one may report parts of the way
        // but not the end.
        EXPECT_TRUE(std::none_of(d.progress.begin(), d.progress.end(), [](float p) { return p >= 1.0f; }))
            << c.name;
    }
}

TEST_F(SourceLoaderTest, ASuccessfulDownloadHandsOverTheBodyAndEndsItsProgressAtOne) {
    m_server.WriteFile("data/a.bin", std::string(70000, 'y'));
    testsupport::LogCapture log;
    Download d = LoadData(m_server.Url("data/a.bin"), true);
    ASSERT_NE(d.result, nullptr);
    EXPECT_EQ(d.result->bytes.size(), 70000u);
    ASSERT_FALSE(d.progress.empty());
    EXPECT_EQ(d.progress.back(), 1.0f);
    // No error line and a single request show that asking for repeats costs nothing when the first
    // try succeeds.
    EXPECT_FALSE(log.Contains("sourceURL = "));
    EXPECT_EQ(m_server.RequestCount("data/a.bin"), 1u);
}

// A bundle is stored only with its manifest and only when it matches it; nothing half is ever written.
TEST_F(SourceLoaderTest, SavingABundleNeedsBothFilesAndAMatchingManifest) {
    // The first case stores this pair as it stands; the later ones spoil one half of it.
    Serve("images/previews/9_active", "preview nine");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool saved;
    };
    const std::string relative = "bundles/images/previews/9_active";
    // The order of the cases matters, because faults and server files carry over from one to the
    // next. The corrupted case first lifts the manifest fault, so that the mismatch is the only
    // reason left to fail.
    const Case cases[] = {
        {"complete pair", [] {}, true},
        {"manifest missing",
         [&] { m_server.SetFault(ServerPath("images/previews/9_active.manifest"), qmtest::Fault::NotFound); },
         false},
        {"corrupted on the server",
         [&] {
             m_server.ClearFaults();
             // The last letter becomes one that takes two bytes in UTF-8, so the body differs in
             // content and in length while the manifest stays as it was.
             m_server.WriteFile(ServerPath("images/previews/9_active"), "preview nině");
         },
         false},
    };
    for (const Case& c : cases) {
        // Without this the pair stored by the first case would still be there when the later cases
        // expect no files.
        std::filesystem::remove_all(CacheRoot());
        c.arrange();
        m_server.ClearRequests();
        std::optional<bool> saved;
        SourceLoader loader;
        loader.LoadBundleFromWebStreamingAssetsAndSaveToDLC(relative, [&saved](bool ok) { saved = ok; });
        ASSERT_TRUE(StepUntil([&] { return saved.has_value(); })) << c.name;
        EXPECT_EQ(*saved, c.saved) << c.name;
        EXPECT_EQ(Exists(CacheRoot() + "/" + relative), c.saved) << c.name;
        EXPECT_EQ(Exists(CacheRoot() + "/" + relative + ".manifest"), c.saved) << c.name;
        EXPECT_GE(m_server.RequestCount(ServerPath("images/previews/9_active")), 1u) << c.name; // still asked
    }
}

TEST_F(SourceLoaderTest, ATextSaveFallsBackToTheOlderCachedCopyWhileTheServerIsDown) {
    m_server.WriteFile("Marrowfen/StreamingAssets/Android/docs/dc.json", R"({"v": 2})");
    std::optional<std::string> text;
    SourceLoader loader;
    loader.LoadTextFromWebStreamingAssetsAndSaveToDLC("docs/dc.json", [&text](std::string t) { text = t; });
    ASSERT_TRUE(StepUntil([&] { return text.has_value(); }));
    EXPECT_EQ(*text, R"({"v": 2})");

    // With the server stopped, the text can come only from the copy that the first save left in
    // the cache.
    m_server.Stop();
    // Emptied so that the wait below is not met at once by the first answer.
    text.reset();
    loader.LoadTextFromWebStreamingAssetsAndSaveToDLC("docs/dc.json", [&text](std::string t) { text = t; });
    ASSERT_TRUE(StepUntil([&] { return text.has_value(); }));
    EXPECT_EQ(*text, R"({"v": 2})"); // the copy saved before, untouched

    // A name that was never cached still gets an answer, an empty string. The optional tells that
    // apart from no answer yet.
    text.reset();
    testsupport::LogCapture log;
    loader.LoadTextFromDLC("docs/none.json", [&text](std::string t) { text = t; });
    ASSERT_TRUE(StepUntil([&] { return text.has_value(); }));
    EXPECT_EQ(*text, "");
    EXPECT_TRUE(
        log.Contains("TextFile not downloaded:" + AppConfig::GetDLCPath() + "docs/none.json; error:"));
}

TEST_F(SourceLoaderTest, BundleOpensLogEveryTryAndPauseBetweenThem) {
    testsupport::LogCapture log;
    // Absence has two levels here: an empty optional means the callback has not fired, a null
    // pointer inside it means the load ended without an asset.
    std::optional<std::shared_ptr<engine::BundleAsset>> asset;
    int frames = 0;
    SourceLoader loader;
    // The third argument asks for repeats. With true the tries are logged as 3, 2 and 1 left; with
    // false, as in the packaged load further down, the single try is logged as 1 left.
    loader.LoadAssetBundleFromLocalDLC("scenes/regular/name_level_5", "name_level_5", true,
                                       [&asset](std::shared_ptr<engine::BundleAsset> a) { asset = a; });
    ASSERT_TRUE(StepUntil([&] {
        ++frames;
        return asset.has_value();
    }));
    EXPECT_EQ(*asset, nullptr);
    for (int left : {3, 2, 1}) {
        EXPECT_EQ(log.Count("!!![LoadBundleResult]scenes/regular/name_level_5 : success:False; tries left:" +
                            std::to_string(left)),
                  1);
    }
    EXPECT_EQ(log.Count("[Bundle loaded dlc:]" + CacheRoot() + "/bundles/scenes/regular/name_level_5"), 3);
    // At 60 frames a second 0.2 s is 12 frames, so the three pauses take at least 36.
    EXPECT_GE(frames, 3 * 12); // 0.2 s after each failed open
    EXPECT_TRUE(log.Contains("Error loading asset bundle: scenes/regular/name_level_5"));

    // A packaged scene opens at the first try and hands over its template.
    log.Clear();
    // The packaged scene is looked up under the resource root, so the root has to be set before
    // the load starts.
    engine::Resources::SetRoot(QM_TEST_RESOURCE_DIR);
    asset.reset();
    loader.LoadAssetBundleFromLocalStreamingAssets(
        "scenes/name_level_2", "name_level_2", false,
        [&asset](std::shared_ptr<engine::BundleAsset> a) { asset = a; });
    ASSERT_TRUE(StepUntil([&] { return asset.has_value(); }));
    ASSERT_NE(*asset, nullptr);
    EXPECT_EQ((*asset)->Kind(), engine::BundleAssetKind::Template);
    EXPECT_EQ((*asset)->Name(), "name_level_2");
    EXPECT_TRUE(log.Contains("!!![LoadBundleResult]scenes/name_level_2 : success:True; tries left:1"));
    EXPECT_TRUE(log.Contains("[bundle loaded] scenes/name_level_2"));
}

// A bundle fetched from the server is opened from memory off the main thread and hands over its first asset.
TEST_F(SourceLoaderTest, AServerBundleOpensFromMemoryAndHandsOverItsTemplate) {
    ServePackaged("scenes/name_level_2", "scenes/name_level_2");
    testsupport::LogCapture log;
    std::optional<std::shared_ptr<engine::BundleAsset>> asset;
    SourceLoader loader;
    loader.LoadAssetBundleFromWeb("scenes/name_level_2", false,
                                  [&asset](std::shared_ptr<engine::BundleAsset> a) { asset = a; });
    // The answer must not come inside the call itself, only on a later frame.
    EXPECT_FALSE(asset.has_value());
    ASSERT_TRUE(StepUntil([&] { return asset.has_value(); }));
    ASSERT_NE(*asset, nullptr);
    EXPECT_EQ((*asset)->Name(), "name_level_2");
    EXPECT_TRUE(
        log.Contains("[Bundle loaded web:]" + FileUtils::GetWebPathBundles() + "scenes/name_level_2"));

    // The file that has just loaded now answers not found. A null asset therefore also shows that
    // the second load asked the server again instead of reusing the first result.
    m_server.SetFault(ServerPath("scenes/name_level_2"), qmtest::Fault::NotFound);
    asset.reset();
    loader.LoadAssetBundleFromWeb("scenes/name_level_2", false,
                                  [&asset](std::shared_ptr<engine::BundleAsset> a) { asset = a; });
    ASSERT_TRUE(StepUntil([&] { return asset.has_value(); }));
    EXPECT_EQ(*asset, nullptr);
    EXPECT_TRUE(log.Contains("error load from web bundle sourceURL = " + FileUtils::GetWebPathBundles() +
                             "scenes/name_level_2;"));
}

// Names that would leave their root, and file:// addresses outside the content places, never reach the
// file system: the operation fails with a log line and asks nothing of the server.
TEST_F(SourceLoaderTest, UnsafeNamesAndForeignFileAddressesAreRefused) {
    m_server.WriteFile("Marrowfen/StreamingAssets/Android/ok.txt", "fine");
    // Between them the names hold a parent step, an absolute path, an empty segment, a space, a
    // dot segment and a bare parent.
    const std::vector<std::string> badPaths = {"../secret.txt", "/etc/passwd", "a//b",
                                               "a/b c",         "a/./b",       ".."};
    for (const std::string& path : badPaths) {
        testsupport::LogCapture log;
        std::optional<bool> saved;
        SourceLoader loader;
        loader.LoadBundleFromWebStreamingAssetsAndSaveToDLC(path, [&saved](bool ok) { saved = ok; });
        // A refused name is still answered through the callback, with false, so a caller that
        // waits for it is not left hanging.
        ASSERT_TRUE(StepUntil([&] { return saved.has_value(); })) << path;
        EXPECT_FALSE(*saved) << path;
        EXPECT_TRUE(log.Contains("[SourceLoader] refused path: " + path)) << path;
    }
    // Checked once after the loop, so a request made for any of the names would show.
    EXPECT_TRUE(m_server.Requests().empty());

    // The second address begins with the permitted cache path and climbs out of it afterwards, so
    // comparing the prefix alone would not be enough to refuse it. The others are a file outside
    // the content places, another scheme and a file address with a host.
    for (const std::string& url : {std::string("file:///etc/passwd"), AppConfig::GetDLCPath() + "../../x",
                                   std::string("ftp://example.org/x"), std::string("file://host/x")}) {
        testsupport::LogCapture log;
        std::optional<std::string> text;
        SourceLoader loader;
        loader.LoadText(url, [&text](std::string t) { text = t; });
        ASSERT_TRUE(StepUntil([&] { return text.has_value(); })) << url;
        EXPECT_EQ(*text, "") << url;
        EXPECT_TRUE(log.Contains("[SourceLoader] refused address: " + url)) << url;
    }
    EXPECT_TRUE(FileUtils::IsFetchAllowed(m_server.Url("x")));
    EXPECT_TRUE(FileUtils::IsFetchAllowed(AppConfig::GetDLCPath() + "bundles/x"));
    // The cache root by itself is not an allowed address, while one that names something below it
    // is.
    EXPECT_FALSE(FileUtils::IsFetchAllowed(AppConfig::GetDLCPath()));
}
