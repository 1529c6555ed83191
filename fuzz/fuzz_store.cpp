// The store's opening of a foreign or damaged file (engine/store): the input is settings.db as
// found in the data folder. Whatever it holds, the game gets a working store (the file itself,
// a fresh one with the old moved aside, or memory) that reads back what it was given.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/store/Settings.h"
#include "fuzz/FuzzSupport.h"

namespace {
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = fuzz::ScratchFolder("store");
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path& folder = Folder();
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(entry.path());
  const std::filesystem::path file = folder / engine::kSettingsFileName;
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    auto store = engine::OpenSettingsFile(file);
    fuzz::Require(store != nullptr);
    (void)store->GetInt("Legacy Points", -1);
    (void)store->HasKey("CatIndex");
    store->SetInt("Legacy Points", 1234);
    store->SetInts({{"Total Legacy Points", 99}, {"DicNumber3", 3}});
    fuzz::Require(store->GetInt("Legacy Points") == 1234);
    fuzz::Require(store->GetInt("DicNumber3") == 3 && store->HasKey("Total Legacy Points"));
    if (store->IsPersistent()) {
      store.reset();  // the next start of the game reads what this one wrote
      auto again = engine::OpenSettingsFile(file);
      fuzz::Require(again->GetInt("Legacy Points") == 1234);
      again->DeleteAll();
      fuzz::Require(!again->HasKey("DicNumber3"));
    }
  }
  return 0;
}
