#pragma once
// Stored settings: every piece of data the game keeps between runs (points, owned cats, upgrade
// levels, "Music Muted", ...) is an int under a text key.
//
// Contract shared by every store:
//   - Keys are arbitrary UTF-8 text (quotes, semicolons, Korean, the empty string...), compared
//     byte for byte: "Points" and "points" are two keys. Keys must not contain NUL bytes.
//   - GetInt returns the stored value, or `defaultValue` when the key is absent.
//   - SetInt and DeleteAll never throw. On a persistent store they return only once the change
//     is committed to disk, so a crash or kill -9 right after loses nothing.
//   - Reads always see the session's own writes, even after saving has failed (see below).
//   - IsPersistent() right after a write says whether that write reached the file: a write that
//     fails turns it false at once.
//   - Stores are main-thread only, like the log.
//
// The file store (OpenSettingsFile) is an SQLite database with one table,
//   settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)
// that people may open and edit with the sqlite3 tool while the game is not running. A row whose
// value is not a whole number in int range (a hand edit gone wrong) reads as absent, with one
// warning in the log when the file is opened.
//
// A running game owns its file exclusively: a second copy started at the same time gets an
// in-memory store instead of losing updates to the first one.
//
// OpenSettingsFile never fails and never throws. It makes sure at once that a change reaches the
// disk (one write that changes nothing), so a file that cannot be saved to shows at start. When
// the file cannot be used it logs exactly one line saying what happened and returns a working
// store anyway:
//   - damaged file (not a database, truncated, fails its integrity check): it is renamed to
//     "<name>.corrupt-<n>" (first n not already taken; its -wal/-shm/-journal companions get the
//     same new name plus their suffix, so the pair can still be opened together) and a fresh
//     file store starts in its place. An empty file, or a database with no tables, is just a
//     store with nothing saved yet: it is used as is, with no log line.
//   - readable but not writable (a write-protected file or folder, a full disk, a file of a
//     later SQLite): the file is left untouched; in-memory store holding what the file holds.
//   - a sound database that is not ours alone (other tables, views, triggers, a settings table of
//     other columns): left untouched; in-memory store holding the rows of a settings table shaped
//     like ours, if it has one.
//   - a link (the file or a companion) that leads out of the file's folder: not followed, left
//     untouched; in-memory store. A link inside the folder is followed.
//   - in use by another running copy: the file is left untouched; in-memory store.
//   - folder missing and uncreatable, or not writable and holding no file yet: in-memory store.
// If saving fails later in the session (disk full, file removed or replaced), one line is logged
// and the store goes on in memory for the rest of the session: IsPersistent() turns false and
// reads keep returning what was written.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace engine {

// One key's new value, for SettingsStore::SetInts.
struct SettingWrite {
  std::string_view key;
  int value;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored value, or `defaultValue` when the key is absent.
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  // Stores `value` under `key`, replacing any earlier value. Durable before it returns.
  virtual void SetInt(std::string_view key, int value) = 0;
  // Stores several values as one change: after a crash or kill -9 at any moment the file holds
  // all of them or none (a purchase's balance and what it bought, an award's two totals). A key
  // named twice keeps its last value. Durable before it returns.
  virtual void SetInts(std::initializer_list<SettingWrite> writes) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // Removes every key. Durable before it returns.
  virtual void DeleteAll() = 0;
  // True while writes reach a file. False for the in-memory store, and for a file store once
  // saving has failed.
  virtual bool IsPersistent() const = 0;
};

// A store that keeps everything in memory and forgets it when destroyed.
std::unique_ptr<SettingsStore> MakeMemorySettings();

// Opens the store file, creating it and its missing parent folders if needed. Never throws and
// never returns null; falls back as described at the top of this file.
std::unique_ptr<SettingsStore> OpenSettingsFile(const std::filesystem::path& file);

// Where the game keeps its data: $XDG_DATA_HOME/pawstorm, else $HOME/.local/share/pawstorm.
// An empty or relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask. Returns an
// empty path if neither variable gives a usable folder.
std::filesystem::path DefaultDataDir();

// The store file's name inside DefaultDataDir().
inline constexpr const char* kSettingsFileName = "settings.db";

// True when writing `path` would write over the store file `file` or a file kept beside it (its
// -wal, -shm and -journal, a damaged file moved aside as "<name>.corrupt-<n>" and their
// companions), as the system would resolve both: relative paths, "..", symbolic links (also one
// that points to a file not made yet) and hard links.
bool IsStoreFile(const std::filesystem::path& file, const std::filesystem::path& path);

// The process-wide store the game reads and writes, like a platform's preferences. Starts as an
// in-memory store; the app installs the file store at start-up. Installing null installs a fresh
// in-memory store, so Settings() is always usable. A reference from Settings() dies with the
// store it refers to when another store is installed.
SettingsStore& Settings();
void InstallSettings(std::unique_ptr<SettingsStore> store);

}  // namespace engine
