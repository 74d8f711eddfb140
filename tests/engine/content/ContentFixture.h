#pragma once
// A runtime whose Graphics uploads into a NullBackend, with the shipped shaders and materials in the test's
// resource folder and the content and render components registered; plus small bundles built in memory.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "SolidPicture.h"
#include "ZipBytes.h"
#include "engine/base/Math.h"
#include "engine/content/ContentComponents.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullBackend.h"

namespace contenttest {

class ContentTest : public testsupport::EngineTest {
protected:
    static constexpr engine::IntSize kScreen{200, 100};

    ContentTest() {
        CopyResources({"shaders", "Materials"});
        engine::RegisterContentComponents();
        engine::Graphics::Current().Install(m_backend, nullptr, kScreen);
        m_baseTextures = m_backend.LiveTextures();
    }
    ~ContentTest() override { m_runtime.reset(); } // the backend must outlive the runtime's Graphics

    // A PNG of one colour.
    std::vector<uint8_t> Png(int width, int height, engine::Color color = engine::Color::White()) {
        const std::string path = m_scratch.File("picture.png");
        EXPECT_TRUE(testsupport::SolidPicture(width, height, color).SavePng(path));
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A bundle with a template "scene" (one sprite object using items#dot, one using items#leaf), an atlas
    // "items" (16x8, two regions) and an image "picture" (6x4).
    ZipBytes SmallBundle() {
        ZipBytes zip;
        zip.Add("bundle.json", R"({"format": "qm-bundle", "version": 1, "name": "small", "assets": [
            {"name": "scene", "kind": "template", "entry": "scene.json"},
            {"name": "items", "kind": "atlas", "entry": "items.atlas.json"},
            {"name": "picture", "kind": "image", "entry": "picture.png", "pixelsPerUnit": 2, "pivot": [0, 0]}]})");
        zip.Add("items.atlas.json", R"({"format": "qm-atlas", "version": 1, "image": "items.png",
            "size": [16, 8], "pixelsPerUnit": 1, "regions": {
            "dot": {"x": 0, "y": 0, "w": 4, "h": 2, "pivot": [0.5, 0.5]},
            "leaf": {"x": 4, "y": 2, "w": 8, "h": 6, "pivot": [0, 0]}}})");
        zip.Add("items.png", Png(16, 8, {0, 1, 0, 1}));
        zip.Add("picture.png", Png(6, 4, {1, 0, 0, 1}));
        zip.AddDeflated("scene.json", ZipBytes::Bytes(R"({"name": "Scene", "children": [
            {"name": "Dot", "position": [10, 20, 0], "components": [{"type": "SpriteRenderer", "sprite": "items#dot"}]},
            {"name": "Leaf", "components": [{"type": "SpriteRenderer", "sprite": "items#leaf",
                                             "color": [1, 1, 1, 0.5]}]}]})"));
        return zip;
    }

    // Writes bytes under the test's scratch folder and returns the path.
    std::string WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) {
        const std::string path = m_scratch.File(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Textures made since the fixture installed the device (Graphics keeps a few of its own).
    size_t Textures() const { return m_backend.LiveTextures() - m_baseTextures; }

    testsupport::TempDir m_scratch;
    engine::NullBackend m_backend{kScreen};
    size_t m_baseTextures = 0;
};

} // namespace contenttest
