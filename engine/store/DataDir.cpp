#include <cstdlib>

#include "engine/store/Settings.h"

namespace engine {

std::filesystem::path DefaultDataDir() {
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored; treating it as relative to
  // whatever folder the game was started from would scatter save files around.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path dir(xdg);
    if (dir.is_absolute()) return dir / "pawstorm";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "pawstorm";
  }
  return {};
}

}  // namespace engine
