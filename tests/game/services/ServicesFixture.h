#pragma once
// Shared set-up of the analytics, consent and notification tests: the game-data fixture (in-memory store,
// manual clock, temporary data folder) with every service static and vendor stand-in fresh, a recording
// events backend, and readers of the stand-ins' record files.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../core/GameDataFixture.h"
#include "engine/core/World.h"
#include "platform/EventsSdk.h"
#include "services/ConsentFlowManager.h"
#include "services/GameEventData.h"
#include "services/GameEventsAnalyticsManager.h"
#include "services/IGameEventsAnalytics.h"
#include "services/ServicesComponents.h"

namespace servicestest {

using quillmoor::services::GameEventsAnalyticsManager;

// What a backend received: name, own parameters, common parameters.
struct Received {
    std::string name;
    nlohmann::ordered_json params;
    nlohmann::ordered_json common;
};

class RecordingBackend final : public quillmoor::services::IGameEventsAnalytics {
public:
    std::vector<Received> events;
    void SendEvent(GameEventsNames eventName, const nlohmann::ordered_json& parameters,
                   const nlohmann::ordered_json& additionalParameters) override {
        events.push_back({std::string(ToString(eventName)), parameters, additionalParameters});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Received& e : events) {
            out.push_back(e.name);
        }
        return out;
    }
};

// The JSON lines of a record file; empty when it does not exist.
inline std::vector<nlohmann::ordered_json> ReadLines(const std::string& path) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        out.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
    }
    return out;
}

inline nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

class ServicesTest : public gamedatatest::GameDataTest {
protected:
    ServicesTest() {
        ResetServicesForTests();
        platform::EventsSdk::ResetForTests();
    }
    ~ServicesTest() override {
        m_runtime.reset(); // components go while the store and the clock still exist
        engine::MainThread::Drain();
        platform::EventsSdk::WaitIdleForTests(); // the record files, while the data folder exists
        ResetServicesForTests();
        platform::EventsSdk::ResetForTests();
    }

    // A registered manager handing its events to `backend`; initialised and past the consent flow unless
    // told otherwise.
    GameEventsAnalyticsManager* MakeManager(RecordingBackend& backend, bool init = true,
                                            bool consentDone = true) {
        auto* manager = engine::GameObject::Create("Analytics")->AddComponent<GameEventsAnalyticsManager>();
        manager->SetupDI({&backend});
        quillmoor::services::ConsentFlowManager::SetFinishedForTests(consentDone);
        if (init) {
            Start(manager->InitService({}));
        }
        return manager;
    }

    // Runs a start task to its end (at most `frames` frames); false when it did not end.
    bool Start(engine::Task<void> task, int frames = 600) {
        bool done = false;
        std::move(task).Forget([&done](std::exception_ptr) { done = true; });
        for (int i = 0; i < frames && !done; ++i) {
            Step();
        }
        return done;
    }

    std::string AnalyticsFile(const std::string& service) const {
        return m_data.File("analytics/" + service + ".jsonl");
    }
    std::vector<nlohmann::ordered_json> Records(const std::string& service) {
        platform::EventsSdk::WaitIdleForTests();
        return ReadLines(AnalyticsFile(service));
    }
    // The "call event" of every record line of a service.
    std::vector<std::string> Calls(const std::string& service) {
        std::vector<std::string> out;
        for (const nlohmann::ordered_json& line : Records(service)) {
            std::string call = line.value("call", "");
            if (line.contains("event")) {
                call += " " + line["event"].get<std::string>();
            }
            out.push_back(call);
        }
        return out;
    }
    void Script(const std::string& json) { m_data.Write("standins.json", json); }
};

} // namespace servicestest

namespace servicestest {

// The shipped form of the services settings, with keys of the right shape.
inline constexpr const char* kTestServicesSettings = R"({
 "eventsApiKey": "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0",
 "attributionDevKey": "abcdefghij0123456789AB",
 "applicationId": "com.example.test",
 "termsUrl": "https://www.example.com/terms",
 "privacyUrl": "https://www.example.com/privacy",
 "analyticsSuiteConsentTemplateId": "analytics_suite"
})";

} // namespace servicestest

namespace servicestest {

inline constexpr const char* kTestCmpSettings =
    R"({"m_usercentricsID": "TestSettings", "m_supportedCountryCodes": ["DE", " FR ", "pl"]})";

} // namespace servicestest
