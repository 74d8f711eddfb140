#pragma once
// Popups on the shipped view templates: the game-data fixture (in-memory preferences, manual clock, fresh
// statics) plus a null-drawing Graphics at 540x960, engine::Input and the UI event system, the shipped
// templates, texts, fonts and UI art (the atlas and the popup pictures), the UI and screen components
// registered, an English (US) device, a consent canvas like the services root's and an EscapeManager. Taps
// and the back key go through the real input path.
#include <filesystem>
#include <string>
#include <vector>

#include "../core/GameDataFixture.h"
#include "core/input/EscapeManager.h"
#include "core/loca/LocalizationManager.h"
#include "core/saves/SavesManager.h"
#include "core/wiring/CoreMediaAndCloud.h"
#include "core/wiring/GameComponents.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "services/GameEventData.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/ConsentCanvas.h"
#include "ui/SavesScreenController.h"
#include "ui/UIManager.h"
#include "ui/toolkit/BaseScreen.h"

namespace popuptest {

class PopupTest : public gamedatatest::GameDataTest {
protected:
    static constexpr engine::IntSize kScreen{540, 960};

    PopupTest() : m_backend(kScreen) {
        namespace fs = std::filesystem;
        for (const char* folder :
             {"shaders", "Materials", "fonts", "prefabs", "loca", "ui", "ExitLevelScreen"}) {
            fs::create_directories(fs::path(m_resources.Path()) / folder);
            fs::copy(fs::path(QM_TEST_RESOURCE_DIR) / folder, fs::path(m_resources.Path()) / folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        RegisterGameComponents();
        engine::Graphics::Current().Install(m_backend, nullptr, kScreen);
        engine::InstallInput(Rt());
        engine::Input::SetScreen({static_cast<float>(kScreen.width), static_cast<float>(kScreen.height)},
                                 160);
        LocalizationManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("en_US");
        ResetScreenStatics();

        engine::GameObject* canvas = engine::GameObject::Create("GDPRCanvas");
        canvas->AddComponent<engine::RectTransform>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(0.5f);
        canvas->AddComponent<engine::Canvas>()->SetSortingOrder(900);
        canvas->AddComponent<quillmoor::ui::ConsentCanvas>();
        m_canvas = canvas;
        engine::GameObject::Create("EscapeManager")->AddComponent<EscapeManager>();
        Step();
    }
    ~PopupTest() override {
        m_runtime.reset(); // the backend must outlive the runtime's Graphics
        engine::Input::Reset();
        ResetScreenStatics();
        LocalizationManager::SetLocaleOverride("");
        LocalizationManager::ResetForTests();
    }

    static void ResetScreenStatics() {
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        SavesManager::ResetForTests();
        EscapeManager::SetDontReact(false);
    }

    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    // A tap on the centre of an object's rectangle, through the pointer path (down in one frame, up in the
    // next); false when the rectangle is not on screen.
    bool Tap(const engine::Component* target) {
        auto* rect = target ? target->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) {
            return false;
        }
        const engine::Rect world = rect->WorldRect();
        const engine::Vec2 screen =
            rect->WorldToScreenPoint({world.x + world.width / 2, world.y + world.height / 2, 0});
        engine::Input::InjectPointer(engine::Input::PointerAction::Down, screen);
        Step();
        engine::Input::InjectPointer(engine::Input::PointerAction::Up, screen);
        Step();
        return true;
    }

    void PressBack() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Step();
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Step();
    }

    // The popup_show events so far, as "type status".
    static std::vector<std::string> PopupEvents() {
        std::vector<std::string> out;
        for (auto& e : quillmoor::services::GameEventsAnalyticsManager::Recorded()) {
            if (e.name == "popup_show") {
                out.push_back(e.parameters.value("type", "") + " " + e.parameters.value("status", ""));
            }
        }
        return out;
    }

    engine::NullBackend m_backend;
    engine::GameObject* m_canvas = nullptr;
};

} // namespace popuptest
