// OpenSettingsFile: what to do when the file cannot be used. Every outcome that is not a clean
// open logs exactly one line here, after the outcome is known, so the line can say both what
// went wrong and what the game did about it.
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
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

// Where `path` leads once every link on the way is followed, the last one too even when it leads
// to nothing yet (SQLite would create its target). Empty when that cannot be told.
fs::path Follow(fs::path path) {
  constexpr int kMaxLinks = 40;  // as the kernel allows
  std::error_code ec;
  for (int links = 0; links < kMaxLinks; ++links) {
    if (fs::symlink_status(path, ec).type() != fs::file_type::symlink) {
      fs::path target = fs::weakly_canonical(path, ec);
      return ec ? fs::path() : target;
    }
    const fs::path to = fs::read_symlink(path, ec);
    if (ec) return {};
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return {};
}

// Whether `path`, followed through its links, ends outside `folder` (a canonical path).
bool LeadsOutside(const fs::path& path, const fs::path& folder, fs::path& target) {
  target = Follow(path);
  if (target.empty()) return true;  // a link we cannot follow to its end is not followed
  const fs::path parent = target.parent_path();
  return std::mismatch(folder.begin(), folder.end(), parent.begin(), parent.end()).first !=
         folder.end();
}

// The file SQLite is to open: `file` itself, or where its link leads while that stays inside the
// data folder. A link out of it (or a companion's) is never followed: the game would write
// its save, and its WAL, into some other place or file. nullopt and `why` then.
std::optional<fs::path> FileInsideFolder(const fs::path& file, std::string& why) {
  std::error_code ec;
  if (fs::symlink_status(file, ec).type() != fs::file_type::symlink) {
    bool links = false;
    for (auto suffix : kCompanionSuffixes)
      links = links ||
              fs::symlink_status(WithSuffix(file, suffix), ec).type() == fs::file_type::symlink;
    if (!links) return file;
  }
  const fs::path folder = fs::canonical(file.parent_path(), ec);
  if (ec) {
    why = fmt::format("its folder cannot be resolved: {}", ec.message());
    return std::nullopt;
  }
  auto outside = [&](const fs::path& link, const fs::path& target) {
    const std::string what = link == file ? "it" : link.string();
    why = target.empty() ? fmt::format("{} is a link that cannot be followed to its end", what)
                         : fmt::format("{} is a link to {}, outside {}", what, target.string(),
                                       folder.string());
  };
  fs::path target;
  if (LeadsOutside(file, folder, target)) {
    outside(file, target);
    return std::nullopt;
  }
  for (auto suffix : kCompanionSuffixes) {
    fs::path companion;
    if (LeadsOutside(WithSuffix(target, suffix), folder, companion)) {
      outside(WithSuffix(target, suffix), companion);
      return std::nullopt;
    }
  }
  return target;
}

std::unique_ptr<SettingsStore> PlayInMemory(store_detail::OpenAttempt& attempt) {
  return store_detail::MakeMemorySettings(std::move(attempt.values));
}

// ", its N settings are played on": said only when there are some.
std::string Loaded(const store_detail::OpenAttempt& attempt) {
  const size_t n = attempt.values.size();
  if (n == 0) return "";
  return fmt::format(", its {} setting{} played on", n, n == 1 ? " is" : "s are");
}

// Where opening `path` would reach: absolute, with ".." and every symbolic link resolved, the
// last part's too even when it points to nothing yet (opening it for writing would create that).
fs::path Resolved(const fs::path& path) {
  std::error_code ec;
  const fs::path at = fs::absolute(path, ec);
  if (ec) return path.lexically_normal();
  const fs::path followed = Follow(at);
  return followed.empty() ? at.lexically_normal() : followed;
}

// "<store>", "<store><companion>", "<store>.corrupt-<n>" or "<store>.corrupt-<n><companion>".
bool NamedAsStoreFile(std::string_view name, std::string_view store) {
  if (!name.starts_with(store)) return false;
  name.remove_prefix(store.size());
  if (constexpr std::string_view kAside = ".corrupt-"; name.starts_with(kAside)) {
    name.remove_prefix(kAside.size());
    const size_t digits = std::min(name.find_first_not_of("0123456789"), name.size());
    if (digits == 0) return false;
    name.remove_prefix(digits);
  }
  return name.empty() || std::find(kCompanionSuffixes.begin(), kCompanionSuffixes.end(), name) !=
                             kCompanionSuffixes.end();
}

}  // namespace

bool IsStoreFile(const fs::path& file, const fs::path& path) {
  std::error_code ec;
  const fs::path store = fs::absolute(file, ec);
  if (ec) return false;
  const fs::path target = Resolved(path);
  // The companions sit beside the name the store is opened by and beside the file it links to.
  for (const fs::path& name : {Resolved(store.parent_path()) / store.filename(), Resolved(store)}) {
    if (target.parent_path() == name.parent_path() &&
        NamedAsStoreFile(target.filename().native(), name.filename().native()))
      return true;
  }
  return fs::equivalent(path, store, ec);  // a hard link; false when either is missing
}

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

  std::string why;
  std::optional<fs::path> inside = FileInsideFolder(file, why);
  if (!inside) {
    log::Warning("settings file {} is not followed ({}); it is left as it is and {}", file.string(),
                 why, kNotSaved);
    return MakeMemorySettings();
  }
  file = *inside;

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
    case OpenProblem::kNotOurs:
      log::Warning("settings file {} is not this game's alone ({}): it is left as it is{}, and {}",
                   file.string(), attempt.reason, Loaded(attempt), kNotSaved);
      return PlayInMemory(attempt);
    case OpenProblem::kReadOnly:
      log::Warning("settings file {} cannot be written ({}){}, and {}", file.string(),
                   attempt.reason, Loaded(attempt), kNotSaved);
      return PlayInMemory(attempt);
    case OpenProblem::kUnusable:
      break;
  }
  log::Error("cannot use settings file {} ({}); {}", file.string(), attempt.reason, kNotSaved);
  return MakeMemorySettings();
}

}  // namespace engine
