/*
 * Runs the game binary in a forked child whose standard output and standard error share one pipe,
 * and collects what it prints. The pipe is read only while a test waits: WaitFor and Wait both go
 * through ReadSome, which appends to m_output, so nothing new shows in Output between those calls.
 * m_pid above zero marks a child not yet reaped, and m_out of zero or more a pipe not yet at its
 * end. exitCode and termSignal mean something only after Wait.
 */
#include "GameChild.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {
namespace {
// Both waiting loops look at their deadline between polls, so a silent child delays it by about
// this much at most.
constexpr int kPollMs = 100;
}

GameChild::GameChild(const std::vector<std::string>& args, const std::vector<std::string>& unsetEnv) {
    int pipefd[2];
    if (pipe(pipefd) != 0) {
        return;
    }
    m_pid = fork();
    if (m_pid == 0) {
        dup2(pipefd[1], STDOUT_FILENO);
        dup2(pipefd[1], STDERR_FILENO);
        close(pipefd[0]);
        close(pipefd[1]);
        for (const std::string& name : unsetEnv) {
            unsetenv(name.c_str());
        }
        // A test runner may leave these ignored or blocked; the game must see them as a user's shell sends
        // them.
        signal(SIGINT, SIG_DFL);
        // execv resets caught signals by itself but keeps ignored ones ignored, hence the explicit
        // defaults.
        signal(SIGTERM, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        std::string bin = QM_GAME_BINARY;
        std::vector<std::string> copy = args;
        std::vector<char*> argv{bin.data()};
        for (std::string& a : copy) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        // Reached only when execv failed; _exit leaves the exit handlers and stdio buffers
        // inherited from the test runner alone.
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of the output.
    close(pipefd[1]);
    m_out = pipefd[0];
}

GameChild::~GameChild() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) {
        close(m_out);
    }
}

bool GameChild::ReadSome(int timeoutMs) {
    if (m_out < 0) {
        return false;
    }
    pollfd p{m_out, POLLIN, 0};
    // A poll that brings nothing counts as still open, so the caller decides by its deadline.
    if (poll(&p, 1, timeoutMs) <= 0) {
        return true;
    }
    char buf[4096];
    const ssize_t n = read(m_out, buf, sizeof buf);
    if (n <= 0) {
        close(m_out);
        m_out = -1;
        return false;
    }
    m_output.append(buf, static_cast<size_t>(n));
    return true;
}

bool GameChild::WaitFor(const std::string& text, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (m_output.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline || !ReadSome(kPollMs)) {
            return m_output.find(text) != std::string::npos;
        }
    }
    return true;
}

void GameChild::Signal(int signal) {
    if (m_pid > 0) {
        kill(m_pid, signal);
    }
}

void GameChild::Wait(double seconds) {
    if (m_pid <= 0) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (ReadSome(kPollMs)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(m_pid, SIGKILL);
            break;
        }
    }
    int status = 0;
    waitpid(m_pid, &status, 0);
    // The pid may be reused once reaped; this keeps Signal and the destructor from reaching
    // another process.
    m_pid = -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    termSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

} // namespace e2e
