#include <gtest/gtest.h>

#include <optional>

#include "DeliveryFixture.h"
#include "core/state/GameConfig.h"
#include "engine/content/BundleAsset.h"
#include "engine/render/Sprite.h"

using quillmoor::content::DLCLoader;
using quillmoor::content::DLCLoadSceneWorker;
using quillmoor::content::LevelsTypesSet;
using quillmoor::content::TextureLoadRequest;
using quillmoor::content::TextureLoadRequestPtr;
using Key = DLCLoader::LevelTypeKey;
using contenttest::Answer;

namespace {

class DLCLoaderTest : public contenttest::DeliveryTest {
protected:
    GameConfig& Config() { return *m_configsManager->GameConfig(); }

    DLCLoader* MakeLoader() { return engine::GameObject::Create("DLCLoader")->AddComponent<DLCLoader>(); }
    DLCLoader* StartLoader() {
        DLCLoader* loader = MakeLoader();
        bool started = false;
        loader->Init({}).Forget([&started](std::exception_ptr e) { started = !e; });
        Step();
        EXPECT_TRUE(started);
        return loader;
    }

    static std::vector<Key> Regular(std::initializer_list<int> levels) {
        std::vector<Key> keys;
        for (int l : levels) {
            keys.push_back({l, LevelTypes::Regular});
        }
        return keys;
    }

    std::optional<Answer> Gate(DLCLoader* loader, int level, LevelTypes type = LevelTypes::Regular,
                               double seconds = 60) {
        std::optional<Answer> answer;
        loader->CheckNeedLoadSceneLogic(level, type, [&answer](Answer a) { answer = a; });
        StepUntil([&] { return answer.has_value(); }, seconds);
        return answer;
    }

    std::shared_ptr<engine::BundleAsset> Load(DLCLoader* loader, int level) {
        std::optional<std::shared_ptr<engine::BundleAsset>> loaded;
        loader->LoadScene(LevelTypes::Regular,
                          LevelSettingsSource::Current().GetLevelStandard(LevelTypes::Regular, level),
                          [&loaded](std::shared_ptr<engine::BundleAsset> a) { loaded = a; });
        EXPECT_TRUE(StepUntil([&] { return loaded.has_value(); }));
        return loaded.value_or(nullptr);
    }

    static TextureLoadRequestPtr Request(const std::string& path, std::vector<std::string>* heard,
                                         const std::string& name) {
        auto r = std::make_shared<TextureLoadRequest>();
        r->Path = path;
        r->IsActive = true;
        r->CompleteCallback = [heard, name](std::shared_ptr<engine::Sprite> s) {
            heard->push_back(name + (s ? ":sprite" : ":none"));
        };
        return r;
    }
};

} // namespace

// The windows of the Regular type with B = 21, C = 3, PB = 11, PC = 5 and M = 500.
TEST_F(DLCLoaderTest, RegularWindowsAskForTheScenesAndPreviewsAhead) {
    Config().DLC_ScenesBeginLoadAtLevel = 21;
    Config().DLC_ScenesToCache = 3;
    Config().DLC_PreviewsBeginLoadAtLevel = 11;
    Config().DLC_PreviewsToCache = 5;
    Config().MaxLoopLevel = 500;
    DLCLoader* loader = MakeLoader();
    struct Step {
        int level;
        std::vector<Key> scenes; // the whole queue afterwards
        std::vector<Key> images;
    };
    const Step steps[] = {
        {17, {}, Regular({17, 22})},
        {18, Regular({21}), Regular({17, 22, 18, 23})},
        {21, Regular({21, 22, 23, 24}), Regular({17, 22, 18, 23, 21, 26})},
        {22, Regular({21, 22, 23, 24, 25}), Regular({17, 22, 18, 23, 21, 26, 27})},
        {499, Regular({21, 22, 23, 24, 25, 499, 500}), Regular({17, 22, 18, 23, 21, 26, 27, 499})},
        {501, Regular({21, 22, 23, 24, 25, 499, 500}), Regular({17, 22, 18, 23, 21, 26, 27, 499})},
    };
    for (const Step& s : steps) {
        loader->OnRegularLevelChanged(s.level);
        EXPECT_EQ(loader->ScenesQueue(), s.scenes) << s.level;
        EXPECT_EQ(loader->ImagesQueue(), s.images) << s.level;
    }
}

