#include <gtest/gtest.h>

#include <optional>

#include "DeliveryFixture.h"

using quillmoor::content::DLCLoader;
using quillmoor::content::DLCLoadPreviewActiveWorker;
using quillmoor::content::DLCLoadPreviewBothWorker;
using quillmoor::content::DLCLoadPreviewHiddenWorker;
using quillmoor::content::DLCLoadSceneWorker;

namespace {

class DownloadWorkersTest : public contenttest::DeliveryTest {
protected:
    // Runs a scene download and returns its result.
    bool DownloadScene(int level, LevelTypes type = LevelTypes::Regular) {
        std::optional<bool> result;
        DLCLoadSceneWorker::DownloadBundle(level, type, [&result](bool ok) { result = ok; });
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); }, 60)) << level;
        return result.value_or(false);
    }
};

} // namespace

// Two callers of one key share one download and hear the same result in call order; the progress the gate
// shows climbs to 1.
TEST_F(DownloadWorkersTest, CallersOfOneKeyShareOneDownloadAndHearTheResultInOrder) {
    Serve(SceneFile(7), std::string(300000, 's'));
    std::vector<std::string> heard;
    std::vector<float> progress;
    DLCLoadSceneWorker::OnLoadProgressChangedEvent.Add([&progress](int level, LevelTypes, float p) {
        if (level == 7) {
            progress.push_back(p);
        }
    });
    DLCLoadSceneWorker::DownloadBundle(7, LevelTypes::Regular,
                                       [&heard](bool ok) { heard.push_back(ok ? "a:ok" : "a:no"); });
    DLCLoadSceneWorker::DownloadBundle(7, LevelTypes::Regular,
                                       [&heard](bool ok) { heard.push_back(ok ? "b:ok" : "b:no"); });
    EXPECT_TRUE(DLCLoadSceneWorker::IsRunning(7, LevelTypes::Regular));
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:ok", "b:ok"}));
    EXPECT_EQ(m_server.RequestCount(ServerPath(SceneFile(7))), 1u);
    EXPECT_TRUE(engine::ContentFile::Verify(CachedScene(7)));
    EXPECT_TRUE(DLCLoader::SceneBundleLoaded(7, LevelTypes::Regular));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    // Finished: a later call downloads afresh.
    EXPECT_TRUE(DownloadScene(7));
    EXPECT_EQ(m_server.RequestCount(ServerPath(SceneFile(7))), 2u);
}

// Without its manifest, or with content that does not match it (corrupted on the server), a download is
// rejected and nothing is written; once the server holds a good copy the next try fetches it.
TEST_F(DownloadWorkersTest, ADownloadWithoutAMatchingManifestWritesNothingAndIsFetchedAgainLater) {
    Serve(SceneFile(8), "the real scene eight");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* line;
    };
    const Case cases[] = {
        {"manifest 404",
         [&] { m_server.SetFault(ServerPath(SceneFile(8) + ".manifest"), qmtest::Fault::NotFound); },
         "[DLC_LOADER bundle not loaded!!!]bundles/scenes/name_level_8"},
        {"corrupted on the server",
         [&] {
             m_server.ClearFaults();
             m_server.WriteFile(ServerPath(SceneFile(8)), "the real scene 8ight");
         },
         "[DLCLoadSceneWorker] rejected bundles/scenes/name_level_8: the SHA-256 differs from the "
         "manifest's"},
    };
    for (const Case& c : cases) {
        c.arrange();
        testsupport::LogCapture log;
        EXPECT_FALSE(DownloadScene(8)) << c.name;
        EXPECT_TRUE(log.Contains(c.line)) << c.name;
        EXPECT_FALSE(Exists(CachedScene(8))) << c.name;
        EXPECT_FALSE(Exists(CachedScene(8) + ".manifest")) << c.name;
        EXPECT_FALSE(DLCLoader::SceneBundleLoaded(8, LevelTypes::Regular)) << c.name;
    }
    Serve(SceneFile(8), "the real scene eight");
    EXPECT_TRUE(DownloadScene(8));
    EXPECT_TRUE(engine::ContentFile::Verify(CachedScene(8)));
}

