/*
 * Copies whole files to and from memory in binary mode, so line endings pass unchanged; the writer
 * takes its failure reason from errno.
 */
#include "engine/core/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

bool ReadTextFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  // An empty file inserts nothing and sets only buffer's failbit, so text becomes empty and the
  // read still succeeds.
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Saved before fclose, which can overwrite errno.
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  // A failed write's own reason wins over the close's.
  const int why = !written && writeError != 0 ? writeError : errno;
  error = why != 0 ? std::strerror(why) : "not every byte was written";
  return false;
}

}  // namespace engine
