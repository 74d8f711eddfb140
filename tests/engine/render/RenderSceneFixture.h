#pragma once
// A runtime whose Graphics draws into a NullBackend, with the shipped shaders and materials copied into the
// test's own resource folder (pictures and templates are written per test).
#include <filesystem>
#include <string>

#include "EngineTest.h"
#include "SolidPicture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderComponents.h"

namespace rendertest {

class RenderSceneTest : public testsupport::EngineTest {
protected:
    static constexpr engine::IntSize kScreen{200, 100};

    RenderSceneTest() {
        CopyResources({"shaders", "Materials"});
        engine::RegisterRenderComponents();
        engine::Graphics::Current().Install(m_backend, nullptr, kScreen);
    }
    ~RenderSceneTest() override { m_runtime.reset(); } // the backend must outlive the runtime's Graphics

    engine::Graphics& Gfx() { return engine::Graphics::Current(); }

    // A solid picture under the test's resources (path with extension).
    void WritePicture(const std::string& relative, int width, int height, engine::Color color) {
        std::filesystem::create_directories(std::filesystem::path(m_resources.File(relative)).parent_path());
        ASSERT_TRUE(testsupport::SolidPicture(width, height, color).SavePng(m_resources.File(relative)));
    }

    engine::NullBackend m_backend{kScreen};
};

} // namespace rendertest
