// The file store when things go wrong: crashes, damaged files, a second running copy, folders
// that cannot be used, saving that fails mid-session, and hand-edited values.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "tests/engine/store/FullDisk.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_test::ReadFile;
using store_test::ScratchDir;
using store_test::WriteFile;

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  return fs::path(file.string() + suffix);
}

// Runs plain SQL on a settings file the way someone with the sqlite3 tool would.
void RunSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

bool ReadAll(int fd, void* data, size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = read(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Names in `dir` other than the live database and its WAL: moved-aside files and strays.
std::vector<std::string> OtherFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name != kSettingsFileName && name != std::string(kSettingsFileName) + "-wal") {
      names.push_back(name);
    }
  }
  return names;
}

// Long keys, so the database spans several pages and damage can hit one in the middle.
std::string BigKey(int i) {
  return std::string(300, static_cast<char>('a' + i % 26)) + std::to_string(i);
}

// A real settings database with several pages, closed cleanly.
void MakeDatabase(const fs::path& file) {
  auto store = OpenSettingsFile(file);
  ASSERT_TRUE(store->IsPersistent());
  for (int i = 0; i < 40; ++i) store->SetInt(BigKey(i), i);
}

// Forks a writer that opens the store at `file` and calls `write(store, i)` for i = `first`,
// `first` + 1, ..., acknowledging each write once it returned; kills it with SIGKILL after
// `acksBeforeKill` acknowledgements. Returns the last write acknowledged (acks the writer sent
// before it died count too), or -1; `killed` tells whether it died by the signal.
int WriteUntilKilled(const fs::path& file, int first, int acksBeforeKill,
                     const std::function<void(SettingsStore&, int)>& write, bool& killed) {
  int acks[2];
  killed = false;
  if (pipe(acks) != 0) return -1;
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Only the store and write(2) here, then _exit: the child must not run gtest or exit hooks.
    close(acks[0]);
    auto store = OpenSettingsFile(file);
    if (!store->IsPersistent()) _exit(3);
    for (int i = first; i < INT_MAX; ++i) {
      write(*store, i);
      if (::write(acks[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
  }
  close(acks[1]);
  int last = -1, seen = 0;
  for (int acked; seen < acksBeforeKill && ReadAll(acks[0], &acked, sizeof acked); ++seen)
    last = acked;
  kill(child, SIGKILL);
  for (int acked; ReadAll(acks[0], &acked, sizeof acked);) last = acked;
  close(acks[0]);
  int status = 0;
  if (waitpid(child, &status, 0) == child)
    killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return last;
}

class SettingsFileTest : public testing::Test {
 protected:
  fs::path File() const { return dir_.Path() / kSettingsFileName; }

  ScratchDir dir_;
};

TEST_F(SettingsFileTest, KillDuringWriteBurstKeepsEveryAcknowledgedWrite) {
  constexpr int kAcksBeforeKill = 100;
  auto key = [](int i) { return "burst " + std::to_string(i); };
  bool killed = false;
  const int last = WriteUntilKilled(
      File(), 0, kAcksBeforeKill, [&](SettingsStore& store, int i) { store.SetInt(key(i), i); },
      killed);
  ASSERT_TRUE(killed) << "the writer ended on its own";
  ASSERT_GE(last, kAcksBeforeKill - 1);

  LogCapture log;
  auto store = OpenSettingsFile(File());
  EXPECT_TRUE(store->IsPersistent()) << "the killed copy's lock outlived it";
  // What kill -9 leaves (a WAL with a torn frame) is ordinary recovery, not damage.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_TRUE(OtherFiles(dir_.Path()).empty());
  for (int i = 0; i <= last; ++i) ASSERT_EQ(store->GetInt(key(i), -1), i) << "acked write " << i;
}

TEST_F(SettingsFileTest, KillsDuringPairedWritesLeaveBothValuesOrNeither) {
  // A writer stores a balance and what it bought as one change, over and over; killed at
  // whatever moment, the file must always hold a matching pair.
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    const int start = OpenSettingsFile(File())->GetInt("bought", 0);
    bool killed = false;
    // A different number of acknowledged pairs each round moves the kill around the writes.
    const int last = WriteUntilKilled(
        File(), start + 1, 5 + 7 * round,
        [](SettingsStore& store, int i) {
          store.SetInts({{"balance", -i}, {"bought", i}});
        },
        killed);
    ASSERT_TRUE(killed) << "round " << round;

    auto store = OpenSettingsFile(File());
    const int bought = store->GetInt("bought", 0);
    EXPECT_EQ(store->GetInt("balance", 0), -bought) << "round " << round;
    EXPECT_GE(bought, last) << "an acknowledged pair was lost";
  }
}

TEST(SettingsFileDamageTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> damage;
    bool movedAside;
  };
  auto garbage = [](size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
    return bytes;
  };
  const Case cases[] = {
      {"garbage bytes with a -wal beside them",
       [&](const fs::path& file) {
         WriteFile(file, garbage(8192, 1));
         WriteFile(WithSuffix(file, "-wal"), garbage(1024, 2));
       },
       true},
      {"truncated database",
       [](const fs::path& file) {
         MakeDatabase(file);
         fs::resize_file(file, fs::file_size(file) / 2);
       },
       true},
      {"database cut inside its header",
       [](const fs::path& file) {
         MakeDatabase(file);
         fs::resize_file(file, 60);
       },
       true},
      {"scribbled-on page",
       [](const fs::path& file) {
         MakeDatabase(file);
         std::string bytes = ReadFile(file);
         ASSERT_GT(bytes.size(), 3u * 4096);
         bytes.replace(2 * 4096 + 8, 3000, 3000, 'Z');
         WriteFile(file, bytes);
       },
       true},
      // Only the integrity check sees this one: reading the rows never touches free pages,
      // but the next write that reuses one would spread the damage.
      {"damaged free-page list",
       [](const fs::path& file) {
         MakeDatabase(file);
         OpenSettingsFile(file)->DeleteAll();  // the emptied pages go to the free list
         std::string bytes = ReadFile(file);
         ASSERT_GT(bytes.size(), 100u);
         auto byte = [&](size_t i) {
           return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i]));
         };
         const uint32_t firstFreePage = byte(32) << 24 | byte(33) << 16 | byte(34) << 8 | byte(35);
         ASSERT_GT(firstFreePage, 1u);
         ASSERT_LE(firstFreePage * 4096, bytes.size());
         bytes.replace((firstFreePage - 1) * 4096, 4096, 4096, 'Z');
         WriteFile(file, bytes);
       },
       true},
      // Every page reads well, but a search for a key misses it: a write would add a second
      // row of that key, and the next start would read back the old value.
      {"rows out of key order",
       [](const fs::path& file) {
         RunSql(file,
                "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;"
                "INSERT INTO settings VALUES('Key1', 1), ('Key2', 2);");
         std::string bytes = ReadFile(file);
         const size_t at = bytes.find("Key1");
         ASSERT_NE(at, std::string::npos);
         bytes[at + 3] = '3';  // Key3 before Key2
         WriteFile(file, bytes);
       },
       true},
      // SQLite reads an empty file as an empty database; it holds nothing that could be lost.
      {"empty file", [](const fs::path& file) { WriteFile(file, ""); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const fs::path file = dir.Path() / kSettingsFileName;
    const fs::path earlier = WithSuffix(file, ".corrupt-1");
    WriteFile(earlier, "moved aside by an earlier run");
    c.damage(file);
    const std::string badBytes = ReadFile(file);
    const bool hadWal = fs::exists(WithSuffix(file, "-wal"));
    const std::string badWal = ReadFile(WithSuffix(file, "-wal"));

    LogCapture log;
    auto store = OpenSettingsFile(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey(BigKey(0))) << "old data leaked into the fresh file";
    const fs::path aside = WithSuffix(file, ".corrupt-2");
    if (c.movedAside) {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains("damaged") && log.Contains(aside.string())) << log.Lines()[0];
      EXPECT_EQ(ReadFile(aside), badBytes) << "the moved-aside file was changed";
      if (hadWal) {
        EXPECT_EQ(ReadFile(WithSuffix(aside, "-wal")), badWal);
      }
    } else {
      EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
      EXPECT_FALSE(fs::exists(aside));
    }
    EXPECT_EQ(ReadFile(earlier), "moved aside by an earlier run");

    store->SetInt("Points", 5);
    store.reset();
    LogCapture reopenLog;
    store = OpenSettingsFile(file);
    EXPECT_EQ(store->GetInt("Points"), 5);
    EXPECT_TRUE(reopenLog.Lines().empty()) << reopenLog.Lines().front();
  }
}

