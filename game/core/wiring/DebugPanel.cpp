/*
 * Draws a Dear ImGui window over the finished frame and turns its buttons into DebugTools calls.
 * Awake hooks Draw into the render phase and a listener into the log; Update only watches the
 * toggle key. Draw starts ImGui the first time the panel is open with a GL context, feeds it
 * screen size, time and pointer, and lets DrawControls build the window and act on clicks at once.
 * The log lines sit in a separate reporter object behind a mutex, and OnDestroy takes down the
 * hook, ImGui and the listener.
 */
#include "core/wiring/DebugPanel.h"

#if QM_DEBUG_TOOLS
#include <cstdlib>
#include <string>
#include <string_view>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_opengl3_loader.h>
#include <imgui.h>

#include "core/state/GlobalGameData.h"
#include "core/wiring/DebugCursor.h"
#include "core/wiring/DebugTools.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace {

// Filled in by Awake, not by Install, so a panel created in another way is found by Install too.
engine::Handle<DebugPanel> s_instance;

// After the frame is drawn, before the screenshots of the command line and the present.
constexpr int kDrawHookOrder = 50;

// The panel's renderer asks for state that this context may not have (a desktop query on OpenGL ES); its
// errors are dropped here so that the engine's own checks never see them.
void DropGlErrors() {
    // Each call takes one recorded error away. The limit of 16 ends the loop even if the driver
    // goes on reporting errors.
    for (int i = 0; i < 16 && glGetError() != 0; ++i) {
    }
}

bool HasGlContext() {
    return engine::Graphics::Current().Context() != nullptr;
}

} // namespace

DebugPanel* DebugPanel::Install() {
    if (DebugPanel* live = s_instance.Get()) {
        return live;
    }
    engine::GameObject* go = engine::GameObject::Create("DebugPanel");
    // Keeps the panel, its log lines and its hook alive when the game loads the main scene again.
    go->DontDestroyOnLoad();
    return go->AddComponent<DebugPanel>();
}

DebugPanel* DebugPanel::Instance() {
    return s_instance.Get();
}

DebugPanel::~DebugPanel() {
    // OnDestroy sets the id to 0, so this acts only when the panel goes away without OnDestroy
    // having run.
    if (m_logListener) {
        engine::Log::RemoveListener(m_logListener);
    }
}

void DebugPanel::Awake() {
    s_instance = engine::Handle<DebugPanel>(this);
    // The listener holds the reporter weakly and never touches the panel itself: a message that
    // arrives after the panel is gone finds nothing to lock and is dropped.
    std::weak_ptr<Reporter> reporter = m_reporter;
    m_logListener =
        engine::Log::AddListener([reporter](std::string_view message, std::string_view, engine::LogType) {
            if (auto r = reporter.lock()) {
                std::lock_guard lock(r->mutex);
                r->lines.emplace_back(message);
                // The oldest lines go first, so the deque holds at most kReporterLines.
                while (r->lines.size() > kReporterLines) {
                    r->lines.pop_front();
                }
            }
        });
    m_hook = engine::Runtime::Current().AddHook(
        engine::FramePhase::Render, [this] { Draw(); }, kDrawHookOrder);
    // Comes after the listener is added, so the message SetOpen logs is in the reporter as well.
    if (const char* open = std::getenv("QM_DEBUG_PANEL"); open && std::string_view(open) == "1") {
        SetOpen(true);
    }
    m_levelInput = GlobalGameData::AchievedLevel();
}

void DebugPanel::OnDestroy() {
    if (m_hook) {
        engine::Runtime::Current().RemoveHook(m_hook);
        m_hook = 0;
    }
    if (m_imguiReady) {
        // The renderer keeps its data in the ImGui context, so it has to shut down before the
        // context is destroyed.
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
        m_imguiReady = false;
    }
    if (m_logListener) {
        engine::Log::RemoveListener(m_logListener);
        m_logListener = 0;
    }
}

void DebugPanel::SetOpen(bool open) {
    // Only a change from closed to open reloads the field; opening an open panel keeps a number
    // being typed.
    if (open && !m_open) {
        m_levelInput = GlobalGameData::AchievedLevel();
    }
    m_open = open;
    engine::Log::Info(std::string("[DebugPanel] ") + (open ? "open" : "closed"));
}

// Returns a copy made under the lock, so the caller can walk the lines while other messages are
// being logged.
std::deque<std::string> DebugPanel::ReporterLines() const {
    std::lock_guard lock(m_reporter->mutex);
    return m_reporter->lines;
}

void DebugPanel::Update() {
    if (engine::Input::GetKeyDown(kToggleKey)) {
        SetOpen(!m_open);
    }
}

