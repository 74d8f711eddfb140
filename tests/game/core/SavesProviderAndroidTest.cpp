/*
 * Runs the Android save provider against a cloud folder on disk, where a device is a preference
 * store plus a provider of its own. A typical test makes one device current, fills its record
 * through the provider's setters and uploads it, then lets a second device list it, restore it or
 * save over it. The statics are shared, so a device has to be current before its provider acts.
 * File work ends outside the frame loop, so answers are awaited by stepping frames. Other tests
 * put damaged or extreme documents in the cloud and check that the local store stays as it was.
 */
#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include <nlohmann/json.hpp>

#include "GameDataFixture.h"
#include "core/saves/SaveData.h"
#include "core/saves/SavesProviderAndroid.h"
#include "engine/core/Task.h"
#include "platform/FolderSavedGameClient.h"
#include "platform/GamesPlatform.h"

using namespace gamedatatest;
using platform::SavedGameMetadata;
using platform::SavedGameRequestStatus;

namespace {

// Several cloud documents below spell this key out inside raw strings, so a change here has to be
// repeated there.
constexpr const char* kLevelKey = "qnuillmoor_briskloom_level";
constexpr const char* kHintsKey = "quillmoor_briskloom_booster_hint";
constexpr const char* kDeviceIdKey = "savedata_generated_device_id";
constexpr const char* kConsentKey = "savedata_gdpr_accepted";

// Wraps the folder client; can hold commits until released and counts them.
class HoldingClient final : public platform::ISavedGameClient {
public:
    explicit HoldingClient(std::string folder) : m_inner(std::move(folder)) {}

    void OpenWithAutomaticConflictResolution(const std::string& filename, platform::DataSource source,
                                             platform::ConflictResolutionStrategy strategy,
                                             platform::SavedGameOpenCallback callback) override {
        // Looked at on each open, so a test can break the service after earlier opens went
        // through. The answer comes at once, inside the call, with a null snapshot.
        if (failOpens) {
            callback(SavedGameRequestStatus::InternalError, nullptr);
            return;
        }
        m_inner.OpenWithAutomaticConflictResolution(filename, source, strategy, std::move(callback));
    }
    void ReadBinaryData(std::shared_ptr<SavedGameMetadata> snapshot,
                        platform::SavedGameReadCallback callback) override {
        // The callback is wrapped so that a read is counted when it is answered, not when it is
        // asked for. The count goes up just before the provider gets its bytes, so a test that
        // waits on it still has to step a little for the provider to act on them.
        m_inner.ReadBinaryData(std::move(snapshot),
                               [this, callback = std::move(callback)](SavedGameRequestStatus status,
                                                                      std::vector<uint8_t> bytes) {
                                   ++reads;
                                   callback(status, std::move(bytes));
                               });
    }
    void CommitUpdate(std::shared_ptr<SavedGameMetadata> snapshot, platform::SavedGameMetadataUpdate update,
                      std::vector<uint8_t> data, platform::SavedGameCommitCallback callback) override {
        // Counted when requested, so a commit that is being held is already included.
        ++commits;
        // The closure owns the snapshot, the update, the bytes and the callback, because a held
        // commit runs long after this call has returned. It is mutable as it moves the bytes and
        // the callback out, so it may be run once.
        auto run = [this, snapshot, update, data = std::move(data),
                    callback = std::move(callback)]() mutable {
            m_inner.CommitUpdate(snapshot, update, std::move(data), std::move(callback));
        };
        if (hold) {
            held.push_back(std::move(run));
        } else {
            run();
        }
    }
    void Release() {
        // The flag is cleared first, so a commit requested from inside one of the callbacks goes
        // straight through instead of being held again. Taking the list into a local keeps the
        // loop apart from later changes to held, and the clear gives the moved-from vector a
        // definite empty state.
        hold = false;
        auto pending = std::move(held);
        held.clear();
        for (auto& run : pending) {
            run();
        }
    }

    bool hold = false;
    bool failOpens = false; // the service cannot be reached
    int commits = 0;
    int reads = 0; // answered
    std::vector<std::function<void()>> held;

private:
    platform::FolderSavedGameClient m_inner;
};

// One device: its own preference store and provider over the shared cloud folder.
struct Device {
    int saveId = 0;
    int level = 1;
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::OpenInMemory();
    // The provider lives as long as the device, so its record and its listing survive a switch to
    // another device and back. Declared after the store, it is destroyed before it.
    std::unique_ptr<SavesProviderAndroid> provider = std::make_unique<SavesProviderAndroid>();
};

class SavesProviderAndroidTest : public GameDataTest {
protected:
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    SavesProviderAndroidTest() {
        platform::GamesPlatform::ResetForTests();
        platform::GamesPlatform::SetCloudFolder(m_cloud.Path());
    }
    ~SavesProviderAndroidTest() override {
        platform::GamesPlatform::ResetForTests();
        engine::PreferenceStore::SetCurrent(m_store.get());
    }

    // Makes `d` the device the statics see, as if its process were running.
    void Use(Device& d) {
        // The store is switched before the statics are reset and filled again, so the id and the
        // level below belong to this device. No provider factory is set: the tests call d.provider
        // directly and not through Saves.
        engine::PreferenceStore::SetCurrent(d.store.get());
        GlobalGameData::ResetForTests();
        Saves::ResetForTests();
        m_configs.config.MaxLoopLevel = 50; // the wipe walks the unlocked-level keys up to it
        GlobalGameData::SetConfigManager(&m_configs);
        d.store->SetInt(kDeviceIdKey, d.saveId);
        // The upload takes its level from here and not from the provider's record: a device with
        // id -5 and level 2 uploads as -5_2 although no level was put in its record. The
        // comparison with the cloud's level uses the same value.
        GlobalGameData::SetAchievedLevel(d.level);
    }

