#pragma once
// What the fuzz targets share: a scratch folder of their own and a quiet log.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"

namespace fuzz {

// A fresh folder under the system's temporary folder, kept for the process (libFuzzer runs
// millions of inputs through one process; each target clears what it wrote itself).
inline std::filesystem::path ScratchFolder(const char* what) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pawstorm-fuzz-").string();
  pattern += what;
  pattern += "-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// Log lines of every input would drown the fuzzer's own report; PAWSTORM_FUZZ_LOG=1 keeps them
// (to see what a regression case logs).
inline void QuietLog() {
  if (!std::getenv("PAWSTORM_FUZZ_LOG")) engine::log::SetStderrEnabled(false);
}

// With PAWSTORM_FUZZ_LOG=1, what the code under test said of the input.
inline void ShowError(const std::string& error) {
  if (std::getenv("PAWSTORM_FUZZ_LOG") && !error.empty()) engine::log::Info("{}", error);
}

// A broken promise of the code under test: libFuzzer keeps the input as a crash.
inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

// A message for the terminal: one line, and no control byte that could act on the terminal.
inline bool OneQuietLine(const std::string& message) {
  for (const char c : message)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// The name a scene file gives itself when it is a valid one, else the main scene's, so the real
// scenes in a corpus load whole.
inline std::string SceneNameIn(const std::string& text) {
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_object() && doc.contains("name") && doc["name"].is_string() &&
      engine::SceneLoader::IsValidName(doc["name"].get<std::string>()))
    return doc["name"].get<std::string>();
  return "MainScene";
}

}  // namespace fuzz
