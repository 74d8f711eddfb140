#include "engine/app/Application.h"

#include <SDL2/SDL_hints.h>
#include <SDL2/SDL_video.h>
#include <atomic>
#include <csignal>
#include <iterator>
#include <optional>
#include <pthread.h>
#include <random>
#include <string_view>

#include "engine/app/EventPump.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/ThreadPool.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "engine/net/Http.h"
#include "engine/net/Ping.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace engine {
namespace {
constexpr int kFailedRunExitCode = 1;
constexpr const char* kOffscreenDriver = "offscreen";
std::atomic<bool> g_quitAsked{false};
std::atomic<int> g_quitSignal{0}; // the signal that asked, for the log line; 0: a thread asked

constexpr int kQuitSignals[] = {SIGINT, SIGTERM};

void OnSignal(int signal) {
    // Only lock-free atomics here: the frame loop does the quitting, the same way for every signal.
    g_quitSignal.store(signal);
    g_quitAsked.store(true);
}

const char* SignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}
} // namespace

struct Application::Impl {
    // The handlers found at Init, put back when the application is gone.
    struct sigaction previous[std::size(kQuitSignals)]{};
    bool handlersInstalled = false;
    std::optional<DataFolderLock> folderLock; // released last, after everything in the folder is written
    std::unique_ptr<PreferenceStore> prefs;
    // The device outlives the runtime (its Graphics holds textures made on it).
    std::unique_ptr<GraphicsContext> graphics;
    std::unique_ptr<NullBackend> nullDevice;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<EventPump> events;
    std::unique_ptr<InputScriptPlayer> script;
    std::vector<bool> screenshotsTaken;
    bool audioOpen = false;
    int exitCode = 0; // of Run

    void InstallSignalHandlers();
    void RestoreSignalHandlers();
    bool InitGraphics(const AppOptions& options);
    void InitFrameHooks(const AppOptions& options);
};

void Application::Impl::InstallSignalHandlers() {
    // SDL would install its own handlers when its event loop starts with none in place, and put the default
    // action (an immediate end) back when it stops; these are the only ones.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // a read or a wait in progress goes on; the loop checks between frames
    for (size_t i = 0; i < std::size(kQuitSignals); ++i) {
        sigaction(kQuitSignals[i], &action, &previous[i]);
    }
    // One started with these signals blocked (some launchers do) would never see them.
    sigset_t quit;
    sigemptyset(&quit);
    for (int signal : kQuitSignals) {
        sigaddset(&quit, signal);
    }
    pthread_sigmask(SIG_UNBLOCK, &quit, nullptr);
    handlersInstalled = true;
}

void Application::Impl::RestoreSignalHandlers() {
    if (handlersInstalled) {
        for (size_t i = 0; i < std::size(kQuitSignals); ++i) {
            sigaction(kQuitSignals[i], &previous[i], nullptr);
        }
        handlersInstalled = false;
    }
}

bool Application::Impl::InitGraphics(const AppOptions& options) {
    GraphicsOptions go;
    go.title = options.appName;
    go.width = options.windowWidth;
    go.height = options.windowHeight;
    go.headless = options.headless;
    std::string error;
    graphics = GraphicsContext::Create(go, &error);
    IntSize screen{options.windowWidth, options.windowHeight};
    if (graphics) {
        screen = graphics->GetWindow().DrawableSize();
        Graphics::Current().Install(graphics->Backend(), graphics.get(), screen);
        // Without a display SDL falls back to its offscreen driver: a window nobody sees, with no close
        // button.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!options.headless && driver && std::string_view(driver) == kOffscreenDriver) {
            Log::Warning(
                "[Application::Init] no display: the game runs offscreen and shows nothing; quit with "
                "Ctrl+C or SIGTERM, or give --quit-after-frames N or --quit-after-seconds S");
        }
    } else if (options.headless) {
        Log::Warning("[Application::Init] no GL headless (" + error +
                     "): running on the null device, nothing is drawn");
        nullDevice = std::make_unique<NullBackend>(screen);
        Graphics::Current().Install(*nullDevice, nullptr, screen);
    } else {
        Log::Error("[Application::Init] cannot open the window: " + error);
        return false;
    }
    return true;
}

