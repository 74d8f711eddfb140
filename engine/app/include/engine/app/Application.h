#pragma once
// The process around a runtime: data folder, log file, preference store, resources, clock, the window (or the
// offscreen target), the frame loop and the quit conditions of the command line.
//
// Init makes the GraphicsContext (a window of --window WxH, or the offscreen screen headless; headless
// without GL it falls back to a null device with a warning, so nothing is drawn but everything runs),
// installs the runtime's Graphics, registers the render components, opens the audio device (SDL's dummy
// driver headless), and installs the frame's input: the SDL event pump, the input update and the
// --input-script player. Each frame ends its Render phase by writing the --screenshot files due at that
// frame (frame numbers count from 1, as input scripts do) and presenting the frame.
#include <functional>
#include <memory>

#include "engine/app/AppOptions.h"

namespace engine {

class GraphicsContext;
class Runtime;
class PreferenceStore;

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;

    // Everything up to the first frame. False (with a log line) when the process cannot run.
    bool Init();
    // Frames until a quit condition or a quit request; the exit code: 0, or 1 when a screenshot of the
    // command line could not be written (the run ends at that frame).
    int Run();

    const AppOptions& Options() const { return m_options; }
    Runtime& GetRuntime();
    PreferenceStore& Preferences();
    // The window and its GL context; null when running on the null device.
    GraphicsContext* GetGraphicsContext();

    // Render-phase hook orders after Graphics draws the frame (Graphics::kRenderHookOrder).
    static constexpr int kScreenshotHookOrder = 100;
    static constexpr int kPresentHookOrder = 200;

    // Called once per frame before the frame is stepped (test drivers, demos).
    void SetBeforeFrame(std::function<void(long long frame)> fn) { m_beforeFrame = std::move(fn); }

    // Asks the loop to stop after the current frame (thread- and signal-safe).
    static void RequestQuitFromAnyThread();

private:
    struct Impl;
    AppOptions m_options;
    std::unique_ptr<Impl> m_impl;
    std::function<void(long long)> m_beforeFrame;
};

} // namespace engine
