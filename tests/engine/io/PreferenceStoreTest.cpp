/*
 * Drives PreferenceStore against real files in a temporary folder, from typed reads and deletes to
 * damaged files and a writer killed in mid-work. Changes collect in memory until Save or the
 * destructor commits them, so the tests usually destroy a store and open the same path again to
 * see what reached the file. The crash test goes further: a forked child commits numbered bursts
 * and reports each through a pipe, and the parent kills it and checks that the file holds whole
 * bursts only. WriteBurst and ExpectBurst share one set of formulas and must change together.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <memory>
#include <poll.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "EngineTest.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"

using engine::FileSystem;
using engine::PreferenceStore;
using engine::PrefType;

namespace {

// Checked with SQLite itself rather than through the store, so a store that hid damage would still fail.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    // Without SQLITE_OPEN_CREATE a missing file is an error, instead of becoming a new empty
    // database that would pass the check.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            answer = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    // SQLite usually hands out a handle even when opening fails, so the close stands outside the
    // success branch. The error text was copied into the string before this point.
    sqlite3_close_v2(db);
    return answer;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    // The corrupt-file test installs a manual clock through this static setter. Resetting it here
    // also covers a test that an ASSERT ended early.
    void TearDown() override { engine::Clock::SetSource(nullptr); }
    // Destroys the old store before opening the file again, which also flushes its pending
    // changes. Tests may therefore skip Save before calling this, but it can't be used to show
    // that unsaved changes are lost. The caller's pointer is empty until the result is assigned to
    // it.
    std::unique_ptr<PreferenceStore> Reopen(std::unique_ptr<PreferenceStore>& store) {
        store.reset();
        return PreferenceStore::Open(m_path);
    }

    // Members are initialised in the order they are declared, and each of the next two is built
    // from the one before, so this order must stay.
    testsupport::TempDir m_tmp;
    const std::string m_dir = m_tmp.Path();
    const std::string m_path = m_dir + "/prefs.db";
};

} // namespace

TEST_F(PreferenceStoreTest, ReadingAKeyAsAnotherTypeYieldsTheDefault) {
    auto store = PreferenceStore::Open(m_path);
    store->SetInt("i", 7);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "text");
    store->SetFloat("whole", 3.0f); // stays a float although it is a whole number
    store->Save();

    // One expected row per key. The values -1, -1.0f and "none" are the defaults passed to the
    // getters, so they mark a read as the wrong type: "f" holds 2.5f, and GetInt must give -1, not
    // a truncated 2.
    struct Case {
        const char* key;
        PrefType type;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const std::vector<Case> cases = {
        {"i", PrefType::Int, 7, -1.0f, "none"},         {"f", PrefType::Float, -1, 2.5f, "none"},
        {"s", PrefType::String, -1, -1.0f, "text"},     {"whole", PrefType::Float, -1, 3.0f, "none"},
        {"missing", PrefType::None, -1, -1.0f, "none"},
    };
    for (int pass = 0; pass < 2; ++pass) { // in memory, then as loaded from the file
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "key " << c.key << " pass " << pass);
            EXPECT_EQ(store->TypeOf(c.key), c.type);
            EXPECT_EQ(store->HasKey(c.key), c.type != PrefType::None);
            EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
            EXPECT_EQ(store->GetString(c.key, "none"), c.asString);
        }
        store = Reopen(store);
    }
}

// The text "5" looks like a number, yet GetInt must return its default: values are not converted
// between types. The single entry in Keys after reopening shows that the saved int did not stay
// behind beside the string.
TEST_F(PreferenceStoreTest, SettingAnotherTypeReplacesTheType) {
    auto store = PreferenceStore::Open(m_path);
    store->SetInt("k", 5);
    store->Save();
    store->SetString("k", "5");
    EXPECT_EQ(store->TypeOf("k"), PrefType::String);
    EXPECT_EQ(store->GetInt("k", -1), -1);
    store = Reopen(store);
    EXPECT_EQ(store->TypeOf("k"), PrefType::String);
    EXPECT_EQ(store->GetString("k"), "5");
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"k"});
}

TEST_F(PreferenceStoreTest, EdgeValuesAndHostileKeysSurviveReopenExactly) {
    // The explicit lengths are needed because building a string from a plain literal stops at the
    // first NUL: "a\0b" would become just "a".
    const std::string nulKey("a\0b", 3);
    const std::string nulValue("x\0y\0", 4);
    const std::string bigValue(64 * 1024, 'z');
    // Serves as both key and value. If it were pasted into a statement's text, its quote would end
    // the literal early; it must come back as plain data.
    const std::string injection = "'); DROP TABLE prefs; --";
    {
        auto store = PreferenceStore::Open(m_path);
        store->SetInt("int.min", std::numeric_limits<int>::min());
        store->SetInt("int.max", std::numeric_limits<int>::max());
        // The smallest positive subnormal float turns into zero if any step rounds it or flushes
        // subnormals. Together with 0.1f, which has no exact binary form, it demands a bit-exact
        // round trip.
        store->SetFloat("float.tiny", std::numeric_limits<float>::denorm_min());
        store->SetFloat("float.point1", 0.1f);
        store->SetFloat("float.negzero", -0.0f);
        store->SetFloat("float.inf", -std::numeric_limits<float>::infinity());
        store->SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("text.empty", "");
        store->SetString("text.unicode", "Привет مرحبا ✓");
        store->SetString("text.nul", nulValue);
        store->SetString("text.big", bigValue);
        store->SetString(injection, injection);
        store->SetInt(nulKey, 1);
        // The empty string is an ordinary key. No Save follows, so everything in this block
        // reaches the file through the destructor.
        store->SetInt("", 2);
    }
    auto store = PreferenceStore::Open(m_path);
    EXPECT_EQ(store->GetInt("int.min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("int.max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("float.tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetFloat("float.point1"), 0.1f);
    // -0.0f compares equal to 0.0f, so only the sign bit can tell them apart. The default of 1.0f
    // has a clear sign bit, so a missing key fails too.
    EXPECT_TRUE(std::signbit(store->GetFloat("float.negzero", 1.0f)));
    EXPECT_EQ(store->GetFloat("float.inf"), -std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, which rules out EXPECT_EQ.
    EXPECT_TRUE(std::isnan(store->GetFloat("float.nan")));
    EXPECT_EQ(store->TypeOf("text.empty"), PrefType::String);
    // The default "def" separates a stored empty text from a missing key.
    EXPECT_EQ(store->GetString("text.empty", "def"), "");
    EXPECT_EQ(store->GetString("text.unicode"), "Привет مرحبا ✓");
    EXPECT_EQ(store->GetString("text.nul"), nulValue);
    EXPECT_EQ(store->GetString("text.big"), bigValue);
    EXPECT_EQ(store->GetString(injection), injection);
    EXPECT_EQ(store->GetInt(nulKey), 1);
    EXPECT_FALSE(store->HasKey("a")); // the key is not cut at its NUL
    EXPECT_EQ(store->GetInt(""), 2);

    const std::vector<std::string> keys = store->Keys();
    // Two ints, five floats, four texts, the quoted key, the key with a NUL and the empty key make
    // 14.
    EXPECT_EQ(keys.size(), 14u);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(PreferenceStoreTest, DeletesReachTheFileOnlyWithSave) {
    auto store = PreferenceStore::Open(m_path);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    store->Save();

    store->DeleteKey("b");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("b", -1), -1);
    store->Save();
    store = Reopen(store);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));

    // The order of these two calls has to survive until Save: a store that wrote its new values
    // first and cleared the table afterwards would lose "d".
    store->DeleteAll();
    store->SetInt("d", 4); // a set after DeleteAll survives it
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"d"});
    store->Save();
    store = Reopen(store);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"d"});
    EXPECT_EQ(store->GetInt("d"), 4);

    store->DeleteKey("d");
    store->SetInt("d", 5); // delete then set again writes the last value
    // Deleting a key that was not set must neither fail nor disturb the other pending changes. The
    // reopen then commits them without a Save.
    store->DeleteKey("never-there");
    store = Reopen(store);
    EXPECT_EQ(store->GetInt("d"), 5);
}

TEST_F(PreferenceStoreTest, UnsavedChangesStayInMemoryUntilSave) {
    auto store = PreferenceStore::Open(m_path);
    EXPECT_FALSE(store->HasPendingChanges());
    store->SetInt("saved", 1);
    store->Save();
    EXPECT_FALSE(store->HasPendingChanges());
    store->SetInt("unsaved", 2);
    store->DeleteKey("saved");
    EXPECT_TRUE(store->HasPendingChanges());

    // A second reader sees what a restart after a crash would see: only committed values.
    auto other = PreferenceStore::Open(m_path);
    EXPECT_EQ(other->GetInt("saved", -1), 1);
    EXPECT_FALSE(other->HasKey("unsaved"));
    // Ends the second connection before the first store flushes, so no other reader is open during
    // that write.
    other.reset();

    store.reset(); // the destructor flushes
    store = PreferenceStore::Open(m_path);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"unsaved"});

    // Nothing is set after the clear, so a pending DeleteAll must count as a change by itself.
    store->DeleteAll();
    EXPECT_TRUE(store->HasPendingChanges());
}

TEST_F(PreferenceStoreTest, CorruptFileIsMovedAsideAndAFreshStoreWorks) {
    // Freezing the clock at 2031-04-05 06:07:08 UTC makes the name of the moved file predictable:
    // its suffix is 20310405060708.
    engine::Clock::SetSource(std::make_shared<engine::ManualClockSource>(
        engine::DateTime::FromParts(2031, 4, 5, 6, 7, 8, 0, engine::DateTimeKind::Utc)));
    // A fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string randomBytes(8192, '\0');
    for (char& c : randomBytes) {
        c = static_cast<char>(rng());
    }
    // A real store whose pages after the header are overwritten: SQLite opens it, the check must catch it.
    const auto damagedStore = [&] {
        {
            auto store = PreferenceStore::Open(m_path);
            // 500 values of 100 characters come to 50,000 bytes, which takes the file well past
            // the first 4096 that the damage loop leaves alone.
            for (int i = 0; i < 500; ++i) {
                store->SetString(engine::Format("key.{0}", i), std::string(100, 'v'));
            }
        }
        auto bytes = FileSystem::ReadAllBytes(m_path).value();
        // Starting at 4096 keeps the 100-byte SQLite header intact, and every seventh byte from
        // there on is replaced.
        for (size_t i = 4096; i < bytes.size(); i += 7) {
            bytes[i] = static_cast<uint8_t>(rng());
        }
        return std::string(bytes.begin(), bytes.end());
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"random bytes", randomBytes},
        {"short text", "this is not a database"},
        {"damaged pages", damagedStore()},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        // Clears the file moved aside by the previous case. As the clock stands still, it would
        // otherwise hold the name this case expects.
        FileSystem::DeleteDirectory(m_dir);
        FileSystem::CreateDirectory(m_dir);
        ASSERT_TRUE(FileSystem::WriteAllText(m_path, content));

        // The capture has to exist before Open, which is where the message is logged.
        testsupport::LogCapture log;
        auto store = PreferenceStore::Open(m_path);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->Path(), m_path);
        EXPECT_TRUE(store->Keys().empty());
        EXPECT_TRUE(log.Contains("moved aside"));
        // The moved file must equal the bad content byte for byte, so a user's damaged data can
        // still be examined.
        EXPECT_EQ(FileSystem::ReadAllText(m_path + ".corrupt-20310405060708"), content);

        store->SetString("after", "works");
        store = Reopen(store);
        EXPECT_EQ(store->GetString("after"), "works");
        // The store is closed first, so the check sees the finished replacement file with no other
        // connection on it.
        store.reset();
        EXPECT_EQ(IntegrityCheck(m_path), "ok");
    }

    // A second bad file within the same second keeps the first one.
    ASSERT_TRUE(FileSystem::WriteAllText(m_path, "garbage again"));
    // The store is destroyed at once, as only the effect of opening matters. The last loop case
    // left its moved file in place and the clock has not advanced, so the plain name is taken and
    // "-1" is appended.
    PreferenceStore::Open(m_path).reset();
    EXPECT_EQ(FileSystem::ReadAllText(m_path + ".corrupt-20310405060708-1"), "garbage again");
    EXPECT_TRUE(FileSystem::FileExists(m_path + ".corrupt-20310405060708"));
}

TEST_F(PreferenceStoreTest, UnopenablePathFallsBackToMemory) {
    // A path that leads through a regular file can't be opened by any user, so the test does not
    // depend on permissions.
    ASSERT_TRUE(FileSystem::WriteAllText(m_dir + "/file", "a file where a folder should be"));
    testsupport::LogCapture log;
    auto store = PreferenceStore::Open(m_dir + "/file/prefs.db");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.Contains("kept in memory only"));
    store->SetInt("k", 3);
    store->Save();
    EXPECT_EQ(store->GetInt("k"), 3);
    // Save on the fallback store still settles the pending changes, so callers need no special
    // case for it.
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(FileSystem::ReadAllText(m_dir + "/file"), "a file where a folder should be");
}

TEST_F(PreferenceStoreTest, FolderInTheStoresPlaceIsNamedAndLeftWhereItIs) {
    // Creating the inner folder makes prefs.db itself a directory, and a non-empty one.
    ASSERT_TRUE(FileSystem::CreateDirectory(m_path + "/inside"));
    testsupport::LogCapture log;
    auto store = PreferenceStore::Open(m_path);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.Contains(m_path + " is a directory; preferences are kept in memory only"));
    EXPECT_TRUE(FileSystem::DirectoryExists(m_path + "/inside")); // not moved aside as a corrupt store
    // One entry in the listing proves that no ".corrupt" sibling was made.
    EXPECT_EQ(FileSystem::List(m_dir), std::vector<std::string>{"prefs.db"});
}

TEST_F(PreferenceStoreTest, InMemoryStoreBehavesLikeAFileStore) {
    auto store = PreferenceStore::OpenInMemory();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->Path().empty());
    store->SetFloat("f", 1.5f);
    store->Save();
    EXPECT_EQ(store->GetFloat("f"), 1.5f);
    EXPECT_EQ(store->GetInt("f", 9), 9);
    store->DeleteAll();
    store->Save();
    EXPECT_TRUE(store->Keys().empty());
}

// The current store is registered as a raw pointer and stays owned by the test. Destroying some
// other store must leave the registration alone, while destroying the registered one must clear
// it, or Current would return a dangling pointer.
TEST_F(PreferenceStoreTest, DestroyedCurrentStoreIsCleared) {
    auto store = PreferenceStore::OpenInMemory();
    auto other = PreferenceStore::OpenInMemory();
    PreferenceStore::SetCurrent(store.get());
    other.reset();
    EXPECT_EQ(PreferenceStore::Current(), store.get());
    store.reset();
    EXPECT_EQ(PreferenceStore::Current(), nullptr);
}

// [Crash safety]

namespace {

// Rounds 3, 7 and 11 kill the writer early and the other nine wait for a first report, so both
// kinds of kill occur.
constexpr int kCrashRounds = 12;
constexpr int kKeysPerBurst = 40;
constexpr auto kFirstReportTimeout = std::chrono::seconds(5);

std::string BurstKey(int burst, int i) {
    return engine::Format("burst.{0}.{1}", burst, i);
}

// Mixed types, and texts long enough that a burst spans several pages of the log.
void WriteBurst(PreferenceStore& store, int burst) {
    for (int i = 0; i < kKeysPerBurst; ++i) {
        const std::string key = BurstKey(burst, i);
        switch (i % 3) {
        case 0:
            // Values are unique across bursts because i stays below 1000: burst 2 with i = 3 gives
            // 2003. A value left from another burst would show.
            store.SetInt(key, burst * 1000 + i);
            break;
        case 1:
            // Sixty-fourths are exact in binary, so the sum can be compared with ==: burst 2 with
            // i = 4 gives 2.0625.
            store.SetFloat(key, static_cast<float>(burst) + static_cast<float>(i) / 64.0f);
            break;
        default:
            store.SetString(key, engine::Format("value {0} of burst {1} ", i, burst) + std::string(200, 'p'));
            break;
        }
    }
    if (burst % 2 == 0) { // a key that changes type every burst
        store.SetInt("shared", burst);
    } else {
        store.SetString("shared", engine::ToText(burst));
    }
    // Each burst removes the marker of the one before, so a commit that applied the set but not
    // the delete would leave two. For burst 1 there is nothing to delete.
    store.DeleteKey(engine::Format("marker.{0}", burst - 1));
    store.SetInt(engine::Format("marker.{0}", burst), burst);
    // Records the newest burst in the same commit as its keys. The child resumes from this number
    // and the parent checks against it.
    store.SetInt("burst", burst);
}

// Rebuilds the values by WriteBurst's formulas. An ASSERT here leaves only this helper, not the
// calling test, so the caller goes on to the next burst after a failure. Real values are positive,
// so the default of -1 can't pass for one.
void ExpectBurst(const PreferenceStore& store, int burst) {
    for (int i = 0; i < kKeysPerBurst; ++i) {
        const std::string key = BurstKey(burst, i);
        switch (i % 3) {
        case 0:
            ASSERT_EQ(store.GetInt(key, -1), burst * 1000 + i) << key;
            break;
        case 1:
            ASSERT_EQ(store.GetFloat(key, -1), static_cast<float>(burst) + static_cast<float>(i) / 64.0f)
                << key;
            break;
        default:
            ASSERT_EQ(store.GetString(key),
                      engine::Format("value {0} of burst {1} ", i, burst) + std::string(200, 'p'))
                << key;
            break;
        }
    }
}

// Runs in the forked child: writes bursts until killed, reporting each one after its Save returned.
[[noreturn]] void WriteBurstsUntilKilled(const std::string& path, int reportFd) {
    auto store = PreferenceStore::Open(path);
    // Resumes behind the last committed burst: with 7 in the file, a new child goes on with 8.
    for (int burst = store->GetInt("burst") + 1;; ++burst) {
        WriteBurst(*store, burst);
        store->Save();
        const int32_t committed = burst;
        // Four bytes are far below the pipe's atomic write limit, so a kill can't leave half a
        // report.
        if (write(reportFd, &committed, sizeof committed) != sizeof committed) {
            // Skips the exit handlers and test state inherited from the parent. The parent then
            // finds an ordinary exit instead of a signal and fails the round.
            _exit(1);
        }
    }
}

// Reads reports until the pipe closes; returns the last one (or `last` when none came).
int DrainReports(int fd, int last) {
    int32_t value = 0;
    // Read returns 0 once the pipe is empty and no write end is open. The parent must have closed
    // its own copy by then, or this would wait forever.
    while (read(fd, &value, sizeof value) == sizeof value) {
        last = value;
    }
    return last;
}

} // namespace

// Each round forks a writer on the same file, kills it after a random delay and inspects what is
// left, so later rounds also start from a file that a crash left behind. The parent's store is
// destroyed at the end of each round, so no SQLite connection is carried across the fork.
TEST_F(PreferenceStoreTest, KilledWriterNeverLosesCommittedBurstsNorLeavesHalfABurst) {
    std::mt19937 rng(20240611);
    int lastCommitted = 0;
    int totalReported = 0;
    for (int round = 0; round < kCrashRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            // Does not return, so the child can't run on into the parent's half of the loop.
            WriteBurstsUntilKilled(m_path, fds[1]);
        }
        // With this copy open, DrainReports would not see the end of the pipe after the child's
        // death.
        close(fds[1]);

        if (round % 4 == 3) {
            // Early: during the open, while SQLite may still be recovering the last crash's log.
            usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));
        } else {
            pollfd pfd{fds[0], POLLIN, 0};
            const int timeoutMs = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(kFirstReportTimeout).count());
            // Poll waits for the first report without consuming it. The extra delay of up to 25 ms
            // then moves the kill to an arbitrary point in a later burst.
            ASSERT_EQ(poll(&pfd, 1, timeoutMs), 1) << "the writer never committed a burst";
            usleep(std::uniform_int_distribution<useconds_t>(0, 25000)(rng));
        }
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure that its file locks are gone before the database
        // is opened here.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
        const int reported = DrainReports(fds[0], lastCommitted);
        close(fds[0]);
        // Counts new bursts only: starting from 8 with a last report of 11 adds 3.
        totalReported += reported - lastCommitted;

        // Runs before the store opens the file, so Open can't have replaced a damaged one by then.
        ASSERT_EQ(IntegrityCheck(m_path), "ok");
        testsupport::LogCapture log;
        auto store = PreferenceStore::Open(m_path);
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_FALSE(log.Contains("moved aside"));

        // The kill may land after a commit and before its report: at most one burst more than reported.
        const int stored = store->GetInt("burst");
        ASSERT_GE(stored, reported);
        ASSERT_LE(stored, reported + 1);
        for (int burst = 1; burst <= stored; ++burst) {
            ExpectBurst(*store, burst);
        }
        for (int i = 0; i < kKeysPerBurst; ++i) {
            // The burst after the stored one may have been in progress at the kill, and not one of
            // its keys may be visible.
            ASSERT_FALSE(store->HasKey(BurstKey(stored + 1, i))) << "half of a burst was committed";
        }
        if (stored > 0) {
            EXPECT_EQ(store->TypeOf("shared"), stored % 2 == 0 ? PrefType::Int : PrefType::String);
            EXPECT_TRUE(store->HasKey(engine::Format("marker.{0}", stored)));
            EXPECT_FALSE(store->HasKey(engine::Format("marker.{0}", stored - 1)));
        }
        // Takes the stored number, not the reported one, because the next child resumes from what
        // the file holds.
        lastCommitted = stored;
    }
    // Guards against a run in which no burst was reported and the checks above had nothing to
    // prove.
    EXPECT_GT(totalReported, 0);
}
