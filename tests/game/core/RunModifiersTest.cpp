// The run's modifiers: scene data that switches some on from the start hands them to the run as
// its objects come into play, and a new run starts with none of what the last one added.
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Engine.h"
#include "game/core/RunModifiers.h"
#include "tests/support/TestWorld.h"

namespace {

using game::RunModifiers;
using game::RunSwitches;

// Each test works on the run's modifiers, which are shared by the whole program and outlive any
// scene, so a test has to reset them or go through the relay scene.
class RunModifiersTest : public testing_support::TestWorld {
 protected:
  // Builds a scene with a single object "O". The argument is pasted into a JSON list, so it may
  // hold several behaviours parted by commas.
  void LoadWith(const std::string& behaviours) {
    std::string error;
    const std::string text =
        R"({"name": "S", "objects": [{"name": "O", "behaviours": [)" + behaviours + "]}]}";
    ASSERT_TRUE(engine_.LoadSceneFromText("S", text, error)) << error;
  }
};

TEST_F(RunModifiersTest, SceneDataSwitchesTheRunsSwitchesOnAsItsObjectsComeIntoPlay) {
  struct Case {
    const char* behaviour;
    // A pointer to member lets one loop read a different switch for each row.
    bool RunSwitches::*flag;
  };
  // The spawn manager's Enemies points back at "O", the only object there is, because that field
  // must be set for the scene to load.
  const Case cases[] = {
      {R"({"kind": "Weapon", "fields": {"isExecuted": true}})", &RunSwitches::isExecuted},
      {R"({"kind": "Weapon", "fields": {"isInstanceDeath": true}})", &RunSwitches::isInstanceDeath},
      {R"({"kind": "Weapon", "fields": {"isKnockback": true}})", &RunSwitches::isKnockback},
      {R"({"kind": "Weapon", "fields": {"isGemUpgrade": true}})", &RunSwitches::isGemUpgrade},
      {R"({"kind": "Weapon", "fields": {"isExplode": true}})", &RunSwitches::isExplode},
      {R"({"kind": "Player", "fields": {"isRegen": true}})", &RunSwitches::isRegen},
      {R"({"kind": "EnemySpawnManager", "fields": {"isDecrease": true, "Enemies": {"object": "O"}}})",
       &RunSwitches::isDecrease},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behaviour);
    RunModifiers::Reset();
    LoadWith(c.behaviour);
    EXPECT_TRUE(RunModifiers::Current().*c.flag);
    // A record whose data leaves it off switches nothing off.
    LoadWith(
        R"({"kind": "Weapon"}, {"kind": "Player"}, {"kind": "EnemySpawnManager", "fields": {"Enemies": {"object": "O"}}})");
    // Nothing in the second scene sets the switch, so it is the run that remembers it, and an
    // ordinary load does not clear it.
    EXPECT_TRUE(RunModifiers::Current().*c.flag);
  }
  RunModifiers::Reset();
  EXPECT_FALSE(RunModifiers::Current().isExecuted || RunModifiers::Current().isDecrease);
}

TEST_F(RunModifiersTest, TheRelaySceneStartsTheNextRunWithNothingTheLastOneAdded) {
  Load("MainScene");
  Frames(1);
  RunModifiers& run = RunModifiers::Current();
  run.BonusProjectileSpeed *= 1.1f;
  run.BonusNumHits += 2;
  run.isKnockback = true;
  engine::SceneManager::LoadScene("DummyScene");
  // Two frames pass through the relay scene to the main one, and a third runs there.
  Frames(3);
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
  // A factor goes back to 1 and a count to 0, the values that change nothing.
  EXPECT_EQ(run.BonusProjectileSpeed, 1);
  EXPECT_EQ(run.BonusNumHits, 0);
  EXPECT_FALSE(run.isKnockback);
}

}  // namespace