// While the holder lives, the test must not open settings.db itself: closing any descriptor of
// it would drop the holder's POSIX lock. So "left alone" is checked through the data afterwards.
void ExpectFallsBackWhileHeld(const fs::path& file, const std::function<void()>& releaseHolder) {
  LogCapture log;
  auto second = OpenSettingsFile(file);
  EXPECT_FALSE(second->IsPersistent());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("in use")) << log.Lines()[0];
  second->SetInt("Owner", 2);
  EXPECT_EQ(second->GetInt("Owner"), 2);
  second.reset();
  releaseHolder();

  auto reopened = OpenSettingsFile(file);
  EXPECT_TRUE(reopened->IsPersistent());
  EXPECT_EQ(reopened->GetInt("Owner"), 1) << "the second copy wrote to the held file";
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SettingsFileTest, FileHeldByAnotherRunningCopyIsLeftAlone) {
  int ready[2], quit[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(quit), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    close(quit[1]);
    auto store = OpenSettingsFile(File());
    store->SetInt("Owner", 1);
    char ok = store->IsPersistent() ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(4);
    char unused;
    (void)!read(quit[0], &unused, 1);  // returns once the parent closes its end
    _exit(0);
  }
  close(ready[1]);
  close(quit[0]);
  char ok = 0;
  ASSERT_TRUE(ReadAll(ready[0], &ok, 1));
  ASSERT_EQ(ok, 'y');
  ExpectFallsBackWhileHeld(File(), [&] {
    close(quit[1]);
    waitpid(child, nullptr, 0);
  });
  close(ready[0]);
  EXPECT_TRUE(OtherFiles(dir_.Path()).empty());
}

