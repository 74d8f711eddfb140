/*
 * Runs a program to its end under a time limit and returns its merged output and exit code.
 * RunGame only supplies the game's path; RunProgram forks, points the child's output at a pipe,
 * reads until the pipe ends or the time is up, and then reaps the child.
 */
#include "GameProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

RunResult RunGame(const std::vector<std::string>& args, double timeLimitSeconds) {
    return RunProgram(QM_GAME_BINARY, args, timeLimitSeconds);
}

RunResult RunProgram(const std::string& binary, const std::vector<std::string>& args,
                     double timeLimitSeconds) {
    RunResult result;
    int pipefd[2];
    if (pipe(pipefd) != 0) {
        return result;
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], STDOUT_FILENO);
        dup2(pipefd[1], STDERR_FILENO);
        close(pipefd[0]);
        close(pipefd[1]);
        std::vector<char*> argv;
        std::string bin = binary;
        argv.push_back(bin.data());
        // The argument pointers lead into these strings, so copy and bin must stay unchanged until
        // execv.
        std::vector<std::string> copy = args;
        for (auto& a : copy) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    close(pipefd[1]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeLimitSeconds);
    char buf[4096];
    bool open = true;
    while (open) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        pollfd p{pipefd[0], POLLIN, 0};
        // Sleeps 200 ms at most, or less near the deadline: with 50 ms left it waits 50.
        if (poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 200))) > 0) {
            ssize_t n = read(pipefd[0], buf, sizeof buf);
            if (n <= 0) {
                open = false;
            } else {
                result.output.append(buf, static_cast<size_t>(n));
            }
        }
    }
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal, the time limit's SIGKILL included, fails this check and leaves
    // exitCode at -1; a failed execv shows as 127.
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

} // namespace e2e