// Only a complete pair counts as present: content and manifest, of the manifest's size. A copy damaged in
// the cache fails its open, which deletes the pair, so it is fetched again.
TEST_F(DownloadWorkersTest, OnlyACompletePairCountsAsPresentAndADamagedOneIsDeletedAtItsOpen) {
    const std::string scene = CachedScene(9);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool present;
    };
    const Case cases[] = {
        {"complete", [&] { Cache(scene, "nine"); }, true},
        {"no manifest", [&] { std::filesystem::remove(scene + ".manifest"); }, false},
        {"manifest only",
         [&] {
             Cache(scene, "nine");
             std::filesystem::remove(scene);
         },
         false},
        {"shorter than its manifest",
         [&] {
             Cache(scene, "nine");
             std::ofstream(scene, std::ios::binary) << "nin";
         },
         false},
        {"an interrupted write's leftover",
         [&] {
             std::filesystem::remove(scene);
             std::filesystem::remove(scene + ".manifest");
             std::ofstream(scene + ".tmp-4242-0", std::ios::binary) << "nine";
         },
         false},
    };
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_EQ(DLCLoader::SceneBundleLoaded(9, LevelTypes::Regular), c.present) << c.name;
    }

    Cache(scene, "nine");
    std::ofstream(scene, std::ios::binary) << "mine"; // same size, other bytes
    ASSERT_TRUE(DLCLoader::SceneBundleLoaded(9, LevelTypes::Regular));
    auto loader = engine::GameObject::Create("DLCLoader")->AddComponent<DLCLoader>();
    auto diff = LevelSettingsSource::Current().GetLevelStandard(LevelTypes::Regular, 9);
    std::optional<std::shared_ptr<engine::BundleAsset>> loaded;
    loader->LoadScene(LevelTypes::Regular, diff,
                      [&loaded](std::shared_ptr<engine::BundleAsset> a) { loaded = a; });
    ASSERT_TRUE(StepUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(*loaded, nullptr);
    EXPECT_FALSE(Exists(scene));
    EXPECT_FALSE(DLCLoader::SceneBundleLoaded(9, LevelTypes::Regular));
}

// A Regular download with achieved level 40 and a window of 3 deletes the cached Regular scenes below 37
// and the files of no level, never one that is being downloaded, held by the gate or selected for play; the
// files of other types stay.
TEST_F(DownloadWorkersTest, TheCleanUpDeletesScenesBehindTheWindowAndSparesTheLevelsInUse) {
    for (int level : {1, 20, 30, 35, 36, 37, 38, 45}) {
        Cache(CachedScene(level), "scene " + std::to_string(level));
    }
    Cache(CacheRoot() + "/bundles/scenes/regular/stray_file", "?");
    Cache(CachedScene(2, LevelTypes::Rare), "rare two");
    DLCLoadSceneWorker::HoldKey(30, LevelTypes::Regular); // the gate is passing it
    GlobalGameData::SelectedLevelType = LevelTypes::Regular;
    GlobalGameData::SetSelectedLevel(35); // being played
    GlobalGameData::SetAchievedLevel(40);
    Serve(SceneFile(41), "forty one");
    Serve(SceneFile(20), "twenty");
    m_server.SetSlow(ServerPath(SceneFile(20)), {300, 1024, 0});
    std::optional<bool> twenty;
    DLCLoadSceneWorker::DownloadBundle(20, LevelTypes::Regular,
                                       [&twenty](bool ok) { twenty = ok; }); // in flight

    testsupport::LogCapture log;
    EXPECT_TRUE(DownloadScene(41));
    for (int level : {1, 36}) {
        EXPECT_FALSE(Exists(CachedScene(level))) << level;
        EXPECT_FALSE(Exists(CachedScene(level) + ".manifest")) << level;
    }
    EXPECT_TRUE(log.Contains("[DLCLoadSceneWorker] Going to del file: " + CachedScene(1)));
    EXPECT_TRUE(log.Contains("[DLCLoadSceneWorker] File deleted: " + CachedScene(1) + ".manifest"));
    EXPECT_FALSE(Exists(CacheRoot() + "/bundles/scenes/regular/stray_file"));
    for (int level : {20, 30, 35, 37, 38, 41, 45}) {
        EXPECT_TRUE(Exists(CachedScene(level) + ".manifest")) << level;
    }
    EXPECT_TRUE(Exists(CachedScene(2, LevelTypes::Rare)));
    ASSERT_TRUE(StepUntil([&] { return twenty.has_value(); }));
    DLCLoadSceneWorker::ReleaseKey(30, LevelTypes::Regular);
}

