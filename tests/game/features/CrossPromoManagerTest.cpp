/*
 * Checks where the promotion's document and bundles are taken from, which documents are refused,
 * and when the feature turns itself on. The config tests call GetConfig through Load, while the
 * manager tests run a whole start and then read the manager's static state. Sources are told apart
 * by content or by what ends up in the cache folder. Being initialised and being active are
 * separate states, and a start has to finish even when neither is reached.
 */
#include <gtest/gtest.h>

#include "CrossPromoFixture.h"
#include "core/saves/Saves.h"

using namespace crosspromotest;
using cp::CrossPromoConfig;
using cp::CrossPromoManager;
using cp::GameElementStates;

class CrossPromoConfigTest : public CrossPromoTest {
protected:
    // GetConfig's answer after stepping; null also when it never came.
    std::shared_ptr<const CrossPromoConfig> Load() {
        // The answer comes through a callback, possibly many frames later, so the frames are
        // stepped until it arrives. A null config is a valid answer, which is why answered is
        // tracked separately.
        bool answered = false;
        std::shared_ptr<const CrossPromoConfig> config;
        CrossPromoConfig::GetConfig([&](std::shared_ptr<const CrossPromoConfig> c) {
            EXPECT_FALSE(answered) << "answered twice";
            answered = true;
            config = std::move(c);
        });
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        return config;
    }
    // A null config or an empty list gives an empty name, so a failed load fails the comparison
    // instead of crashing.
    static std::string FirstName(const std::shared_ptr<const CrossPromoConfig>& c) {
        return c && !c->Elements.empty() ? c->Elements.front().ElemName : "";
    }
};

// The sources are taken away one after another, and each load has to fall back to the next. The
// server's document has two games and the packaged one has three with another first name, so the
// result shows where it came from.
TEST_F(CrossPromoConfigTest, TheServerComesFirstThenTheCachedCopyThenThePackagedOne) {
    ServeDoc(Doc(2));
    // "Tidepool" has 8 characters and, with its capital letter, occurs first in the game's name,
    // so only that changes: "Tidepool Tiles" becomes "Packaged Tiles". The bundle name and package
    // id are in lower case and stay valid.
    WriteResource("crosspromo/crosspromo.json", Doc(3).replace(Doc(3).find("Tidepool"), 8, "Packaged"));
    auto fromServer = Load();
    ASSERT_TRUE(fromServer);
    EXPECT_EQ(fromServer->Elements.size(), 2u);
    EXPECT_EQ(ReadAll(CacheRoot() / "crosspromo" / "crosspromo.json"), Doc(2)) << "stored in the cache";
    // Compares pointers, not contents: the loaded record is shared and not parsed again.
    EXPECT_EQ(Load(), fromServer) << "a second call answers with the same record";

    // The next start without the server: the cached copy.
    Fresh();
    // The document stays on the server, but every request now fails, so only the stored copy can
    // give the two games.
    m_server.SetGlobalFault(qmtest::Fault::ServerError);
    auto fromCache = Load();
    ASSERT_TRUE(fromCache);
    EXPECT_EQ(fromCache->Elements.size(), 2u);

    // Without a cached copy either: the packaged one.
    Fresh();
    fs::remove(CacheRoot() / "crosspromo" / "crosspromo.json");
    EXPECT_EQ(FirstName(Load()), "Packaged Tiles");

    // Nothing anywhere: the answer still comes, empty.
    Fresh();
    fs::remove(PackagedRoot() / "crosspromo" / "crosspromo.json");
    EXPECT_EQ(Load(), nullptr);
}

