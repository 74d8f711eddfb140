#pragma once
// Shared set-up of the daily-challenge and daily-quest tests: the game-data fixture (in-memory store, manual
// clock at local = UTC, recorded analytics) with a configuration the test edits, a content server in
// process, every daily static fresh, and scripted stand-ins of what surrounds the play flows: the screens
// and ads (ScriptedServices) and the gameplay controller (FakeGamePlay).
#include <chrono>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "../core/GameDataFixture.h"
#include "HttpTestServer.h"
#include "ads/contracts/IAdPreloader.h"
#include "content/FileUtils.h"
#include "core/util/CoroutinerInstance.h"
#include "engine/base/ThreadPool.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleAsset.h"
#include "features/achievements/AchievesManager.h"
#include "features/contracts/IDQPanelChangeValuesAnimateStarter.h"
#include "features/dc/DailyChallengesDataManager.h"
#include "features/dc/DailyChallengesScreen.h"
#include "features/dc/DailyFlowServices.h"
#include "features/dc/DailyGamePlayStandIn.h"
#include "features/dc/DailyLevelDataProvider.h"
#include "features/dc/DailyMonthSets.h"
#include "features/dq/DQLevelDataProvider.h"
#include "features/dq/DailyQuestsManager.h"
#include "features/dq/DailyQuestsUIPanel.h"
#include "gameplay/contracts/IDailyGamePlayController.h"

namespace dailytest {

using quillmoor::gameplay::FinishResults;
using quillmoor::ui::NextLevelScreenResult;
namespace dc = quillmoor::modules::dc;
namespace dq = quillmoor::modules::dq;

inline engine::DateTime Local(int y, int mo, int d, int h = 12, int mi = 0) {
    return gamedatatest::Utc(y, mo, d, h, mi); // the fixture's clock has no local offset
}

// The surroundings of a play flow: records every call by name ("fader", "hide fader", "info popup",
// "download popup", "banner", "level complete", "dc screen ReturnFromGame medal 1", ...) and answers as
// scripted.
class ScriptedServices final : public dc::DailyFlowServices {
public:
    std::vector<std::string> calls;
    bool online = true;
    std::deque<quillmoor::ui::NeedLoadLevelScreenOkClickType> downloadAnswers; // empty: Close
    // Scenes the download answers by path; a path not listed fails.
    std::map<std::string, std::shared_ptr<engine::BundleAsset>> scenes;
    // The level-complete screen: Continue first (with the starter) when set, then the final result.
    bool answerContinue = true;
    NextLevelScreenResult finalResult = NextLevelScreenResult::Home;
    quillmoor::modules::dq::IDQPanelChangeValuesAnimateStarter* starter = nullptr;
    bool adsReady = false;
    std::function<void()> pendingFinal;
    // Rewarded-ad attempts ("reward ad <placement>"), answered at once with rewardAdWatched after the wait
    // state was shown and taken down, as the watch routine does.
    bool rewardAdWatched = false;

