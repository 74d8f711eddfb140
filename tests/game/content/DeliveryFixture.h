#pragma once
// Content delivery against the in-process test server: a content tree the test fills, the configuration
// manager with a catalogue of 60 Regular levels and 6 of each other type, the cache in the test's data
// folder, a connectivity checker probing the server, and a UI whose need-to-download popup and preloader
// record what they are asked and answer as the test says.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CatalogueFixture.h"
#include "HttpTestServer.h"
#include "content/ContentNames.h"
#include "content/DLCLoadWorkers.h"
#include "content/DLCLoader.h"
#include "content/FileUtils.h"
#include "content/TextureLoadHelper.h"
#include "core/net/InternetChecker.h"
#include "core/util/CoroutinerInstance.h"
#include "engine/base/ThreadPool.h"
#include "engine/content/ContentFile.h"
#include "engine/io/Manifest.h"
#include "ui/contracts/IUIManager.h"

namespace contenttest {

using Answer = quillmoor::ui::NeedLoadLevelScreenOkClickType;

// The need-to-download popup and the preloader, recording their calls ("popup", "hide popup", "preloader",
// "percent 50", "hide preloader") and answering the popup with the scripted answers (the last repeats).
class RecordingUI final : public IUIManager, public IPreloaderScreen {
public:
    std::vector<std::string> calls;
    std::vector<Answer> answers{Answer::Close};
    int shows = 0;

    void ActivateGameMode(bool) override {}
    IPreloaderScreen* GetPreloaderScreen() override { return this; }
    void ShowNeedLoadLevelScreenForDlc(std::function<void(Answer)> callback) override {
        calls.push_back("popup");
        Answer a = answers[std::min(static_cast<size_t>(shows), answers.size() - 1)];
        ++shows;
        if (callback) {
            callback(a);
        }
    }
    void HideNeedLoadLevelScreen(std::function<void()> complete) override {
        calls.push_back("hide popup");
        if (complete) {
            complete();
        }
    }
    void ShowNeedLoadLevelScreenFake(std::function<void()> complete) override { complete(); }
    void ShowFaderNow(float, std::function<void()> complete) override { complete(); }
    void ShowFader(float, float, std::function<void()> complete) override { complete(); }
    void HideFader(std::function<void()> complete) override { complete(); }
    void ShowProgress(float, float) override { calls.push_back("preloader"); }
    void SetProgressValue(int percent) override {
        if (calls.empty() || calls.back() != "percent " + std::to_string(percent)) {
            calls.push_back("percent " + std::to_string(percent));
        }
    }
    void Hide(std::function<void()> complete) override {
        calls.push_back("hide preloader");
        if (complete) {
            complete();
        }
    }
    size_t Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};

class DeliveryTest : public CatalogueTest {
protected:
    static constexpr const char* kBundles = "Marrowfen/StreamingAssets/Android/bundles/";

    DeliveryTest() {
        ResetDelivery();
        WriteConfig(R"({"MaxLoopLevel": 60, "DLC_Active": 1, "DLC_ScenesBeginLoadAtLevel": 4,
                        "DLC_PreviewsBeginLoadAtLevel": 4, "DLC_ScenesToCache": 3, "DLC_PreviewsToCache": 5})");
        WriteChunk(LevelTypes::Regular, 1, 50);
        WriteChunk(LevelTypes::Regular, 51, 60);
        const std::string dlc = R"("dlc_scenes_begin_load_at_level": 4, "dlc_previews_begin_load_at_level": 4,
                                   "dlc_scenes_to_cache": 2, "dlc_previews_to_cache": 3)";
        WriteLevelsTypes({{LevelTypes::Rare, 6, dlc},
                          {LevelTypes::Vip, 6, dlc},
                          {LevelTypes::Fantasy, 6, dlc},
                          {LevelTypes::Mistery, 6, dlc + R"(, "active": 0)"}});
        for (LevelTypes type :
             {LevelTypes::Rare, LevelTypes::Vip, LevelTypes::Fantasy, LevelTypes::Mistery}) {
            WriteChunk(type, 1, 6, "name_level_" + std::to_string(static_cast<int>(type)) + "00");
        }
        m_configsManager = StartConfigsManager();
        m_configsManager->InitLevels();
        m_server.WriteFile("index.html", "content server");
        quillmoor::content::FileUtils::SetContentServerUrl(m_server.Url());
        m_previousUI = IUIManager::Current();
        IUIManager::Install(&m_ui);
    }
    ~DeliveryTest() override {
        IUIManager::Install(m_previousUI);
        engine::ThreadPool::WaitIdle();
        CoroutinerInstance::ClearAll();
        m_runtime.reset();
        ResetDelivery();
    }
    static void ResetDelivery() {
        quillmoor::content::DLCLoadSceneWorker::ResetForTests();
        quillmoor::content::TextureLoadHelper::ResetForTests();
        quillmoor::content::FileUtils::ResetForTests();
        InternetChecker::ResetForTests();
    }

    // A connectivity checker probing `url` (the test server when empty); pings never answer.
    void StartInternetChecker(const std::string& url = "") {
        InternetChecker::SetRequestAddress(url.empty() ? m_server.Url() : url);
        InternetChecker::SetPingProbeFactory(
            [](const std::string&, int) { return connectivity::Settled(false); });
        m_checker = engine::GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
    }

    // Steps frames until `done` holds; false after `seconds` of wall-clock time (HTTP runs in real time).
    template <class Pred> bool StepUntil(Pred done, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Steps until the pool's file work and the HTTP replies have settled for a few frames.
    void Settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // A server file and its manifest below the server bundle root.
    void Serve(const std::string& relative, const std::string& content) {
        m_server.WriteFile(std::string(kBundles) + relative, content);
        m_server.WriteFile(
            std::string(kBundles) + relative + ".manifest",
            engine::Manifest::Of(std::vector<uint8_t>(content.begin(), content.end())).ToText());
    }
    // A packaged bundle (with its manifest) served under another relative path.
    void ServePackaged(const std::string& packaged, const std::string& relative) {
        namespace fs = std::filesystem;
        const fs::path from = fs::path(QM_TEST_RESOURCE_DIR) / "bundles" / packaged;
        const fs::path to = m_server.Root() / (std::string(kBundles) + relative);
        fs::create_directories(to.parent_path());
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        fs::copy_file(fs::path(from.string() + ".manifest"), fs::path(to.string() + ".manifest"),
                      fs::copy_options::overwrite_existing);
    }
    static std::string SceneFile(int level) { return "scenes/name_level_" + std::to_string(level); }
    std::string ServerPath(const std::string& relative) const { return std::string(kBundles) + relative; }

    std::string CacheRoot() const { return quillmoor::content::FileUtils::GetDLCPath(); }
    std::string CachedScene(int level, LevelTypes type = LevelTypes::Regular) const {
        return CacheRoot() + "/bundles/scenes/" + quillmoor::content::ContentNames::TypeFolder(type) +
               "/name_level_" + std::to_string(level);
    }
    // A cached pair written directly (what an earlier download left).
    void Cache(const std::string& path, const std::string& content) const {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
        std::ofstream(path + ".manifest", std::ios::binary)
            << engine::Manifest::Of(std::vector<uint8_t>(content.begin(), content.end())).ToText();
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    qmtest::HttpTestServer m_server;
    RecordingUI m_ui;
    IUIManager* m_previousUI = nullptr;
    ConfigsManager* m_configsManager = nullptr;
    InternetChecker* m_checker = nullptr;
};

} // namespace contenttest
