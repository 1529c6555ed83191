#pragma once
// LevelManager: experience and levelling. For now the gem drop a death asks for; gems and
// level-ups come with levelling.
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "game/core/Singleton.h"

namespace game {

class LevelManager : public Singleton<LevelManager> {
 public:
  static void Describe(engine::KindBuilder<LevelManager>&) {}
  void SpawnGem(engine::Vec2 /*position*/) {}
  int Level() const { return 0; }
};

}  // namespace game
