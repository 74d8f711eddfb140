// The render demo's scene file, components and generated pictures build and animate on the null device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "EngineTest.h"
#include "engine/app/Demos.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullBackend.h"

using namespace engine;

namespace {

class RenderDemoTest : public testsupport::EngineTest {
protected:
    RenderDemoTest() {
        Resources::SetRoot(QM_TEST_RESOURCE_DIR);
        Graphics::Current().Install(m_backend, nullptr, {540, 960});
    }
    // Ends the base class's runtime while m_backend, a member of this class, still exists.
    ~RenderDemoTest() override { m_runtime.reset(); }

    // Clears the records before stepping, so the result holds one frame's vertices, joined in draw
    // order.
    std::vector<SpriteVertex> Frame() {
        m_backend.ClearRecords();
        Step();
        std::vector<SpriteVertex> all;
        for (const auto& draw : m_backend.Draws()) {
            all.insert(all.end(), draw.vertices.begin(), draw.vertices.end());
        }
        return all;
    }

    NullBackend m_backend{{540, 960}};
};

// The size check comes first: it keeps memcmp from reading past the shorter list. The comparison
// is by bytes, so the smallest change in a vertex counts as movement.
bool SameVertices(const std::vector<SpriteVertex>& a, const std::vector<SpriteVertex>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(SpriteVertex)) == 0;
}

} // namespace

TEST_F(RenderDemoTest, SceneBuildsWithoutErrorsAndKeepsMoving) {
    testsupport::LogCapture log;
    ASSERT_TRUE(Demos::Exists("render"));
    ASSERT_TRUE(Demos::Build("render"));
    // The streamed message is evaluated just when the check fails, which means there is a first
    // line to show.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

    std::vector<SpriteVertex> first = Frame();
    EXPECT_GE(Graphics::Current().LastFrame().sprites, 20u);
    // With the step inside Frame, the two pictures lie 30 frames apart, enough for the animation
    // to show.
    Step(29);
    std::vector<SpriteVertex> later = Frame();
    EXPECT_EQ(first.size(), later.size()); // the same sprites, all in view
    EXPECT_FALSE(SameVertices(first, later));
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(RenderDemoTest, UnknownDemosAreNotBuilt) {
    EXPECT_FALSE(Demos::Exists("nope"));
    // Build must refuse an unknown name by itself, without relying on the caller to ask Exists
    // first.
    EXPECT_FALSE(Demos::Build("nope"));
    const std::vector<std::string> names = Demos::Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "render"), names.end());
}
