#pragma once
// Runs the game: in a window, or headless for tests, bots and benchmarks.
#include "app/cli/Options.h"

namespace app {

// Returns the process exit code: 0 after a clean quit, 1 when the game cannot start (bad scene
// data, no display for a window) or an output it was asked for (--log, --report, --screenshot)
// was not written.
int RunGame(const GameOptions& options);

// Where the scene data is: --assets, else the folder this build came with.
std::string AssetsDir(const GameOptions& options);

}  // namespace app
