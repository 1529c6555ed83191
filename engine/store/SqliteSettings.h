#pragma once
// Internal to engine/store: the SQLite side of the file store. It only opens, checks and reports;
// deciding what to do about a file that cannot be used (SettingsFile.cpp) is kept apart so every
// outcome is logged in exactly one place.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/Settings.h"
#include "engine/store/ValueMap.h"

namespace engine::store_detail {

enum class OpenProblem {
  kNone,
  kInUse,     // another connection holds the lock: leave the file alone
  kDamaged,   // the file is not a usable settings database: safe to move aside
  kNotOurs,   // a sound database that holds more than the settings table: leave it alone
  kReadOnly,  // our sound file, read, but it cannot be written (read-only, no room on the disk)
  kUnusable,  // cannot open, create or read it (permissions, I/O errors)
};

struct OpenAttempt {
  std::unique_ptr<SettingsStore> store;  // set exactly when problem is kNone
  OpenProblem problem = OpenProblem::kNone;
  std::string reason;  // one line, for the log
  // kReadOnly and kNotOurs: the settings the file holds (those of a settings table shaped like
  // ours, for kNotOurs), for a session played on them in memory.
  ValueMap values;
};

// Opens `file` (its folder must exist), takes the exclusive lock, checks the database, loads
// every row and makes sure a write reaches the disk. Logs nothing except rows whose value cannot
// be read as an int. When it fails, nothing has been written: a file refused before it was
// accepted (damaged, not ours) is closed without a checkpoint, so it and its WAL stay as they
// were. A file that cannot be written is read without writing anything.
OpenAttempt TryOpenSqlite(const std::filesystem::path& file);

}  // namespace engine::store_detail
