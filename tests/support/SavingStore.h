#pragma once
// A store for game tests that saves as a working save file would, kept in memory: every write
// counts as reached the file (IsPersistent) until StopSaving, from when on the session goes on in
// memory, as the file store does once a disk has filled.
#include <memory>

#include "engine/store/Settings.h"

namespace testing_support {

class SavingStore final : public engine::SettingsStore {
 public:
  void StopSaving() { saving_ = false; }

  int GetInt(std::string_view key, int defaultValue) const override {
    return inner_->GetInt(key, defaultValue);
  }
  void SetInt(std::string_view key, int value) override { inner_->SetInt(key, value); }
  void SetInts(std::initializer_list<engine::SettingWrite> writes) override {
    inner_->SetInts(writes);
  }
  bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
  void DeleteAll() override { inner_->DeleteAll(); }
  bool IsPersistent() const override { return saving_; }

 private:
  std::unique_ptr<engine::SettingsStore> inner_ = engine::MakeMemorySettings();
  bool saving_ = true;
};

}  // namespace testing_support
