/*
 * Serves settings from a map that lives only as long as the store object, starting empty or filled
 * with rows already read from a file.
 */
#include "engine/store/Settings.h"
#include "engine/store/ValueMap.h"

namespace engine {
namespace {

class MemorySettings final : public SettingsStore {
 public:
  explicit MemorySettings(store_detail::ValueMap values) : values_(std::move(values)) {}

  int GetInt(std::string_view key, int defaultValue) const override {
    return store_detail::Lookup(values_, key, defaultValue);
  }
  void SetInts(std::initializer_list<SettingWrite> writes) override {
    // Going in list order lets the last write win: "a"=1 then "a"=2 leaves 2.
    for (const SettingWrite& w : writes) Store(values_, w.key, w.value);
  }

  void SetInt(std::string_view key, int value) override {
    store_detail::Store(values_, key, value);
  }
  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void DeleteAll() override { values_.clear(); }
  bool IsPersistent() const override { return false; }

 private:
  store_detail::ValueMap values_;
};

}  // namespace

std::unique_ptr<SettingsStore> MakeMemorySettings() {
  return std::make_unique<MemorySettings>(store_detail::ValueMap{});
}

// OpenSettingsFile hands over the rows of a file it must not or cannot write; later changes stay
// in this map.
std::unique_ptr<SettingsStore> store_detail::MakeMemorySettings(ValueMap values) {
  return std::make_unique<MemorySettings>(std::move(values));
}

}  // namespace engine