    void ShowFader(float duration, float, Done complete) override {
        Record("fader " + engine::ToText(duration), complete);
    }
    void ShowFaderNow(float, Done complete) override { Record("fader now", complete); }
    void HideFader(Done complete) override { Record("hide fader", complete); }
    void ShowInfoPopupScreen(const std::string& title, const std::string& descr, Done onHide) override {
        Record("info popup " + title + " / " + descr, onHide);
    }
    void ShowNeedLoadLevelScreenForDlc(
        std::function<void(quillmoor::ui::NeedLoadLevelScreenOkClickType)> callback) override {
        calls.push_back("download popup");
        auto answer = quillmoor::ui::NeedLoadLevelScreenOkClickType::Close;
        if (!downloadAnswers.empty()) {
            answer = downloadAnswers.front();
            downloadAnswers.pop_front();
        }
        callback(answer);
    }
    void HideNeedLoadLevelScreen(Done complete) override { Record("hide download popup", complete); }
    void HideDailyChallengesScreen() override { calls.push_back("hide dc screen"); }
    void HideChooseLevelScreenImmediate() override { calls.push_back("hide library"); }
    void ActivateGameMode(bool activate) override { calls.push_back(activate ? "game mode" : "menu mode"); }
    void ShowNextLevelState(bool withoutQuestPanel, bool dqMode, NextLevelStateCallback complete) override {
        calls.push_back(std::string("level complete") +
                        (withoutQuestPanel ? " without quests" : " with quests") + (dqMode ? " dq" : ""));
        Answer(std::move(complete), !withoutQuestPanel);
    }
    void ShowNextLevelStateOrig(NextLevelStateCallback complete) override {
        calls.push_back("level complete orig");
        Answer(std::move(complete), false);
    }
    void ShowDailyChallengesScreen(dc::DailyChallengesScreenShowRequestTypes request, bool medal) override {
        calls.push_back(std::string("dc screen ") + ToString(request) + " medal " + (medal ? "1" : "0"));
    }
    void ShowOptionsScreen() override { calls.push_back("settings"); }
    void TryWatchRewardAd(bool, quillmoor::ads::IAdPreloader* preloader,
                          quillmoor::ads::PlacementId placement,
                          std::function<void(bool)> complete) override {
        calls.push_back(std::string("reward ad ") + quillmoor::ads::ToString(placement));
        if (preloader) {
            preloader->Lock();
            preloader->HideUI();
            preloader->ShowPreloader();
            preloader->HidePreloader();
            preloader->ShowUI();
            preloader->Unlock();
        }
        complete(rewardAdWatched);
    }
    void ShowBannerAd() override { calls.push_back("banner"); }
    void HideBannerAd() override { calls.push_back("hide banner"); }
    bool AdIsReady(quillmoor::ads::PlacementId) override { return adsReady; }
    void ShowAd(quillmoor::ads::PlacementId placement,
                std::function<void(quillmoor::ads::AdShowResTypes)> complete) override {
        calls.push_back(std::string("ad ") + quillmoor::ads::ToString(placement));
        complete(quillmoor::ads::AdShowResTypes::Watched);
    }
    void CheckInternetConnectionImmediate(std::function<void(bool)> callback) override {
        calls.push_back("check internet");
        callback(online);
    }
    void LoadAssetBundleFromWeb(const std::string& path,
                                std::function<void(std::shared_ptr<engine::BundleAsset>)> callback) override {
        calls.push_back("download " + path);
        auto it = scenes.find(path);
        callback(it == scenes.end() ? nullptr : it->second);
    }
    void UnloadUnusedAssets(Done complete) override { complete(); }

    // The level-complete screen's final answer after a Continue; what its animation starter calls.
    void AnswerFinal() {
        if (std::function<void()> f = std::exchange(pendingFinal, nullptr)) {
            f();
        }
    }
    bool Called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    int CountOf(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // A real scene template (the first packaged level), as a download would give it.
    static std::shared_ptr<engine::BundleAsset> Scene() {
        std::shared_ptr<engine::Bundle> bundle =
            engine::Bundle::OpenSync(std::string(QM_TEST_RESOURCE_DIR) + "/bundles/scenes/name_level_1");
        return bundle ? bundle->LoadAssetSync("name_level_1") : nullptr;
    }

private:
    void Record(std::string call, const Done& complete) {
        calls.push_back(std::move(call));
        if (complete) {
            complete();
        }
    }
    void Answer(NextLevelStateCallback complete, bool withContinue) {
        if (withContinue && answerContinue) {
            // The final result comes once the counters have moved and the player pressed on.
            pendingFinal = [this, complete] { complete(finalResult, nullptr); };
            complete(NextLevelScreenResult::ContinueClick, starter);
            return;
        }
        complete(finalResult, nullptr);
    }
};

// The gameplay controller's daily entry points, recording ("init game 2026_5_6 restore", "init preview",
// "start", "end anim", "dq state", "exit anim", "unload") and finishing play with `result` when told.
class FakeGamePlay final : public quillmoor::gameplay::IDailyGamePlayController {
public:
    std::vector<std::string> calls;
    FinishCallback finish;
    LevelDiffPtr levelDiff;
    LevelTypes levelType = LevelTypes::Regular;