    // Steps frames (with a little real time for the file work on the pool) until `done`.
    bool StepUntil(const std::function<bool()>& done) {
        // Real time limits the wait, so a completion that does not come ends in false after ten
        // seconds instead of hanging the run. The condition is checked before the first frame is
        // stepped.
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

    template <class T> T Await(engine::Task<T> task) {
        // The slot is shared with the coroutine so that it outlives a wait that times out. The
        // task is passed as a parameter and not captured, because the lambda object may be gone
        // while the coroutine, which keeps its own copy of the parameters, is still suspended.
        auto result = std::make_shared<std::optional<T>>();
        auto run = [](engine::Task<T> t, std::shared_ptr<std::optional<T>> out) -> engine::Task<void> {
            out->emplace(co_await t);
        };
        run(std::move(task), result).Forget();
        EXPECT_TRUE(StepUntil([&] { return result->has_value(); }));
        // After a timeout this gives a default value, false or an empty list, which looks just
        // like a real answer. The EXPECT above is what tells the two apart.
        return result->value_or(T{});
    }

    void Start(Device& d) {
        // Leaves d as the current device. That matters for what follows, since the provider's
        // saves read the id and the level from the statics.
        Use(d);
        bool done = false;
        d.provider->Init({}).Forget([&done](std::exception_ptr) { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }

    // The provider's save, waited for; nullopt when its completion never ran.
    std::optional<bool> SaveNow(Device& d, engine::CancellationToken token = {}) {
        // Acts on whichever device is current and does not switch by itself, so after work on
        // another device Use(d) has to come first. The empty optional differs from both true and
        // false, so comparing the result with either one also catches a completion that was not
        // called.
        std::optional<bool> result;
        d.provider->Save(std::move(token), [&result](bool ok) { result = ok; });
        StepUntil([&] { return result.has_value(); });
        return result;
    }

    // The cloud file as another device would open it now.
    std::shared_ptr<SavedGameMetadata> CloudFile() {
        // Opens through a fresh folder client on m_cloudPath, past any client that a test has
        // installed, so held commits and failing opens do not affect it. The snapshot is null when
        // the open gives none.
        platform::FolderSavedGameClient client(m_cloudPath);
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
        return snapshot;
    }

    // Puts a document on the cloud file directly, as a tampered or broken service would hold it.
    void WriteCloudDocument(const std::string& description, const std::string& document) {
        platform::FolderSavedGameClient client(m_cloudPath);
        bool done = false;
        // The commit goes to the folder client directly, so the provider's level check does not
        // apply and a lower level can replace a higher one. CloudFile steps frames until its open
        // is answered, and that snapshot is what the document is committed onto.
        client.CommitUpdate(CloudFile(), {description}, SavesProviderAndroid::StringToBytes(document),
                            [&](SavedGameRequestStatus status, std::shared_ptr<SavedGameMetadata>) {
                                EXPECT_EQ(status, SavedGameRequestStatus::Success);
                                done = true;
                            });
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }

    // Device A at level 7 with some progress, saved to the cloud.
    void SaveDeviceAAtLevel7(Device& a) {
        a.saveId = 111;
        a.level = 7;
        // Start comes before the setters, because a provider that is not signed in ignores them.
        // The record then holds integers, a text and a float, so a restore has to carry all three
        // kinds, and it holds A's device id, which a restore must not take over.
        Start(a);
        a.provider->SetInt(kLevelKey, 7);
        a.provider->SetInt(kHintsKey, 5);
        a.provider->SetInt(kDeviceIdKey, 111);
        a.provider->SetString("savedata_levels_status_0", "[0,0,0,0,0,0,1]");
        a.provider->SetInt("savedata_v2_Puzzle_Pieces", 40);
        a.provider->SetFloat("savedata_average_time_per_level", 61.5f);
        ASSERT_EQ(SaveNow(a), true);
    }

    testsupport::TempDir m_cloud;
    // Kept apart from m_cloud because tests that use a fresh folder for each case point it
    // elsewhere. It is initialised from m_cloud and so has to be declared after it.
    std::string m_cloudPath = m_cloud.Path(); // the folder the helpers look into
    FakeConfigs m_configs;
};

} // namespace

TEST_F(SavesProviderAndroidTest, SecondDeviceListsTheFirstDevicesSaveAndRestoresItsMirroredKeys) {
    Device a;
    SaveDeviceAAtLevel7(a);
    EXPECT_EQ(CloudFile()->Description(), "111_7");

    Device b;
    b.saveId = 222;
    b.level = 3;
    b.store->SetInt(kLevelKey, 3);
    b.store->SetInt(kConsentKey, 1);                         // device-local, never mirrored
    b.store->SetInt("savedata_unlocked_regular_level_2", 1); // mirrored, but not in A's record
    Start(b);
    ASSERT_TRUE(b.provider->IsSignedIn());

    std::vector<SaveInfo> saves = Await(b.provider->GetSaves({}));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].ID, 111);
    EXPECT_EQ(saves[0].Level, 7);
    EXPECT_EQ(saves[0].SaveDate.Ticks(), Utc(2026, 3, 15).Ticks());
    EXPECT_GT(saves[0].Level, GlobalGameData::AchievedLevel()); // what makes the offer

