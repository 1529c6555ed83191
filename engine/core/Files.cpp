/*
 * Slurps a file's raw bytes into a string through a string stream.
 */
#include "engine/core/Files.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ReadTextFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  // An empty file sets failbit on `buffer`, yet still yields empty text and true.
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace engine