// Other types use their own settings; the daily types and a type not in use queue nothing; at start the
// other types are primed as if their level 1 had started.
TEST_F(DLCLoaderTest, OtherTypesArePrimedForLevelOneAndInactiveOrDailyTypesQueueNothing) {
    LevelsTypesSet::ResetForTests();
    WriteLevelsTypes(
        {{LevelTypes::Fantasy, 6, R"("dlc_scenes_begin_load_at_level": 1, "dlc_scenes_to_cache": 2,
                                                 "dlc_previews_begin_load_at_level": 9)"},
         {LevelTypes::Mistery, 6, R"("active": 0, "dlc_scenes_begin_load_at_level": 1)"}});
    Config().DLC_ScenesBeginLoadAtLevel = 100; // nothing of Regular
    Config().DLC_PreviewsBeginLoadAtLevel = 100;
    DLCLoader* loader = StartLoader();
    EXPECT_EQ(
        loader->ScenesQueue(),
        (std::vector<Key>{{1, LevelTypes::Fantasy}, {2, LevelTypes::Fantasy}, {3, LevelTypes::Fantasy}}));
    EXPECT_TRUE(loader->ImagesQueue().empty());
    const auto before = loader->ScenesQueue();
    loader->OnAdditionalLevelChanged(1, LevelTypes::DailyQuests);
    loader->OnAdditionalLevelChanged(4, LevelTypes::Mistery);
    loader->OnAdditionalLevelChanged(4, LevelTypes::Vip); // no entry
    EXPECT_EQ(loader->ScenesQueue().size(), before.size());

    // The main loop's event moves a type's window on.
    engine::Event<int, LevelTypes> started;
    DLCLoader::SetAdditionalLevelStartedEvent(&started);
    loader->Init({}).Forget();
    Step();
    started.Raise(3, LevelTypes::Fantasy);
    EXPECT_EQ(loader->ScenesQueue().back(), (Key{5, LevelTypes::Fantasy}));
    DLCLoader::SetAdditionalLevelStartedEvent(nullptr);
}

// At the scene begin level the prefetch fills the cache with the window of scenes and the previews, each
// with its manifest; a head that keeps failing moves behind the others instead of blocking them.
TEST_F(DLCLoaderTest, PrefetchFillsTheCacheWithTheWindowAndAFailingHeadGoesToTheTail) {
    for (int level : {5, 6, 7}) {
        Serve(SceneFile(level), "scene " + std::to_string(level));
    }
    for (const char* preview : {"4_active", "4_hidden", "9_active", "9_hidden"}) {
        Serve(std::string("images/previews/") + preview, preview);
    }
    m_server.SetFault(ServerPath(SceneFile(4)), qmtest::Fault::NotFound); // the head fails
    GlobalGameData::SetAchievedLevel(4);
    StartInternetChecker();
    DLCLoader* loader = StartLoader();
    EXPECT_EQ(loader->ScenesQueue(), Regular({4, 5, 6, 7}));

    ASSERT_TRUE(StepUntil(
        [&] {
            return loader->ScenesQueue() == Regular({4}) &&
                   DLCLoader::ImagesActiveBundleLoaded(9, LevelTypes::Regular);
        },
        60));
    for (int level : {5, 6, 7}) {
        EXPECT_TRUE(engine::ContentFile::Verify(CachedScene(level))) << level;
    }
    for (const char* preview : {"4_active", "4_hidden", "9_active", "9_hidden"}) {
        EXPECT_TRUE(engine::ContentFile::Verify(CacheRoot() + "/bundles/images/previews/" + preview))
            << preview;
    }
    EXPECT_FALSE(DLCLoader::SceneBundleLoaded(4, LevelTypes::Regular)); // behind the others, still wanted

    // Once the server has it, the next round takes it.
    m_server.ClearFaults();
    Serve(SceneFile(4), "scene 4");
    ASSERT_TRUE(StepUntil([&] { return loader->ScenesQueue().empty(); }, 60));
    EXPECT_TRUE(engine::ContentFile::Verify(CachedScene(4)));
}