// Each case spoils one field of an otherwise valid document. The names become parts of file paths
// and the address is later opened, so one bad value refuses the whole document.
TEST_F(CrossPromoConfigTest, DocumentsWithUnsafeNamesAreRefusedAndNothingIsWrittenOutsideTheCache) {
    struct Case {
        const char* what;
        std::string field;
        std::string value;
    };
    const Case cases[] = {
        {"a bundle name that climbs", "CreativeBundle", "../x"},
        {"a bundle name with a folder", "CreativeBundle", "sub/x"},
        {"a script address", "StorePathAndroid", "javascript:alert(1)"},
        {"a plain http address", "StorePathAndroid", "http://example.com/x"},
        {"a file address", "StorePathAndroid", "file:///etc/passwd"},
        {"a package id that climbs", "PackageIDAndroid", "com.x/../y"},
        {"a package id with a quote", "PackageIDAndroid", "com.x' OR 1=1 --"},
        {"a package id with an empty part", "PackageIDAndroid", "com..x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the record or refusal of the previous case could answer for this one.
        Fresh();
        nlohmann::json doc = nlohmann::json::parse(Doc(1));
        doc["Elements"][0][c.field] = c.value;
        ServeDoc(doc.dump());
        testsupport::LogCapture log;
        // No packaged document was written, so no other source can supply a config after the
        // refusal.
        EXPECT_EQ(Load(), nullptr);
        EXPECT_TRUE(log.Contains("[CrossPromoConfig::CreateFromJSON] refused"));

        EXPECT_TRUE(StartManager()) << "the start finishes";
        EXPECT_FALSE(CrossPromoManager::IsInited());
        EXPECT_FALSE(CrossPromoManager::PromoActive());
        EXPECT_TRUE(platform::Browser::OpenedForTests().empty());
    }
    // Whatever was fetched lies in the cache; nothing named "x" appeared beside the data folder.
    for (const auto& entry : fs::recursive_directory_iterator(m_data.Path())) {
        const std::string path = entry.path().string();
        if (path.find("crosspromo") != std::string::npos) {
            // rfind with position 0 tests for a prefix: the path has to begin with the cache root.
            EXPECT_EQ(path.rfind(CacheRoot().string(), 0), 0u) << path;
        }
    }
    // Bundles live in crosspromo/bundles, so "../x" would resolve to crosspromo/x. That place is
    // checked below each root, along with the roots themselves and the folder above the data.
    for (const fs::path& root : {fs::path(m_data.Path()).parent_path(), PackagedRoot()}) {
        EXPECT_FALSE(fs::exists(root / "x"));
        EXPECT_FALSE(fs::exists(root / "crosspromo" / "x"));
    }
    EXPECT_FALSE(fs::exists(CacheRoot() / "crosspromo" / "x"));
}

TEST_F(CrossPromoConfigTest, MalformedDocumentsAreLoggedAndTheNextSourceIsTried) {
    // This is valid JSON, but the element is a number where an object is expected, so it fails
    // while being read as a config and not while being parsed.
    ServeDoc("{ \"Elements\": [ 5 ] }");
    WriteResource("crosspromo/crosspromo.json", Doc(1));
    testsupport::LogCapture log;
    EXPECT_EQ(FirstName(Load()), "Tidepool Tiles");
    EXPECT_TRUE(log.Contains("[CrossPromoConfig::CreateFromJSON] Wrong json format!!!"));
}

TEST_F(CrossPromoTest, StartTurnsThePromotionOnOnceEveryBundleIsThere) {
    ServeDoc(Doc(3));
    PlaceBundle(PackagedRoot(), kBundles[0]);
    // The first bundle is served as well, so its absence from the cache below shows that the
    // packaged one was preferred, not that the server lacked it.
    ServeBundles(3); // the other two come from the server into the cache
    std::vector<bool> inits, actives;
    CrossPromoManager::OnInitEvent.Add([&](bool v) { inits.push_back(v); });
    CrossPromoManager::OnPromoActiveEvent.Add([&](bool v) { actives.push_back(v); });
    ASSERT_TRUE(StartManager());
    EXPECT_TRUE(CrossPromoManager::IsInited());
    EXPECT_TRUE(CrossPromoManager::PromoActive());
    // Comparing the whole list also checks the count: each event fires once, with true.
    EXPECT_EQ(inits, std::vector<bool>{true});
    EXPECT_EQ(actives, std::vector<bool>{true});
    EXPECT_FALSE(fs::exists(CacheRoot() / "crosspromo" / "bundles" / kBundles[0])) << "packaged: not fetched";
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(fs::exists(CacheRoot() / "crosspromo" / "bundles" / kBundles[i]));
        EXPECT_TRUE(
            fs::exists(CacheRoot() / "crosspromo" / "bundles" / (std::string(kBundles[i]) + ".manifest")));
    }
    const std::vector<cp::CrossPromoGameData> games = CrossPromoManager::GetAllGameData();
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[2].GameName, "Paper Comets");
    EXPECT_EQ(games[2].RewardCount, 10);
    for (const auto& g : games) {
        ASSERT_TRUE(g.UsedSprite) << g.GameName;
    }
    const cp::CrossPromoGameData banner = CrossPromoManager::GetRandomGameData();
    EXPECT_FALSE(banner.PackageName.empty());
    EXPECT_TRUE(banner.UsedSprite);
    // The banner uses other artwork than the list. Even if the pick is the first game, its sprite
    // has to differ from the one listed for it.
    EXPECT_NE(banner.UsedSprite, games[0].UsedSprite);
}

