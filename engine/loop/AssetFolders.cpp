/*
 * Walks folders for asset files and keeps two separate memories against repeat loading: a set of
 * canonical paths, and the last engine assets folder seen. File system queries report through
 * error codes, so a failed one shortens or empties the result. NewFolder does not mark its folder
 * in LoadedFolders.
 */
#include "engine/loop/AssetFolders.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"

namespace engine {

std::vector<std::filesystem::path> FindAssetFiles(
    const std::filesystem::path& folder, std::initializer_list<std::string_view> extensions,
    std::string_view what) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    log::Warning("{} folder {} not found; nothing loaded from it", what, folder.string());
    return files;
  }
  // An error while advancing ends the walk; files found before it are still sorted and returned.
  for (auto it = std::filesystem::recursive_directory_iterator(
           folder, std::filesystem::directory_options::skip_permission_denied, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const auto& path = it->path();
    if (!it->is_regular_file(ec)) continue;
    // Only the last suffix, dot included and case-sensitive: "a.sprite.json" gives ".json".
    const std::string extension = path.extension().string();
    if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
      files.push_back(path);
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool LoadedFolders::FirstTime(const std::filesystem::path& folder) {
  std::error_code ec;
  // Makes "x/../sprites" and "sprites" one key.
  std::filesystem::path key = std::filesystem::weakly_canonical(folder, ec);
  if (ec) key = folder;
  return loaded_.insert(key).second;
}

std::optional<std::filesystem::path> RunningEngineAssets::NewFolder() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return std::nullopt;
  const std::filesystem::path& assets = engine->Options().assetsDir;
  if (assets.empty() || assets.native() == seenAssets_) return std::nullopt;
  // Remembered before the check below, so a missing subfolder is not looked for again until the
  // assets folder changes.
  seenAssets_ = assets.native();
  std::error_code ec;
  if (!std::filesystem::is_directory(assets / subfolder_, ec)) return std::nullopt;
  return assets / subfolder_;
}

}  // namespace engine
