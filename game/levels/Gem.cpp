/*
 * Runs a gem from its drop to its return to the pool. Enabling stamps the start time, and each
 * frame then either retires the gem for age or passes the current reach to GetGem, which moves it
 * and, when close enough, pays its experience into LevelManager::exp. LevelManager does the
 * level-up check itself in its own frame.
 */
#include "game/levels/Gem.h"

#include <limits>

#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/core/RunModifiers.h"
#include "game/enemies/EnemyTarget.h"
#include "game/items/BoxManager.h"
#include "game/levels/LevelManager.h"
#include "game/pools/ObjectPoolManager.h"

namespace game {

void Gem::Describe(engine::KindBuilder<Gem>& kind) {
  kind.Field("Speed", &Gem::Speed)
      .Range(0, 60)
      .Field("DestroyTime", &Gem::DestroyTime)
      .Range(0, 36000)
      .Field("gemRadius", &Gem::gemRadius)
      .Range(0, 1000)
      .Field("Kind", &Gem::kind_)
      .Required();
}

// The match is exact, capitals included; on false `kind` is left as it was.
bool Gem::KindOfText(const std::string& text, KIND& kind) {
  const KIND kinds[] = {KIND::BLUE, KIND::RED, KIND::YELLOW};
  const char* texts[] = {"Blue", "Red", "Yellow"};
  for (size_t i = 0; i < 3; ++i)
    if (text == texts[i]) {
      kind = kinds[i];
      return true;
    }
  return false;
}

int Gem::Additions(KIND kind) {
  switch (kind) {
    case KIND::BLUE:
      return 1;
    case KIND::RED:
      return 5;
    case KIND::YELLOW:
      return 10;
  }
  return 1;
}

// Stamped at each enabling, so a reused gem gets a full lifetime instead of its previous age.
void Gem::OnEnabled() { spawnTime = static_cast<float>(engine::Time::GameTime()); }

void Gem::OnFrame() {
  if (engine::Time::GameTime() >= static_cast<double>(spawnTime) + DestroyTime) {
    ReturnToPool();
    return;
  }
  GetGem(BoxManager::Instance().flag ? kWatermelonRadius : gemRadius);
}

void Gem::GetGem(float radius) {
  engine::SceneObject& self = Object();
  const engine::Vec2 hero = EnemyTarget::Instance().Object().Position().xy();
  const engine::Vec2 gem = self.Position().xy();
  const float d = engine::Vec2::Distance(hero, gem);
  if (!(d < radius)) return;
  engine::Vec2 moved;
  // With the hero 6 units away, one frame leaves a gap of 5.7 and the next 5.415.
  if (radius > kFarPullRadius) {
    moved = hero + (gem - hero) * kFarPullKeep;
  } else {
    // The spring runs from the hero toward the gem: with the gem's tiny smoothing time the
    // step lands most of the way back on the gem, a short hop toward the hero each frame.
    moved = engine::SmoothDamp(hero, gem, Velocity, Speed, std::numeric_limits<float>::infinity(),
                               engine::Time::DeltaTime());
  }
  self.SetPosition({moved.x, moved.y, 0});
  // Uses the distance from before the move, so a gem that lands on the hero in this frame is
  // collected in the next.
  if (d < kCollectDistance) {
    float& exp = LevelManager::Instance().exp;
    // A red gem with a BonusExp of 1 adds 2 five times, 10 in all.
    for (int i = Additions(kind_); i > 0; --i) exp += 1 + RunModifiers::Current().BonusExp;
    ReturnToPool();
  }
}

// The queue follows from kind_, so a template's Kind must agree with the queue SpawnGem draws it
// from.
void Gem::ReturnToPool() {
  ObjectPoolManager& pools = ObjectPoolManager::Instance();
  pools.EnqueueObject(Object(), LevelManager::QueueOf(pools, kind_));
}

}  // namespace game