void Application::Impl::InitFrameHooks(const AppOptions& options) {
    Runtime& rt = *runtime;
    events = std::make_unique<EventPump>(rt, graphics ? &graphics->GetWindow() : nullptr);
    InstallInput(rt);
    screenshotsTaken.assign(options.screenshots.size(), false);
    rt.AddHook(
        FramePhase::Render,
        [this, &options] {
            const int64_t frame = runtime->frameCount;
            for (size_t i = 0; i < options.screenshots.size(); ++i) {
                const ScreenshotRequest& shot = options.screenshots[i];
                if (shot.atFrame != frame) {
                    continue;
                }
                Graphics& g = Graphics::Current();
                std::string error;
                if (Screenshot::WritePng(g.Backend(), g.ScreenTarget(), shot.path, &error)) {
                    Log::Info(Format("[Application] screenshot of frame {0}: {1}", frame, shot.path));
                } else {
                    // A run asked for its pictures: going on without one would pass for a run that made it.
                    Log::Error(
                        Format("[Application] screenshot of frame {0} failed: {1}; quitting", frame, error));
                    exitCode = kFailedRunExitCode;
                    runtime->RequestQuit();
                }
                screenshotsTaken[i] = true;
            }
        },
        kScreenshotHookOrder);
    if (graphics) {
        rt.AddHook(
            FramePhase::Render, [this] { graphics->Present(); }, kPresentHookOrder);
    }
}

Application::Application(AppOptions options)
    : m_options(std::move(options)), m_impl(std::make_unique<Impl>()) {}

