// OpenSettingsFile: what to do when the file cannot be used. Every outcome that is not a clean
// open logs exactly one line here, after the outcome is known, so the line can say both what
// went wrong and what the game did about it.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/store/Settings.h"
#include "engine/store/SqliteSettings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_detail::OpenProblem;

constexpr std::string_view kNotSaved = "settings will not be saved this session";

// Files SQLite may keep beside the database. A damaged file's WAL left next to a fresh file
// would be replayed into it, so they always move together.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// How many moved-aside files we look past before giving up on finding a free name.
constexpr int kMaxAsideIndex = 1000;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path::string_type name = file.native();
  name += suffix;
  return name;
}

// Anything we cannot even stat counts as taken: the point is never to overwrite a file.
bool Taken(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

bool NameAndCompanionsFree(const fs::path& base) {
  if (Taken(base)) return false;
  for (auto suffix : kCompanionSuffixes) {
    if (Taken(WithSuffix(base, suffix))) return false;
  }
  return true;
}

// Renames `file` to "<file>.corrupt-<n>" with the first free n, companions first. Earlier
// moved-aside files are never overwritten: the player may still want to recover one.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  for (int n = 1; n <= kMaxAsideIndex; ++n) {
    fs::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
    if (!NameAndCompanionsFree(aside)) continue;
    std::error_code ec;
    for (auto suffix : kCompanionSuffixes) {
      fs::path companion = WithSuffix(file, suffix);
      if (!Taken(companion)) continue;
      fs::rename(companion, WithSuffix(aside, suffix), ec);
      if (ec) {
        error = "renaming " + companion.string() + ": " + ec.message();
        return std::nullopt;
      }
    }
    fs::rename(file, aside, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    return aside;
  }
  error = "too many earlier damaged files are kept beside it";
  return std::nullopt;
}

std::unique_ptr<SettingsStore> ReplaceDamaged(const fs::path& file, const std::string& damage) {
  std::string error;
  std::optional<fs::path> aside = MoveAside(file, error);
  if (!aside) {
    log::Error("settings file {} is damaged ({}) and could not be moved aside ({}); {}",
               file.string(), damage, error, kNotSaved);
    return MakeMemorySettings();
  }
  store_detail::OpenAttempt fresh = store_detail::TryOpenSqlite(file);
  if (fresh.problem != OpenProblem::kNone) {
    log::Error(
        "settings file {} was damaged ({}); moved it to {} but could not start a fresh "
        "one ({}); {}",
        file.string(), damage, aside->string(), fresh.reason, kNotSaved);
    return MakeMemorySettings();
  }
  log::Warning("settings file {} was damaged ({}); moved it to {} and started a fresh one",
               file.string(), damage, aside->string());
  return std::move(fresh.store);
}

}  // namespace

std::unique_ptr<SettingsStore> OpenSettingsFile(const fs::path& requested) {
  // SQLite reads "" and ":memory:" as private in-memory databases; an absolute path never is.
  if (requested.empty()) {
    log::Error("no settings file given; {}", kNotSaved);
    return MakeMemorySettings();
  }
  std::error_code ec;
  fs::path file = fs::absolute(requested, ec);
  if (ec) {
    log::Error("cannot locate settings file {} ({}); {}", requested.string(), ec.message(),
               kNotSaved);
    return MakeMemorySettings();
  }
  if (fs::create_directories(file.parent_path(), ec); ec) {
    log::Error("cannot create the settings folder {} ({}); {}", file.parent_path().string(),
               ec.message(), kNotSaved);
    return MakeMemorySettings();
  }

  // SQLite reports a refused create by the errno of its read-only retry ("No such file or
  // directory"), which would send the player looking in the wrong place.
  if (!Taken(file) && ::access(file.parent_path().c_str(), W_OK | X_OK) != 0) {
    log::Error("cannot create settings file {} ({}); {}", file.string(), std::strerror(errno),
               kNotSaved);
    return MakeMemorySettings();
  }

  store_detail::OpenAttempt attempt = store_detail::TryOpenSqlite(file);
  switch (attempt.problem) {
    case OpenProblem::kNone:
      return std::move(attempt.store);
    case OpenProblem::kInUse:
      log::Warning("settings file {} is in use by another running copy of the game; {}",
                   file.string(), kNotSaved);
      return MakeMemorySettings();
    case OpenProblem::kDamaged:
      return ReplaceDamaged(file, attempt.reason);
    case OpenProblem::kUnusable:
      break;
  }
  log::Error("cannot use settings file {} ({}); {}", file.string(), attempt.reason, kNotSaved);
  return MakeMemorySettings();
}

}  // namespace engine
