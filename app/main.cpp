// pawstorm: the game's executable. See --help.
#include <cstdio>

#include "app/Game.h"
#include "app/cli/Options.h"

int main(int argc, char** argv) {
  app::GameOptions options;
  std::string message;
  // ParseOptions fills both `options` and `message`. Only the Run outcome leaves the switch for
  // the game; the other two print the message and end with their exit code.
  switch (app::ParseOptions(argc, argv, options, message)) {
    case app::ParseOutcome::ExitOk:
      std::fputs(message.c_str(), stdout);
      return 0;
    case app::ParseOutcome::ExitUsageError:
      std::fprintf(stderr, "pawstorm: %s (see --help)\n", message.c_str());
      return 2;
    case app::ParseOutcome::Run:
      break;
  }
  return app::RunGame(options);
}
