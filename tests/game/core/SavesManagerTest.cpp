// The cloud-save coordinator over the real cloud provider: two devices, each with its own preference store,
// share one cloud folder. Device A saves at level 7; device B further back is offered A's save in the popups,
// which the tests drive with taps and the back key.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <thread>

#include "../ui/PopupFixture.h"
#include "core/saves/SavesProviderAndroid.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "platform/FolderSavedGameClient.h"
#include "platform/GamesPlatform.h"
#include "ui/InfoPopupScreen.h"
#include "ui/OptionsScreen.h"
#include "ui/SavesRestoreConfirmPopupView.h"
#include "ui/SavesScreenView.h"

using platform::SavedGameMetadata;
using platform::SavedGameRequestStatus;

namespace {

// Tests read the device's store under this key directly, so the literal has to stay letter for
// letter the key that the level is stored under.
constexpr const char* kLevelKey = "qnuillmoor_briskloom_level";
constexpr const char* kHintsKey = "quillmoor_briskloom_booster_hint";
constexpr const char* kDeviceIdKey = "savedata_generated_device_id";
constexpr const char* kStatusKey = "savedata_levels_status_0";
constexpr const char* kConsentKey = "savedata_gdpr_accepted";

// The folder's saved games, with reads that can be made to fail (a connection lost after the listing).
class FlakyReadsClient final : public platform::ISavedGameClient {
public:
    explicit FlakyReadsClient(std::string folder) : m_inner(std::move(folder)) {}
    void OpenWithAutomaticConflictResolution(const std::string& filename, platform::DataSource source,
                                             platform::ConflictResolutionStrategy strategy,
                                             platform::SavedGameOpenCallback callback) override {
        m_inner.OpenWithAutomaticConflictResolution(filename, source, strategy, std::move(callback));
    }
    void ReadBinaryData(std::shared_ptr<SavedGameMetadata> snapshot,
                        platform::SavedGameReadCallback callback) override {
        // The flag is looked at on each read, so a test can let a listing succeed and then fail
        // the restore that follows. The failure is answered at once, inside the call and with no
        // bytes; the inner client does not see the request.
        if (failReads) {
            callback(SavedGameRequestStatus::InternalError, {});
            return;
        }
        m_inner.ReadBinaryData(std::move(snapshot), std::move(callback));
    }
    void CommitUpdate(std::shared_ptr<SavedGameMetadata> snapshot, platform::SavedGameMetadataUpdate update,
                      std::vector<uint8_t> data, platform::SavedGameCommitCallback callback) override {
        m_inner.CommitUpdate(std::move(snapshot), std::move(update), std::move(data), std::move(callback));
    }
    bool failReads = false;

private:
    platform::FolderSavedGameClient m_inner;
};

// One device: its own preference store over the shared cloud folder.
struct Device {
    int saveId = 0;
    int level = 1;
    int hints = 0;
    std::string statuses;
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::OpenInMemory();
};

// The current store, the game data and the saves classes are static state, so one device is live
// at a time. A test starts A, then B, and from then on B is the one that answers; the cloud folder
// carries A's progress across.
class SavesManagerTest : public popuptest::PopupTest {
protected:
    // The members are built before this body runs, so the temporary folder already exists when its
    // path is handed over.
    SavesManagerTest() {
        platform::GamesPlatform::ResetForTests();
        platform::GamesPlatform::SetCloudFolder(m_cloud.Path());
        m_canvas->DontDestroyOnLoad();
    }
    ~SavesManagerTest() override {
        m_runtime.reset(); // the popups go while the devices' stores still exist
        platform::GamesPlatform::ResetForTests();
        // The devices m_a and m_b are destroyed right after this body, and their stores with them,
        // so the base fixture's store is made current before that.
        engine::PreferenceStore::SetCurrent(m_store.get());
    }

