#pragma once
// The debug panel of debug builds (QM_DEBUG_TOOLS), drawn with Dear ImGui over the frame and opened and
// closed with F12 (QM_DEBUG_PANEL=1 in the environment opens it at start, for pictures of it): the level to
// set or to restart at, 50 hints, the other level types opened, the time scale, the drag durations, the play
// screen's interface parts, an animated cursor for screen recordings, the log of this process (the reporter)
// and the ad-mediation debugger. It lives for the process on its own object; without a GL context it draws
// nothing and its controls are still there for DebugTools' callers.
#if QM_DEBUG_TOOLS
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

class DebugPanel : public engine::Component {
public:
    static constexpr engine::KeyCode kToggleKey = engine::KeyCode::F12;
    static constexpr size_t kReporterLines = 200;
    static constexpr const char* kCursorView = "prefabs/Debug/AnimatedCursor";

    ~DebugPanel() override;

    // Makes the one panel of the process (again after it was destroyed).
    static DebugPanel* Install();
    static DebugPanel* Instance();

    bool IsOpen() const { return m_open; }
    void SetOpen(bool open);
    // Frames the panel was drawn in (tests: nothing is drawn without a GL context).
    int64_t DrawnFrames() const { return m_drawn; }
    // The animated cursor for screen recordings (the panel's switch): put on the main UI or taken away.
    void ShowCursor(bool show);
    bool CursorShown() const { return m_cursorObject.Get() != nullptr; }
    // The reporter's lines, oldest first.
    std::deque<std::string> ReporterLines() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Draw();
    void DrawControls();

    bool m_open = false;
    bool m_cursor = false;
    bool m_imguiReady = false;
    bool m_ui = true, m_descr = true, m_level = true;
    int m_levelInput = 1;
    engine::Handle<engine::GameObject> m_cursorObject;
    int64_t m_drawn = 0;
    uint64_t m_hook = 0;
    uint64_t m_logListener = 0;
    struct Reporter {
        std::mutex mutex;
        std::deque<std::string> lines;
    };
    std::shared_ptr<Reporter> m_reporter = std::make_shared<Reporter>();
};
#endif
