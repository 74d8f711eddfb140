/*
 * Lets a test decide where the promotion's document and bundles can be found, then runs the real
 * start against them. Files are placed below the packaged root, the cache root or the server's
 * product folder, which share one layout. StartManager launches Init and steps the engine until it
 * ends, while the in-process server answers over HTTP, so waiting is bounded by real time and not
 * by the manual clock. The config and manager keep static state, which Fresh drops between two
 * starts within one test.
 */
#pragma once
// Shared set-up of the cross-promotion tests: the game-data fixture (in-memory store, manual clock, recorded
// analytics) with cross-promotion switched on, a content server in process, the packaged creative bundles
// the content tool wrote (copied to wherever a test wants them), and fresh cross-promotion statics.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../core/GameDataFixture.h"
#include "HttpTestServer.h"
#include "ScopedEnv.h"
#include "content/FileUtils.h"
#include "core/util/CoroutinerInstance.h"
#include "core/util/VXTools.h"
#include "engine/base/ThreadPool.h"
#include "engine/core/GameObject.h"
#include "features/crosspromo/CrossPromoConfig.h"
#include "features/crosspromo/CrossPromoManager.h"
#include "platform/Browser.h"

namespace crosspromotest {

namespace cp = quillmoor::modules::crosspromo;
namespace fs = std::filesystem;

// The trailing slash is needed: ServeDoc appends the file path to this as plain text.
inline const char* kProduct = "Marrowfen/StreamingAssets/Android/";
inline const char* kBundles[] = {"cp_tidepool_tiles", "cp_lantern_grove", "cp_paper_comets"};

// Binary mode keeps the bytes as they are, for exact comparison. A file that cannot be opened
// reads as an empty string.
inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A document of `n` games (1 to 3) whose bundles are the tool's, rewards 5, 5, 10.
inline std::string Doc(int n) {
    nlohmann::json elements = nlohmann::json::array();
    const char* names[] = {"Tidepool Tiles", "Lantern Grove", "Paper Comets"};
    const char* ids[] = {"com.briskloom.tidepooltiles", "com.briskloom.lanterngrove",
                         "com.briskloom.papercomets"};
    const int rewards[] = {5, 5, 10};
    // One index runs through names, ids, kBundles and rewards, so their order has to match and n
    // must not exceed 3. Doc(2) lists the first two games, with rewards 5 and 5.
    for (int i = 0; i < n; ++i) {
        elements.push_back(
            {{"ElemName", names[i]},
             {"StorePathAndroid", std::string("https://play.google.com/store/apps/details?id=") + ids[i]},
             {"PackageIDAndroid", ids[i]},
             {"CreativeBundle", kBundles[i]},
             {"Reward", {{"rewtype", 0}, {"count", rewards[i]}}}});
    }
    return nlohmann::json{{"Elements", elements}}.dump();
}

class CrossPromoTest : public gamedatatest::GameDataTest {
protected:
    // The dry run is set before the body runs, so opened addresses are recorded for
    // OpenedForTests.
    CrossPromoTest() : m_dryRun("QM_BROWSER_DRY_RUN", "1") {
        m_configs.config.CrossPromo_Active = 1;
        GlobalGameData::SetConfigManager(&m_configs);
        m_server.WriteFile("index.html", "content server");
        quillmoor::content::FileUtils::SetContentServerUrl(m_server.Url());
        Fresh();
        platform::Browser::ResetForTests();
        vxtools::VXTools::SetInstalledPackages({});
    }
    ~CrossPromoTest() override {
        // Pool jobs are finished before anything is reset, so none of them still works with the
        // statics, the server or the folders while these go away.
        engine::ThreadPool::WaitIdle();
        CoroutinerInstance::ClearAll();
        Fresh();
        platform::Browser::ResetForTests();
        vxtools::VXTools::SetInstalledPackages({});
        // The global data points at the member m_configs, so the pointer is cleared before that
        // member is destroyed.
        GlobalGameData::SetConfigManager(nullptr);
        quillmoor::content::FileUtils::ResetForTests();
    }
    // Forgets what was loaded, as a new start of the game would. Files in the cache stay, so a
    // later load can still find them.
    static void Fresh() {
        cp::CrossPromoConfig::ResetForTests();
        cp::CrossPromoManager::ResetForTests();
    }

    static fs::path ToolBundle(const std::string& name) {
        return fs::path(QM_TEST_RESOURCE_DIR) / "crosspromo" / "bundles" / name;
    }
    // The tool's bundle (and its manifest unless told otherwise) below `root`.
    static void PlaceBundle(const fs::path& root, const std::string& name, bool withManifest = true) {
        const fs::path dir = root / "crosspromo" / "bundles";
        fs::create_directories(dir);
        // Overwriting lets a test place the same bundle again without cleaning up first.
        fs::copy_file(ToolBundle(name), dir / name, fs::copy_options::overwrite_existing);
        if (withManifest) {
            fs::copy_file(ToolBundle(name + ".manifest"), dir / (name + ".manifest"),
                          fs::copy_options::overwrite_existing);
        }
    }
    fs::path PackagedRoot() const { return fs::path(m_resources.Path()); }
    fs::path CacheRoot() const { return fs::path(quillmoor::content::FileUtils::GetDLCPath()); }
    fs::path ServerProduct() const { return m_server.Root() / kProduct; }

    void ServeDoc(const std::string& text) {
        m_server.WriteFile(std::string(kProduct) + "crosspromo/crosspromo.json", text);
    }
    void ServeBundles(int n) {
        for (int i = 0; i < n; ++i) {
            PlaceBundle(ServerProduct(), kBundles[i]);
        }
    }

    // Steps frames until done() holds or the real time is up. The short sleep gives the server and
    // pool threads time to work between frames.
    template <class Pred> bool StepUntil(Pred done, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    // Runs the manager's start as the game services do; true when it finished.
    bool StartManager(engine::CancellationToken token = {}) {
        // The host object is made once and reused, so a second start in the same test runs Init on
        // the same manager.
        if (!m_host) {
            m_host = engine::GameObject::Create("CrossPromoManager");
            m_manager = m_host->AddComponent<cp::CrossPromoManager>();
        }
        bool finished = false;
        engine::Task<void> init = m_manager->Init(token);
        // The exception is ignored, so an Init that throws counts as finished too. Tests have to
        // ask IsInited to learn whether the start succeeded.
        std::move(init).Forget([&finished](std::exception_ptr) { finished = true; });
        const bool ok = StepUntil([&] { return finished; });
        return ok;
    }

    gamedatatest::FakeConfigs m_configs;
    qmtest::HttpTestServer m_server;
    testsupport::ScopedEnv m_dryRun;
    engine::GameObject* m_host = nullptr;
    cp::CrossPromoManager* m_manager = nullptr;
};

} // namespace crosspromotest