    testsupport::LogCapture log;
    EXPECT_TRUE(Await(b.provider->Restore({}, saves[0])));
    EXPECT_TRUE(log.Contains("[SavesProviderAndroid::Restore] ReadBinaryData: Success"));
    EXPECT_TRUE(log.Contains("[SavesProviderAndroid::Restore] success"));
    EXPECT_EQ(b.store->GetInt(kLevelKey, -1), 7);
    EXPECT_EQ(b.store->GetInt(kHintsKey, -1), 5);
    EXPECT_EQ(b.store->GetString("savedata_levels_status_0", ""), "[0,0,0,0,0,0,1]");
    EXPECT_EQ(b.store->GetInt("savedata_v2_Puzzle_Pieces", -1), 40);
    EXPECT_FLOAT_EQ(b.store->GetFloat("savedata_average_time_per_level", -1), 61.5f);
    EXPECT_EQ(b.store->GetInt(kDeviceIdKey, -1), 222); // B keeps its own id
    EXPECT_EQ(b.store->GetInt(kConsentKey, -1), 1);
    EXPECT_FALSE(b.store->HasKey("savedata_unlocked_regular_level_2")); // wiped: the cloud save replaces it
    EXPECT_FALSE(b.store->HasPendingChanges());
    // B's record is now the cloud's, carrying B's id for its next upload.
    std::string error;
    auto record = SaveData::Parse(b.provider->RecordJson(), error);
    ASSERT_TRUE(record) << error;
    // Without this flag the loop would pass when the id is absent from the record altogether.
    bool sawId = false;
    for (auto& p : record->KeyValuesInt) {
        if (p.key == kDeviceIdKey) {
            EXPECT_EQ(p.val, 222);
            sawId = true;
        }
    }
    EXPECT_TRUE(sawId);
}

TEST_F(SavesProviderAndroidTest, LowerLevelDeviceNeverOverwritesTheCloudFile) {
    struct Case {
        int level;
        bool committed;
    };
    // The cloud holds level 7. Levels 3 and 6 are refused, 7 and 9 are taken: a save is turned
    // down when the device is strictly behind, and equal levels may replace each other.
    for (Case c : {Case{3, false}, Case{6, false}, Case{7, true}, Case{9, true}}) {
        SCOPED_TRACE(c.level);
        testsupport::TempDir cloud; // a fresh account for each case
        m_cloudPath = cloud.Path();
        // The platform is reset and pointed at the new folder before the devices of this round
        // start, so nothing of the round before is seen.
        platform::GamesPlatform::ResetForTests();
        platform::GamesPlatform::SetCloudFolder(m_cloudPath);
        Device a;
        SaveDeviceAAtLevel7(a);
        Device b;
        b.saveId = 222;
        b.level = c.level;
        Start(b);
        b.provider->SetInt(kLevelKey, c.level);
        EXPECT_EQ(SaveNow(b), c.committed);
        EXPECT_EQ(CloudFile()->Description(),
                  c.committed ? engine::Format("222_{0}", c.level) : std::string("111_7"));
        // The local copy is written whether or not the cloud took it.
        EXPECT_NE(b.store->GetString(SavesProviderAndroid::kLocalCopyKey, "").find(kLevelKey),
                  std::string::npos);
        if (c.level > 7) {
            // A has to be made current again, or its save would be judged by B's id and level. At
            // this point the cloud holds 222_9 and A stands at 7. The equal case is left out, as A
            // could commit there.
            Use(a);
            EXPECT_EQ(SaveNow(a), false); // and now A is the one further back
        }
    }
}

TEST_F(SavesProviderAndroidTest, CloudRecordThatIsNotAWholeValidRecordChangesNothingLocally) {
    // Each document breaks one rule: the text has to be JSON, its top an object, a list an array,
    // an integer a number within 32 bits (3000000000 is above 2147483647), a float within range
    // (4e39 is above about 3.4e38), a key present, a text and given once per list.
    const char* documents[] = {
        "not json",
        "[1, 2, 3]",
        R"({"DeviceId": -1, "KeyValuesInt": {"key": "qnuillmoor_briskloom_level", "val": 9}})",
        R"({"DeviceId": -1, "KeyValuesInt": [{"key": "qnuillmoor_briskloom_level", "val": "9"}]})",
        R"({"DeviceId": -1, "KeyValuesInt": [{"key": "qnuillmoor_briskloom_level", "val": 3000000000}]})",
        R"({"DeviceId": -1, "KeyValuesInt": [{"key": "qnuillmoor_briskloom_level", "val": 9},
                                             {"key": "qnuillmoor_briskloom_level", "val": 10}]})",
        R"({"DeviceId": -1, "KeyValuesFloat": [{"key": "savedata_average_time_per_level", "val": 4e39}]})",
        R"({"DeviceId": -1, "KeyValuesString": [{"key": "savedata_levels_status_0", "val": 5}]})",
        R"({"DeviceId": -1, "KeyValuesString": [{"val": "x"}]})",
        // valid pairs first, a broken one last: nothing of the record may land
        R"({"DeviceId": -1, "KeyValuesString": [{"key": "savedata_levels_status_0", "val": "[1]"}],
            "KeyValuesInt": [{"key": "qnuillmoor_briskloom_level", "val": 9}, {"key": 5, "val": 1}]})",
    };
    Device b;
    b.saveId = 222;
    b.level = 3;
    b.store->SetInt(kLevelKey, 3);
    b.store->SetString("savedata_levels_status_0", "[0,1]");
    b.store->SetInt("savedata_unlocked_regular_level_2", 1);
    // Written out before the start, so the later check for pending changes speaks about the
    // refused restores and not about this setup.
    b.store->Save();
    Start(b);
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        // The description claims level 9 against the device's 3, so it would make a good offer;
        // the broken record is what has to stop it.
        WriteCloudDocument("111_9", document);
        const auto before = gamedatatest::StoreDump(*b.store);
        const std::string recordBefore = b.provider->RecordJson();
        EXPECT_TRUE(Await(b.provider->GetSaves({})).empty()) << "a record that is not valid is not offered";
        // As after a listing made before the document changed: the restore opens the file itself.
        testsupport::LogCapture log;
        EXPECT_FALSE(Await(b.provider->Restore({}, SaveInfo{111, 9, {}, nullptr})));
        EXPECT_TRUE(log.Contains("[SavesProviderAndroid::Restore] failed: "));
        EXPECT_EQ(gamedatatest::StoreDump(*b.store), before);
        EXPECT_FALSE(b.store->HasPendingChanges());
        EXPECT_EQ(b.provider->RecordJson(), recordBefore);
    }
}

