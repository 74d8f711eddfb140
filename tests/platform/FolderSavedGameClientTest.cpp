/*
 * Tests FolderSavedGameClient on real files in a temporary folder that several clients share.
 * Device wraps one client and turns its callbacks into plain return values, so two Devices on the
 * same path act as two devices using one cloud. A manual clock supplies the save times, which
 * decide conflicts between commits. The last two tests work as a pair: one starts this same
 * program several times as writer processes, the other is what those processes run, and the
 * revision reached at the end is compared with the commits that stayed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "PlatformTestUtil.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/io/FileSystem.h"
#include "platform/FolderSavedGameClient.h"

// POSIX leaves it to the program to declare environ. The sharing test copies it into the
// environment of its child processes.
extern char** environ;

using platform::ConflictResolutionStrategy;
using platform::DataSource;
using platform::FolderSavedGameClient;
using platform::SavedGameMetadata;
using platform::SavedGameRequestStatus;
using platformtest::Answer;

namespace {

// The damaged records further down spell this name out inside their JSON, so the two have to
// change together.
constexpr const char* kFile = "quillmoor_test_save";

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// One device's view of the shared folder.
struct Device {
    explicit Device(const std::string& folder) : client(folder) {}

    // Blocks until the client has answered and returns null when the name is refused. Each call
    // overwrites lastStatus, so a test has to check it before making the next call on the same
    // Device.
    std::shared_ptr<SavedGameMetadata> Open(const std::string& name = kFile) {
        Answer<SavedGameRequestStatus, std::shared_ptr<SavedGameMetadata>> answer;
        client.OpenWithAutomaticConflictResolution(name, DataSource::ReadNetworkOnly,
                                                   ConflictResolutionStrategy::UseMostRecentlySaved,
                                                   answer.Callback());
        EXPECT_TRUE(answer.Wait());
        lastStatus = std::get<0>(answer.values);
        return std::get<1>(answer.values);
    }
    // The snapshot is shared, not copied, so a caller that keeps its own pointer sees it closed
    // after the commit. The answer must come exactly once.
    std::shared_ptr<SavedGameMetadata> Commit(std::shared_ptr<SavedGameMetadata> snapshot,
                                              const std::string& description, const std::string& data) {
        Answer<SavedGameRequestStatus, std::shared_ptr<SavedGameMetadata>> answer;
        client.CommitUpdate(std::move(snapshot), {description}, Bytes(data), answer.Callback());
        EXPECT_TRUE(answer.Wait());
        EXPECT_EQ(answer.calls, 1);
        lastStatus = std::get<0>(answer.values);
        return std::get<1>(answer.values);
    }
    // An empty record and a refused read both give an empty string. Only lastStatus tells them
    // apart.
    std::string Read(std::shared_ptr<SavedGameMetadata> snapshot) {
        Answer<SavedGameRequestStatus, std::vector<uint8_t>> answer;
        client.ReadBinaryData(std::move(snapshot), answer.Callback());
        EXPECT_TRUE(answer.Wait());
        lastStatus = std::get<0>(answer.values);
        return Text(std::get<1>(answer.values));
    }

    FolderSavedGameClient client;
    // Starts as a failure, so a check made before any call cannot pass as Success.
    SavedGameRequestStatus lastStatus = SavedGameRequestStatus::InternalError;
};

class FolderSavedGameClientTest : public ::testing::Test {
protected:
    FolderSavedGameClientTest() { engine::Clock::SetSource(m_clock); }
    // The clock source is global to the engine, so it must not stay set to this fixture's clock
    // once the test is over.
    ~FolderSavedGameClientTest() override { engine::Clock::SetSource(nullptr); }

    // Must stay declared above m_clock: members are initialised in the order of declaration, and
    // m_clock starts from this value.
    const engine::DateTime kStart =
        engine::DateTime::FromParts(2024, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc);
    testsupport::TempDir m_cloud;
    std::shared_ptr<engine::ManualClockSource> m_clock = std::make_shared<engine::ManualClockSource>(kStart);
};

} // namespace

// Revision 0 means that nothing has been committed under the name yet. Opening and reading still
// succeed, with an empty description and no data.
TEST_F(FolderSavedGameClientTest, FileNobodyCommittedOpensEmptyAndOpen) {
    Device device(m_cloud.Path());
    auto snapshot = device.Open();
    ASSERT_EQ(device.lastStatus, SavedGameRequestStatus::Success);
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(snapshot->IsOpen());
    EXPECT_EQ(snapshot->Filename(), kFile);
    EXPECT_EQ(snapshot->Description(), "");
    EXPECT_EQ(snapshot->Revision(), 0);
    EXPECT_EQ(device.Read(snapshot), "");
    EXPECT_EQ(device.lastStatus, SavedGameRequestStatus::Success);
}

TEST_F(FolderSavedGameClientTest, CommitIsSeenByAnotherDeviceWithDescriptionTimeAndBytes) {
    Device a(m_cloud.Path());
    Device b(m_cloud.Path());
    auto committed = a.Commit(a.Open(), "123_7", "{\"level\":7}");
    ASSERT_EQ(a.lastStatus, SavedGameRequestStatus::Success);
    ASSERT_TRUE(committed);
    EXPECT_FALSE(committed->IsOpen());
    EXPECT_EQ(committed->Description(), "123_7");
    EXPECT_EQ(committed->Revision(), 1);

    auto seen = b.Open();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Description(), "123_7");
    // The manual clock has not moved since the fixture was built, so the save time equals kStart
    // to the tick.
    EXPECT_EQ(seen->LastModifiedTimestamp().Ticks(), kStart.Ticks());
    EXPECT_EQ(seen->Revision(), 1);
    EXPECT_EQ(b.Read(seen), "{\"level\":7}");
}

TEST_F(FolderSavedGameClientTest, CommitClosesTheSnapshotSoItCanNeitherBeReadNorCommittedAgain) {
    Device device(m_cloud.Path());
    auto snapshot = device.Open();
    device.Commit(snapshot, "1_1", "one");
    EXPECT_FALSE(snapshot->IsOpen());
    EXPECT_EQ(device.Read(snapshot), "");
    EXPECT_EQ(device.lastStatus, SavedGameRequestStatus::BadInputError);
    EXPECT_EQ(device.Commit(snapshot, "1_2", "two"), nullptr);
    EXPECT_EQ(device.lastStatus, SavedGameRequestStatus::BadInputError);
    // The refused second commit must leave the first one's data in place.
    EXPECT_EQ(device.Read(device.Open()), "one");
}

// Both devices open revision 0, so the second commit always meets a version it has not seen. The
// later save time wins, not the later commit. With +5, b saves at 12:00:05 against 12:00:00 and
// its data stays; with -5, b saves at 11:59:55 and a's data stays.
TEST_F(FolderSavedGameClientTest, ConflictingCommitsKeepTheMostRecentlySavedVersion) {
    struct Case {
        const char* name;
        int laterDeviceClockOffsetSeconds; // the second committer's clock against the first's
        const char* kept;
    };
    const Case cases[] = {
        {"second commit is more recent", +5, "from b"},
        {"second commit carries an older time", -5, "from a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir cloud;
        Device a(cloud.Path());
        Device b(cloud.Path());
        // Each case starts from the same time and an empty folder, otherwise the second would
        // begin with the 5 seconds added by the first.
        m_clock->Set(kStart);
        auto fromA = a.Open();
        auto fromB = b.Open(); // both start from the same (empty) version
        a.Commit(fromA, "1_5", "from a");
        m_clock->Advance(engine::TimeSpan::FromSeconds(c.laterDeviceClockOffsetSeconds));
        auto resolved = b.Commit(fromB, "2_9", "from b");
        // Losing a conflict is not an error. The loser also gets Success, together with the
        // metadata of the surviving version: in the -5 case b receives "1_5" and not its own
        // "2_9".
        ASSERT_EQ(b.lastStatus, SavedGameRequestStatus::Success);
        ASSERT_TRUE(resolved);
        // A third client reads the result, so it comes from the folder and not from anything a or
        // b might remember.
        Device reader(cloud.Path());
        auto now = reader.Open();
        EXPECT_EQ(reader.Read(now), c.kept);
        EXPECT_EQ(resolved->Description(), now->Description());
        EXPECT_EQ(resolved->Revision(), now->Revision());
    }
}

TEST_F(FolderSavedGameClientTest, UnreadableFileOpensEmptyAndTheNextCommitMovesItAside) {
    const std::string path = m_cloud.File(std::string(kFile) + FolderSavedGameClient::kFileExtension);
    // Three kinds of damage: text that is not JSON, a record that lacks its time, description and
    // data, and a record with all its fields whose data the client cannot use.
    const char* damaged[] = {"not json at all",
                             "{\"format\":1,\"name\":\"quillmoor_test_save\",\"revision\":1}",
                             ("{\"format\":1,\"name\":\"quillmoor_test_save\",\"revision\":3,\"modified\":1,"
                              "\"description\":\"1_2\",\"data\":\"@@@@\"}")};
    for (const char* content : damaged) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(engine::FileSystem::WriteAllText(path, content));
        Device device(m_cloud.Path());
        auto snapshot = device.Open();
        ASSERT_EQ(device.lastStatus, SavedGameRequestStatus::Success);
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(snapshot->Description(), "");
        EXPECT_EQ(device.Read(snapshot), "");
        device.Commit(snapshot, "4_4", "fresh");
        EXPECT_EQ(device.lastStatus, SavedGameRequestStatus::Success);
        EXPECT_EQ(device.Read(device.Open()), "fresh");
        // Clears the freshly committed record so that the next damaged content starts alone. The
        // files moved aside have other names and stay to be counted.
        engine::FileSystem::Delete(path);
    }
    int asideCount = 0;
    for (const std::string& name : engine::FileSystem::List(m_cloud.Path())) {
        asideCount += name.find(".corrupt-") != std::string::npos ? 1 : 0;
    }
    // One file for each damaged content, so a later one must not replace an earlier one. The
    // manual clock stands still during the loop, so its time alone could not keep the names apart.
    EXPECT_EQ(asideCount, 3);
}

TEST_F(FolderSavedGameClientTest, NamesThatCouldLeaveTheFolderOrHideAreRefused) {
    Device device(m_cloud.Path());
    // In turn: an empty name, a parent folder, a subfolder, a leading dot, a backslash and a
    // space. Each is refused with BadInputError and leaves no file in the shared folder.
    for (const char* name : {"", "../escape", "a/b", ".hidden", "back\\slash", "sp ace"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(device.Open(name), nullptr);
        EXPECT_EQ(device.lastStatus, SavedGameRequestStatus::BadInputError);
    }
    EXPECT_TRUE(engine::FileSystem::List(m_cloud.Path()).empty());
}

TEST_F(FolderSavedGameClientTest, DataOverTheLimitIsRefusedAndNothingIsWritten) {
    Device device(m_cloud.Path());
    // One byte over the limit, the smallest size that has to be refused.
    std::string big(FolderSavedGameClient::kMaxDataBytes + 1, 'x');
    EXPECT_EQ(device.Commit(device.Open(), "1_1", big), nullptr);
    EXPECT_EQ(device.lastStatus, SavedGameRequestStatus::BadInputError);
    // Revision 0 on a new open shows that the refused commit left no record behind.
    EXPECT_EQ(device.Open()->Revision(), 0);
}

// [Several processes sharing one folder]

namespace {

// The parent sets these two variables for each child. Without them the writer test skips itself,
// so a normal run of the whole suite does not write anywhere.
constexpr const char* kWriterFolderEnv = "QM_CLOUD_WRITER_FOLDER";
constexpr const char* kWriterNameEnv = "QM_CLOUD_WRITER_NAME";
// With three writers this allows at most 120 commits, which is also the highest revision the
// shared file can reach.
constexpr int kCommitsPerWriter = 40;

// Commits kCommitsPerWriter times, each from a fresh open, and counts the commits whose version stayed.
int RunWriter(const std::string& folder, const std::string& name) {
    Device device(folder);
    int kept = 0;
    for (int i = 0; i < kCommitsPerWriter; ++i) {
        const std::string description = engine::Format("{0}_{1}", name, i);
        // Description and data are the same text, for example "w2_17". A reader can therefore spot
        // a record mixed from two commits by comparing them.
        auto resolved = device.Commit(device.Open(), description, description);
        if (device.lastStatus != SavedGameRequestStatus::Success || !resolved) {
            // Zero is a valid count for a writer that lost every conflict, so failure needs a
            // negative value.
            return -1;
        }
        // When another process's version wins, the returned metadata carries that version's
        // description and this commit is not counted.
        kept += resolved->Description() == description ? 1 : 0;
    }
    return kept;
}

} // namespace

// Run only as a child process of CommitsFromSeveralProcessesAreNeverLostOrMixed.
TEST(CloudFolderWriterProcess, CommitsIntoTheFolderItIsGiven) {
    const char* folder = std::getenv(kWriterFolderEnv);
    const char* name = std::getenv(kWriterNameEnv);
    if (!folder || !name) {
        GTEST_SKIP() << "started by another test";
    }
    engine::Clock::SetSource(nullptr);
    const int kept = RunWriter(folder, name);
    // A failed assertion makes the child exit with a non-zero code, which the parent checks after
    // waiting for it.
    ASSERT_GE(kept, 0);
    // The count goes back to the parent as a file in the shared folder, named after the writer,
    // such as "w1.kept".
    ASSERT_TRUE(engine::FileSystem::WriteAllText(
        engine::FileSystem::Combine(folder, std::string(name) + ".kept"), engine::ToText(kept)));
}

TEST(CloudFolderSharing, CommitsFromSeveralProcessesAreNeverLostOrMixed) {
    testsupport::TempDir cloud;
    const std::vector<std::string> writers = {"w1", "w2", "w3"};
    std::vector<pid_t> children;
    for (const std::string& name : writers) {
        // posix_spawn takes a complete environment, not additions to the current one, so the two
        // writer variables are joined with a copy of everything this process has.
        std::vector<std::string> env = {std::string(kWriterFolderEnv) + "=" + cloud.Path(),
                                        std::string(kWriterNameEnv) + "=" + name};
        for (char** e = environ; *e; ++e) {
            env.emplace_back(*e);
        }
        // These pointers lead into the strings of env, so they are collected only after env has
        // stopped growing: another insertion could move the strings. A null pointer ends the list.
        std::vector<char*> envp;
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        // On Linux this path leads to the running binary, so the child is this same test program,
        // and the filter limits it to the writer test.
        std::string exe = "/proc/self/exe";
        std::string filter = "--gtest_filter=CloudFolderWriterProcess.CommitsIntoTheFolderItIsGiven";
        char* argv[] = {exe.data(), filter.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()), 0);
        children.push_back(pid);
    }
    // Meanwhile every snapshot this process opens must be a whole record.
    Device reader(cloud.Path());
    int64_t lastRevision = 0;
    for (int i = 0; i < 30; ++i) {
        auto snapshot = reader.Open();
        ASSERT_EQ(reader.lastStatus, SavedGameRequestStatus::Success);
        ASSERT_TRUE(snapshot);
        // Equal revisions are fine, since two opens can fall between commits. A lower one would
        // mean that an older record had come back.
        EXPECT_GE(snapshot->Revision(), lastRevision);
        if (snapshot->Revision() > 0) {
            EXPECT_EQ(reader.Read(snapshot), snapshot->Description());
        }
        lastRevision = snapshot->Revision();
    }
    // The final revision and the .kept files can be relied on only after all writers have ended.
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child ended by a signal fails here. WEXITSTATUS has a meaning only when WIFEXITED
        // holds.
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
    }
    int keptTotal = 0;
    for (const std::string& name : writers) {
        auto text = engine::FileSystem::ReadAllText(cloud.File(name + ".kept"));
        ASSERT_TRUE(text);
        int kept = 0;
        ASSERT_TRUE(engine::ParseInt(*text, kept));
        keptTotal += kept;
    }
    // Every version that stayed took exactly one revision: none was overwritten unseen or written twice.
    auto final = reader.Open();
    // If the writers kept 40, 38 and 35 commits, the revision has to be 113. A lower number would
    // mean two commits took the same revision, a higher one that some commit was written more than
    // once.
    EXPECT_EQ(final->Revision(), keptTotal);
    EXPECT_EQ(reader.Read(final), final->Description());
    // Writers that have finished must not leave temporary files in the folder.
    for (const std::string& name : engine::FileSystem::List(cloud.Path())) {
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
}
