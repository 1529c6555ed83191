#include "engine/store/Settings.h"

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& Installed() {
  // Function-local so code running during static initialisation can already read settings.
  static std::unique_ptr<SettingsStore> store = MakeMemorySettings();
  return store;
}

}  // namespace

SettingsStore& Settings() { return *Installed(); }

void InstallSettings(std::unique_ptr<SettingsStore> store) {
  Installed() = store ? std::move(store) : MakeMemorySettings();
}

}  // namespace engine
