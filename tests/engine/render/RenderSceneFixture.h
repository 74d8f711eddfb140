#pragma once
// A runtime whose Graphics draws into a NullBackend, with the shipped shaders and materials copied into the
// test's own resource folder (pictures and templates are written per test).
#include <filesystem>
#include <string>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderComponents.h"

namespace rendertest {

class RenderSceneTest : public testsupport::EngineTest {
protected:
    static constexpr engine::IntSize kScreen{200, 100};

    RenderSceneTest() {
        namespace fs = std::filesystem;
        for (const char* folder : {"shaders", "Materials"}) {
            fs::copy(fs::path(QM_TEST_RESOURCE_DIR) / folder, fs::path(m_resources.Path()) / folder,
                     fs::copy_options::recursive);
        }
        engine::RegisterRenderComponents();
        engine::Graphics::Current().Install(m_backend, nullptr, kScreen);
    }
    ~RenderSceneTest() override { m_runtime.reset(); } // the backend must outlive the runtime's Graphics

    engine::Graphics& Gfx() { return engine::Graphics::Current(); }

    // A solid picture under the test's resources (path with extension).
    void WritePicture(const std::string& relative, int width, int height, engine::Color color) {
        engine::Bitmap image(width, height, engine::PixelFormat::RGBA8);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint8_t* p = image.PixelAt(x, y);
                p[0] = static_cast<uint8_t>(color.r * 255);
                p[1] = static_cast<uint8_t>(color.g * 255);
                p[2] = static_cast<uint8_t>(color.b * 255);
                p[3] = static_cast<uint8_t>(color.a * 255);
            }
        }
        std::filesystem::create_directories(std::filesystem::path(m_resources.File(relative)).parent_path());
        ASSERT_TRUE(image.SavePng(m_resources.File(relative)));
    }

    engine::NullBackend m_backend{kScreen};
};

} // namespace rendertest
