#pragma once
// Shared set-up of the gameplay tests: the game-data fixture with the shipped resources as the resource root
// (materials, shaders, the play screen's templates and the packaged level bundles), a 1080 x 1920 null
// graphics device, the frame's input, every game component registered, and the shipped game configuration
// behind a configuration manager that tests may edit.
#include <memory>
#include <string>

#include "../core/GameDataFixture.h"
#include "core/state/GameConfig.h"
#include "core/state/GlobalGameData.h"
#include "core/wiring/GameComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/io/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullBackend.h"
#include "gameplay/GameSceneManager.h"
#include "gameplay/LevelSceneLoader.h"

namespace gameplaytest {

constexpr engine::IntSize kScreen{1080, 1920};

// The packaged scene bundle of a scene name.
inline std::string ScenePath(const std::string& scene) {
    return std::string(QM_TEST_RESOURCE_DIR) + "/bundles/scenes/" + scene;
}

class GameplayTest : public gamedatatest::GameDataTest {
protected:
    GameplayTest() {
        engine::Resources::SetRoot(QM_TEST_RESOURCE_DIR);
        RegisterGameComponents();
        engine::Graphics::Current().Install(m_backend, nullptr, kScreen);
        engine::Input::SetScreen({static_cast<float>(kScreen.width), static_cast<float>(kScreen.height)},
                                 160);
        engine::InstallInput(Rt());
        auto shipped = engine::Resources::LoadText("platforms/android/GameConfig");
        EXPECT_TRUE(shipped.has_value());
        if (shipped) {
            if (auto config = ::GameConfig::CreateFromJSON(*shipped)) {
                m_configs.config = *config;
            }
        }
        GlobalGameData::SetConfigManager(&m_configs);
    }
    ~GameplayTest() override {
        m_runtime.reset(); // the backend must outlive the runtime's Graphics
        engine::Input::Reset();
    }

    ::GameConfig& Config() { return m_configs.config; }

    // A packaged level scene under `parent`; fails the test when it cannot be made.
    quillmoor::gameplay::GameSceneManager* LoadScene(const std::string& scene,
                                                     engine::GameObject* parent = nullptr) {
        auto* manager = quillmoor::gameplay::LevelSceneLoader::InstantiateFile(ScenePath(scene), parent);
        EXPECT_NE(manager, nullptr) << scene;
        return manager;
    }

    // Steps frames of 1/fps seconds until `done` or `limit` frames; the frames it took.
    template <class Pred> int StepUntil(Pred done, int limit, double dt = testsupport::kFrame) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return i;
            }
            Step(1, dt);
        }
        return done() ? limit : -1;
    }

    engine::NullBackend m_backend{kScreen};
    gamedatatest::FakeConfigs m_configs;
};

} // namespace gameplaytest
