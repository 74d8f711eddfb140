// The scene gate end to end, through the game's test driver (--test-gate), which asks for a level the way
// the level library will: offline, online against the in-process server, from the cache with the server
// gone, from the content tree the build writes, and after the process was killed during a download.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ConsentSeed.h"
#include "EngineTest.h"
#include "GameProcess.h"
#include "HttpTestServer.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Manifest.h"

using e2e::RunGame;
namespace fs = std::filesystem;

namespace {

constexpr const char* kBundles = "Marrowfen/StreamingAssets/Android/bundles/";
constexpr const char* kGateAsked = "[TestGate] asking the scene gate for 7:Regular";
constexpr const char* kOk = "[TestGate] gate answered Ok";
constexpr const char* kClose = "[TestGate] gate answered Close";
constexpr const char* kLoaded = "[TestGate] LoadScene: name_level_7";
constexpr const char* kDownloading = "[DLC_LOADER now loading:";

// The content-server tree this build wrote (beside the game binary's folder).
fs::path BuildContentTree() {
    return fs::path(QM_GAME_BINARY).parent_path().parent_path() / "content-server";
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// The arguments of one run on `data`, a device that answered the consent notice before (these runs are about
// the content gate, not the consent flow).
std::vector<std::string> Args(const testsupport::TempDir& data, std::vector<std::string> more,
                              const std::string& gate = "7:Regular") {
    e2e::SeedConsentAnswered(data.Path());
    std::vector<std::string> args{"--headless", "--fixed-dt", "0.0166667",   "--seed", "1",
                                  "--data-dir", data.Path(),  "--test-gate", gate};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A server holding the build's content of level 7 (and whatever else the test writes).
class ContentServer {
public:
    ContentServer() {
        m_server.WriteFile("index.html", "content server");
        for (const char* file : {"scenes/name_level_7", "scenes/name_level_7.manifest"}) {
            fs::path to = m_server.Root() / (std::string(kBundles) + file);
            fs::create_directories(to.parent_path());
            fs::copy_file(BuildContentTree() / (std::string(kBundles) + file), to);
        }
    }
    qmtest::HttpTestServer& operator*() { return m_server; }
    qmtest::HttpTestServer* operator->() { return &m_server; }

private:
    qmtest::HttpTestServer m_server;
};

// The file matches the manifest beside it (size and SHA-256); false when either is missing.
bool CompletePair(const std::string& path, std::string* why) {
    std::optional<std::string> text = engine::FileSystem::ReadAllText(path + ".manifest");
    std::optional<engine::Manifest> expected = text ? engine::Manifest::Parse(*text) : std::nullopt;
    std::optional<engine::Manifest> actual = engine::Manifest::OfFile(path, why);
    if (!expected || !actual) {
        *why = "missing or malformed";
        return false;
    }
    *why = "differs from its manifest";
    return actual->contentSize == expected->contentSize && actual->sha256 == expected->sha256;
}

// Every content file of the cache that has its manifest is complete: a pair that counts as present is
// never a broken one.
void ExpectNoBrokenPair(const std::string& dataDir) {
    const fs::path cache = fs::path(dataDir) / "quillmoor_marrowfen_dlc";
    if (!fs::exists(cache)) {
        return;
    }
    for (const auto& entry : fs::recursive_directory_iterator(cache)) {
        const std::string path = entry.path().string();
        if (entry.is_regular_file() && fs::exists(path + ".manifest")) {
            std::string why;
            EXPECT_TRUE(CompletePair(path, &why)) << path << ": " << why;
        }
    }
}

// Starts the game and kills it with SIGKILL `afterSeconds` after `marker` appeared in its output.
std::string RunAndKillAfter(const std::vector<std::string>& args, const std::string& marker,
                            double afterSeconds, double limitSeconds = 120) {
    int pipefd[2];
    if (pipe(pipefd) != 0) {
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], STDOUT_FILENO);
        dup2(pipefd[1], STDERR_FILENO);
        close(pipefd[0]);
        close(pipefd[1]);
        std::vector<std::string> copy = args;
        std::string bin = QM_GAME_BINARY;
        std::vector<char*> argv{bin.data()};
        for (auto& a : copy) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    close(pipefd[1]);
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(limitSeconds));
    std::optional<Clock::time_point> killAt;
    std::string output;
    char buf[4096];
    while (Clock::now() < limit && (!killAt || Clock::now() < *killAt)) {
        pollfd p{pipefd[0], POLLIN, 0};
        if (poll(&p, 1, 20) > 0) {
            ssize_t n = read(pipefd[0], buf, sizeof buf);
            if (n <= 0) {
                break;
            }
            output.append(buf, static_cast<size_t>(n));
        }
        if (!killAt && output.find(marker) != std::string::npos) {
            killAt = Clock::now() +
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(afterSeconds));
        }
    }
    kill(pid, SIGKILL);
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed\n" << output;
    return output;
}

} // namespace

