/*
 * Turns the files a kill left behind into a Save the ledger can judge. ReadStoredSave copies them,
 * opens the copy, runs the integrity check and hands over to ReadRows, which sorts each settings
 * row by its key. What does not fit is collected in `problems` instead of stopping the read, while
 * a missing file or table simply counts as an empty save.
 */
#include "tests/ledger/StoredSave.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <memory>
#include <string_view>

#include "game/meta/LegacyManager.h"

namespace ledger {
namespace {

namespace fs = std::filesystem;

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct Finalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

// Upgrade rows are keyed by the game's own names, so a renamed upgrade shows up as an unexpected
// row.
bool IsUpgrade(std::string_view key) {
  for (int row = 0; row < game::LegacyManager::kUpgradeCount; ++row)
    if (key == game::LegacyManager::UpgradeName(row)) return true;
  return false;
}

// Every row into `out`; false when the query itself fails (no table: nothing saved yet).
bool ReadRows(sqlite3* db, StoredSave& out) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &raw, nullptr) != SQLITE_OK)
    return false;
  std::unique_ptr<sqlite3_stmt, Finalizer> rows(raw);
  while (sqlite3_step(raw) == SQLITE_ROW) {
    const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
    // Checked before the value is read, because sqlite3_column_int would quietly convert text or a
    // fraction to some number.
    if (sqlite3_column_type(raw, 1) != SQLITE_INTEGER) {
      out.problems.push_back(fmt::format("\"{}\" holds no whole number", key));
      continue;
    }
    const int value = sqlite3_column_int(raw, 1);
    if (key == "Legacy Points") {
      out.save.balance = value;
    } else if (key == "Total Legacy Points") {
      out.save.total = value;
    } else if (key == "CatIndex") {
      out.chosenCat = value;
    } else if (key.starts_with("DicNumber") && key.size() == 10 && key[9] >= '1' && key[9] <= '7' &&
               value == key[9] - '0') {
      // The digit in the key and the value must agree: "DicNumber3" holding 3 is cat 3, but
      // holding 5 it is reported as unexpected.
      out.save.cats.insert(value);
    } else if (IsUpgrade(key)) {
      // A stored 0 is left out, as Save keeps levels above 0 only and would otherwise compare
      // unequal.
      if (value != 0) out.save.levels[key] = value;
    } else if (key != "Music Muted") {
      out.problems.push_back(fmt::format("unexpected row \"{}\" = {}", key, value));
    }
  }
  return true;
}

}  // namespace

StoredSave ReadStoredSave(const fs::path& file, const fs::path& scratch) {
  StoredSave out;
  // Files of an earlier read must go: copy_file refuses to overwrite, and an old journal could be
  // applied to the new copy.
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  const fs::path copy = scratch / file.filename();
  // SQLite finds a journal by the database's name plus its suffix, so the copies keep the same
  // naming.
  for (std::string_view suffix : {"", "-wal", "-journal", "-shm"}) {
    const fs::path from = file.string() + std::string(suffix);
    if (fs::exists(from)) fs::copy_file(from, copy.string() + std::string(suffix));
  }
  if (!fs::exists(copy)) return out;  // killed before the game made its file
  sqlite3* raw = nullptr;
  // Write access lets SQLite recover the copy from its journal; without the create flag, a missing
  // file is an error and not a new database.
  const int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  // Owned before `rc` is looked at, since a failed open can still return a handle to close.
  std::unique_ptr<sqlite3, Closer> db(raw);
  if (rc != SQLITE_OK) {
    out.problems.push_back(fmt::format("cannot open: {}", sqlite3_errstr(rc)));
    return out;
  }
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
    out.problems.push_back(fmt::format("integrity check: {}", sqlite3_errmsg(db.get())));
    return out;
  }
  // Declared after `db` and so destroyed first; sqlite3_close refuses while a statement is still
  // open.
  std::unique_ptr<sqlite3_stmt, Finalizer> finalizeCheck(check);
  while (sqlite3_step(check) == SQLITE_ROW) {
    const std::string finding = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    // A sound database gives the single row "ok", a damaged one a row per finding.
    if (finding != "ok") out.problems.push_back("integrity check: " + finding);
  }
  if (!ReadRows(db.get(), out)) {
    const std::string why = sqlite3_errmsg(db.get());
    // A kill before the game made its table leaves an empty database: nothing saved yet.
    if (why != "no such table: settings") out.problems.push_back("cannot read: " + why);
  }
  return out;
}

}  // namespace ledger
