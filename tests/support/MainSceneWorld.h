#pragma once
// The real main scene through its first frame, as a player finds it: the waiting screen up and
// the game held behind it. Begin starts it afresh (a test that reloads between its cases).
#include "game/core/DialogManager.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

class MainSceneWorld : public TestWorld {
 protected:
  void SetUp() override { Begin(); }
  void Begin() {
    Load("MainScene");
    Frames(1);
  }
  game::DialogManager& hub() { return game::DialogManager::Instance(); }
};

}  // namespace testing_support
