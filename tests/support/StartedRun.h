#pragma once
// The quiet field with its run begun as the start button begins it: level 1, the first weapon
// choice open and the game paused behind it. The run bonuses start as after a scene load with no
// legacy upgrades stored (no experience bonus), so a blue gem is worth exactly 1.
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/DialogManager.h"
#include "game/core/RunModifiers.h"
#include "game/levels/Dialog_TreasureChest.h"
#include "game/levels/LevelManager.h"
#include "game/weapons/PlayerWeapons.h"
#include "tests/support/QuietField.h"
#include "tests/support/WeaponRecords.h"

namespace testing_support {

class StartedRun : public QuietField {
 protected:
  void SetUp() override {
    ResetRunBonuses();
    game::RunModifiers::Current().BonusExp = 0;
    QuietField::SetUp();
    game::DialogManager::Instance().StartGame();
  }
  void TearDown() override { ResetRunBonuses(); }

  game::LevelManager& levels() { return game::LevelManager::Instance(); }
  game::Dialog_TreasureChest& dialog() {
    return *game::DialogManager::Instance().Dialog_TreasureChest;
  }
  game::PlayerWeapons& inventory() { return game::PlayerWeapons::Instance(); }
  // A press of the button on the scene object `name`, as a player's click calls it.
  void Click(const std::string& name) {
    engine::SceneObject* object = scene().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not showing";
    object->GetBehaviour<engine::Button>()->Click();
  }
};

}  // namespace testing_support
