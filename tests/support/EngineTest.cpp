#include "EngineTest.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"

namespace testsupport {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qmtest-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    m_path = made ? made : tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void TempDir::Write(const std::string& relative, const std::string& content) const {
    std::filesystem::path p = std::filesystem::path(m_path) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}

EngineTest::EngineTest() {
    engine::Resources::SetRoot(m_resources.Path());
    engine::Templates::ClearCache();
    m_runtime = std::make_unique<engine::Runtime>();
}

EngineTest::~EngineTest() {
    m_runtime.reset();
    engine::Templates::ClearCache();
}

struct LogCapture::State {
    std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : m_state(std::make_shared<State>()) {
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