TEST_F(DownloadWorkersTest, AnotherTypesCleanUpFollowsTheLevelBeingDownloaded) {
    for (int level : {1, 2, 3}) {
        Cache(CachedScene(1000 + level, LevelTypes::Rare), "rare");
    }
    // Rare scene names are name_level_100N; the cached files are named after them.
    for (int level : {1, 2, 3}) {
        std::filesystem::rename(CachedScene(1000 + level, LevelTypes::Rare),
                                CacheRoot() + "/bundles/scenes/rare/name_level_100" + std::to_string(level));
        std::filesystem::rename(CachedScene(1000 + level, LevelTypes::Rare) + ".manifest",
                                CacheRoot() + "/bundles/scenes/rare/name_level_100" + std::to_string(level) +
                                    ".manifest");
    }
    Serve("scenes/name_level_1005", "rare five");
    EXPECT_TRUE(DownloadScene(5, LevelTypes::Rare)); // window 2: levels below 3 go
    EXPECT_FALSE(Exists(CacheRoot() + "/bundles/scenes/rare/name_level_1001"));
    EXPECT_FALSE(Exists(CacheRoot() + "/bundles/scenes/rare/name_level_1002"));
    EXPECT_TRUE(Exists(CacheRoot() + "/bundles/scenes/rare/name_level_1003"));
    EXPECT_TRUE(DLCLoader::SceneBundleLoaded(5, LevelTypes::Rare));
}

// A preview worker asked while offline stays registered and downloads once the checker reports a
// connection; its progress climbs to 0.5 over the manifest and to 1 over the picture.
TEST_F(DownloadWorkersTest, APreviewWorkerWaitsForAConnectionThenDownloads) {
    Serve("images/previews/12_active", std::string(50000, 'p'));
    Serve("images/previews/12_hidden", "hidden twelve");
    std::vector<float> progress;
    DLCLoadPreviewActiveWorker::OnLoadProgressChangedEvent.Add(
        [&progress](int, LevelTypes, float p) { progress.push_back(p); });
    std::optional<bool> both;
    DLCLoadPreviewBothWorker::DownloadBundle(12, LevelTypes::Regular, [&both](bool ok) { both = ok; });
    Settle(20);
    EXPECT_FALSE(both.has_value());
    EXPECT_TRUE(m_server.Requests().empty()); // no checker: offline

    StartInternetChecker();
    ASSERT_TRUE(StepUntil([&] { return both.has_value(); }));
    EXPECT_TRUE(*both);
    EXPECT_TRUE(DLCLoader::ImagesActiveBundleLoaded(12, LevelTypes::Regular));
    EXPECT_TRUE(DLCLoader::ImagesHiddenBundleLoaded(12, LevelTypes::Regular));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.5f), progress.end()); // the manifest alone

    // Cached now: the worker answers during the call and asks nothing.
    m_server.ClearRequests();
    std::optional<bool> again;
    DLCLoadPreviewHiddenWorker::DownloadBundle(12, LevelTypes::Regular, [&again](bool ok) { again = ok; });
    EXPECT_EQ(again, std::optional<bool>(true));
    EXPECT_TRUE(m_server.Requests().empty());
}

// Scene names come from documents: one that would leave its folder is refused before any request, and one
// in mixed case is written, found and cleaned up under its lower-case name.
TEST_F(DownloadWorkersTest, SceneNamesAreCheckedAndCaseNormalisedOnce) {
    WriteResource("platforms/android/diffs/LevelSettings_51_100.json", R"({"LevelsDiff": [
        {"lvl": 55, "scene": "../../outside_55"}, {"lvl": 56, "scene": "Name_Level_56"},
        {"lvl": 57, "scene": "name_level_57"}]})");
    quillmoor::content::LevelSettings::ResetForTests();
    m_configsManager->InitLevels();

    testsupport::LogCapture log;
    EXPECT_FALSE(DownloadScene(55));
    EXPECT_TRUE(log.Contains("[DLC_LOADER bundle not loaded!!!]bundles/scenes/../../outside_55"));
    EXPECT_TRUE(m_server.Requests().empty());
    EXPECT_FALSE(DLCLoader::SceneBundleLoaded(55, LevelTypes::Regular));

    Serve("scenes/name_level_56", "fifty six");
    EXPECT_TRUE(DownloadScene(56));
    EXPECT_TRUE(Exists(CacheRoot() + "/bundles/scenes/regular/name_level_56"));
    EXPECT_TRUE(DLCLoader::SceneBundleLoaded(56, LevelTypes::Regular));

    // Held by the gate, the mixed-case level is recognised as level 56 and spared; an unknown name would not
    // be.
    DLCLoadSceneWorker::HoldKey(56, LevelTypes::Regular);
    GlobalGameData::SetAchievedLevel(60);
    Serve("scenes/name_level_57", "fifty seven");
    EXPECT_TRUE(DownloadScene(57));
    EXPECT_TRUE(DLCLoader::SceneBundleLoaded(56, LevelTypes::Regular));
    DLCLoadSceneWorker::ReleaseKey(56, LevelTypes::Regular);
}
