/*
 * Implements the engine test fixture and a collector of log lines. The fixture prepares an empty
 * resource folder and template cache before creating the runtime, and its helpers step frames
 * until a condition holds or a limit is reached. LogCapture registers a listener that appends to a
 * shared state, and a mutex guards that state because lines can be logged from other threads.
 */
#include "EngineTest.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"

namespace testsupport {

EngineTest::EngineTest() {
    // Has to come before the runtime is created, so that nothing it loads can come from the
    // previous test's folder or cached templates.
    engine::Resources::SetRoot(m_resources.Path());
    engine::Templates::ClearCache();
    m_runtime = std::make_unique<engine::Runtime>();
}

EngineTest::~EngineTest() {
    // The runtime goes first, while its resource folder and templates are still there.
    m_runtime.reset();
    engine::Templates::ClearCache();
}

std::optional<int> EngineTest::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int frames = 0;
    while (!done()) {
        // Reached only when the condition has just failed, so one that already holds returns 0
        // frames even with a limit of zero.
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step();
        ++frames;
    }
    return frames;
}

bool EngineTest::StepFramesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        Step();
    }
    // Asked once more because the last permitted step may have fulfilled it. The condition can
    // therefore be called again after it has held and should have no side effects.
    return done();
}

void EngineTest::CopyResources(std::initializer_list<const char*> folders) {
    namespace fs = std::filesystem;
    for (const char* folder : folders) {
        fs::create_directories(fs::path(m_resources.Path()) / folder);
        fs::copy(fs::path(QM_TEST_RESOURCE_DIR) / folder, fs::path(m_resources.Path()) / folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

struct LogCapture::State {
    std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : m_state(std::make_shared<State>()) {
    // The listener owns a share of the state, so a call still running on another thread keeps the
    // lines alive after the LogCapture is gone.
    auto s = m_state;
    m_id = engine::Log::AddListener([s](std::string_view msg, std::string_view, engine::LogType) {
        std::lock_guard lock(s->mutex);
        s->lines.emplace_back(msg);
    });
}

LogCapture::~LogCapture() {
    engine::Log::RemoveListener(m_id);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->lines;
}

bool LogCapture::Contains(const std::string& text) const {
    return Count(text) > 0;
}

int LogCapture::Count(const std::string& text) const {
    std::lock_guard lock(m_state->mutex);
    int n = 0;
    for (auto& l : m_state->lines) {
        // Counts lines, not occurrences: a line containing the text twice adds one.
        if (l.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_state->mutex);
    m_state->lines.clear();
}

} // namespace testsupport
