#include "engine/store/SqliteSettings.h"

#include <sqlite3.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/ValueMap.h"

namespace engine::store_detail {
namespace {

// A running copy never lets go of its lock, so waiting long gains nothing; this only rides out a
// copy that is just shutting down without making start-up feel stuck.
constexpr int kBusyTimeoutMs = 200;

// close_v2: a connection given up while statements are still prepared (a reject late in the
// open) closes once the last of them is finalized, instead of staying open for good with its
// lock on the file.
struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Why the last call on `db` failed. The OS error is only current for open and I/O failures; for
// others it may be left over from an earlier harmless probe.
std::string Reason(sqlite3* db, int rc) {
  std::string reason = sqlite3_errmsg(db);
  int primary = rc & 0xff;
  if (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) {
    if (int err = sqlite3_system_errno(db); err != 0) {
      reason += ": ";
      reason += std::strerror(err);
    }
  }
  return reason;
}

// Failures that say the file cannot be written now (no room, no permission, no file can be made
// beside it), though it may still be read.
bool WriteRefused(int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

OpenProblem Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return OpenProblem::kInUse;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return OpenProblem::kDamaged;
    default:
      return OpenProblem::kUnusable;
  }
}

void SkipCheckpointOnClose(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
}

OpenAttempt Reject(Db db, OpenProblem problem, std::string reason) {
  // Closing normally would checkpoint the WAL into a file that is about to be set aside.
  SkipCheckpointOnClose(db.get());
  return {nullptr, problem, std::move(reason), {}};
}

OpenAttempt Reject(Db db, int rc) {
  OpenProblem problem = Classify(rc);
  std::string reason = Reason(db.get(), rc);
  return Reject(std::move(db), problem, std::move(reason));
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Statement(raw);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// integrity_check reports "*** in database main ***" and then the problems, one per line; the first
// problem is what belongs in the log.
std::string FirstFinding(std::string_view report) {
  while (!report.empty()) {
    size_t end = report.find('\n');
    std::string_view line = report.substr(0, end);
    if (!line.empty() && !line.starts_with("***")) return std::string(line);
    if (end == std::string_view::npos) break;
    report.remove_prefix(end + 1);
  }
  return "unknown problem";
}

// Reads every page, so a truncated or scribbled-on file is caught now rather than by some later
// write. The full check, not quick_check: only it sees keys out of order, which read well but
// make a write add a second row of its key that the next start reads past (a settings file is a
// few pages, so the difference costs nothing). On success `finding` is empty when it is sound.
int IntegrityCheck(sqlite3* db, std::string& finding) {
  int rc = SQLITE_OK;
  Statement check = Prepare(db, "PRAGMA integrity_check(1)", rc);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(check.get());
  if (rc == SQLITE_ROW) {
    std::string_view report = ColumnText(check.get(), 0);
    if (report != "ok") finding = FirstFinding(report);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// How a stored value looks in the log. Blob bytes are not printed: they may be anything.
std::string Describe(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
      return std::to_string(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT:
      return fmt::format("{}", sqlite3_column_double(row, column));
    case SQLITE_TEXT:
      return fmt::format("the text '{}'", ColumnText(row, column));
    case SQLITE_NULL:
      return "NULL";
    default:
      return "a blob";
  }
}

// Loads every readable row into `values`; each unreadable one adds a line to `warnings`, which
// the caller logs only once the whole open has succeeded.
int LoadRows(sqlite3* db, const std::string& fileName, ValueMap& values,
             std::vector<std::string>& warnings) {
  int rc = SQLITE_OK;
  Statement select = Prepare(db, "SELECT key, value FROM settings", rc);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string_view key = ColumnText(select.get(), 0);
    if (sqlite3_column_type(select.get(), 1) == SQLITE_INTEGER) {
      sqlite3_int64 value = sqlite3_column_int64(select.get(), 1);
      if (value >= INT_MIN && value <= INT_MAX) {
        Store(values, key, static_cast<int>(value));
        continue;
      }
    }
    warnings.push_back(fmt::format(
        "setting '{}' in {} holds {}, which is not a whole number in int range; it reads as its "
        "default",
        key, fileName, Describe(select.get(), 1)));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Text read from a file, fit for one log line: control bytes shown as '?', cut short at a whole
// character.
std::string Printable(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string_view shown = text.substr(0, kShown);
  if (shown.size() < text.size())
    while (!shown.empty() && (static_cast<unsigned char>(text[shown.size()]) & 0xc0) == 0x80)
      shown.remove_suffix(1);
  std::string out;
  for (char c : shown) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  if (shown.size() < text.size()) out += "...";
  return out;
}

// Whether the database is ours: nothing in it but a settings table of our two columns (SQLite's
// own objects aside), or nothing at all yet. A sound database holding anything else (other
// tables, views, triggers, a settings table of other columns) is some other program's or
// person's file, which the game must not turn into its own. `foreign` says what else it holds;
// `hasTable` tells whether a settings table shaped like ours is there to read.
int CheckOwnership(sqlite3* db, std::string& foreign, bool& hasTable) {
  int rc = SQLITE_OK;
  Statement objects = Prepare(db,
                              "SELECT type, name FROM sqlite_master "
                              "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type, name",
                              rc);
  if (rc != SQLITE_OK) return rc;
  std::vector<std::string> others;
  bool settings = false;
  while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
    const std::string type(ColumnText(objects.get(), 0));
    const std::string name(ColumnText(objects.get(), 1));
    if (type == "table" && sqlite3_stricmp(name.c_str(), "settings") == 0)
      settings = true;
    else
      others.push_back(fmt::format("{} '{}'", type, Printable(name)));
  }
  if (rc != SQLITE_DONE) return rc;
  hasTable = false;
  if (settings) {
    Statement columns = Prepare(db, "SELECT name, pk FROM pragma_table_info('settings')", rc);
    if (rc != SQLITE_OK) return rc;
    std::vector<std::string> names;
    bool key = false, value = false;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
      const std::string name(ColumnText(columns.get(), 0));
      const int pk = sqlite3_column_int(columns.get(), 1);
      key = key || (sqlite3_stricmp(name.c_str(), "key") == 0 && pk == 1);
      value = value || (sqlite3_stricmp(name.c_str(), "value") == 0 && pk == 0);
      names.push_back(Printable(name));
    }
    if (rc != SQLITE_DONE) return rc;
    hasTable = names.size() == 2 && key && value;
    if (!hasTable)
      others.insert(others.begin(),
                    fmt::format("a settings table of the columns {}", fmt::join(names, ", ")));
  }
  constexpr size_t kNamed = 3;
  if (others.size() > kNamed) {
    const size_t more = others.size() - kNamed;
    others.resize(kNamed);
    others.push_back(fmt::format("{} more", more));
  }
  if (!others.empty()) foreign = fmt::format("it holds {}", fmt::join(others, ", "));
  return SQLITE_OK;
}

// The file is ours alone for the whole session (see TryOpenSqlite), so the rows loaded at open
// stay true: reads are served from memory and only writes go to SQLite. That same copy is what
// keeps the session consistent if saving fails.
class SqliteSettings final : public SettingsStore {
 public:
  SqliteSettings(std::string fileName, Db db, Statement upsert, Statement deleteAll,
                 ValueMap values)
      : fileName_(std::move(fileName)),
        db_(std::move(db)),
        upsert_(std::move(upsert)),
        deleteAll_(std::move(deleteAll)),
        values_(std::move(values)) {}

  int GetInt(std::string_view key, int defaultValue) const override {
    return Lookup(values_, key, defaultValue);
  }

  void SetInt(std::string_view key, int value) override {
    if (saving_) {
      if (auto failure = Upsert(key, value))
        StopSaving(fmt::format("could not save setting '{}' to {}", key, fileName_), *failure);
    }
    Store(values_, key, value);
  }

  void SetInts(std::initializer_list<SettingWrite> writes) override {
    if (saving_) {
      // One transaction: SQLite commits all of the rows or, if the process dies first, none.
      std::optional<std::string> failure;
      if (int rc = Exec(db_.get(), "BEGIN IMMEDIATE"); rc != SQLITE_OK)
        failure = Reason(db_.get(), rc);
      for (const SettingWrite& w : writes) {
        if (failure) break;
        failure = Upsert(w.key, w.value);
      }
      if (!failure)
        if (int rc = Exec(db_.get(), "COMMIT"); rc != SQLITE_OK) failure = Reason(db_.get(), rc);
      if (failure) {
        if (!sqlite3_get_autocommit(db_.get())) Exec(db_.get(), "ROLLBACK");
        StopSaving(
            fmt::format("could not save {} settings together to {}", writes.size(), fileName_),
            *failure);
      }
    }
    for (const SettingWrite& w : writes) Store(values_, w.key, w.value);
  }

  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }

  void DeleteAll() override {
    if (saving_) {
      if (auto failure = Commit(deleteAll_.get())) {
        StopSaving(fmt::format("could not clear the settings in {}", fileName_), *failure);
      }
    }
    values_.clear();
  }

  bool IsPersistent() const override { return saving_; }

 private:
  // Writes one row: committed at once in autocommit mode, or as part of an open transaction.
  std::optional<std::string> Upsert(std::string_view key, int value) {
    sqlite3_stmt* upsert = upsert_.get();
    int rc = sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, value);
    std::optional<std::string> failure;
    if (rc == SQLITE_OK) {
      failure = Commit(upsert);
    } else {
      failure = sqlite3_errstr(rc);  // e.g. a key longer than SQLite accepts
    }
    sqlite3_clear_bindings(upsert);  // the key's bytes belong to the caller
    return failure;
  }

  // Runs one prepared write. In autocommit mode the finished step is the durable commit.
  // Returns why it failed, if it did.
  std::optional<std::string> Commit(sqlite3_stmt* statement) {
    // SQLite goes on writing to a file that was deleted or renamed under it, and everything
    // written would vanish at exit; check the path still leads to the file we hold.
    int moved = 0;
    sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (moved) return "the file was removed or replaced";
    int rc = sqlite3_step(statement);
    std::optional<std::string> failure;
    if (rc != SQLITE_DONE) failure = Reason(db_.get(), rc);
    sqlite3_reset(statement);
    return failure;
  }

  // One line, once: after the first failure the session runs from memory, because saving only
  // some of the later writes would leave the file a mix no session ever saw.
  void StopSaving(std::string_view what, std::string_view reason) {
    saving_ = false;
    SkipCheckpointOnClose(db_.get());  // leave a full or vanished file alone, even at exit
    log::Error("{} ({}); settings are kept in memory only for the rest of this session", what,
               reason);
  }

  std::string fileName_;
  Db db_;  // declared before the statements so it is closed after they are finalized
  Statement upsert_;
  Statement deleteAll_;
  ValueMap values_;
  bool saving_ = true;
};

// A write that changes nothing: the header's user version set to what it is. It shows at start,
// before anyone plays on, whether a change reaches the disk (a full disk refuses it here rather
// than at the first purchase).
int ProbeWrite(sqlite3* db) {
  int rc = SQLITE_OK;
  Statement read = Prepare(db, "PRAGMA user_version", rc);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(read.get());
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  const std::string set = fmt::format("PRAGMA user_version={}", sqlite3_column_int(read.get(), 0));
  read.reset();
  return Exec(db, set.c_str());
}

// What a read of the file found, writing nothing.
struct Reading {
  OpenProblem verdict = OpenProblem::kNone;  // kNone (ours), kDamaged or kNotOurs
  std::string reason;
  bool hasTable = false;  // a settings table shaped like ours
  ValueMap values;
  std::vector<std::string> warnings;  // rows that cannot be read as an int
};

// Checks the database, tells whether it is ours and loads the rows of its settings table.
// Returns an SQLite error code when the file cannot be read at all.
int ReadSave(sqlite3* db, const std::string& fileName, Reading& out) {
  std::string finding;
  int rc = IntegrityCheck(db, finding);
  if (rc != SQLITE_OK) return rc;
  if (!finding.empty()) {
    out.verdict = OpenProblem::kDamaged;
    out.reason = "failed its integrity check: " + finding;
    return SQLITE_OK;
  }
  std::string foreign;
  rc = CheckOwnership(db, foreign, out.hasTable);
  if (rc != SQLITE_OK) return rc;
  if (!foreign.empty()) {
    out.verdict = OpenProblem::kNotOurs;
    out.reason = std::move(foreign);
  }
  return out.hasTable ? LoadRows(db, fileName, out.values, out.warnings) : SQLITE_OK;
}

// `walBefore`: whether the file had a WAL beside it before we opened it.
OpenAttempt Refuse(Db db, Reading reading, bool walBefore) {
  // A WAL mode database of someone else's gets an empty WAL as we take its lock; closing normally
  // takes that away again, which is safe since we wrote nothing. A WAL that was there already
  // may hold their changes, and stays as it was.
  if (reading.verdict == OpenProblem::kNotOurs && !walBefore) {
    db.reset();
    OpenAttempt attempt{nullptr, reading.verdict, std::move(reading.reason), {}};
    for (const auto& warning : reading.warnings) log::Warning("{}", warning);
    attempt.values = std::move(reading.values);
    return attempt;
  }
  OpenAttempt attempt = Reject(std::move(db), reading.verdict, std::move(reading.reason));
  if (attempt.problem == OpenProblem::kNotOurs) {
    for (const auto& warning : reading.warnings) log::Warning("{}", warning);
    attempt.values = std::move(reading.values);
  }
  return attempt;
}

OpenAttempt CannotWrite(std::string reason, Reading reading) {
  for (const auto& warning : reading.warnings) log::Warning("{}", warning);
  return {nullptr, OpenProblem::kReadOnly, std::move(reason), std::move(reading.values)};
}

// SQLite reads '?' and '#' in a URI as the start of its query and fragment, '%' as an escape.
std::string UriOf(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#')
      uri += fmt::format("%{:02x}", static_cast<unsigned char>(c));
    else
      uri += c;
  }
  return uri;
}