    // Makes `d` the device the statics see, as a new process of it would: its store, its level and hints.
    void Use(Device& d) {
        // Switching the store comes first, so the resets and setters below that go through the
        // statics meet this device's store and not the one used before.
        engine::PreferenceStore::SetCurrent(d.store.get());
        GlobalGameData::ResetForTests();
        Saves::ResetForTests();
        SavesManager::ResetForTests();
        m_configs.config.MaxLoopLevel = 50;
        GlobalGameData::SetConfigManager(&m_configs);
        // Set again after the reset of Saves. A test that wants another provider has to set its
        // own factory after Use and before Init, as the test of the failed provider start does.
        Saves::SetProviderFactory([] { return std::make_unique<SavesProviderAndroid>(); });
        d.store->SetInt(kDeviceIdKey, d.saveId);
        GlobalGameData::SetAchievedLevel(d.level);
        d.store->SetInt(kHintsKey, d.hints);
        if (!d.statuses.empty()) {
            d.store->SetString(kStatusKey, d.statuses);
        }
        d.store->Save();
    }

    // Steps frames, with a little real time for the cloud folder's file work, until `done`.
    bool StepUntil(const std::function<bool()>& done) {
        // The limit is real time on a monotonic clock, because the work waited for runs outside
        // the frames that Step advances. A condition that already holds returns true without a
        // single frame being stepped.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The start-up of the cloud save on `d`, to its end.
    void Start(Device& d) {
        Use(d);
        bool done = false;
        // The completion drops the exception pointer it is given, so Start waits for the end of
        // the start-up without telling success from failure. A test that cares has to look at
        // GetInitState or at the results.
        SavesManager::Init({}).Forget([&done](std::exception_ptr) { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }

    // No explicit save is made: the start-up itself uploads the record. The cloud description
    // joins the id and the level with an underscore, so 111 and 7 give 111_7. The device stays
    // current until another one is started.
    void SaveDeviceAAtLevel7() {
        m_a.saveId = 111;
        m_a.level = 7;
        m_a.hints = 5;
        m_a.statuses = "[0,0,0,0,0,0,1]";
        Start(m_a);
        ASSERT_EQ(CloudDescription(), "111_7");
    }

    // Has to run after SaveDeviceAAtLevel7, because B's start-up also lists the cloud and has to
    // find A's save there. It leaves B as the current device, which the offers then judge at level
    // 3.
    void PrepareDeviceBAtLevel3() {
        m_b.saveId = 222;
        m_b.level = 3;
        m_b.hints = 1;
        m_b.statuses = "[0,0,1]";
        m_b.store->SetInt(kConsentKey, 1); // device-local, never mirrored
        Start(m_b);
    }

    // Starts an offer; the result lands in the returned slot.
    std::shared_ptr<std::optional<SaveLoadResult>> Offer(engine::CancellationToken token = {},
                                                         bool isAutoShow = false) {
        // The slot is owned by both the test and the coroutine, so it stays valid whichever ends
        // first. An empty optional means that no answer has come yet, which is kept apart from
        // each of the results.
        auto result = std::make_shared<std::optional<SaveLoadResult>>();
        // The lambda must not capture: its parameters are copied into the coroutine's frame, while
        // captures would sit in the lambda object, which is gone once Offer returns with the
        // coroutine still waiting.
        auto run = [](engine::CancellationToken t, bool autoShow,
                      std::shared_ptr<std::optional<SaveLoadResult>> out) -> engine::Task<void> {
            engine::Task<SaveLoadResult> offer = SavesManager::CheckSavedData(t, autoShow);
            out->emplace(co_await offer);
        };
        // Nothing awaits the detached coroutine. If CheckSavedData threw, the emplace would be
        // skipped, the slot would stay empty and the caller's StepUntil would run into its time
        // limit.
        run(std::move(token), isAutoShow, result).Forget();
        return result;
    }

    // Waits for the found-save popup and for its show to end.
    SavesScreenController* WaitForPopup() {
        // A failed EXPECT does not end the function, so after a timeout this returns null and the
        // caller has to check for it. The controller appears before the show has ended, hence the
        // extra 0.6 s before a test may tap.
        EXPECT_TRUE(StepUntil([] { return SavesScreenController::sCurController != nullptr; }));
        StepSeconds(0.6);
        return SavesScreenController::sCurController;
    }

    // Load, then OK on the confirmation.
    void ConfirmLoad(SavesScreenController* popup) {
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Tap(popup->View()->LoadBtn()));
        StepSeconds(1.0);
        ASSERT_NE(popup->ConfirmView(), nullptr);
        // The helper returns as soon as OK is tapped. The restore runs on in later frames, so the
        // caller has to step until the result or the next popup arrives.
        ASSERT_TRUE(Tap(popup->ConfirmView()->m_okBtn));
    }

    std::string CloudDescription() {
        // A client of its own reads the folder, so neither a client installed by the test nor the
        // provider's state affects the answer. Waiting steps frames, so the game moves on while
        // the cloud is being asked.
        platform::FolderSavedGameClient client(m_cloud.Path());
        std::shared_ptr<SavedGameMetadata> snapshot;
        bool done = false;
        client.OpenWithAutomaticConflictResolution(
            SavesProviderAndroid::kCloudFileName, platform::DataSource::ReadNetworkOnly,
            platform::ConflictResolutionStrategy::UseMostRecentlySaved,
            [&](SavedGameRequestStatus, std::shared_ptr<SavedGameMetadata> s) {
                snapshot = std::move(s);
                done = true;
            });
        EXPECT_TRUE(StepUntil([&] { return done; }));
        return snapshot ? snapshot->Description() : std::string("<none>");
    }

    testsupport::TempDir m_cloud;
    gamedatatest::FakeConfigs m_configs;
    Device m_a;
    Device m_b;
};

TEST_F(SavesManagerTest, StartUpGivesTheDeviceAnIdSignsInCopiesItsValuesAndListsTheCloudSave) {
    Device d;
    d.saveId = -1; // none generated yet
    d.level = 4;
    testsupport::LogCapture log;
    Start(d);
    EXPECT_EQ(SavesManager::GetInitState(), SavesManager::InitState::Done);
    const int id = d.store->GetInt(kDeviceIdKey, -1);
    EXPECT_NE(id, -1);
    EXPECT_EQ(Saves::GeneratedSaveID(), id);
    // Holds the index of the last log line matched. The steps are looked for as line beginnings,
    // in order, each after the match before it; other lines may lie in between.
    int at = -1;
    for (const char* step :
         {"[SavesManager::Init] start ", "[SavesManager::Init] save_id generated",
          "[SavesProviderAndroid::Init] authenticate res: Success",
          "[SavesManager::Init] save engine inited ", "[SavesManager::Init] local data synchronized ",
          "[SavesManager::CheckExistsHigherSaves] saves received; count: 1", "[SavesManager::Init] end "}) {
        int next = -1;
        const auto lines = log.Lines();
        for (int i = at + 1; i < static_cast<int>(lines.size()); ++i) {
            if (lines[i].rfind(step, 0) == 0) {
                next = i;
                break;
            }
        }
        // A step that is not found leaves next at -1 and fails here, even the first one, as -1 is
        // not greater than -1. Keeping the larger index lets the later steps still be searched
        // from the last match.
        EXPECT_GT(next, at) << step;
        at = std::max(at, next);
    }
    // The start-up's upload took this device's level; its own save is not further on than itself.
    EXPECT_EQ(CloudDescription(), engine::Format("{0}_4", id));
    ASSERT_EQ(SavesManager::Saves().size(), 1u);
    EXPECT_FALSE(SavesManager::ExistsHigherSaves());
}

TEST_F(SavesManagerTest, DeviceFurtherBackAcceptsTheOfferAndEndsWithTheCloudsKeysAndItsOwnId) {
    SaveDeviceAAtLevel7();
    PrepareDeviceBAtLevel3();
    // B's own start-up upload was refused: the cloud keeps A's further save.
    EXPECT_EQ(CloudDescription(), "111_7");
    EXPECT_TRUE(SavesManager::ExistsHigherSaves());

    auto result = Offer();
    ConfirmLoad(WaitForPopup());
    ASSERT_TRUE(StepUntil([&] { return result->has_value(); }));
    EXPECT_EQ(**result, SaveLoadResult::SaveLoaded);
    EXPECT_EQ(m_b.store->GetInt(kLevelKey, -1), 7);
    EXPECT_EQ(m_b.store->GetInt(kHintsKey, -1), 5);
    EXPECT_EQ(m_b.store->GetString(kStatusKey, ""), "[0,0,0,0,0,0,1]");
    EXPECT_EQ(m_b.store->GetInt(kDeviceIdKey, -1), 222);
    EXPECT_EQ(m_b.store->GetInt(kConsentKey, -1), 1);
    EXPECT_FALSE(m_b.store->HasPendingChanges());
    // Both popups report go before either one closes, the confirmation first each time, and the
    // success notice comes last.
    EXPECT_EQ(PopupEvents(), (std::vector<std::string>{"save_found_base show", "save_found_confirm autoshow",
                                                       "save_found_confirm go", "save_found_base go",
                                                       "save_found_confirm close", "save_found_base close",
                                                       "save_found_success autoshow"}));
    // The listing was made again after the restore.
    ASSERT_EQ(SavesManager::Saves().size(), 1u);
    EXPECT_EQ(SavesManager::Saves()[0].Level, 7);
    Step();
    EXPECT_EQ(m_canvas->ChildCount(), 0u);
}

TEST_F(SavesManagerTest, DecliningOrTheBackKeyKeepsTheDevicesDataAndAnswersCancel) {
    SaveDeviceAAtLevel7();
    PrepareDeviceBAtLevel3();
    struct Case {
        const char* how;
        bool backKey;
        bool confirmFirstThenClose;
    };
    for (Case c : {Case{"close button", false, false}, Case{"back key", true, false},
                   Case{"confirmation closed, then the popup", false, true}}) {
        SCOPED_TRACE(c.how);
        const auto before = gamedatatest::StoreDump(*m_b.store);
        auto result = Offer();
        SavesScreenController* popup = WaitForPopup();
        ASSERT_NE(popup, nullptr);
        if (c.confirmFirstThenClose) {
            ASSERT_TRUE(Tap(popup->View()->LoadBtn()));
            StepSeconds(1.0);
            ASSERT_TRUE(Tap(popup->ConfirmView()->m_closeBtn));
            StepSeconds(1.0);
            // Closing the confirmation leads back to the found-save popup and must not end the
            // offer: the slot is still empty, and the close button tapped below is what answers
            // it.
            EXPECT_FALSE(result->has_value());
        }
        if (c.backKey) {
            PressBack();
        } else {
            ASSERT_TRUE(Tap(popup->View()->CloseBtn()));
        }
        ASSERT_TRUE(StepUntil([&] { return result->has_value(); }));
        EXPECT_EQ(**result, SaveLoadResult::Cancel);
        EXPECT_EQ(gamedatatest::StoreDump(*m_b.store), before);
        EXPECT_EQ(CloudDescription(), "111_7");
        // WaitForPopup accepts whatever controller is current, so the closed popup gets a frame to
        // go before the next case makes its offer.
        Step();
    }
}

// An offer needs a cloud level strictly above the device's. At 7 the two are equal and at 9 the
// device is ahead, so both rounds answer NoneSaves without a popup or a popup event.
TEST_F(SavesManagerTest, CloudSaveNotFurtherOnIsNotOffered) {
    SaveDeviceAAtLevel7();
    for (int level : {7, 9}) {
        SCOPED_TRACE(level);
        Device b;
        b.saveId = 222;
        b.level = level;
        Start(b);
        auto result = Offer();
        ASSERT_TRUE(StepUntil([&] { return result->has_value(); }));
        EXPECT_EQ(**result, SaveLoadResult::NoneSaves);
        EXPECT_EQ(SavesScreenController::sCurController, nullptr);
        EXPECT_TRUE(PopupEvents().empty());
    }
}

TEST_F(SavesManagerTest, LowerLevelDeviceNeverOverwritesTheCloudFile) {
    SaveDeviceAAtLevel7();
    PrepareDeviceBAtLevel3();
    Saves::SetInt(kHintsKey, 9);
    // An optional keeps a refusal apart from an answer that has not come yet; in a plain bool both
    // would read false.
    std::optional<bool> saved;
    Saves::SaveCloud([&saved](bool ok) { saved = ok; });
    ASSERT_TRUE(StepUntil([&] { return saved.has_value(); }));
    EXPECT_FALSE(*saved);
    EXPECT_EQ(CloudDescription(), "111_7");
}

TEST_F(SavesManagerTest, CorruptCloudFileChangesNothingLocally) {
    auto flaky = std::make_shared<FlakyReadsClient>(m_cloud.Path());
    platform::GamesPlatform::SetSavedGameClientForTests(flaky);
    SaveDeviceAAtLevel7();
    PrepareDeviceBAtLevel3();
    const auto before = gamedatatest::StoreDump(*m_b.store);

    // Unreadable as a cloud file: nothing is listed, nothing offered.
    const std::string file =
        std::string(SavesProviderAndroid::kCloudFileName) + platform::FolderSavedGameClient::kFileExtension;
    const std::string good = [&] {
        std::ifstream in(m_cloud.File(file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The escape \x02 ends at the g, which is no hex digit. A letter from a to f in its place
    // would be drawn into the escape and change the bytes.
    m_cloud.Write(file, "\x01\x02garbage");
    auto none = Offer();
    ASSERT_TRUE(StepUntil([&] { return none->has_value(); }));
    EXPECT_EQ(**none, SaveLoadResult::NoneSaves);
    EXPECT_EQ(gamedatatest::StoreDump(*m_b.store), before);

    // A proper file whose record does not parse: it has no level, so nothing is offered.
    m_cloud.Write(file, good);
    {
        platform::FolderSavedGameClient client(m_cloud.Path());
        std::shared_ptr<SavedGameMetadata> snapshot;
        bool opened = false;
        client.OpenWithAutomaticConflictResolution(
            SavesProviderAndroid::kCloudFileName, platform::DataSource::ReadNetworkOnly,
            platform::ConflictResolutionStrategy::UseMostRecentlySaved,
            [&](SavedGameRequestStatus, std::shared_ptr<SavedGameMetadata> s) {
                snapshot = std::move(s);
                opened = true;
            });
        ASSERT_TRUE(StepUntil([&] { return opened; }));
        bool committed = false;
        // The commit goes through the client, so the file is well formed and just its record is
        // broken. The description claims level 9, above B's 3, so the NoneSaves below shows that
        // the offer follows the data and not the description.
        client.CommitUpdate(
            snapshot, {"111_9"}, SavesProviderAndroid::StringToBytes("{\"KeyValuesInt\": 5}"),
            [&](SavedGameRequestStatus, std::shared_ptr<SavedGameMetadata>) { committed = true; });
        ASSERT_TRUE(StepUntil([&] { return committed; }));
    }
    auto unparsed = Offer();
    ASSERT_TRUE(StepUntil([&] { return unparsed->has_value(); }));
    EXPECT_EQ(**unparsed, SaveLoadResult::NoneSaves);
    EXPECT_EQ(gamedatatest::StoreDump(*m_b.store), before);
    EXPECT_TRUE(PopupEvents().empty());

    // A valid save offered, whose file can no longer be read when the player confirms: Error.
    m_cloud.Write(file, good);
    auto failed = Offer();
    SavesScreenController* popup = WaitForPopup();
    // Turned on only after the popup is up, because the listing behind the offer reads the file
    // too. The read that fails is then the one made by the confirmed restore.
    flaky->failReads = true;
    ConfirmLoad(popup);
    ASSERT_TRUE(StepUntil([&] { return failed->has_value(); }));
    EXPECT_EQ(**failed, SaveLoadResult::Error);
    EXPECT_EQ(gamedatatest::StoreDump(*m_b.store), before);
    ASSERT_FALSE(PopupEvents().empty());
    EXPECT_EQ(PopupEvents().back(), "save_found_fail autoshow");
}

TEST_F(SavesManagerTest, CancelledWhileThePopupWaitsAnswersNoneSavesAndThePopupGoes) {
    SaveDeviceAAtLevel7();
    PrepareDeviceBAtLevel3();
    engine::CancellationTokenSource cts;
    auto result = Offer(cts.Token());
    SavesScreenController* popup = WaitForPopup();
    ASSERT_NE(popup, nullptr);
    // An offer cancelled from outside answers NoneSaves, while Cancel is the answer when the
    // player declines. The popup then gets half a second to close before the canvas is checked.
    cts.Cancel();
    ASSERT_TRUE(StepUntil([&] { return result->has_value(); }));
    EXPECT_EQ(**result, SaveLoadResult::NoneSaves);
    StepSeconds(0.5);
    EXPECT_EQ(SavesScreenController::sCurController, nullptr);
    EXPECT_EQ(m_canvas->ChildCount(), 0u);
}

TEST_F(SavesManagerTest, FailedProviderStartEndsTheStartUpWithoutSyncOrListing) {
    Device d;
    d.saveId = 5;
    Use(d);
    auto state = std::make_shared<gamedatatest::FakeSavesProvider::State>();
    state->failInit = true;
    Saves::SetProviderFactory([state] { return std::make_unique<gamedatatest::FakeSavesProvider>(state); });
    testsupport::LogCapture log;
    std::exception_ptr error;
    bool done = false;
    SavesManager::Init({}).Forget([&](std::exception_ptr e) {
        error = e;
        done = true;
    });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    // The failure reaches the caller as an exception and is also kept as the Failed state. The log
    // checks below show that the start-up stopped before it copied local values or listed the
    // cloud.
    EXPECT_TRUE(error);
    EXPECT_EQ(SavesManager::GetInitState(), SavesManager::InitState::Failed);
    EXPECT_FALSE(log.Contains("[SavesManager::Init] local data synchronized"));
    EXPECT_FALSE(log.Contains("[SavesManager::CheckExistsHigherSaves] start"));
    EXPECT_TRUE(SavesManager::Saves().empty());
}

TEST_F(SavesManagerTest, ARestoreFromTheSettingsShowsTheInfoPopupFadesAndReloadsTheMainScene) {
    WriteResource("scenes/main.json", R"({"name": "main", "children": [
        {"name": "UIRoot", "template": "prefabs/UIRoot"}]})");
    SaveDeviceAAtLevel7();
    PrepareDeviceBAtLevel3();
    int mainLoads = 0;
    // Subscribed before the first load, so that load counts as 1 and the reload after the restore
    // brings the count to 2.
    engine::SceneManager::SceneLoaded().Add(
        [&mainLoads](const std::string& name) { mainLoads += name == "main" ? 1 : 0; });
    ASSERT_TRUE(engine::SceneManager::LoadScene("main"));
    Step();
    StepSeconds(1.0);
    EXPECT_EQ(SavesScreenController::sCurController, nullptr) << "nothing is offered unasked";
    quillmoor::ui::UIManager::ShowOptionsScreen();
    StepSeconds(0.6);
    auto* settings = quillmoor::ui::UIManager::DynamicPopupsContainer()
                         ->GetGameObject()
                         ->GetComponentInChildren<quillmoor::ui::OptionsScreen>(true);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->savesBtn->GetGameObject()->ActiveSelf()) << "the cloud holds a save further on";
    testsupport::LogCapture log;
    ASSERT_TRUE(Tap(settings->savesBtn.Get()));
    ConfirmLoad(WaitForPopup());
    quillmoor::ui::InfoPopupScreen* info = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        info = quillmoor::ui::UIManager::DynamicPopupsContainer()
                   ->GetGameObject()
                   ->GetComponentInChildren<quillmoor::ui::InfoPopupScreen>(false);
        return info != nullptr;
    }));
    StepSeconds(0.6);
    EXPECT_EQ(info->descrText->GetText(), "Your progress has been restored.");
    EXPECT_EQ(mainLoads, 1) << "the reload waits for the info popup";
    ASSERT_TRUE(Tap(info->okBtn.Get()));
    // The fader comes up over 0.1 s, and only then does the main scene load again.
    ASSERT_TRUE(StepUntil([&] { return quillmoor::ui::UIManager::IsFaderShown() || mainLoads == 2; }));
    EXPECT_EQ(mainLoads, 1) << "the fader is up before the reload";
    EXPECT_FALSE(log.Contains("[OptionsScreen] reload the main scene on the restored data"));
    ASSERT_TRUE(StepUntil([&] { return mainLoads == 2; }));
    EXPECT_TRUE(log.Contains("[OptionsScreen] reload the main scene on the restored data"));
    EXPECT_TRUE(log.Contains("[OptionsScreen::OnSavesClick] result: SaveLoaded"));
    EXPECT_EQ(m_b.store->GetInt(kLevelKey, -1), 7);
    EXPECT_EQ(PopupEvents().front(), "settings show");
    EXPECT_EQ(PopupEvents()[1], "save_found_base show") << "offered on request, not automatically";
    // The reloaded scene offers nothing by itself.
    StepSeconds(1.0);
    EXPECT_EQ(SavesScreenController::sCurController, nullptr);
}

} // namespace
