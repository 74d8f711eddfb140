#pragma once
// Shared set-up of the ads tests: the game-data fixture (in-memory store, manual clock, data folder), an
// editable configuration, and an ads manager over a provider that the test scripts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../core/GameDataFixture.h"
#include "ads/AdFreePeriod.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/IAdsProvider.h"
#include "services/GameEventData.h"
#include "services/GameEventsAnalyticsManager.h"

namespace adstest {

using namespace quillmoor::ads;

// A provider whose readiness and answers the test decides; it records what it was asked.
class ScriptedProvider final : public IAdsProvider {
public:
    bool ready = true;
    bool answerAtOnce = true; // false: the test answers through Answer()
    AdShowResTypes result = AdShowResTypes::Watched;
    std::vector<std::string> calls;
    std::vector<std::function<void(AdShowResTypes)>> pending;
    engine::Event<std::string> consent;

    void Init(std::function<void()> complete) override {
        calls.push_back("Init");
        if (complete) {
            complete();
        }
    }
    engine::Event<std::string>& OnConsentInitedEvent() override { return consent; }
    std::string GetNetworkName(AdTypes) override { return "NetA"; }
    std::string GetCreativeID(AdTypes) override { return "cr1"; }
    void ShowDebug() override { calls.push_back("ShowDebug"); }
    bool AdIsReady(PlacementId, AdTypes) override { return ready; }
    void ShowAd(PlacementId p, AdTypes t, std::function<void(AdShowResTypes)> callback) override {
        calls.push_back(std::string("ShowAd ") + ToString(p) + " " + ToString(t));
        if (answerAtOnce) {
            callback(result);
        } else {
            pending.push_back(std::move(callback));
        }
    }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }

    void Answer(AdShowResTypes r) {
        auto callback = std::move(pending.front());
        pending.erase(pending.begin());
        callback(r);
    }
};

class OneProviderFactory final : public IAdsProviderFactory {
public:
    explicit OneProviderFactory(IAdsProvider* provider) : m_provider(provider) {}
    IAdsProvider* CreateAdsProvider(AdsProviderTypes, engine::GameObject*) override { return m_provider; }

private:
    IAdsProvider* m_provider;
};

class AdsTest : public gamedatatest::GameDataTest {
protected:
    AdsTest() {
        AdsManager::ResetForTests();
        AdsSettings::ResetForTests();
        GlobalGameData::SetConfigManager(&m_configs);
    }
    ~AdsTest() override {
        m_runtime.reset(); // the manager goes while the store still exists
        AdsManager::ResetForTests();
        AdsSettings::ResetForTests();
        AdFreePeriod::InstallCheck(nullptr);
    }

    GameConfig& Cfg() { return m_configs.config; }

    // A started manager over `provider` (the scripted one unless told otherwise).
    AdsManager* StartManager(IAdsProvider* provider = nullptr) {
        auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        manager->SetupDI(std::make_unique<OneProviderFactory>(provider ? provider : &m_provider));
        bool done = false;
        manager->Init({}).Forget([&done](std::exception_ptr) { done = true; });
        for (int i = 0; i < 10 && !done; ++i) {
            Step();
        }
        EXPECT_TRUE(done);
        return manager;
    }

    // Shows at the placement and steps until the callback; the result, or NotReady when none came.
    AdShowResTypes Show(PlacementId placement) {
        bool answered = false;
        AdShowResTypes got = AdShowResTypes::NotReady;
        AdsManager::ShowAd(placement, [&](AdShowResTypes r) {
            answered = true;
            got = r;
        });
        for (int i = 0; i < 10 && !answered; ++i) {
            Step();
        }
        EXPECT_TRUE(answered) << ToString(placement);
        return got;
    }

    // "name result" of every recorded event of that name.
    static std::vector<std::string> Events(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& e : quillmoor::services::GameEventsAnalyticsManager::Recorded()) {
            if (e.name == name) {
                out.push_back(e.parameters.value("placement", std::string()) + " " +
                              e.parameters.value("result", std::string()));
            }
        }
        return out;
    }
    static void ClearEvents() { quillmoor::services::GameEventsAnalyticsManager::ResetForTests(); }

    void SetInstallDate(engine::DateTime utc) {
        Saves::SetString("savedata_install_date", engine::ToText(static_cast<long long>(utc.Ticks())));
    }

    gamedatatest::FakeConfigs m_configs;
    ScriptedProvider m_provider;
};

} // namespace adstest