// Offline (nobody listens at the content URL) the need-to-download popup shows: Close answers Close at once;
// Ok tries the download, which fails, and the popup asks again.
TEST(ContentDeliveryE2E, OfflineThePopupShowsAndCloseAnswersClose) {
    const std::string offline = qmtest::HttpTestServer::ClosedPortUrl("");
    struct Case {
        const char* popup;
        size_t shows;
        bool triesTheDownload;
    };
    for (const Case& c : {Case{"close", 1, false}, Case{"ok,close", 2, true}}) {
        testsupport::TempDir data;
        auto r = RunGame(Args(data, {"--content-url", offline, "--test-gate-popup", c.popup,
                                     "--quit-after-seconds", c.triesTheDownload ? "40" : "8"}));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(kGateAsked), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(kClose), std::string::npos) << c.popup << "\n" << r.output;
        EXPECT_EQ(Count(r.output, "[TestGate] need-to-download popup shown"), c.shows) << c.popup;
        EXPECT_EQ(r.output.find(kLoaded), std::string::npos);
        EXPECT_EQ(r.output.find("sourceURL = " + offline + kBundles + "scenes/name_level_7; error") !=
                      std::string::npos,
                  c.triesTheDownload)
            << c.popup << "\n"
            << r.output;
    }
}

// Online the gate downloads behind the preloader without asking and LoadScene returns the scene from the
// cache; a second run with the server gone still loads it from the cache, without a download or a popup.
TEST(ContentDeliveryE2E, OnlineTheGateDownloadsAndTheCacheServesTheNextRunWithTheServerGone) {
    ContentServer server;
    testsupport::TempDir data;
    auto first = RunGame(Args(data, {"--content-url", server->Url(), "--quit-after-seconds", "20"}));
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find(kOk), std::string::npos) << first.output;
    EXPECT_NE(first.output.find(kLoaded), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("[UIManager::ShowNeedLoadLevelScreenForDlc]"), std::string::npos);
    EXPECT_NE(
        first.output.find(std::string(kDownloading) + server->Url() + kBundles + "scenes/name_level_7]"),
        std::string::npos);
    EXPECT_NE(first.output.find("[Bundle loaded dlc:]" + data.Path() +
                                "/quillmoor_marrowfen_dlc/bundles/scenes/regular/name_level_7"),
              std::string::npos);
    EXPECT_EQ(server->RequestCount(std::string(kBundles) + "scenes/name_level_7"), 1u);
    ExpectNoBrokenPair(data.Path());

    const std::string gone = qmtest::HttpTestServer::ClosedPortUrl("");
    auto second = RunGame(Args(data, {"--content-url", gone, "--quit-after-seconds", "10"}));
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find(kOk), std::string::npos) << second.output;
    EXPECT_NE(second.output.find(kLoaded), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("[UIManager::ShowNeedLoadLevelScreenForDlc]"), std::string::npos);
    EXPECT_EQ(second.output.find(std::string(kDownloading) + gone + kBundles + "scenes/name_level_7]"),
              std::string::npos);
}

// Without --content-url the game reads the content tree the build wrote, as a file:// URL, and counts it as
// online: every level is reachable with no server running, whatever its type.
TEST(ContentDeliveryE2E, WithoutAContentUrlTheBuildsContentTreeServesEveryLevel) {
    ASSERT_TRUE(fs::exists(BuildContentTree() / kBundles / "scenes/name_level_7")) << BuildContentTree();
    struct Case {
        const char* gate;
        const char* scene;
        const char* cached; // below the cache root
    };
    for (const Case& c : {Case{"7:Regular", "name_level_7", "bundles/scenes/regular/name_level_7"},
                          Case{"5:Rare", "name_level_1005", "bundles/scenes/rare/name_level_1005"}}) {
        testsupport::TempDir data;
        auto r = RunGame(Args(data, {"--quit-after-seconds", "20"}, c.gate));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("[INTERNET_CHECKER] AVAILABLE:True"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(std::string(kDownloading) + "file://"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(kOk), std::string::npos) << c.gate << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("[TestGate] LoadScene: ") + c.scene), std::string::npos)
            << r.output;
        EXPECT_TRUE(fs::exists(data.Path() + "/quillmoor_marrowfen_dlc/" + c.cached + ".manifest")) << c.gate;
        ExpectNoBrokenPair(data.Path());
    }
}

// Killed (SIGKILL) while the scene downloads: the cache holds no pair that counts as present but is broken,
// and the next start downloads the level again.
TEST(ContentDeliveryE2E, AKillDuringADownloadLeavesNoBrokenPairAndTheLevelDownloadsAgain) {
    ContentServer server;
    server->SetSlow(std::string(kBundles) + "scenes/name_level_7", {0, 16 * 1024, 200});
    testsupport::TempDir data;
    const std::string output =
        RunAndKillAfter(Args(data, {"--content-url", server->Url(), "--quit-after-seconds", "60"}),
                        std::string(kDownloading) + server->Url() + kBundles + "scenes/name_level_7]", 1.5);
    EXPECT_NE(output.find(kGateAsked), std::string::npos) << output;
    EXPECT_EQ(output.find(kOk), std::string::npos) << output; // killed before the download ended
    ExpectNoBrokenPair(data.Path());
    EXPECT_FALSE(
        fs::exists(data.Path() + "/quillmoor_marrowfen_dlc/bundles/scenes/regular/name_level_7.manifest"));

    server->ClearFaults();
    auto again = RunGame(Args(data, {"--content-url", server->Url(), "--quit-after-seconds", "20"}));
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(
        again.output.find(std::string(kDownloading) + server->Url() + kBundles + "scenes/name_level_7]"),
        std::string::npos)
        << again.output;
    EXPECT_NE(again.output.find(kLoaded), std::string::npos) << again.output;
    ExpectNoBrokenPair(data.Path());
}