// Six previews of one kind asked in one frame: four downloads start on four consecutive frames; a request
// given up before its download starts costs no download; every request still active gets its sprite.
TEST_F(DLCLoaderTest, OnDemandPreviewsRunFourAtATimeOneStartPerFrameAndServeTheActiveRequests) {
    for (int level = 10; level <= 15; ++level) {
        ServePackaged("images/previews/2_active", "images/previews/" + std::to_string(level) + "_active");
        m_server.SetSlow(ServerPath("images/previews/" + std::to_string(level) + "_active"), {400, 4096, 0});
    }
    StartInternetChecker();
    ASSERT_TRUE(StepUntil([] { return InternetChecker::InternetAvailable(); }));
    DLCLoader* loader = StartLoader();
    std::vector<std::string> heard;
    std::vector<TextureLoadRequestPtr> requests;
    for (int level = 10; level <= 15; ++level) {
        requests.push_back(
            Request("images/previews/" + std::to_string(level) + "_active", &heard, std::to_string(level)));
        DLCLoader::LoadPreviewActiveImage(level, LevelTypes::Regular, requests.back());
    }
    auto twin = Request("images/previews/10_active", &heard, "10b"); // a second card on the same level
    DLCLoader::LoadPreviewActiveImage(10, LevelTypes::Regular, twin);
    requests[5]->IsActive = false; // level 15's card is reused before its download starts
    EXPECT_EQ(loader->OnDemandQueued(true), 6u);
    std::vector<size_t> inFlight;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        inFlight.push_back(loader->OnDemandInFlight(true));
    }
    EXPECT_EQ(inFlight, (std::vector<size_t>{1, 2, 3, 4, 4}));

    ASSERT_TRUE(StepUntil([&] { return heard.size() == 6; }, 60));
    Settle();
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"10:sprite", "10b:sprite", "11:sprite", "12:sprite",
                                               "13:sprite", "14:sprite"}));
    EXPECT_EQ(m_server.RequestCount(ServerPath("images/previews/15_active")), 0u);
    EXPECT_EQ(m_server.RequestCount(ServerPath("images/previews/10_active")), 1u);
    EXPECT_EQ(loader->OnDemandWaitLists(true), 0u);
    EXPECT_EQ(loader->OnDemandQueued(true), 0u);
}

// Below the preview begin level, or with content download off, a preview comes from the packaged files; a
// cached one from the cache, with the log lines of the cards' entry point.
TEST_F(DLCLoaderTest, PreviewsComeFromThePackagedFilesBelowTheBeginLevelAndFromTheCacheWhenThere) {
    std::filesystem::copy(std::filesystem::path(QM_TEST_RESOURCE_DIR) / "bundles",
                          std::filesystem::path(m_resources.Path()) / "bundles",
                          std::filesystem::copy_options::recursive);
    DLCLoader* loader = StartLoader();
    std::vector<std::string> heard;
    testsupport::LogCapture log;
    DLCLoader::LoadPreviewHiddenImage(2, LevelTypes::Regular,
                                      Request("images/previews/2_hidden", &heard, "packaged"));
    EXPECT_TRUE(log.Contains("try load preview: lvl:2; levelType:Regular; need_load_new"));
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard.back(), "packaged:sprite");
    EXPECT_EQ(loader->OnDemandQueued(false), 0u);

    std::filesystem::create_directories(CacheRoot() + "/bundles/images/previews");
    for (const char* file : {"20_hidden", "20_hidden.manifest"}) {
        std::filesystem::copy_file(std::filesystem::path(QM_TEST_RESOURCE_DIR) / "bundles/images/previews" /
                                       (std::string("2") + (file + 2)),
                                   CacheRoot() + "/bundles/images/previews/" + file);
    }
    auto given = Request("images/previews/20_hidden", &heard, "gone");
    given->IsActive = false;
    DLCLoader::LoadPreviewHiddenImage(20, LevelTypes::Regular, given);
    EXPECT_TRUE(log.Contains("try load preview: lvl:20; levelType:Regular; allready_loaded"));
    EXPECT_FALSE(
        log.Contains("try load preview: lvl:20; levelType:Regular; allready_loaded; request_is_active"));
    loader->TryLoadPreviewHiddenImage(20, LevelTypes::Regular,
                                      Request("images/previews/20_hidden", &heard, "cached"));
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 2; }));
    Settle(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"packaged:sprite", "cached:sprite"}));
}

