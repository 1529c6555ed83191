#pragma once
// What the asset libraries (sprites, sounds) share: finding their files, loading each folder
// once, and loading the running engine's own folder on first use, so scene data can name assets
// without any setup.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Files below `folder` (recursively) with one of `extensions` (".sprite"), sorted by path, so
// that which of two same-named files wins never depends on the file system. Empty, with one
// warning naming `what` ("sprite"), when the folder is missing.
std::vector<std::filesystem::path> FindAssetFiles(
    const std::filesystem::path& folder, std::initializer_list<std::string_view> extensions,
    std::string_view what);

// Remembers folders already loaded (by their canonical path).
class LoadedFolders {
 public:
  // True the first time `folder` is asked for.
  bool FirstTime(const std::filesystem::path& folder);

 private:
  std::set<std::filesystem::path> loaded_;
};

// The `<assets>/<subfolder>` of the running engine, once per assets folder: the folder the first
// time a new engine assets folder is seen (when it exists), none otherwise.
class RunningEngineAssets {
 public:
  explicit RunningEngineAssets(std::string subfolder) : subfolder_(std::move(subfolder)) {}
  std::optional<std::filesystem::path> NewFolder();

 private:
  std::string subfolder_;
  std::string seenAssets_;
};

}  // namespace engine
