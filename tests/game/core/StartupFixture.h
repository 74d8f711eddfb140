#pragma once
// The shipped start-up scenes run in-process: the real resources, every game component registered, fresh
// statics, an in-memory preference store and a manual clock (from GameDataTest), frames stepped with a fixed
// delta.
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "ads/AdsManager.h"
#include "core/loca/LocalizationManager.h"
#include "core/startup/GamePrestartScreen.h"
#include "core/util/ServiceLocator.h"
#include "core/wiring/GameComponents.h"
#include "core/wiring/MainController.h"
#include "core/wiring/RootServices.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "services/ConsentFlowManager.h"
#include "services/ServicesComponents.h"
#include "ui/UIManager.h"

namespace startuptest {

class StartupTest : public gamedatatest::GameDataTest {
protected:
    // Frames of 1/60 s that bound a start-up in these tests (a normal one takes about 1.5 s).
    static constexpr int kStartUpFrameBudget = 900;

    StartupTest() {
        engine::Resources::SetRoot(QM_TEST_RESOURCE_DIR);
        engine::Templates::ClearCache();
        RegisterGameComponents();
        ResetStartupStatics();
        // A device whose consent was answered before, outside the consent platform's countries: these tests
        // are about the start-up, not about the notice (the consent flow has its own).
        m_store->SetInt("savedata_gdpr_accepted", 1);
        m_data.Write("standins.json", R"({"cmp": {"countryCode": "US"}})");
    }
    ~StartupTest() override {
        m_runtime.reset(); // the scenes' objects go while the store and the clock still exist
        engine::MainThread::Drain();
        ResetStartupStatics();
    }

    static void ResetStartupStatics() {
        ServiceLocator::ClearForTests();
        quillmoor::ui::UIManager::ResetForTests();
        ResetServicesForTests();
        quillmoor::ads::AdsManager::ResetForTests();
        LocalizationManager::ResetForTests();
    }

    // Steps until `done` holds or the budget is spent; false when it never held.
    template <class Pred> bool StepUntil(Pred done, int budget = kStartUpFrameBudget) {
        for (int i = 0; i < budget; ++i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }

    static engine::GameObject* ServicesRoot() { return engine::World::Current().Find("RootServices"); }
    static MainController* Main() { return engine::World::Current().FindObjectOfType<MainController>(); }
    static bool StartUpClosed() {
        MainController* main = Main();
        return main && main->StartUpClosed();
    }

    // Index of the first captured line containing `text` at or after `from`; -1 when none.
    static int IndexOf(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
        for (int i = from; i < static_cast<int>(lines.size()); ++i) {
            if (lines[i].find(text) != std::string::npos) {
                return i;
            }
        }
        return -1;
    }
};

} // namespace startuptest