// The bundle and its manifest count as a pair. A packaged bundle without a manifest is treated as
// absent, so the start depends on whether the server has the full pair.
TEST_F(CrossPromoTest, ABundleCountsOnlyWithItsManifestAndAMissingOneKeepsTheFeatureOff) {
    struct Case {
        const char* what;
        bool packaged;
        bool packagedManifest;
        bool onServer;
        bool inited;
    };
    const Case cases[] = {
        {"packaged with its manifest", true, true, false, true},
        {"packaged without manifest, not on the server", true, false, false, false},
        {"packaged without manifest, on the server", true, false, true, true},
        {"nowhere", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // All three places are emptied, since a bundle fetched or placed for one case would make
        // the next one pass or fail for the wrong reason.
        fs::remove_all(CacheRoot());
        fs::remove_all(ServerProduct() / "crosspromo" / "bundles");
        fs::remove_all(PackagedRoot() / "crosspromo" / "bundles");
        ServeDoc(Doc(1));
        if (c.packaged) {
            PlaceBundle(PackagedRoot(), kBundles[0], c.packagedManifest);
        }
        if (c.onServer) {
            ServeBundles(1);
        }
        EXPECT_TRUE(StartManager());
        EXPECT_EQ(CrossPromoManager::IsInited(), c.inited);
        EXPECT_EQ(CrossPromoManager::PromoActive(), c.inited);
        EXPECT_EQ(CrossPromoManager::GetAllGameData().size(), c.inited ? 1u : 0u);
        // The name has to be empty exactly when the start did not succeed; a random pick without
        // games gives an empty record.
        EXPECT_TRUE(CrossPromoManager::GetRandomGameData().PackageName.empty() != c.inited);
    }
}

// Three starts that cannot succeed still have to finish, because whoever awaits Init would
// otherwise wait without end.
TEST_F(CrossPromoTest, TheStartFinishesWithTheSwitchOffWithoutAnyDocumentAndWhenCancelled) {
    m_configs.config.CrossPromo_Active = 0;
    ServeDoc(Doc(1));
    ServeBundles(1);
    // This start also creates m_manager, which the cancelled start below uses directly.
    EXPECT_TRUE(StartManager());
    EXPECT_FALSE(CrossPromoManager::IsInited());

    m_configs.config.CrossPromo_Active = 1;
    // Removing the server's file is enough: the start with the switch off left no cached copy to
    // fall back on.
    fs::remove(ServerProduct() / "crosspromo" / "crosspromo.json");
    EXPECT_TRUE(StartManager()) << "no document from any source";
    EXPECT_FALSE(CrossPromoManager::IsInited());

    Fresh();
    ServeDoc(Doc(1));
    // The slow answer keeps Init waiting on the document, so the cancellation arrives in the
    // middle of the load.
    m_server.SetSlow(std::string(kProduct) + "crosspromo/crosspromo.json", qmtest::Slowness{3000, 1024, 0});
    engine::CancellationTokenSource source;
    bool finished = false;
    // Init is called directly, because StartManager would return only after the end and leave no
    // moment to cancel.
    engine::Task<void> init = m_manager->Init(source.Token());
    std::move(init).Forget([&finished](std::exception_ptr) { finished = true; });
    Step(3);
    source.Cancel();
    // Ending counts as success here, with or without an exception. The limit is shorter than the
    // usual 20 seconds.
    EXPECT_TRUE(StepUntil([&] { return finished; }, 5));
    EXPECT_FALSE(CrossPromoManager::IsInited());
}

// An empty list is a valid document, unlike a missing one: the start succeeds, but there is
// nothing to promote.
TEST_F(CrossPromoTest, AnEmptyListInitialisesWithThePromotionInactive) {
    ServeDoc(R"({"Elements": []})");
    EXPECT_TRUE(StartManager());
    EXPECT_TRUE(CrossPromoManager::IsInited());
    EXPECT_FALSE(CrossPromoManager::PromoActive());
}

// Follows one game from the list through the store visit to its reward. The other game is marked
// as rewarded beforehand, so reward mode leaves one of the two.
TEST_F(CrossPromoTest, StoreVisitsRewardsAndTheRewardModeList) {
    ServeDoc(Doc(2));
    ServeBundles(2);
    m_configs.config.CrossPromo_RewardMode_Active = 1;
    m_store->SetInt("savedata_crosspromo_reward_recieved_com.briskloom.lanterngrove", 1);
    ASSERT_TRUE(StartManager());
    std::vector<cp::CrossPromoGameData> games = CrossPromoManager::GetAllGameData();
    ASSERT_EQ(games.size(), 1u) << "the rewarded game is not listed in reward mode";
    EXPECT_EQ(games[0].GameStatus, GameElementStates::NotInstalled);

    CrossPromoManager::GoToStore(games[0]);
    EXPECT_EQ(platform::Browser::OpenedForTests(),
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.briskloom.tidepooltiles"});
    // The visit alone changes the status. The package is not installed yet, as the AppIsInstalled
    // check below shows, so this status does not prove an installation.
    EXPECT_EQ(CrossPromoManager::CheckStatus(games[0].PackageName),
              GameElementStates::InstalledAndWaitForReward);

    EXPECT_FALSE(CrossPromoManager::AppIsInstalled(games[0].PackageName));
    vxtools::VXTools::SetInstalledPackages({"com.briskloom.tidepooltiles"});
    EXPECT_TRUE(CrossPromoManager::AppIsInstalled(games[0].PackageName));

    std::vector<bool> actives;
    CrossPromoManager::OnPromoActiveEvent.Add([&](bool v) { actives.push_back(v); });
    const int hints = GlobalGameData::BoosterHintCount();
    CrossPromoManager::RecieveReward(games[0]);
    // The second call is deliberate: the hints rise by 5 and not by 10, and one booster_action is
    // recorded.
    CrossPromoManager::RecieveReward(games[0]);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), hints + 5) << "granted once";
    EXPECT_EQ(quillmoor::services::GameEventsAnalyticsManager::CountOf("booster_action"), 1);
    // The visit and the reward are stored separately, and the reward takes precedence when the
    // status is worked out.
    EXPECT_EQ(CrossPromoManager::CheckStatus(games[0].PackageName),
              GameElementStates::InstalledAndRewardRecieved)
        << "both keys set: rewarded";
    // Both games are now rewarded, one from the start and one here, so the promotion turns
    // inactive. The single entry shows that the repeated call raised no second event.
    EXPECT_EQ(actives, std::vector<bool>{false}) << "every game rewarded: the promotion ends";
    EXPECT_TRUE(CrossPromoManager::GetAllGameData().empty());

    // The mode is read at each call, so the list changes without a new start, and the rewarded
    // games appear again.
    m_configs.config.CrossPromo_RewardMode_Active = 0;
    EXPECT_EQ(CrossPromoManager::GetAllGameData().size(), 2u) << "without reward mode every game is listed";
}