TEST_F(SettingsFileTest, SecondOpenInTheSameProcessIsLeftAlone) {
  auto first = OpenSettingsFile(File());
  first->SetInt("Owner", 1);
  ExpectFallsBackWhileHeld(File(), [&] { first.reset(); });
  EXPECT_TRUE(OtherFiles(dir_.Path()).empty());
}

TEST_F(SettingsFileTest, UnusableLocationFallsBackToMemory) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& dir)> prepare;
    bool needsNonRoot;  // file permissions do not stop root
  };
  const Case cases[] = {
      {"folder is really a regular file",
       [](const fs::path& dir) {
         WriteFile(dir / "blocker", "not a folder");
         return dir / "blocker" / "saves" / kSettingsFileName;
       },
       false},
      {"file is really a folder",
       [](const fs::path& dir) {
         fs::create_directories(dir / kSettingsFileName / "inside");
         return dir / kSettingsFileName;
       },
       false},
      {"no path at all", [](const fs::path&) { return fs::path(); }, false},
      {"read-only folder",
       [](const fs::path& dir) {
         fs::create_directories(dir / "locked");
         fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
         return dir / "locked" / kSettingsFileName;
       },
       true},
      {"read-only file",
       [](const fs::path& dir) {
         WriteFile(dir / kSettingsFileName, "");
         fs::permissions(dir / kSettingsFileName, fs::perms::owner_read);
         return dir / kSettingsFileName;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && geteuid() == 0) continue;
    ScratchDir dir;
    const fs::path file = c.prepare(dir.Path());
    LogCapture log;
    auto store = OpenSettingsFile(file);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(log.Lines().size(), 1u);
    store->SetInt("Points", 9);
    EXPECT_EQ(store->GetInt("Points"), 9);
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
      EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
    }
  }
}

// Every file in `dir` (links as links) and its bytes, to tell that nothing was touched.
std::map<std::string, std::string> Contents(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_symlink())
      files[entry.path().string()] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file())
      files[entry.path().string()] = ReadFile(entry.path());
  }
  return files;
}

// A save holding these three, closed cleanly.
void MakeSave(const fs::path& file) {
  auto store = OpenSettingsFile(file);
  ASSERT_TRUE(store->IsPersistent());
  store->SetInts({{"Legacy Points", 958743}, {"CatIndex", 3}, {"DicNumber3", 3}});
}