void DebugPanel::Draw() {
    if (!m_open || !HasGlContext()) {
        return;
    }
    // Start-up waits until here because the renderer needs a GL context, which Awake does not
    // check for.
    if (!m_imguiReady) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr; // nothing written beside the game
        ImGui::StyleColorsDark();
        ImGui::GetStyle().ScaleAllSizes(1.5f);
        ImGui::GetIO().FontGlobalScale = 1.5f;
        m_imguiReady = ImGui_ImplOpenGL3_Init("#version 300 es");
        DropGlErrors();
        if (!m_imguiReady) {
            engine::Log::Error("[DebugPanel] the GL renderer of the panel could not start");
            ImGui::DestroyContext();
            // With m_imguiReady still false and the context destroyed, opening the panel again
            // makes a fresh attempt instead of failing every frame.
            m_open = false;
            return;
        }
    }
    engine::Graphics& graphics = engine::Graphics::Current();
    const engine::IntSize size = graphics.ScreenSize();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(size.width), static_cast<float>(size.height));
    // ImGui requires a positive time step, so a frame that reports 0 is passed on as 0.001
    // seconds.
    io.DeltaTime = std::max(engine::Time::UnscaledDeltaTime(), 1.0f / 1000);
    // The engine's pointer (bottom-left pixels) as ImGui's mouse (top-left).
    const engine::Vec2 pointer = engine::Input::PointerPosition();
    // On a screen 1080 pixels high, a pointer at y 1000 from the bottom becomes 80 from the top.
    io.MousePos = ImVec2(pointer.x, static_cast<float>(size.height) - pointer.y);
    io.MouseDown[0] = engine::Input::PointerDown();

    ImGui_ImplOpenGL3_NewFrame();
    DropGlErrors();
    ImGui::NewFrame();
    if (m_open) {
        DrawControls();
    }
    ImGui::Render();
    engine::PassDesc pass;
    // The panel goes straight to the screen target over its full size, on top of what the frame
    // has already drawn there.
    pass.target = graphics.ScreenTarget();
    pass.viewport = {0, 0, size.width, size.height};
    graphics.Backend().BeginPass(pass);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    DropGlErrors();
    ++m_drawn;
}

void DebugPanel::DrawControls() {
    // With no settings file, FirstUseEver applies once per ImGui context, so a window that was
    // moved stays put until the panel is created again. The height of 0 fits the window to its
    // contents.
    ImGui::SetNextWindowPos(ImVec2(20, 20), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(500, 0), ImGuiCond_FirstUseEver);
    bool open = true;
    if (!ImGui::Begin("Debug (F12)", &open)) {
        // ImGui wants End after every Begin, even when Begin returns false for a collapsed window.
        ImGui::End();
        return;
    }
    ImGui::Text("Achieved level %d, hints %d", GlobalGameData::AchievedLevel(),
                GlobalGameData::BoosterHintCount());
    ImGui::InputInt("level", &m_levelInput);
    // Both buttons send the number from the field above as text, which is the form DebugTools
    // takes.
    if (ImGui::Button("Set level")) {
        DebugTools::SetLevel(std::to_string(m_levelInput));
    }
    ImGui::SameLine();
    if (ImGui::Button("Restart")) {
        DebugTools::Restart(std::to_string(m_levelInput));
    }
    if (ImGui::Button("+50 hints")) {
        DebugTools::AddHints();
    }
    ImGui::SameLine();
    if (ImGui::Button("Unlock other levels")) {
        DebugTools::UnlockNonRegularLevels();
    }
    const std::string label = DebugTools::TimeScaleLabel();
    if (ImGui::Button(label.c_str())) {
        DebugTools::StepTimeScale();
    }
    ImGui::Separator();
    // Edits the game's own variable in place, so a change counts from the next read. Each pixel of
    // dragging adds 0.005, so 40 pixels make 0.2 seconds.
    ImGui::DragFloat("item drag s", &GlobalGameData::ItemDragDuration, 0.005f, 0.0f, 1.0f, "%.3f");
    ImGui::DragFloat("strip drag s", &GlobalGameData::ItemsListDragDuration, 0.005f, 0.0f, 1.0f, "%.3f");
    ImGui::Separator();
    // ImGui flips the bool before it returns true, so the call below already gets the new value.
    if (ImGui::Checkbox("UI", &m_ui)) {
        DebugTools::SetPartShown(DebugTools::Part::UI, m_ui);
    }
    ImGui::SameLine();
    if (ImGui::Checkbox("Description", &m_descr)) {
        DebugTools::SetPartShown(DebugTools::Part::Description, m_descr);
    }
    ImGui::SameLine();
    if (ImGui::Checkbox("Level", &m_level)) {
        DebugTools::SetPartShown(DebugTools::Part::Level, m_level);
    }
    if (ImGui::Checkbox("Animated cursor", &m_cursor)) {
        ShowCursor(m_cursor);
    }
    ImGui::SameLine();
    if (ImGui::Button("Ad debugger")) {
        DebugTools::ShowAdDebugger();
    }
    if (ImGui::CollapsingHeader("Reporter")) {
        ImGui::BeginChild("log", ImVec2(0, 300), true);
        for (const std::string& line : ReporterLines()) {
            ImGui::TextUnformatted(line.c_str());
        }
        // Runs every frame after the last line, which keeps the newest messages in view.
        ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
    }
    ImGui::End();
    // Handled after End, so the window is complete; Draw still renders this frame and returns
    // early from the next one on.
    if (!open) {
        SetOpen(false);
    }
}

void DebugPanel::ShowCursor(bool show) {
    if (!show) {
        if (engine::GameObject* cursor = m_cursorObject.Get()) {
            engine::Object::Destroy(cursor);
        }
        m_cursorObject.Reset();
        return;
    }
    // A cursor that is still alive is kept, so there is never a second one from this panel.
    if (m_cursorObject.Get()) {
        return;
    }
    // Has to come before Instantiate, since the cursor's template names these components.
    RegisterDebugCursorComponents();
    engine::Transform* parent = quillmoor::ui::UIManager::DynamicPopupsContainer();
    engine::GameObject* cursor =
        parent ? engine::Templates::Instantiate(kCursorView, parent->GetGameObject(), {}) : nullptr;
    if (!cursor) {
        engine::Log::Warning("[DebugPanel] no cursor: " + engine::Templates::LastError());
        // Unticks the checkbox again, so it does not claim a cursor that could not be made.
        m_cursor = false;
        return;
    }
    // Places the cursor after the popups that are in the container at this moment.
    cursor->GetComponent<engine::RectTransform>()->SetAsLastSibling();
    m_cursorObject = engine::Handle<engine::GameObject>(cursor);
}

#endif
