#pragma once
// Timed pointer and key events read from a text file and fed through the same queue as real input.
//
//   # comment
//   <when> <action> [arguments]
//   when:   f<N> (frame number, from 1) or <S>s (seconds of frame time)
//   action: down X Y | move X Y | up X Y | cancel X Y | tap X Y | drag X1 Y1 X2 Y2 FRAMES
//           key NAME (a press and release; NAME: escape, back, space, return, tab, backspace, f1, f2, f3,
//           f12) keydown NAME | keyup NAME | focus lost | focus gained | quit
//   X, Y:   screen pixels with the origin at the top-left corner (as in a screenshot)
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Runtime;

struct ScriptEvent {
    enum class Kind : uint8_t { Down, Move, Up, Cancel, KeyDown, KeyUp, FocusLost, FocusGained, Quit };
    bool byFrame = true;
    long long frame = 0;
    double seconds = 0;
    Kind kind = Kind::Down;
    float x = 0, y = 0;
    int key = 0;
};

class InputScript {
public:
    // Parses the text; on error returns nullopt and sets `error` ("line N: ...").
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    // As Parse; `error` may also say what is wrong with the path ("is a directory", "does not exist").
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    const std::vector<ScriptEvent>& Events() const { return m_events; }

private:
    std::vector<ScriptEvent> m_events;
};

// Plays a script into a runtime: due events are injected at the start of each frame's input phase.
class InputScriptPlayer {
public:
    InputScriptPlayer(Runtime& runtime, InputScript script);
    ~InputScriptPlayer();
    bool Finished() const {
        return m_nextFrameEvent >= m_firstTimedEvent && m_nextTimedEvent >= m_script.Events().size();
    }

private:
    void Tick();
    Runtime& m_runtime;
    InputScript m_script;
    size_t m_nextFrameEvent = 0;  // frame-timed events come first in the script's order
    size_t m_firstTimedEvent = 0; // then the time-timed ones
    size_t m_nextTimedEvent = 0;
    uint64_t m_hook = 0;
};

// Registers the per-frame input update on a runtime (first thing of its input phase, after injectors).
void InstallInput(Runtime& runtime);

} // namespace engine