// Records a broken or hostile device (or anyone holding the account) can leave on the cloud file, judged by
// a device at level 10 with 2 hints: what it is offered, what a restore writes and whether its saves may
// replace the file all follow the record's validated data; a record that fails a check changes nothing.
TEST_F(SavesProviderAndroidTest, HostileCloudRecordsAreJudgedByTheirValidatedDataAlone) {
    using Pairs = std::vector<std::pair<std::string, nlohmann::json>>;
    auto doc = [](const Pairs& ints, const Pairs& strings = {}) {
        nlohmann::json d = {{"DeviceId", -1},
                            {"KeyValuesInt", nlohmann::json::array()},
                            {"KeyValuesString", nlohmann::json::array()}};
        for (const auto& [k, v] : ints) {
            d["KeyValuesInt"].push_back({{"key", k}, {"val", v}});
        }
        for (const auto& [k, v] : strings) {
            d["KeyValuesString"].push_back({{"key", k}, {"val", v}});
        }
        return d.dump();
    };
    // Long enough that a log line quoting it whole would break the limit of 300 characters checked
    // at the end of each case.
    const std::string longKey(5000, 'k');
    struct Case {
        const char* name;
        std::string description;
        std::string document;
        // The level comes from the record's data. The three expectations then follow from the
        // device's level 10: data at 12 or 50 is listed, restored and blocks the device's save;
        // data at 3 is listed but not restored, and a save may replace it; a record that fails a
        // check is not listed, not restored and may be replaced.
        int listedLevel; // -1: not listed
        bool restored;
        bool saveAllowed; // a save of this device may replace the file
    };
    const Case cases[] = {
        {"agrees with its description and is further on", "111_12", doc({{kLevelKey, 12}, {kHintsKey, 3}}),
         12, true, false},
        {"description claims further than its data", "111_99", doc({{kLevelKey, 3}}), 3, false, true},
        {"description claims less than its data", "111_1", doc({{kLevelKey, 50}}), 50, true, false},
        {"description is not an id and a level", "junk", doc({{kLevelKey, 12}}), 12, true, false},
        {"no level in the data", "111_99", doc({{kHintsKey, 3}}), -1, false, true},
        {"the level only as text", "111_99", doc({}, {{kLevelKey, "50"}}), -1, false, true},
        {"level 0", "111_12", doc({{kLevelKey, 0}}), -1, false, true},
        {"a level past the setter's range", "111_12", doc({{kLevelKey, 2000000}}), -1, false, true},
        {"negative hints", "111_12", doc({{kLevelKey, 12}, {kHintsKey, -7}}), -1, false, true},
        {"more hints than the setter keeps", "111_12", doc({{kLevelKey, 12}, {kHintsKey, 5000000}}), -1,
         false, true},
        {"the hints only as text", "111_12", doc({{kLevelKey, 12}}, {{kHintsKey, "9"}}), -1, false, true},
        {"a theme that is none", "111_12", doc({{kLevelKey, 12}, {"SAVEDATA_THEME", 7}}), -1, false, true},
        {"a switch of 2", "111_12", doc({{kLevelKey, 12}, {"quillmoor_music_on", 2}}), -1, false, true},
        {"a negative counter", "111_12", doc({{kLevelKey, 12}, {"quillmoor_sessions_counter", -1}}), -1,
         false, true},
        {"a counter at the top of an int", "111_12",
         doc({{kLevelKey, 12}, {"savedata_played_levels_count", 2147483647}}), -1, false, true},
        {"an achievement count below zero", "111_12",
         doc({{kLevelKey, 12}, {"savedata_v2_Puzzle_Pieces", -3}}), -1, false, true},
        {"a time that is no tick count", "111_12",
         doc({{kLevelKey, 12}}, {{"savedata_install_date", "yesterday"}}), -1, false, true},
        {"a time past the year 9999", "111_12",
         doc({{kLevelKey, 12}}, {{"savedata_removeadspopup_watchnextdt", "3155378976000000000"}}), -1, false,
         true},
        {"a time beyond 64 bits", "111_12",
         doc({{kLevelKey, 12}}, {{"savedata_skip_level_screen_ad_show_dt", "99999999999999999999"}}), -1,
         false, true},
        {"a negative time", "111_12", doc({{kLevelKey, 12}}, {{"quillmoor_rate_game_24hours_check", "-5"}}),
         -1, false, true},
        {"an achievement time that is no tick count", "111_12",
         doc({{kLevelKey, 12}}, {{"savedata_v2_Puzzle_Pieces_dt", "soon"}}), -1, false, true},
        {"a long key given twice", "111_12", doc({{kLevelKey, 12}, {longKey, 1}, {longKey, 2}}), -1, false,
         true},
        {"a long text where a time belongs", "111_12",
         doc({{kLevelKey, 12}}, {{"savedata_install_date", std::string(5000, '9')}}), -1, false, true},
        {"a long description", std::string(3000, '_'), doc({{kLevelKey, 12}}), 12, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir cloud; // a fresh account for each record
        m_cloudPath = cloud.Path();
        platform::GamesPlatform::ResetForTests();
        platform::GamesPlatform::SetCloudFolder(m_cloudPath);
        Device b;
        b.saveId = 222;
        b.level = 10;
        b.store->SetInt(kLevelKey, 10);
        b.store->SetInt(kHintsKey, 2);
        b.store->Save();
        Start(b);
        WriteCloudDocument(c.description, c.document);
        testsupport::LogCapture log;
        // Taken after the start and after the document was planted, so whatever the start-up
        // itself wrote is part of the baseline.
        const auto before = gamedatatest::StoreDump(*b.store);
        const std::string recordBefore = b.provider->RecordJson();

        std::vector<SaveInfo> saves = Await(b.provider->GetSaves({}));
        EXPECT_EQ(saves.empty() ? -1 : saves[0].Level, c.listedLevel);
        // When nothing was listed, a made-up entry that claims level 99 goes to Restore instead.
        // This shows that Restore checks the file by itself and does not lean on an earlier
        // listing having filtered it.
        const SaveInfo offered = saves.empty() ? SaveInfo{111, 99, {}, nullptr} : saves[0];
        EXPECT_EQ(Await(b.provider->Restore({}, offered)), c.restored);
        if (c.restored) {
            EXPECT_EQ(b.store->GetInt(kLevelKey, -1), c.listedLevel);
        } else {
            EXPECT_EQ(gamedatatest::StoreDump(*b.store), before) << "a refused record changes nothing";
            EXPECT_EQ(b.provider->RecordJson(), recordBefore);
        }
        // The device's level in memory is still 10 here, as right after a restore in the same scene.
        EXPECT_EQ(SaveNow(b), c.saveAllowed);
        if (c.saveAllowed) {
            EXPECT_EQ(CloudFile()->Description(), "222_10");
        }
        // Keys, values and descriptions come from the cloud and can be thousands of characters
        // long, so they must not reach the log whole. The failure message is cut to 80 characters
        // for the same reason.
        for (const std::string& line : log.Lines()) {
            EXPECT_LE(line.size(), 300u) << line.substr(0, 80);
        }
    }
}

// Cloud files whose frame around the record is hostile: a revision at the end of its counter, a time that
// is no date, a file far larger than the service lets anyone store. None may stop this device from saving,
// none but the one still inside the counter is offered, and nothing overflows on the way (the build's
// sanitizer would end the test).
TEST_F(SavesProviderAndroidTest, HostileCloudFilesAreNotOfferedAndNeverStopTheNextSave) {
    const std::string fileName =
        std::string(SavesProviderAndroid::kCloudFileName) + platform::FolderSavedGameClient::kFileExtension;
    struct Case {
        const char* name;
        // Works on the parsed cloud file, whose outer fields such as revision and modified lie
        // around the record.
        std::function<void(nlohmann::json&)> edit; // of the file's record
        bool offered;                              // its record (level 5) is listed
        // Trailing spaces leave the JSON valid, so a padded file can be turned down for its size
        // alone. Zero, the default, means no padding.
        size_t padTo = 0;                          // bytes of trailing spaces that make the file this long
    };
    // INT64_MAX is refused while INT64_MAX - 1 is still offered, which marks the edge of the
    // counter. The size case asks for 6291456 bytes and leaves the content as it is.
    const Case cases[] = {
        {"a revision at the end of its counter", [](nlohmann::json& f) { f["revision"] = INT64_MAX; }, false},
        {"a revision one short of it", [](nlohmann::json& f) { f["revision"] = INT64_MAX - 1; }, true},
        {"a revision beyond 64 bits", [](nlohmann::json& f) { f["revision"] = UINT64_MAX; }, false},
        {"a time past the last date", [](nlohmann::json& f) { f["modified"] = INT64_MAX; }, false},
        {"a time before the first date", [](nlohmann::json& f) { f["modified"] = INT64_MIN; }, false},
        {"a file far larger than the service stores", [](nlohmann::json&) {}, false, size_t{6} * 1024 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir cloud;
        m_cloudPath = cloud.Path();
        platform::GamesPlatform::ResetForTests();
        platform::GamesPlatform::SetCloudFolder(m_cloudPath);
        Device b;
        b.saveId = 222;
        b.level = 10;
        Start(b);
        // A record this device could take (level 5, below its own), in a file made hostile around it.
        WriteCloudDocument(
            "111_5", R"({"DeviceId":-1,"KeyValuesInt":[{"key":"qnuillmoor_briskloom_level","val":5}]})");
        nlohmann::json file = nlohmann::json::parse(ReadText(cloud.File(fileName)));
        c.edit(file);
        std::string text = file.dump();
        // The sizes are unsigned, so without this check the subtraction would wrap round to a huge
        // count whenever padTo is the smaller one, as it is in the cases without padding.
        if (c.padTo > text.size()) {
            text.append(c.padTo - text.size(), ' ');
        }
        cloud.Write(fileName, text);

        testsupport::LogCapture log;
        std::vector<SaveInfo> saves = Await(b.provider->GetSaves({}));
        EXPECT_EQ(saves.size(), c.offered ? 1u : 0u);
        if (!saves.empty()) {
            EXPECT_EQ(saves[0].Level, 5);
        }
        // A file that cannot be offered must not block the upload either. The second save then
        // starts from the file that the first one wrote, so a bad revision or time carried over
        // would show there.
        EXPECT_EQ(SaveNow(b), true);
        EXPECT_EQ(CloudFile()->Description(), "222_10");
        EXPECT_EQ(SaveNow(b), true) << "and the next save goes on from the new file";
        for (const std::string& line : log.Lines()) {
            EXPECT_LE(line.size(), 300u) << line.substr(0, 80);
        }
    }
}

TEST_F(SavesProviderAndroidTest, LocalCopyLargerThanTheLimitIsRefusedBeforeItIsParsed) {
    std::string error;
    // The padding alone is exactly as long as the limit, and the short document has 16 characters.
    // Together they are 16 over and refused; with 16 spaces fewer the text is exactly at the limit
    // and accepted. The limit is thus the largest size allowed.
    const std::string padding(SaveData::kMaxDocumentBytes, ' ');
    EXPECT_FALSE(SaveData::Parse(R"({"DeviceId": -1})" + padding, error));
    EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
    EXPECT_TRUE(SaveData::Parse(R"({"DeviceId": -1})" + padding.substr(16), error)) << error;

    Device d;
    // Apart from its length this is a valid record with one pair. The empty record found after the
    // start therefore shows that the copy was dropped for its size and that no part of it was
    // kept.
    d.store->SetString(SavesProviderAndroid::kLocalCopyKey,
                       R"({"DeviceId":-1,"KeyValuesInt":[{"key":"a","val":1}]})" + padding);
    testsupport::LogCapture log;
    Start(d);
    EXPECT_TRUE(log.Contains("[SavesProviderAndroid::Init] the local copy is not a valid record"));
    EXPECT_EQ(d.provider->RecordJson(),
              R"({"DeviceId":-1,"KeyValuesInt":[],"KeyValuesFloat":[],"KeyValuesString":[]})");
}

TEST_F(SavesProviderAndroidTest, CorruptCloudFileIsNotListedAndChangesNothing) {
    Device a;
    SaveDeviceAAtLevel7(a);
    Device b;
    b.saveId = 222;
    b.level = 3;
    b.store->SetInt(kLevelKey, 3);
    Start(b);
    std::vector<SaveInfo> listed = Await(b.provider->GetSaves({}));
    ASSERT_EQ(listed.size(), 1u);
    m_cloud.Write(std::string(SavesProviderAndroid::kCloudFileName) +
                      platform::FolderSavedGameClient::kFileExtension,
                  "\x01\x02garbage");
    const auto before = gamedatatest::StoreDump(*b.store);
    EXPECT_TRUE(Await(b.provider->GetSaves({})).empty());
    // A listing made before the damage reads what it saw then; a restore without one finds nothing to read.
    SaveInfo stale;
    stale.ID = 111;
    stale.Level = 7;
    EXPECT_FALSE(Await(b.provider->Restore({}, stale)));
    EXPECT_EQ(gamedatatest::StoreDump(*b.store), before);
}

TEST_F(SavesProviderAndroidTest, RestoreWritesOnlyWhatTheSavesStoreMirrors) {
    Device b;
    b.saveId = 222;
    b.level = 3;
    b.store->SetInt(kConsentKey, 1);
    b.store->SetString("savedata_notifications_plan", "local plan");
    Start(b);
    // Mixes keys a restore may write with ones it must skip: the device's own id and consent, an
    // unknown achievement, a level number with a leading zero, a status given as a float, progress
    // given as a text, and keys kept on the device. Level, hints, the completed day and the month
    // data are the ones to land.
    WriteCloudDocument("111_9", R"({"DeviceId": -1,
        "KeyValuesInt": [{"key": "qnuillmoor_briskloom_level", "val": 9},
                         {"key": "savedata_generated_device_id", "val": 111},
                         {"key": "savedata_gdpr_accepted", "val": 0},
                         {"key": "savedata_v2_Not_An_Achievement", "val": 3},
                         {"key": "savedata_unlocked_regular_level_012", "val": 1},
                         {"key": "savedata_dq_completed_day_2026_3_14", "val": 1},
                         {"key": "quillmoor_briskloom_booster_hint", "val": 4}],
        "KeyValuesFloat": [{"key": "savedata_levels_status_1", "val": 2.5}],
        "KeyValuesString": [{"key": "savedata_notifications_plan", "val": "from the cloud"},
                            {"key": "savedata_v2_Puzzle_Pieces", "val": "forty"},
                            {"key": "savedata_crosspromo_reward_recieved_com.example.game", "val": "1"},
                            {"key": "quillmoor_briskloom_booster_hint", "val": "x"},
                            {"key": "savedata_dc_month_data_2026_2", "val": "{}"}]})");
    std::vector<SaveInfo> saves = Await(b.provider->GetSaves({}));
    // Keys that are not mirrored do not make this record invalid: it is still listed, and the
    // restore passes over them. Compare the documents above where one bad value refuses the whole
    // record.
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_TRUE(Await(b.provider->Restore({}, saves[0])));
    EXPECT_EQ(b.store->GetInt(kLevelKey, -1), 9);
    EXPECT_EQ(b.store->GetInt(kDeviceIdKey, -1), 222);
    EXPECT_EQ(b.store->GetInt(kConsentKey, -1), 1);
    EXPECT_EQ(b.store->GetString("savedata_notifications_plan", ""), "local plan");
    EXPECT_FALSE(b.store->HasKey("savedata_v2_Not_An_Achievement"));
    EXPECT_FALSE(b.store->HasKey("savedata_unlocked_regular_level_012"));
    EXPECT_FALSE(b.store->HasKey("savedata_levels_status_1"));  // statuses are texts
    EXPECT_FALSE(b.store->HasKey("savedata_v2_Puzzle_Pieces")); // progress is an integer
    EXPECT_FALSE(b.store->HasKey("savedata_crosspromo_reward_recieved_com.example.game"));
    EXPECT_EQ(b.store->GetInt("savedata_dq_completed_day_2026_3_14", -1), 1);
    EXPECT_EQ(b.store->GetString("savedata_dc_month_data_2026_2", ""), "{}");
    // Texts first, then integers: a fixed key in both lists ends with its integer.
    EXPECT_EQ(b.store->TypeOf(kHintsKey), engine::PrefType::Int);
    EXPECT_EQ(b.store->GetInt(kHintsKey, -1), 4);
}

// Every key a feature writes through the saves store reaches the cloud record, so a restore brings it back.
TEST_F(SavesProviderAndroidTest, RestoreBringsBackTheFeaturesOtherMirroredKeys) {
    const char* ints[] = {"briskloom_ads_views_count",
                          "savedata_unlocked_rare_level_4",
                          "savedata_preview_active_anim_showed_6",
                          "savedata_preview_complete_anim_showed_5",
                          "savedata_preview_additional_complete_anim_showed_Rare_2",
                          "savedata_internetcheck_was_locked",
                          "savedata_dc_base_configs_active",
                          "savedata_dq_base_configs_active",
                          "savedata_dc_reward_feature_coldstart_checked",
                          "savedata_custom_events_need_collect_data",
                          "savedata_custom_events_playtime_3600"};
    const std::pair<const char*, const char*> strings[] = {
        {"savedata_dc_base_configs_link_data", "text"},
        {"savedata_dq_base_configs_link_data", "text"},
        {"savedata_custom_events_start_date", "text"},
        {"savedata_v2_Puzzle_Pieces_dt", "638000000000000000"}, // times of the achievements: tick counts
        {"savedata_rewarded_Retention_dt", "638000000000000000"}};
    // Near misses of accepted patterns: rare in lower case where Rare is accepted above, a letter
    // where a number belongs, and a name that is no achievement. They must be skipped without
    // stopping the rest of the record from being restored.
    const char* refused[] = {"savedata_preview_additional_complete_anim_showed_rare_2",
                             "savedata_preview_active_anim_showed_x", "savedata_v2_Nothing_dt"};
    nlohmann::json doc = {{"DeviceId", -1},
                          {"KeyValuesInt", nlohmann::json::array({{{"key", kLevelKey}, {"val", 9}}})},
                          {"KeyValuesString", nlohmann::json::array()}};
    for (const char* key : ints) {
        doc["KeyValuesInt"].push_back({{"key", key}, {"val", 3}});
    }
    for (const char* key : refused) {
        doc["KeyValuesInt"].push_back({{"key", key}, {"val", 3}});
    }
    for (auto [key, value] : strings) {
        doc["KeyValuesString"].push_back({{"key", key}, {"val", value}});
    }
    // The key is also among the integers above, so the record holds it twice in different lists.
    // The integer 3 is the one that has to be in the store afterwards.
    doc["KeyValuesString"].push_back({{"key", "briskloom_ads_views_count"}, {"val", "3"}}); // wrong kind
    Device b;
    b.saveId = 222;
    // Runs at the default level 1, so the record's level 9 is further on and the restore is
    // allowed.
    Start(b);
    WriteCloudDocument("111_9", doc.dump());
    std::vector<SaveInfo> saves = Await(b.provider->GetSaves({}));
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_TRUE(Await(b.provider->Restore({}, saves[0])));
    for (const char* key : ints) {
        EXPECT_EQ(b.store->GetInt(key, -1), 3) << key;
    }
    for (auto [key, value] : strings) {
        EXPECT_EQ(b.store->GetString(key, ""), value) << key;
    }
    for (const char* key : refused) {
        EXPECT_FALSE(b.store->HasKey(key)) << key;
    }
}

TEST_F(SavesProviderAndroidTest, LocalCopyThatIsNotJsonIsDiscardedAndTheStartSignsIn) {
    Device d;
    // The text breaks off inside a list. A start must neither fail on it nor keep the part before
    // the break: it goes on with an empty record and signs in.
    d.store->SetString(SavesProviderAndroid::kLocalCopyKey, "{\"DeviceId\": -1, \"KeyValuesInt\": [");
    testsupport::LogCapture log;
    Start(d);
    EXPECT_TRUE(log.Contains("[SavesProviderAndroid::Init] start"));
    EXPECT_TRUE(log.Contains("[SavesProviderAndroid::Init] the local copy is not a valid record"));
    EXPECT_TRUE(log.Contains("[SavesProviderAndroid::Init] authenticate res: Success"));
    EXPECT_TRUE(d.provider->IsSignedIn());
    EXPECT_EQ(d.provider->RecordJson(),
              R"({"DeviceId":-1,"KeyValuesInt":[],"KeyValuesFloat":[],"KeyValuesString":[]})");
    // Shows that the provider is in working order after dropping the copy: it takes a value and
    // commits it.
    d.provider->SetInt("k", 1);
    EXPECT_EQ(SaveNow(d), true);
}

TEST_F(SavesProviderAndroidTest, LocalCopyIsTheStartingRecord) {
    Device d;
    // The float list is left out on purpose of the check below: a list that is absent is read as
    // empty and written out again as an empty one.
    d.store->SetString(SavesProviderAndroid::kLocalCopyKey,
                       R"({"DeviceId":-1,"KeyValuesInt":[{"key":"a","val":1}],"KeyValuesString":[]})");
    Start(d);
    EXPECT_EQ(
        d.provider->RecordJson(),
        R"({"DeviceId":-1,"KeyValuesInt":[{"key":"a","val":1}],"KeyValuesFloat":[],"KeyValuesString":[]})");
}

TEST_F(SavesProviderAndroidTest, MalformedDescriptionCountsAsNoLevelAndEveryCallCompletes) {
    Device d;
    d.saveId = -5;
    d.level = 2;
    Start(d);
    // None of these is two integers joined by one underscore. The record beneath them has no pairs
    // and so no level, which leaves nothing to offer and nothing that could hold back a save of a
    // device at level 2.
    for (const char* description : {"garbage", "1_2_3", "_7", "12_", "x_7"}) {
        SCOPED_TRACE(description);
        WriteCloudDocument(description, R"({"DeviceId":-1})");
        EXPECT_TRUE(Await(d.provider->GetSaves({})).empty());
        EXPECT_EQ(SaveNow(d), true); // the malformed file is overwritten
        // A negative id is written with its sign, so -5 and 2 give -5_2. The next round replaces
        // this file again, so each description is tried on its own.
        EXPECT_EQ(CloudFile()->Description(), "-5_2");
    }
}

TEST_F(SavesProviderAndroidTest, SavesDuringOneCommitShareOneFurtherCommit) {
    auto client = std::make_shared<HoldingClient>(m_cloud.Path());
    // Installed before the start so that the provider works through it from the beginning. Holding
    // is switched on after the start, to let the start-up run its course first.
    platform::GamesPlatform::SetSavedGameClientForTests(client);
    Device d;
    d.saveId = 1;
    d.level = 4;
    Start(d);
    client->hold = true;
    std::vector<int> answers(4, -1);
    d.provider->Save({}, [&](bool ok) { answers[0] = ok; });
    ASSERT_TRUE(StepUntil([&] { return d.provider->IsSaveInProcess(); }));
    const int readsBefore = client->reads;
    for (int i = 1; i < 4; ++i) {
        // The index is captured by value, because the completion runs long after the loop has
        // moved on; by reference it would no longer name this save.
        d.provider->Save({}, [&answers, i](bool ok) { answers[i] = ok; });
    }
    // All three have opened and read the file (the opens take real time on the pool) and joined the queue.
    ASSERT_TRUE(StepUntil([&] { return client->reads == readsBefore + 3; }));
    // The reads are counted just before the provider gets their bytes, so a few frames are needed
    // for the three saves to reach the queue. Releasing earlier could let one of them start a
    // commit of its own.
    Step(2);
    EXPECT_EQ(client->commits, 1);
    client->Release();
    ASSERT_TRUE(StepUntil([&] { return answers[3] != -1; }));
    // Four saves make two commits: the one that was held, and one more that answers the three that
    // came in meanwhile. The frames stepped below show that no third commit trails behind.
    EXPECT_EQ(client->commits, 2);
    EXPECT_EQ(answers, (std::vector<int>{1, 1, 1, 1}));
    Step(5);
    EXPECT_EQ(client->commits, 2);
    EXPECT_FALSE(d.provider->IsSaveInProcess());
}

// Saves queued during a commit are answered by the further commit, also when it ends before committing.
TEST_F(SavesProviderAndroidTest, FurtherCommitThatEndsEarlyStillAnswersTheSavesQueuedForIt) {
    enum class EarlyEnd { OpenFails, CloudFurtherOn };
    for (EarlyEnd end : {EarlyEnd::OpenFails, EarlyEnd::CloudFurtherOn}) {
        SCOPED_TRACE(end == EarlyEnd::OpenFails ? "open fails" : "cloud further on");
        testsupport::TempDir cloud;
        platform::GamesPlatform::ResetForTests();
        platform::GamesPlatform::SetCloudFolder(cloud.Path());
        auto client = std::make_shared<HoldingClient>(cloud.Path());
        platform::GamesPlatform::SetSavedGameClientForTests(client);
        Device d;
        d.saveId = 1;
        d.level = 4;
        Start(d);
        d.provider->SetInt(kLevelKey, 4);
        client->hold = true;
        std::vector<int> answers(3, -1);
        // Counts the answers per save, since a completion called twice with the same value would
        // not show in answers.
        std::vector<int> calls(3, 0);
        auto answer = [&answers, &calls](int i) {
            return [&answers, &calls, i](bool ok) {
                answers[i] = ok;
                ++calls[i];
            };
        };
        d.provider->Save({}, answer(0));
        ASSERT_TRUE(StepUntil([&] { return d.provider->IsSaveInProcess(); }));
        const int readsBefore = client->reads;
        d.provider->Save({}, answer(1));
        d.provider->Save({}, answer(2));
        // Both have opened and read the file (the opens take real time on the pool), then join the queue.
        ASSERT_TRUE(StepUntil([&] { return client->reads == readsBefore + 2; }));
        Step(2);
        ASSERT_EQ(client->commits, 1);
        // The three saves have passed their own opens by now, so the failure strikes the further
        // commit that is made on their behalf, and the commit being held can still succeed.
        if (end == EarlyEnd::OpenFails) {
            client->failOpens = true;
        } else {
            // Lowering the level after the first commit was requested turns the device into one
            // that is behind its own upload: the cloud gets level 4, and the further commit finds
            // the device at 3 and is refused.
            GlobalGameData::SetAchievedLevel(3); // the commit on its way holds level 4: further on than now
        }
        client->Release();
        ASSERT_TRUE(StepUntil([&] { return answers[1] != -1 && answers[2] != -1; }));
        // The first save did reach the cloud and answers true. The two queued ones share the early
        // end of the further commit and answer false, and the commit count below stays at 1
        // because that attempt stopped before committing.
        EXPECT_EQ(answers, (std::vector<int>{1, 0, 0}));
        Step(5);
        EXPECT_EQ(calls, (std::vector<int>{1, 1, 1}));
        EXPECT_EQ(client->commits, 1);
        EXPECT_FALSE(d.provider->IsSaveInProcess());
    }
}

TEST_F(SavesProviderAndroidTest, CancelledWaitDuringACommitClearsTheCommitFlagAndAnswersEveryone) {
    auto client = std::make_shared<HoldingClient>(m_cloud.Path());
    platform::GamesPlatform::SetSavedGameClientForTests(client);
    Device d;
    d.saveId = 1;
    d.level = 4;
    Start(d);
    client->hold = true;
    engine::CancellationTokenSource cts;
    std::vector<int> answers(3, -1);
    std::vector<int> calls(3, 0);
    for (int i = 0; i < 3; ++i) {
        // The three saves share one token, so a single cancel ends both the commit under way and
        // the saves that wait for it.
        d.provider->Save(cts.Token(), [&answers, &calls, i](bool ok) {
            answers[i] = ok;
            ++calls[i];
        });
        if (i == 0) {
            ASSERT_TRUE(StepUntil([&] { return d.provider->IsSaveInProcess(); }));
        }
    }
    ASSERT_TRUE(StepUntil([&] { return client->held.size() == 1 && answers[2] == -1; }));
    cts.Cancel();
    // The client still holds the commit and has not answered, so the flag can clear only through
    // the cancellation. Were it left set, later saves would queue behind a commit that nobody
    // finishes.
    ASSERT_TRUE(StepUntil([&] { return !d.provider->IsSaveInProcess(); }));
    Step(2);
    EXPECT_EQ(answers, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 1}));
    // A later save with a live token commits again.
    client->Release();
    Step(2);
    EXPECT_EQ(SaveNow(d), true);
    EXPECT_EQ(client->commits, 2);
}

