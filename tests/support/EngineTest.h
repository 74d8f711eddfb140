#pragma once
// Shared fixture for engine and game tests: a fresh runtime per test, a temporary resources folder that the
// test can fill, and frame stepping with a fixed delta.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace testsupport {

constexpr double kFrame = 1.0 / 60.0;

// A temporary folder removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& relative) const { return m_path + "/" + relative; }
    void Write(const std::string& relative, const std::string& content) const;

private:
    std::string m_path;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1, double dt = kFrame) { m_runtime->StepFrames(frames, dt); }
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
