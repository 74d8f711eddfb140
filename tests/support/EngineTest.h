#pragma once
// Shared fixture for engine and game tests: a fresh runtime per test, a temporary resources folder that the
// test can fill or copy shipped resources into, and frame stepping with a fixed delta.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "Waiting.h"
#include "engine/core/Runtime.h"

namespace testsupport {

constexpr double kFrame = 1.0 / 60.0;

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1, double dt = kFrame) { m_runtime->StepFrames(frames, dt); }
    // Steps frames until `done` holds, with a millisecond of real time between them for work on other
    // threads; the frames stepped, or nothing when it still did not hold after `limit`.
    std::optional<int> StepUntil(const std::function<bool()>& done,
                                 std::chrono::milliseconds limit = kWaitLimit);
    // Steps at most `maxFrames` frames, without waiting, until `done` holds; whether it held.
    bool StepFramesUntil(const std::function<bool()>& done, int maxFrames);
    // Copies shipped resource folders (shaders, Materials, fonts...) into the test's resource root.
    void CopyResources(std::initializer_list<const char*> folders);
    // Writes resources/<relative> under the test's own resource root.
    void WriteResource(const std::string& relative, const std::string& content) {
        m_resources.Write(relative, content);
    }
    engine::Runtime& Rt() { return *m_runtime; }

    TempDir m_resources;
    std::unique_ptr<engine::Runtime> m_runtime;
};

// Collects log lines for assertions.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> Lines() const;
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    void Clear();

private:
    struct State;
    std::shared_ptr<State> m_state;
    uint64_t m_id;
};

} // namespace testsupport
