#include "engine/app/Application.h"

#include <atomic>
#include <csignal>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/ThreadPool.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"

namespace engine {
namespace {
std::atomic<bool> g_quitAsked{false};

void OnSignal(int) {
    g_quitAsked.store(true);
}
} // namespace

struct Application::Impl {
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<Runtime> runtime;
};

Application::Application(AppOptions options)
    : m_options(std::move(options)), m_impl(std::make_unique<Impl>()) {}

Application::~Application() {
    m_impl->runtime.reset(); // objects see the store and the clock while they are destroyed
    ThreadPool::WaitIdle();
    if (m_impl->prefs) {
        m_impl->prefs->Save();
        PreferenceStore::SetCurrent(nullptr);
        m_impl->prefs.reset();
    }
    Clock::SetSource(nullptr);
    Log::CloseFile();
}

void Application::RequestQuitFromAnyThread() {
    g_quitAsked.store(true);
}

Runtime& Application::GetRuntime() {
    return *m_impl->runtime;
}
PreferenceStore& Application::Preferences() {
    return *m_impl->prefs;
}

bool Application::Init() {
    g_quitAsked.store(false);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    FileSystem::SetAppName(m_options.appName);
    if (!m_options.dataDir.empty()) {
        FileSystem::SetDataRoot(m_options.dataDir);
    }
    const std::string& data = FileSystem::PersistentDataPath();
    if (!FileSystem::CreateDirectory(data)) {
        Log::Error("[Application::Init] cannot create the data folder " + data);
        return false;
    }
    std::string logs = FileSystem::Combine(data, "logs");
    FileSystem::CreateDirectory(logs);
    if (!Log::OpenFile(FileSystem::Combine(logs, m_options.appName + ".log"))) {
        Log::Warning("[Application::Init] cannot open the log file under " + logs);
    }
    if (!m_options.resourcesDir.empty()) {
        Resources::SetRoot(m_options.resourcesDir);
    }
    if (!m_options.clockStart.empty()) {
        auto start = DateTime::ParseIso8601(m_options.clockStart);
        DateTime utc = start->Kind() == DateTimeKind::Utc ? *start : Clock::ToUtc(*start);
        SystemClockSource system;
        Clock::SetSource(std::make_shared<FrameClockSource>(utc, system.LocalOffsetTicks(utc.Ticks())));
    }
    if (m_options.seed) {
        Random::Seed(*m_options.seed);
    }
    m_impl->prefs = PreferenceStore::Open(FileSystem::Combine(data, "prefs.sqlite"));
    PreferenceStore::SetCurrent(m_impl->prefs.get());
    m_impl->runtime = std::make_unique<Runtime>();
    Log::Info("[Application::Init] data folder: " + data);
    return true;
}

int Application::Run() {
    Runtime& rt = *m_impl->runtime;
    long long frame = 0;
    for (;;) {
        if (g_quitAsked.load()) {
            rt.RequestQuit();
        }
        if (rt.QuitRequested()) {
            break;
        }
        if (m_options.quitAfterFrames >= 0 && frame >= m_options.quitAfterFrames) {
            rt.RequestQuit();
            break;
        }
        if (m_options.quitAfterSeconds >= 0 && Time::UnscaledTime() >= m_options.quitAfterSeconds) {
            rt.RequestQuit();
            break;
        }
        if (m_beforeFrame) {
            m_beforeFrame(frame);
        }
        if (m_options.fixedDt > 0) {
            rt.Step(m_options.fixedDt);
            if (!m_options.headless) {
                rt.WaitForNextFrame();
            }
        } else {
            rt.StepRealtime();
            rt.WaitForNextFrame();
        }
        ++frame;
    }
    Log::Info("[Application::Run] quit after " + std::to_string(frame) + " frames");
    return 0;
}

} // namespace engine
