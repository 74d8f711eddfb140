#pragma once
// The ads tests that run over the simulated ad network and the bidding partner: valid settings, a scripted
// network and fresh SDK statics, and readers of the network's record files.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AdsFixture.h"
#include "ads/AmazonAds.h"
#include "platform/AdMediationSdk.h"
#include "platform/BiddingSdk.h"
#include "platform/EventsSdk.h"

namespace adstest {

// Returns a fresh copy each time, so a test can spoil one field without affecting others.
inline AdsSettings ValidSettings() {
    AdsSettings s;
    s.providerKind = AdsProviderTypes::ApplovinMax;
    s.sdkKey = std::string(86, 'k');
    s.interstitialUnitId = "00000000000000a1";
    s.rewardedUnitId = "00000000000000b2";
    s.bannerUnitId = "00000000000000c3";
    s.biddingAppKey = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    s.biddingBannerSlot = "1f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    s.biddingInterstitialSlot = "2f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    s.biddingRewardedSlot = "3f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    s.bidTimeoutSeconds = 3;
    return s;
}

class MediationTest : public AdsTest {
protected:
    // All delays are zero by default; a test that needs waiting calls Script again, which writes
    // the same file.
    MediationTest() {
        ResetSdks();
        AdsSettings::SetForTests(ValidSettings());
        Script(R"({"mediation": {"loadSeconds": 0, "initAfterSeconds": 0, "showSeconds": 0},
                   "bidding": {"answerAfterSeconds": 0}})");
    }
    // The runtime goes first, then its queued main-thread work and pending events are finished,
    // and only then are the SDK statics reset, so late callbacks do not land in fresh state.
    ~MediationTest() override {
        m_runtime.reset();
        engine::MainThread::Drain();
        platform::EventsSdk::WaitIdleForTests();
        ResetSdks();
    }
    static void ResetSdks() {
        platform::AdMediationSdk::ResetForTests();
        platform::BiddingSdk::ResetForTests();
        AmazonAds::ResetForTests();
    }
    void Script(const std::string& json) { m_data.Write("standins.json", json); }

    // The "call" of every line of a stand-in's record, with the member `detail` when it has one.
    std::vector<std::string> Calls(const std::string& service, const std::string& detail = "") {
        platform::EventsSdk::WaitIdleForTests();
        std::vector<std::string> out;
        std::ifstream in(m_data.File("analytics/" + service + ".jsonl"));
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            std::string call = j.value("call", "");
            if (!detail.empty() && j.contains(detail)) {
                // Strings are added bare and other values as JSON text, so a number 3 reads as
                // "call 3".
                call += " " + (j[detail].is_string() ? j[detail].get<std::string>() : j[detail].dump());
            }
            out.push_back(call);
        }
        return out;
    }
    // Matches the whole call name, without any detail; a service with no record counts as 0.
    int Count(const std::string& service, const std::string& call) {
        int n = 0;
        for (const std::string& c : Calls(service)) {
            n += c == call;
        }
        return n;
    }
    std::string RecordText(const std::string& service) {
        platform::EventsSdk::WaitIdleForTests();
        std::ifstream in(m_data.File("analytics/" + service + ".jsonl"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace adstest
