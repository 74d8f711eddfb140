#pragma once
// Starts the game binary as a child process and collects what it printed.
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1;  // -1: killed by the time limit
    std::string output; // standard error and standard output
};

RunResult RunGame(const std::vector<std::string>& args, double timeLimitSeconds = 120);
// The same for another program (the scripted player).
RunResult RunProgram(const std::string& binary, const std::vector<std::string>& args,
                     double timeLimitSeconds = 120);

} // namespace e2e