// A file SQLite may not write (write-protected, or no room for the WAL beside it) is read over a
// connection that writes nothing, so the session can play on what it holds, in memory.
OpenAttempt ReadWithoutWriting(const std::filesystem::path& file, const std::string& whyNot) {
  const std::string fileName = file.string();
  // With no journal beside it, the main file holds every committed change and SQLite can read it
  // as immutable: no WAL and no lock of its own, which a full disk or a read-only folder could
  // not give. A journal left beside it must be read too, through an ordinary read-only open.
  std::error_code ec;
  const bool journal = std::filesystem::exists(fileName + "-wal", ec) ||
                       std::filesystem::exists(fileName + "-journal", ec);
  const std::string uri = UriOf(fileName) + (journal ? "?mode=ro" : "?mode=ro&immutable=1");
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  Db db(raw);
  if (!db) return {nullptr, OpenProblem::kUnusable, "out of memory", {}};
  auto unreadable = [&](int code) {
    OpenProblem problem = Classify(code);
    std::string reason = whyNot + "; reading it failed too: " + Reason(db.get(), code);
    return Reject(std::move(db),
                  problem == OpenProblem::kDamaged || problem == OpenProblem::kInUse
                      ? problem
                      : OpenProblem::kUnusable,
                  std::move(reason));
  };
  if (rc != SQLITE_OK) return unreadable(rc);
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  rc = Exec(db.get(), "BEGIN");
  Reading reading;
  if (rc == SQLITE_OK) rc = ReadSave(db.get(), fileName, reading);
  if (rc != SQLITE_OK) return unreadable(rc);
  if (reading.verdict != OpenProblem::kNone)
    return Refuse(std::move(db), std::move(reading), /*walBefore=*/true);
  return CannotWrite(whyNot, std::move(reading));
}

}  // namespace

