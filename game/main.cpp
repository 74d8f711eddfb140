// The game's entry point: the command line, the engine, the game's components and the first scene.
#include "core/wiring/GameApp.h"

int main(int argc, char** argv) {
    return RunGame(argc, argv);
}