    void InitForGameDC(int y, int m, int d, std::shared_ptr<engine::BundleAsset>, bool needRestore,
                       LevelTypes type, LevelTypes, LevelDiffPtr diff, CompleteCallback complete) override {
        calls.push_back(engine::Format("init game {0}_{1}_{2}{3}", y, m, d, needRestore ? " restore" : ""));
        levelDiff = std::move(diff);
        levelType = type;
        complete();
    }
    void InitForFinishPreviewDC(int y, int m, int d, std::shared_ptr<engine::BundleAsset>, LevelTypes type,
                                LevelTypes, LevelDiffPtr diff, CompleteCallback complete) override {
        calls.push_back(engine::Format("init preview {0}_{1}_{2}", y, m, d));
        levelDiff = std::move(diff);
        levelType = type;
        complete();
    }
    void StartGame(FinishCallback callback) override {
        calls.push_back("start");
        finish = std::move(callback);
    }
    void StartGameEndAnimOnly(FinishCallback) override { calls.push_back("end anim"); }
    void ShowDQNextState(CompleteCallback complete) override {
        calls.push_back("dq state");
        complete();
    }
    void ExitSceneAnim(float, CompleteCallback complete) override {
        calls.push_back("exit anim");
        complete();
    }
    void UnloadUnUsed(CompleteCallback complete) override {
        calls.push_back("unload");
        complete();
    }
    // Ends play as the controller would: a win records the level's finish first.
    void Finish(FinishResults result) {
        if (result == FinishResults::Success) {
            GlobalGameData::SaveDataFinishScreen();
        }
        FinishCallback f = std::exchange(finish, nullptr);
        if (f) {
            f(result);
        }
    }
    bool Called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

class DailyTest : public gamedatatest::GameDataTest {
protected:
    static constexpr const char* kBundles = "Marrowfen/StreamingAssets/Android/bundles/";

    DailyTest() {
        ResetDaily();
        m_server.WriteFile("index.html", "content server");
        quillmoor::content::FileUtils::SetContentServerUrl(m_server.Url());
        GlobalGameData::SetConfigManager(&m_configs);
        SetNow(Local(2026, 5, 6));
    }
    ~DailyTest() override {
        engine::ThreadPool::WaitIdle();
        CoroutinerInstance::ClearAll();
        dc::DailyFlowServices::SetForTests(nullptr);
        GlobalGameData::SetConfigManager(nullptr);
        ResetDaily();
        quillmoor::content::FileUtils::ResetForTests();
    }
    static void ResetDaily() {
        dc::DailyChallengesDataManager::Reset();
        dc::DailyChallengesDataManager::SelectDay(0, 0, 0);
        dc::LevelSettingsDC::Sets().ResetForTests();
        quillmoor::LevelSettingsDQ::Sets().ResetForTests();
        dc::DCLevelDataProvider::s_settings().reset();
        dq::DQLevelDataProvider::s_settings().reset();
        dq::DailyQuestsManager::ResetForTests();
        dq::DailyQuestsUIPanel::ResetForTests();
        dc::DailyChallengesScreenTab::Instance().ResetForTests();
        dc::DailyGamePlayStandIn::Instance().SetScript({});
        quillmoor::modules::achieves::AchievesManager::Reset();
    }

    void SetNow(engine::DateTime local) { m_clock->Set(local); }
    GameConfig& Config() { return m_configs.config; }

    // Steps frames (a millisecond apart, for the pool and the server) until `done`; false after `seconds`.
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

    void Serve(const std::string& relative, const std::string& content) {
        m_server.WriteFile(std::string(kBundles) + relative, content);
    }
    std::string StoredText(const std::string& key) const { return m_store->GetString(key); }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : quillmoor::services::GameEventsAnalyticsManager::Recorded()) {
            names.push_back(e.name);
        }
        return names;
    }

    gamedatatest::FakeConfigs m_configs;
    qmtest::HttpTestServer m_server;
};

} // namespace dailytest