OpenAttempt TryOpenSqlite(const std::filesystem::path& file) {
  const std::string fileName = file.string();
  std::error_code ec;
  const bool walBefore = std::filesystem::exists(fileName + "-wal", ec) || ec;
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(fileName.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (!db) return {nullptr, OpenProblem::kUnusable, "out of memory", {}};
  if (rc != SQLITE_OK) return Reject(std::move(db), rc);
  sqlite3_extended_result_codes(db.get(), 1);
  // SQLite quietly opens a write-protected file read-only; every save would then fail.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    db.reset();
    return ReadWithoutWriting(file, "the file is read-only");
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  // Ownership: EXCLUSIVE locking mode keeps every lock SQLite takes until the connection closes,
  // and BEGIN EXCLUSIVE takes the write lock right now, so a second copy of the game fails here
  // with SQLITE_BUSY instead of overwriting our updates. SQLite's own lock on the database file
  // rather than flock on a side file: it also keeps out anything else that speaks SQLite (the
  // sqlite3 tool), needs no extra file, is dropped by the kernel when the process dies (kill -9
  // included), and in WAL mode lets SQLite keep the WAL index in our heap, with no -shm file.
  // It is a POSIX record lock, which a process loses when it closes ANY descriptor of the file,
  // so nothing else in the game may open settings.db directly.
  rc = Exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE");
  // Durability: in WAL mode with synchronous=FULL each commit appends to the WAL and fsyncs it
  // before returning, so it survives kill -9 and power loss alike. NORMAL would survive kill -9
  // but not a power cut. One fsync per write is fine for settings, which change on events, not
  // every frame.
  if (rc == SQLITE_OK) rc = Exec(db.get(), "PRAGMA synchronous=FULL");
  if (rc == SQLITE_OK) rc = Exec(db.get(), "BEGIN EXCLUSIVE");
  if (rc != SQLITE_OK) {
    if (!WriteRefused(rc)) return Reject(std::move(db), rc);
    // Taking the lock of a WAL file opens the WAL, or creates it: a full disk or a folder that
    // cannot be written refuses that, yet the file may still be read. (SQLite's OS error for a
    // refused create is that of its read-only retry, "No such file or directory": left out.)
    std::string reason = (rc & 0xff) == SQLITE_CANTOPEN
                             ? std::string("the WAL beside it cannot be made or opened")
                             : Reason(db.get(), rc);
    Reject(std::move(db), rc);
    return ReadWithoutWriting(file, reason);
  }

  // Everything up to COMMIT only reads, or creates the table in a file that has none: a reject
  // before then closes the connection, which rolls back, so a file we refuse stays as it was.
  Reading reading;
  rc = ReadSave(db.get(), fileName, reading);
  if (rc != SQLITE_OK) return Reject(std::move(db), rc);
  if (reading.verdict != OpenProblem::kNone)
    return Refuse(std::move(db), std::move(reading), walBefore);

  // The file is ours from here on: what fails now is writing to it. A connection given up here
  // closes normally: nothing it began is committed, and a sound file of ours may be checkpointed.
  if (!reading.hasTable)
    rc = Exec(db.get(),
              "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID");
  Statement upsert, deleteAll;
  if (rc == SQLITE_OK)
    upsert = Prepare(db.get(),
                     "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     rc);
  if (rc == SQLITE_OK) deleteAll = Prepare(db.get(), "DELETE FROM settings", rc);
  // Switching to WAL rewrites the header, which is why it waits until the file is accepted.
  if (rc == SQLITE_OK) rc = Exec(db.get(), "COMMIT");
  if (rc == SQLITE_OK) rc = Exec(db.get(), "PRAGMA journal_mode=WAL");
  if (rc == SQLITE_OK) rc = ProbeWrite(db.get());
  if (rc != SQLITE_OK) {
    if (!WriteRefused(rc)) return Reject(std::move(db), rc);
    std::string reason = Reason(db.get(), rc);
    upsert.reset();
    deleteAll.reset();
    db.reset();
    return CannotWrite(std::move(reason), std::move(reading));
  }
  for (const auto& warning : reading.warnings) log::Warning("{}", warning);

  return {std::make_unique<SqliteSettings>(fileName, std::move(db), std::move(upsert),
                                           std::move(deleteAll), std::move(reading.values)),
          OpenProblem::kNone,
          {},
          {}};
}

}  // namespace engine::store_detail
