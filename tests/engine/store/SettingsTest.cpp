// What every store promises, checked on the in-memory store and on the file store alike; for the
// file store each check also goes through a restart, so it covers what survives closing too.
#include "engine/store/Settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine {
namespace {

using store_test::ScratchDir;

struct StoreKind {
  const char* name;
  bool persistent;
};
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class StoreContractTest : public testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { Open(); }

  void TearDown() override {
    store_.reset();
    EXPECT_TRUE(log_.Lines().empty()) << "a healthy store logged: " << log_.Lines().front();
  }

  // A folder that does not exist yet: opening must create it.
  std::filesystem::path File() const { return dir_.Path() / "saves" / "slot" / kSettingsFileName; }

  void Open() {
    store_ = GetParam().persistent ? OpenSettingsFile(File()) : MakeMemorySettings();
    ASSERT_EQ(store_->IsPersistent(), GetParam().persistent);
  }

  // What a quit and a new start of the game do to the file store; nothing for the memory store.
  void Restart() {
    if (!GetParam().persistent) return;
    store_.reset();
    Open();
  }

  ScratchDir dir_;
  LogCapture log_;
  std::unique_ptr<SettingsStore> store_;
};

TEST_P(StoreContractTest, AbsentKeyReadsAsTheCallersDefault) {
  for (int defaultValue : {0, -1, 42, INT_MIN, INT_MAX}) {
    EXPECT_EQ(store_->GetInt("Points", defaultValue), defaultValue);
  }
  EXPECT_EQ(store_->GetInt("Points"), 0);
  EXPECT_FALSE(store_->HasKey("Points"));
}

TEST_P(StoreContractTest, WrittenValuesReadBackExactlyAfterRestart) {
  const std::vector<std::pair<std::string, int>> values = {
      {"zero", 0}, {"negative", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"points", 1250}};
  for (const auto& [key, value] : values) store_->SetInt(key, value);
  store_->SetInt("overwritten", 1);
  store_->SetInt("overwritten", 2);
  Restart();
  for (const auto& [key, value] : values) {
    EXPECT_TRUE(store_->HasKey(key)) << key;
    EXPECT_EQ(store_->GetInt(key, 7), value) << key;
  }
  EXPECT_EQ(store_->GetInt("overwritten"), 2);
}

// Keys reach SQL only as bound parameters and are compared byte for byte: none of these may
// break the table, match another key or read someone else's value.
TEST_P(StoreContractTest, AnyKeyTextIsItsOwnKey) {
  const std::vector<std::string> keys = {
      "",
      "points",
      "Points",
      "points ",
      "it's",
      "\"quoted\"",
      "a;b",
      "x'); DROP TABLE settings; --",
      "' OR '1'='1",
      "%",
      "_",
      "음악 음소거",
      "고양이/나비 레벨",
      "\xF0\x9F\x90\xB1",
      "line\nbreak",
      std::string(3000, 'k'),
  };
  store_->SetInt("Music Muted", 1);
  for (size_t i = 0; i < keys.size(); ++i) store_->SetInt(keys[i], static_cast<int>(i) * 10 + 5);
  Restart();
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store_->GetInt(keys[i], -1), static_cast<int>(i) * 10 + 5) << "key: " << keys[i];
  }
  EXPECT_EQ(store_->GetInt("Music Muted"), 1);
  EXPECT_FALSE(store_->HasKey("point"));
  EXPECT_FALSE(store_->HasKey("음악"));
}

TEST_P(StoreContractTest, DeleteAllForgetsEverythingAndStaysUsable) {
  store_->SetInt("Points", 10);
  store_->SetInt("Owned Cat 3", 1);
  store_->DeleteAll();
  EXPECT_FALSE(store_->HasKey("Points"));
  Restart();
  EXPECT_FALSE(store_->HasKey("Points"));
  EXPECT_FALSE(store_->HasKey("Owned Cat 3"));
  EXPECT_EQ(store_->GetInt("Points", 3), 3);

  store_->SetInt("Points", 11);
  Restart();
  EXPECT_EQ(store_->GetInt("Points"), 11);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContractTest,
                         testing::Values(StoreKind{"Memory", false}, StoreKind{"File", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultDataDirTest, FollowsXdgThenHome) {
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/cat", "/data/xdg/pawstorm"},
      {"/data/xdg", std::nullopt, "/data/xdg/pawstorm"},
      {std::nullopt, "/home/cat", "/home/cat/.local/share/pawstorm"},
      {"", "/home/cat", "/home/cat/.local/share/pawstorm"},
      {"relative/xdg", "/home/cat", "/home/cat/.local/share/pawstorm"},
      {std::nullopt, std::nullopt, ""},
      {std::nullopt, "", ""},
  };
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expected))
        << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
  }
}

TEST(GlobalSettingsTest, InstalledStoreIsTheOneTheGameSees) {
  auto installed = MakeMemorySettings();
  SettingsStore* expected = installed.get();
  InstallSettings(std::move(installed));
  EXPECT_EQ(&Settings(), expected);
  Settings().SetInt("Points", 5);

  // Null puts back an empty in-memory store rather than leaving Settings() dangling.
  InstallSettings(nullptr);
  EXPECT_FALSE(Settings().HasKey("Points"));
  EXPECT_FALSE(Settings().IsPersistent());
}

}  // namespace
}  // namespace engine