TEST_F(SettingsFileTest, ASaveThatCannotBeWrittenIsPlayedOnInMemory) {
  using store_test::FullDisk;
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> protect;  // after the save is made
    FullDisk::Refuses disk;
    bool needsNonRoot;  // file permissions do not stop root
  };
  const Case cases[] = {
      {"read-only file", [](const fs::path& file) { fs::permissions(file, fs::perms::owner_read); },
       FullDisk::Refuses::kNothing, true},
      {"read-only folder",
       [](const fs::path& file) {
         fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
       },
       FullDisk::Refuses::kNothing, true},
      // SQLite opens it, but only to read.
      {"file of a later SQLite that this one may only read",
       [](const fs::path& file) {
         std::string bytes = ReadFile(file);
         bytes[18] = 3;  // the format version a writer needs
         WriteFile(file, bytes);
       },
       FullDisk::Refuses::kNothing, false},
      {"full disk: no room for the WAL beside it", nullptr, FullDisk::Refuses::kNewFiles, false},
      {"full disk: not one byte more", nullptr, FullDisk::Refuses::kEveryByte, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && geteuid() == 0) continue;
    ScratchDir dir;
    const fs::path file = dir.Path() / kSettingsFileName;
    MakeSave(file);
    if (c.protect) c.protect(file);
    const auto before = Contents(dir.Path());
    {
      std::optional<FullDisk> full;
      if (c.disk != FullDisk::Refuses::kNothing) full.emplace(c.disk);
      LogCapture log;
      auto store = OpenSettingsFile(file);
      EXPECT_FALSE(store->IsPersistent());
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains("cannot be written")) << log.Lines()[0];
      EXPECT_EQ(store->GetInt("Legacy Points"), 958743);
      EXPECT_EQ(store->GetInt("CatIndex"), 3);
      EXPECT_TRUE(store->HasKey("DicNumber3"));
      store->SetInts({{"Legacy Points", 955743}, {"DicNumber4", 4}});
      EXPECT_EQ(store->GetInt("Legacy Points"), 955743);
      EXPECT_TRUE(store->HasKey("DicNumber4"));
      EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_EQ(Contents(dir.Path()), before) << "the save was changed";
    fs::permissions(dir.Path(), fs::perms::owner_all);
  }
}

TEST_F(SettingsFileTest, ADatabaseThatIsNotOursIsLeftAsItIs) {
  constexpr const char* kOurTable =
      "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;"
      "INSERT INTO settings VALUES('Legacy Points', 500);";
  struct Case {
    const char* name;
    // Makes what lies at `file`; `elsewhere` is a folder beside the data folder.
    std::function<void(const fs::path& file, const fs::path& elsewhere)> make;
    bool ours;   // adopted: the game saves into it
    int points;  // "Legacy Points" as the session starts
  };
  const Case cases[] = {
      {"another program's settings table",
       [](const fs::path& file, const fs::path&) {
         RunSql(file,
                "CREATE TABLE settings(name TEXT, x REAL); INSERT INTO settings VALUES('a', 1);");
       },
       false, 0},
      {"a database without a settings table",
       [](const fs::path& file, const fs::path&) {
         RunSql(file,
                "CREATE TABLE scores(who TEXT, score INTEGER); INSERT INTO scores VALUES('a', 1);");
       },
       false, 0},
      {"another program's database in WAL mode",
       [](const fs::path& file, const fs::path&) {
         RunSql(file, "PRAGMA journal_mode=WAL; CREATE TABLE scores(who TEXT, score INTEGER);");
       },
       false, 0},
      {"our table beside another",
       [&](const fs::path& file, const fs::path&) {
         RunSql(file, std::string(kOurTable) + "CREATE TABLE notes(text TEXT);");
       },
       false, 500},
      {"a trigger on our table",
       [&](const fs::path& file, const fs::path&) {
         RunSql(file, std::string(kOurTable) +
                          "CREATE TABLE log(k TEXT); CREATE TRIGGER t AFTER UPDATE ON settings "
                          "BEGIN INSERT INTO log VALUES(new.key); END;");
       },
       false, 500},
      {"a link to a save outside the data folder",
       [&](const fs::path& file, const fs::path& elsewhere) {
         RunSql(elsewhere / "other.db", kOurTable);
         fs::create_symlink(elsewhere / "other.db", file);
       },
       false, 0},
      {"a link out of the data folder to nothing yet",
       [](const fs::path& file, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere / "new.db", file);
       },
       false, 0},
      {"a WAL that links out of the data folder",
       [&](const fs::path& file, const fs::path& elsewhere) {
         RunSql(file, kOurTable);
         fs::create_symlink(elsewhere / "wal", fs::path(file.string() + "-wal"));
       },
       false, 0},
      // Ours to make.
      {"a database with no tables yet",
       [](const fs::path& file, const fs::path&) { RunSql(file, "PRAGMA user_version = 1;"); },
       true, 0},
      {"a link to a save inside the data folder",
       [&](const fs::path& file, const fs::path&) {
         fs::create_directories(file.parent_path() / "saves");
         RunSql(file.parent_path() / "saves" / "real.db", kOurTable);
         fs::create_symlink("saves/real.db", file);
       },
       true, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir root;
    const fs::path data = root.Path() / "data", elsewhere = root.Path() / "elsewhere";
    fs::create_directories(data);
    fs::create_directories(elsewhere);
    const fs::path file = data / kSettingsFileName;
    c.make(file, elsewhere);
    const auto before = Contents(root.Path());

    LogCapture log;
    auto store = OpenSettingsFile(file);
    EXPECT_EQ(store->IsPersistent(), c.ours);
    EXPECT_EQ(store->GetInt("Legacy Points"), c.points);
    store->SetInt("Legacy Points", 700);
    EXPECT_EQ(store->GetInt("Legacy Points"), 700);
    store.reset();
    if (c.ours) {
      EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
      EXPECT_EQ(OpenSettingsFile(file)->GetInt("Legacy Points"), 700);
    } else {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains("left as it is")) << log.Lines()[0];
      EXPECT_EQ(Contents(root.Path()), before) << "a file that is not ours was changed";
    }
  }
}

