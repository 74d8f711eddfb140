/*
 * Plays scripted input: text lines become timed events, which are fed into Input as if a device
 * had sent them. Parse expands each line into one or more ScriptEvents and sorts them, frame-timed
 * before time-timed. InputScriptPlayer then hooks the Input phase ahead of Input::BeginFrame, so
 * what Tick injects is processed in the same frame. Pointer and key events go through Input's
 * queues, while focus and quit go straight to the Runtime.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <sstream>

#include "engine/base/Format.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {
constexpr int kInjectorOrder = -10; // before Input::BeginFrame (order 0)

// Names match in lower case only, so the caller lowers its text first. On no match `out` is left
// unset.
bool KeyByName(const std::string& name, KeyCode& out) {
    static const std::pair<const char*, KeyCode> kNames[] = {
        {"escape", KeyCode::Escape}, {"back", KeyCode::Back}, {"space", KeyCode::Space},
        {"return", KeyCode::Return}, {"tab", KeyCode::Tab},   {"backspace", KeyCode::Backspace},
        {"f1", KeyCode::F1},         {"f2", KeyCode::F2},     {"f3", KeyCode::F3},
        {"f12", KeyCode::F12}};
    for (auto& [n, k] : kNames) {
        if (name == n) {
            out = k;
            return true;
        }
    }
    return false;
}
} // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches the text file.
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::vector<std::string> t;
        std::istringstream ls(line);
        for (std::string w; ls >> w;) {
            t.push_back(w);
        }
        if (t.empty()) {
            continue;
        }
        // Fills `error` and yields nullopt, so the first bad line ends Parse and no partial script
        // is returned.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        ScriptEvent base;
        const std::string& when = t[0];
        // "f12" means frame 12 and "1.5s" means 1.5 seconds. The leading f is tested first, and a
        // lone "f" or "s" is too short for either form and ends in the error below.
        if (when.size() > 1 && when[0] == 'f') {
            int64_t f = 0;
            if (!ParseInt64(when.substr(1), f) || f < 1) {
                return fail("bad frame '" + when + "'");
            }
            base.byFrame = true;
            base.frame = f;
        } else if (when.size() > 1 && when.back() == 's') {
            double s = 0;
            if (!ParseDouble(when.substr(0, when.size() - 1), s) || s < 0) {
                return fail("bad time '" + when + "'");
            }
            base.byFrame = false;
            base.seconds = s;
        } else {
            return fail("expected f<N> or <S>s, got '" + when + "'");
        }
        if (t.size() < 2) {
            return fail("missing action");
        }
        const std::string& action = t[1];
        // The count must be exact: t also holds the time and the action, hence the 2. On a bad
        // number `out` may be partly filled, so callers must give up on false.
        auto nums = [&](size_t count, std::vector<float>& out) {
            if (t.size() != 2 + count) {
                return false;
            }
            for (size_t i = 0; i < count; ++i) {
                float v = 0;
                if (!ParseFloat(t[2 + i], v)) {
                    return false;
                }
                out.push_back(v);
            }
            return true;
        };
        std::vector<float> n;
        // Shifts both clocks, counting a frame as 1/60 second, because either may be the one in
        // use; sorting and Tick read just the one that byFrame selects. With an offset of 2, f10
        // becomes frame 12 and 1s becomes about 1.033 s.
        auto push = [&](ScriptEvent::Kind kind, float x, float y, long long frameOffset) {
            ScriptEvent e = base;
            e.kind = kind;
            e.x = x;
            e.y = y;
            e.frame += frameOffset;
            e.seconds += frameOffset / 60.0;
            script.m_events.push_back(e);
        };
        if (action == "down" || action == "move" || action == "up" || action == "cancel") {
            if (!nums(2, n)) {
                return fail(action + " needs X Y");
            }
            ScriptEvent::Kind k = action == "down"   ? ScriptEvent::Kind::Down
                                  : action == "move" ? ScriptEvent::Kind::Move
                                  : action == "up"   ? ScriptEvent::Kind::Up
                                                     : ScriptEvent::Kind::Cancel;
            push(k, n[0], n[1], 0);
        } else if (action == "tap") {
            if (!nums(2, n)) {
                return fail("tap needs X Y");
            }
            push(ScriptEvent::Kind::Down, n[0], n[1], 0);
            push(ScriptEvent::Kind::Up, n[0], n[1], 2);
        } else if (action == "drag") {
            if (!nums(5, n) || n[4] < 1) {
                return fail("drag needs X1 Y1 X2 Y2 FRAMES");
            }
            // A fractional count is cut, so 4.7 gives 4 moves; the check above ensures at least 1,
            // which also keeps the division below from dividing by zero.
            int frames = static_cast<int>(n[4]);
            push(ScriptEvent::Kind::Down, n[0], n[1], 0);
            for (int i = 1; i <= frames; ++i) {
                // "f10 drag 0 0 100 0 4" presses at frame 10, moves to x 25, 50, 75 and 100 at
                // frames 11 to 14, and releases at frame 15. Starting i at 1 makes the last move
                // land on the end point.
                float k = static_cast<float>(i) / frames;
                push(ScriptEvent::Kind::Move, n[0] + (n[2] - n[0]) * k, n[1] + (n[3] - n[1]) * k, i);
            }
            push(ScriptEvent::Kind::Up, n[2], n[3], frames + 1);
        } else if (action == "key" || action == "keydown" || action == "keyup") {
            // Left uninitialised on purpose of the check below: it is read only after KeyByName
            // has succeeded.
            KeyCode k;
            if (t.size() != 3 || !KeyByName(ToLower(t[2]), k)) {
                return fail(action + " needs a key name");
            }
            // "key" passes both tests and yields a down and an up; "keydown" and "keyup" yield one
            // event each.
            if (action != "keyup") {
                ScriptEvent e = base;
                e.kind = ScriptEvent::Kind::KeyDown;
                e.key = static_cast<int>(k);
                script.m_events.push_back(e);
            }
            if (action != "keydown") {
                ScriptEvent e = base;
                e.kind = ScriptEvent::Kind::KeyUp;
                e.key = static_cast<int>(k);
                // Only "key" delays its release: "f5 key space" goes down at frame 5 and up at
                // frame 6.
                e.frame += action == "key" ? 1 : 0;
                e.seconds += action == "key" ? 1.0 / 60 : 0;
                script.m_events.push_back(e);
            }
        } else if (action == "focus") {
            if (t.size() != 3 || (t[2] != "lost" && t[2] != "gained")) {
                return fail("focus needs lost or gained");
            }
            push(t[2] == "lost" ? ScriptEvent::Kind::FocusLost : ScriptEvent::Kind::FocusGained, 0, 0, 0);
        } else if (action == "quit") {
            push(ScriptEvent::Kind::Quit, 0, 0, 0);
        } else {
            return fail("unknown action '" + action + "'");
        }
    }
    // Frame-timed events first, then time-timed ones, each in time order and otherwise in file order: the
    // player follows the two kinds with a cursor each.
    std::stable_sort(script.m_events.begin(), script.m_events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) {
                         // Settles mixed pairs by kind alone, so a frame number is never compared
                         // with seconds.
                         if (a.byFrame != b.byFrame) {
                             return a.byFrame;
                         }
                         return a.byFrame ? a.frame < b.frame : a.seconds < b.seconds;
                     });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    // Asked first because a failed read returns no reason of its own.
    if (std::optional<std::string> why = FileSystem::WhyNotAFile(path)) {
        error = *why; // "is a directory": the caller names the path
        return std::nullopt;
    }
    std::optional<std::string> text = FileSystem::ReadAllText(path);
    if (!text) {
        error = "cannot be read";
        return std::nullopt;
    }
    return Parse(*text, error);
}

InputScriptPlayer::InputScriptPlayer(Runtime& runtime, InputScript script)
    : m_runtime(runtime), m_script(std::move(script)) {
    const auto& events = m_script.Events();
    // Index where the time-timed events begin. With none it equals the event count, so the second
    // loop in Tick has nothing to play.
    m_firstTimedEvent = static_cast<size_t>(
        std::find_if(events.begin(), events.end(), [](const ScriptEvent& e) { return !e.byFrame; }) -
        events.begin());
    m_nextTimedEvent = m_firstTimedEvent;
    m_hook = m_runtime.AddHook(
        FramePhase::Input, [this] { Tick(); }, kInjectorOrder);
}

InputScriptPlayer::~InputScriptPlayer() {
    // The hook captures `this`; left registered, it would call Tick on a destroyed player.
    m_runtime.RemoveHook(m_hook);
}

void InputScriptPlayer::Tick() {
    const auto& events = m_script.Events();
    long long frame = m_runtime.frameCount;
    double now = m_runtime.unscaledTime;
    float height = Input::ScreenSize().y;
    auto inject = [&](const ScriptEvent& e) {
        // Flips y: on a screen 960 high, script y 100 becomes 860. Computed for every kind, but
        // used by the pointer ones alone.
        Vec2 p{e.x, height - e.y}; // scripts use top-left coordinates
        switch (e.kind) {
        case ScriptEvent::Kind::Down:
            Input::InjectPointer(Input::PointerAction::Down, p);
            break;
        case ScriptEvent::Kind::Move:
            Input::InjectPointer(Input::PointerAction::Move, p);
            break;
        case ScriptEvent::Kind::Up:
            Input::InjectPointer(Input::PointerAction::Up, p);
            break;
        case ScriptEvent::Kind::Cancel:
            Input::InjectPointer(Input::PointerAction::Cancel, p);
            break;
        case ScriptEvent::Kind::KeyDown:
            Input::InjectKey(static_cast<KeyCode>(e.key), true);
            break;
        case ScriptEvent::Kind::KeyUp:
            Input::InjectKey(static_cast<KeyCode>(e.key), false);
            break;
        case ScriptEvent::Kind::FocusLost:
            m_runtime.NotifyFocus(false);
            break;
        case ScriptEvent::Kind::FocusGained:
            m_runtime.NotifyFocus(true);
            break;
        case ScriptEvent::Kind::Quit:
            m_runtime.RequestQuit();
            break;
        }
    };
    // Uses <= so that events whose frame has already passed still fire, each once, since the
    // cursor only moves forward. The bound keeps this cursor out of the time-timed part.
    while (m_nextFrameEvent < m_firstTimedEvent && events[m_nextFrameEvent].frame <= frame) {
        inject(events[m_nextFrameEvent++]);
    }
    // The small tolerance keeps rounding in sums such as 1 + 1/60 from pushing a due event to the
    // next frame. After a slow frame several events may go out together; BeginFrame then merges
    // the moves and holds back the release.
    while (m_nextTimedEvent < events.size() && events[m_nextTimedEvent].seconds <= now + 1e-9) {
        inject(events[m_nextTimedEvent++]);
    }
}

void InstallInput(Runtime& runtime) {
    // Drops queued events and held keys left from earlier use, so the first frame starts with
    // nothing pressed.
    Input::Reset();
    runtime.AddHook(
        FramePhase::Input, [] { Input::BeginFrame(); }, 0);
}

} // namespace engine