TEST_F(SavesProviderAndroidTest, NotSignedInIgnoresTheRecordAndAnswersFalse) {
    platform::GamesPlatform::SetCloudFolder("");
    Device d;
    testsupport::LogCapture log;
    Start(d);
    EXPECT_TRUE(log.Contains("[SavesProviderAndroid::Init] authenticate res: NotSignedIn"));
    EXPECT_FALSE(d.provider->IsSignedIn());
    d.provider->SetInt("a", 1);
    d.provider->SetString("b", "x");
    d.provider->DeleteKey("c");
    const std::string empty = R"({"DeviceId":-1,"KeyValuesInt":[],"KeyValuesFloat":[],"KeyValuesString":[]})";
    EXPECT_EQ(d.provider->RecordJson(), empty);
    EXPECT_EQ(SaveNow(d), false);
    // The save answers false because nothing went to the cloud, yet the local copy is written all
    // the same. It holds the empty record, since the setters above were ignored.
    EXPECT_EQ(d.store->GetString(SavesProviderAndroid::kLocalCopyKey, ""), empty);
    EXPECT_TRUE(Await(d.provider->GetSaves({})).empty());
    EXPECT_FALSE(Await(d.provider->Restore({}, SaveInfo{})));
}

TEST_F(SavesProviderAndroidTest, TheSavesStoreStartsThisProviderThroughItsFactory) {
    Saves::SetProviderFactory([] { return std::make_unique<SavesProviderAndroid>(); });
    bool done = false;
    Saves::Init({}).Forget([&done](std::exception_ptr) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    // The cast gives null if Saves had made a provider of another type, so this proves that the
    // factory's instance is the one in use.
    auto* provider = dynamic_cast<SavesProviderAndroid*>(Saves::CloudProvider());
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(provider->IsSignedIn());
    Saves::SetInt("savedata_v2_Retention", 3);
    // A plain bool is enough here because the wait is for true: a refusal would leave it false and
    // end in the time limit.
    bool saved = false;
    Saves::SaveCloud([&saved](bool ok) { saved = ok; });
    ASSERT_TRUE(StepUntil([&] { return saved; }));
    EXPECT_NE(CloudFile()->Description().find("_"), std::string::npos);
}

TEST(SaveDataRecord, DocumentKeepsItsFieldOrderAndPairOrder) {
    // The lists keep the order in which keys were first set and are not sorted. Setting b again
    // replaces its value where it stands, so the result is b with 3 and then a with 1.
    SaveData data;
    data.SetInt("b", 2);
    data.SetInt("a", 1);
    // A float has to be written with as many digits as a float needs, 0.1 and not the longer
    // decimals that widening it to a double would bring out.
    data.SetFloat("f", 0.1f);
    data.SetString("s", "x");
    data.SetInt("b", 3); // in place
    data.SetString("a", "also text");
    EXPECT_EQ(data.ToJson(), R"({"DeviceId":-1,"KeyValuesInt":[{"key":"b","val":3},{"key":"a","val":1}],)"
                             R"("KeyValuesFloat":[{"key":"f","val":0.1}],)"
                             R"("KeyValuesString":[{"key":"s","val":"x"},{"key":"a","val":"also text"}]})");
    // The key a stands in both the integer and the text list, as the lists are independent of each
    // other. Deleting it removes it from both and leaves the order of the rest alone.
    data.DeleteKey("a");
    EXPECT_EQ(data.ToJson(),
              R"({"DeviceId":-1,"KeyValuesInt":[{"key":"b","val":3}],)"
              R"("KeyValuesFloat":[{"key":"f","val":0.1}],"KeyValuesString":[{"key":"s","val":"x"}]})");
    std::string error;
    auto back = SaveData::Parse(data.ToJson(), error);
    ASSERT_TRUE(back) << error;
    // Comparing the two texts checks values, kinds and order at once, as a restart that loads the
    // local copy depends on nothing being lost on the way.
    EXPECT_EQ(back->ToJson(), data.ToJson());
}

TEST(SaveDataRecord, DescriptionIsTwoIntegers) {
    EXPECT_EQ(SavesProviderAndroid::Description(-2147483647, 12), "-2147483647_12");
    int id = 0;
    int level = 0;
    // The minus sign belongs to the id, and the underscore is the one separator, so -5_7 reads as
    // -5 and 7.
    EXPECT_TRUE(SavesProviderAndroid::ParseDescription("-5_7", id, level));
    EXPECT_EQ(id, -5);
    EXPECT_EQ(level, 7);
    // These cover an empty text, a missing separator, a missing part on either side, a part that
    // is no number, a third part and a wrong separator. Each has to be refused as a whole, without
    // settling for the part that can be read.
    for (const char* bad : {"", "5", "5_", "_7", "a_7", "5_7_1", "5 7"}) {
        EXPECT_FALSE(SavesProviderAndroid::ParseDescription(bad, id, level)) << bad;
    }
}
