// What a settings write costs: the file store fsyncs every SetInt, the memory store is the floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/store/Settings.h"

namespace {

namespace fs = std::filesystem;

// A file store in a scratch folder that is removed again afterwards.
class ScratchStore {
 public:
  ScratchStore()
      : dir_(fs::temp_directory_path() / ("pawstorm-store-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    store_ = engine::OpenSettingsFile(dir_ / engine::kSettingsFileName);
  }
  ~ScratchStore() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  engine::SettingsStore& Store() { return *store_; }

 private:
  fs::path dir_;
  std::unique_ptr<engine::SettingsStore> store_;
};

void BM_SettingsDurableWrite(benchmark::State& state) {
  ScratchStore scratch;
  engine::SettingsStore& store = scratch.Store();
  if (!store.IsPersistent()) {
    state.SkipWithError("no file store: see the log");
    return;
  }
  int value = 0;
  for (auto _ : state) {
    store.SetInt("Points", value);
    value ^= 1;  // alternate so every write really changes the row
  }
  if (!store.IsPersistent()) state.SkipWithError("saving failed during the run");
}
BENCHMARK(BM_SettingsDurableWrite)->Unit(benchmark::kMicrosecond);

void BM_SettingsRead(benchmark::State& state) {
  ScratchStore scratch;
  engine::SettingsStore& store = scratch.Store();
  for (int i = 0; i < 100; ++i) store.SetInt("Owned Cat " + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Owned Cat 42"));
}
BENCHMARK(BM_SettingsRead);

void BM_MemorySettingsWrite(benchmark::State& state) {
  auto store = engine::MakeMemorySettings();
  int value = 0;
  for (auto _ : state) {
    store->SetInt("Points", value);
    value ^= 1;
  }
}
BENCHMARK(BM_MemorySettingsWrite);

}  // namespace
