#pragma once
// The popup fixture with the main scene's UI root (prefabs/UIRoot, as the scene "main" carries it), a fixture
// source for the new-section rules, and a connectivity checker whose answer the test sets.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "PopupFixture.h"
#include "core/net/ConnectivityProbe.h"
#include "core/net/InternetChecker.h"
#include "engine/core/Template.h"
#include "ui/NewSectionSource.h"
#include "ui/PreloaderScreen.h"
#include "ui/ScreenFactories.h"
#include "ui/UIManager.h"

namespace uiroottest {

// Completed regular levels and the four sections' rules, as the level catalogue will give them.
class FixtureSections final : public quillmoor::ui::INewSectionSource {
public:
    int completed = 0;
    std::map<LevelTypes, SectionRule> rules;
    int CompletedRegularLevelsCount() override { return completed; }
    std::optional<SectionRule> GetLevelSets(LevelTypes type) override {
        auto it = rules.find(type);
        return it == rules.end() ? std::nullopt : std::optional<SectionRule>(it->second);
    }
};

// A ping that answers at once as the test says.
class ScriptedPing final : public IConnectivityProbe {
public:
    explicit ScriptedPing(bool online) : m_online(online) {}
    bool IsDone() const override { return true; }
    bool Succeeded() const override { return m_online; }
    void Cancel() override {}

private:
    bool m_online;
};

class UiRootTest : public popuptest::PopupTest {
protected:
    UiRootTest() {
        quillmoor::ui::INewSectionSource::SetCurrent(&m_sections);
        InternetChecker::ResetForTests();
        InternetChecker::SetPingProbeFactory(
            [this](const std::string&, int) { return std::make_unique<ScriptedPing>(m_online); });
        InternetChecker::SetRequestAddress("http://127.0.0.1:9/");
        // Offline is no network at all, so no request runs on a worker's time; online the ping answers first.
        InternetChecker::SetNetworkReachability([this] { return m_online; });
        m_root = engine::Templates::Instantiate("prefabs/UIRoot");
        EXPECT_NE(m_root, nullptr) << engine::Templates::LastError();
        Step();
    }
    ~UiRootTest() override {
        if (m_checker) {
            engine::Object::DestroyImmediate(m_checker);
        }
        InternetChecker::ResetForTests();
        quillmoor::ui::INewSectionSource::SetCurrent(nullptr);
    }

    // A connectivity checker that has made its first check.
    void StartChecker(bool online) {
        m_online = online;
        m_checker = engine::GameObject::Create("InternetChecker");
        m_checker->AddComponent<InternetChecker>();
        StepSeconds(0.2);
    }

    static IUIManager& Ui() { return *IUIManager::Current(); }
    static quillmoor::ui::PreloaderScreen* LivePreloader() {
        return quillmoor::ui::PreloaderFactory::Current();
    }
    engine::GameObject* Find(const char* path) const { return m_root->Find(path); }

    FixtureSections m_sections;
    bool m_online = false;
    engine::GameObject* m_root = nullptr;
    engine::GameObject* m_checker = nullptr;
};

} // namespace uiroottest