TEST_F(SettingsFileTest, SavingFailureMidSessionKeepsTheSessionInMemory) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> pullAway;
  };
  const Case cases[] = {
      {"file removed",
       [](const fs::path& file) {
         fs::remove(file);
         fs::remove(WithSuffix(file, "-wal"));
       }},
      {"file replaced",
       [](const fs::path& file) {
         fs::rename(file, WithSuffix(file, ".old"));
         WriteFile(file, "");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const fs::path file = dir.Path() / kSettingsFileName;
    auto store = OpenSettingsFile(file);
    store->SetInt("Points", 1);
    store->SetInt("Owned Cat 1", 1);
    c.pullAway(file);

    LogCapture log;
    store->SetInt("Points", 2);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("'Points'")) << log.Lines()[0];
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Points"), 2);
    EXPECT_EQ(store->GetInt("Owned Cat 1"), 1);

    store->DeleteAll();
    store->SetInt("Music Muted", 1);
    EXPECT_FALSE(store->HasKey("Points"));
    EXPECT_EQ(store->GetInt("Music Muted"), 1);
    EXPECT_EQ(log.Lines().size(), 1u) << "one failure, one line";
  }
}

TEST_F(SettingsFileTest, HandEditedValuesOutsideIntReadAsDefault) {
  struct Case {
    const char* sqlValue;
    std::optional<int> reads;  // nullopt: unreadable, so absent
  };
  const Case cases[] = {
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"'42'", 42},  // the column's integer affinity turns numeric text into a number
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"9223372036854775807", std::nullopt},
      {"1.5", std::nullopt},
      {"'lots'", std::nullopt},
      {"x'0102'", std::nullopt},
  };
  OpenSettingsFile(File())->SetInt("Untouched", 3);
  std::string sql;
  for (size_t i = 0; i < std::size(cases); ++i) {
    sql += fmt::format("INSERT INTO settings VALUES('edited {}', {});", i, cases[i].sqlValue);
  }
  RunSql(File(), sql);

  LogCapture log;
  auto store = OpenSettingsFile(File());
  ASSERT_TRUE(store->IsPersistent());
  size_t unreadable = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string key = fmt::format("edited {}", i);
    SCOPED_TRACE(cases[i].sqlValue);
    EXPECT_EQ(store->GetInt(key, 77), cases[i].reads.value_or(77));
    EXPECT_EQ(store->HasKey(key), cases[i].reads.has_value());
    if (!cases[i].reads) {
      ++unreadable;
      EXPECT_TRUE(log.Contains("'" + key + "'")) << "no log line names " << key;
    }
  }
  EXPECT_EQ(log.Lines().size(), unreadable);
  EXPECT_EQ(store->GetInt("Untouched"), 3);
}

}  // namespace
}  // namespace engine
