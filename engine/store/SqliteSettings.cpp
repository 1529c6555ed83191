#include "engine/store/SqliteSettings.h"

#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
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
  return {nullptr, problem, std::move(reason)};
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

}  // namespace

OpenAttempt TryOpenSqlite(const std::filesystem::path& file) {
  const std::string fileName = file.string();
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(fileName.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (!db) return {nullptr, OpenProblem::kUnusable, "out of memory"};
  if (rc != SQLITE_OK) return Reject(std::move(db), rc);
  sqlite3_extended_result_codes(db.get(), 1);
  // SQLite quietly opens a write-protected file read-only; every save would then fail.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    return Reject(std::move(db), OpenProblem::kUnusable, "the file is read-only");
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
  if (rc != SQLITE_OK) return Reject(std::move(db), rc);

  // Everything up to COMMIT only reads, or creates the table in a file that has none: a reject
  // before then closes the connection, which rolls back, so a file we refuse stays as it was.
  std::string finding;
  rc = IntegrityCheck(db.get(), finding);
  if (rc != SQLITE_OK) return Reject(std::move(db), rc);
  if (!finding.empty()) {
    return Reject(std::move(db), OpenProblem::kDamaged, "failed its integrity check: " + finding);
  }
  rc = Exec(db.get(),
            "CREATE TABLE IF NOT EXISTS settings("
            "key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID");
  if (rc != SQLITE_OK) return Reject(std::move(db), rc);

  Statement upsert = Prepare(db.get(),
                             "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                             rc);
  Statement deleteAll;
  if (rc == SQLITE_OK) deleteAll = Prepare(db.get(), "DELETE FROM settings", rc);
  if ((rc & 0xff) == SQLITE_ERROR) {
    // A sound database whose "settings" table has other columns: some other program's file.
    std::string reason = "not a settings file: " + std::string(sqlite3_errmsg(db.get()));
    return Reject(std::move(db), OpenProblem::kDamaged, std::move(reason));
  }
  if (rc != SQLITE_OK) return Reject(std::move(db), rc);

  ValueMap values;
  std::vector<std::string> warnings;
  rc = LoadRows(db.get(), fileName, values, warnings);
  if (rc != SQLITE_OK) return Reject(std::move(db), rc);

  // Switching to WAL rewrites the header, which is why it waits until the file is accepted.
  rc = Exec(db.get(), "COMMIT");
  if (rc == SQLITE_OK) rc = Exec(db.get(), "PRAGMA journal_mode=WAL");
  if (rc != SQLITE_OK) return Reject(std::move(db), rc);
  for (const auto& warning : warnings) log::Warning("{}", warning);

  return {std::make_unique<SqliteSettings>(fileName, std::move(db), std::move(upsert),
                                           std::move(deleteAll), std::move(values)),
          OpenProblem::kNone,
          {}};
}

}  // namespace engine::store_detail