Application::~Application() {
    // Hooks of the runtime go first, then the runtime (its objects see the store, the clock and the device
    // while they are destroyed), then the device.
    m_impl->script.reset();
    m_impl->events.reset();
    m_impl->runtime.reset();
    // No object is left to start a request: join the network workers before the process tears libcurl down.
    Http::Shutdown();
    Ping::Shutdown();
    m_impl->graphics.reset();
    m_impl->nullDevice.reset();
    if (m_impl->audioOpen) {
        AudioDevice::Shutdown();
    }
    ThreadPool::WaitIdle();
    const bool started = m_impl->prefs != nullptr; // a start refused earlier had nothing to save
    if (m_impl->prefs) {
        m_impl->prefs->Save();
        PreferenceStore::SetCurrent(nullptr);
        m_impl->prefs.reset();
    }
    Clock::SetSource(nullptr);
    if (started) {
        Log::Info("[Application] shut down: preferences saved, workers joined");
    }
    Log::CloseFile();
    m_impl->folderLock.reset();
    // Last: a signal during the shutdown above must not cut it short.
    m_impl->RestoreSignalHandlers();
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
GraphicsContext* Application::GetGraphicsContext() {
    return m_impl->graphics.get();
}

bool Application::Init() {
    g_quitAsked.store(false);
    g_quitSignal.store(0);
    m_impl->InstallSignalHandlers();

    FileSystem::SetAppName(m_options.appName);
    if (!m_options.dataDir.empty()) {
        FileSystem::SetDataRoot(m_options.dataDir);
    }
    const std::string& data = FileSystem::PersistentDataPath();
    if (!FileSystem::CreateDirectory(data)) {
        Log::Error("[Application::Init] cannot create the data folder " + data);
        return false;
    }
    // Before anything in the folder is opened: a second process must not even rotate the first one's log.
    m_impl->folderLock = DataFolderLock::Acquire(data);
    switch (m_impl->folderLock->GetState()) {
    case DataFolderLock::State::Held:
        break;
    case DataFolderLock::State::Busy:
        Log::Error("[Application::Init] " + m_impl->folderLock->Message());
        return false;
    case DataFolderLock::State::Unavailable:
        Log::Warning("[Application::Init] running without the data folder lock: " +
                     m_impl->folderLock->Message());
        break;
    }
    std::string logs = FileSystem::Combine(data, "logs");
    FileSystem::CreateDirectory(logs);
    const std::string logFile = FileSystem::Combine(logs, m_options.appName + ".log");
    if (std::string why; !Log::OpenFile(logFile, &why)) {
        Log::Warning(Format("[Application::Init] cannot open the log file {0}: {1}", logFile, why));
    }
    if (!m_options.resourcesDir.empty()) {
        Resources::SetRoot(m_options.resourcesDir);
    }
    if (!m_options.clockStart.empty()) {
        std::string why;
        std::optional<int64_t> utcTicks = ClockStartUtcTicks(m_options.clockStart, why);
        if (!utcTicks) {
            Log::Error(Format("[Application::Init] --clock-start {0} {1}", m_options.clockStart, why));
            return false;
        }
        const DateTime utc(*utcTicks, DateTimeKind::Utc);
        SystemClockSource system;
        Clock::SetSource(std::make_shared<FrameClockSource>(utc, system.LocalOffsetTicks(utc.Ticks())));
    }
    if (m_options.seed) {
        Random::Seed(*m_options.seed);
    } else {
        // Every install rolls its own ids and cohorts; only --seed makes a run repeatable.
        std::random_device entropy;
        Random::Seed((static_cast<uint64_t>(entropy()) << 32) ^ entropy());
    }
    m_impl->prefs = PreferenceStore::Open(FileSystem::Combine(data, "prefs.sqlite"));
    PreferenceStore::SetCurrent(m_impl->prefs.get());
    m_impl->runtime = std::make_unique<Runtime>();
    Log::Info("[Application::Init] data folder: " + data);

    RegisterRenderComponents();
    if (!m_impl->InitGraphics(m_options)) {
        return false;
    }
    m_impl->audioOpen = AudioDevice::Init(m_options.headless ? AudioBackend::Headless : AudioBackend::System);
    if (!m_impl->audioOpen) {
        Log::Warning("[Application::Init] no audio device: sounds are silent");
    }
    m_impl->InitFrameHooks(m_options);
    if (!m_options.inputScript.empty()) {
        std::string error;
        std::optional<InputScript> script = InputScript::Load(m_options.inputScript, error);
        if (!script) {
            Log::Error("[Application::Init] input script " + m_options.inputScript + ": " + error);
            return false;
        }
        m_impl->script = std::make_unique<InputScriptPlayer>(*m_impl->runtime, std::move(*script));
    }
    for (const ScreenshotRequest& shot : m_options.screenshots) {
        if (m_options.quitAfterFrames >= 0 && shot.atFrame > m_options.quitAfterFrames) {
            Log::Warning(
                Format("[Application::Init] the screenshot of frame {0} comes after the last frame ({1})",
                       shot.atFrame, m_options.quitAfterFrames));
        }
    }
    return true;
}

int Application::Run() {
    Runtime& rt = *m_impl->runtime;
    long long frame = 0;
    for (;;) {
        if (g_quitAsked.load() && !rt.QuitRequested()) {
            if (const int signal = g_quitSignal.load()) {
                Log::Info(Format("[Application::Run] {0}: quitting", SignalName(signal)));
            }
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
    for (size_t i = 0; i < m_impl->screenshotsTaken.size(); ++i) {
        if (!m_impl->screenshotsTaken[i]) {
            Log::Warning(Format("[Application::Run] no screenshot {0}: frame {1} was never drawn",
                                m_options.screenshots[i].path, m_options.screenshots[i].atFrame));
        }
    }
    return m_impl->exitCode;
}

} // namespace engine
