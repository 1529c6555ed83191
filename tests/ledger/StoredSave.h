#pragma once
// Reads a save the way the next start of the game will find it, without touching it: its files
// (the database and whatever journal or write-ahead log a kill left beside it) are copied aside
// and the copy is opened with SQLite, which replays or rolls back what it must, checked with
// PRAGMA integrity_check and read row by row.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/ledger/Ledger.h"

namespace ledger {

struct StoredSave {
  Save save;
  std::optional<int> chosenCat;       // "CatIndex"
  std::vector<std::string> problems;  // integrity findings, unknown keys, unreadable rows
};

// `file`: the game's settings.db; `scratch`: a folder this may empty and use.
StoredSave ReadStoredSave(const std::filesystem::path& file, const std::filesystem::path& scratch);

}  // namespace ledger
