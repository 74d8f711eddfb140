#pragma once
// The game binary as a child process that a test can watch, signal and wait for while it runs (RunGame in
// GameProcess.h only waits for the end).
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

class GameChild {
public:
    // `unsetEnv`: variables the child must not see (DISPLAY, SDL_VIDEODRIVER...).
    explicit GameChild(const std::vector<std::string>& args, const std::vector<std::string>& unsetEnv = {});
    ~GameChild(); // a child still running is killed
    GameChild(const GameChild&) = delete;
    GameChild& operator=(const GameChild&) = delete;

    // Reads output until `text` appears (true) or the time is up or the child closed its output (false).
    bool WaitFor(const std::string& text, double seconds);
    void Signal(int signal);
    // Reads the rest of the output and reaps the child; SIGKILL after `seconds`. Then exitCode is the exit
    // status, or -1 when a signal ended it (termSignal says which).
    void Wait(double seconds);

    const std::string& Output() const { return m_output; }
    int exitCode = -1;
    int termSignal = 0;

private:
    bool ReadSome(int timeoutMs); // false at the end of the output
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_output;
};

} // namespace e2e
