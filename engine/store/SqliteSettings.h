#pragma once
// Internal to engine/store: the SQLite side of the file store. It only opens, checks and reports;
// deciding what to do about a file that cannot be used (SettingsFile.cpp) is kept apart so every
// outcome is logged in exactly one place.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/Settings.h"

namespace engine::store_detail {

enum class OpenProblem {
  kNone,
  kInUse,     // another connection holds the lock: leave the file alone
  kDamaged,   // the file is not a usable settings database: safe to move aside
  kUnusable,  // cannot open, create or write it (permissions, I/O errors)
};

struct OpenAttempt {
  std::unique_ptr<SettingsStore> store;  // set exactly when problem is kNone
  OpenProblem problem = OpenProblem::kNone;
  std::string reason;  // one line, for the log
};

// Opens `file` (its folder must exist), takes the exclusive lock, checks the database and loads
// every row. Logs nothing except rows whose value cannot be read as an int. When it fails, the
// connection is closed without a checkpoint, so a damaged file and its WAL stay as they were.
OpenAttempt TryOpenSqlite(const std::filesystem::path& file);

}  // namespace engine::store_detail
