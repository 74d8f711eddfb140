#pragma once

// Parses the command line, starts the engine and the first scene, runs frames until quit; the exit code.
int RunGame(int argc, char** argv);
