#pragma once
// The weapons a developer's run starts with (--dev --equip): each is gained through
// PlayerWeapons.GainWeapon, as a level-up choice would, right after the start button is pressed
// and before the run's first weapon choice, in every run of the program.
#include <vector>

#include "app/cli/Options.h"

namespace app {

class StartingWeapons {
 public:
  explicit StartingWeapons(std::vector<StartingWeapon> weapons);
  ~StartingWeapons();
  StartingWeapons(const StartingWeapons&) = delete;
  StartingWeapons& operator=(const StartingWeapons&) = delete;

 private:
  void Give() const;
  std::vector<StartingWeapon> weapons_;
};

}  // namespace app