// Online with the scene missing: no popup; the preloader's percent bar runs while it downloads; Ok once the
// preloader and the popup are hidden; LoadScene then opens it from the cache.
TEST_F(DLCLoaderTest, OnlineTheGateDownloadsBehindThePercentPreloaderAndLoadSceneOpensTheCachedScene) {
    Config().DLC_ScenesBeginLoadAtLevel = 2; // the packaged level 2 stands in for a server-only level
    ServePackaged("scenes/name_level_2", SceneFile(2));
    StartInternetChecker();
    DLCLoader* loader = StartLoader();
    std::optional<Answer> answer = Gate(loader, 2);
    ASSERT_EQ(answer, std::optional<Answer>(Answer::Ok));
    ASSERT_GE(m_ui.calls.size(), 4u);
    EXPECT_EQ(m_ui.Count("popup"), 0u);
    EXPECT_EQ(m_ui.calls[0], "hide popup");
    EXPECT_EQ(m_ui.calls[1], "preloader");
    EXPECT_EQ(m_ui.calls[m_ui.calls.size() - 3], "percent 100");
    EXPECT_EQ(m_ui.calls[m_ui.calls.size() - 2], "hide preloader");
    EXPECT_EQ(m_ui.calls.back(), "hide popup");
    EXPECT_EQ(DLCLoadSceneWorker::OnLoadProgressChangedEvent.Count(), 0u); // the gate let go of the bar

    testsupport::LogCapture log;
    std::shared_ptr<engine::BundleAsset> scene = Load(loader, 2);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "name_level_2");
    EXPECT_TRUE(log.Contains("[TRYING LOADING SCENE]scenes/name_level_2"));
    EXPECT_TRUE(log.Contains("[Bundle loaded dlc:]" + CachedScene(2)));

    // Cached now: the gate answers during the call and shows nothing.
    m_ui.calls.clear();
    std::optional<Answer> again;
    loader->CheckNeedLoadSceneLogic(2, LevelTypes::Regular, [&again](Answer a) { again = a; });
    EXPECT_EQ(again, std::optional<Answer>(Answer::Ok));
    EXPECT_TRUE(m_ui.calls.empty());
}

TEST_F(DLCLoaderTest, TheGatePassesAtOnceBelowTheBeginLevelOrWithContentDownloadOff) {
    std::filesystem::copy(std::filesystem::path(QM_TEST_RESOURCE_DIR) / "bundles",
                          std::filesystem::path(m_resources.Path()) / "bundles",
                          std::filesystem::copy_options::recursive);
    DLCLoader* loader = MakeLoader();
    struct Case {
        const char* name;
        int level;
        int dlcActive;
    };
    for (const Case& c : {Case{"below the begin level", 3, 1}, Case{"content download off", 30, 0}}) {
        Config().DLC_Active = c.dlcActive;
        std::optional<Answer> answer;
        loader->CheckNeedLoadSceneLogic(c.level, LevelTypes::Regular, [&answer](Answer a) { answer = a; });
        EXPECT_EQ(answer, std::optional<Answer>(Answer::Ok)) << c.name;
    }
    EXPECT_TRUE(m_ui.calls.empty());
    Config().DLC_Active = 1;
    std::shared_ptr<engine::BundleAsset> scene = Load(loader, 3); // below the begin level: packaged
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "name_level_3");
}

// Offline the popup asks: Close answers Close and nothing was subscribed; Ok tries the download, which fails
// while still offline, and the popup asks again.
TEST_F(DLCLoaderTest, OfflineThePopupAsksAndOkTriesTheDownloadBeforeAskingAgain) {
    StartInternetChecker(qmtest::HttpTestServer::ClosedPortUrl(""));
    quillmoor::content::FileUtils::SetContentServerUrl(qmtest::HttpTestServer::ClosedPortUrl(""));
    DLCLoader* loader = MakeLoader();
    m_ui.answers = {Answer::Close};
    EXPECT_EQ(Gate(loader, 7), std::optional<Answer>(Answer::Close));
    EXPECT_EQ(m_ui.calls, (std::vector<std::string>{"popup"}));
    EXPECT_EQ(DLCLoadSceneWorker::OnLoadProgressChangedEvent.Count(), 0u);

    m_ui.calls.clear();
    m_ui.shows = 0;
    m_ui.answers = {Answer::Ok, Answer::Close};
    EXPECT_EQ(Gate(loader, 7), std::optional<Answer>(Answer::Close));
    EXPECT_EQ(m_ui.calls, (std::vector<std::string>{"popup", "hide popup", "preloader", "percent 0",
                                                    "hide preloader", "popup"}));
}

// Online while the server keeps failing, the gate retries behind the preloader, and after three failures
// offers the popup, so the player can leave with Close instead of waiting for good.
TEST_F(DLCLoaderTest, OnlineWithAFailingServerTheGateOffersThePopupAfterThreeFailures) {
    Serve(SceneFile(7), "seven");
    m_server.SetFault(ServerPath(SceneFile(7)), qmtest::Fault::ServerError);
    StartInternetChecker();
    DLCLoader* loader = MakeLoader();
    m_ui.answers = {Answer::Close};
    EXPECT_EQ(Gate(loader, 7, LevelTypes::Regular, 120), std::optional<Answer>(Answer::Close));
    EXPECT_EQ(m_ui.Count("preloader"), 3u);
    EXPECT_EQ(m_ui.Count("popup"), 1u);
    EXPECT_EQ(m_ui.calls.back(), "popup");
    EXPECT_EQ(m_server.RequestCount(ServerPath(SceneFile(7))), 9u); // three downloads of three tries
}
