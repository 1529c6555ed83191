/*
 * Replaces a destroyed object with clones of its templates and passes its flight on to them.
 * Destruction leads to Release unless the quit flag was set first; Release reads position, scale
 * and shot values from the dying object, so it has to run while that object still exists.
 */
#include "game/weapons/SpawnOnDestroy.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/weapons/WeaponKinds.h"
#include "game/weapons/WeaponProjectile.h"

namespace game {

void SpawnOnDestroy::Describe(engine::KindBuilder<SpawnOnDestroy>& kind) {
  kind.Field("Spawns", &SpawnOnDestroy::Spawns)
      .Field("isQuitting", &SpawnOnDestroy::isQuitting)
      .Field("DestroySounds", &SpawnOnDestroy::DestroySounds);
}

void SpawnOnDestroy::OnDestroyed() {
  if (!isQuitting) Release();
}

void SpawnOnDestroy::Release() {
  SoundManager::Play(DestroySounds);
  engine::SceneObject& self = Object();
  engine::Scene& scene = *self.GetScene();
  const engine::Vec3 at = self.Position();
  const WeaponProjectile* flying = self.GetBehaviour<WeaponProjectile>();
  const int count = static_cast<int>(Spawns.size());
  for (int n = 0; n < count; ++n) {
    // An empty entry is skipped, not redrawn, so fewer clones than entries may appear. With no
    // entries the loop never asks for a number from an empty range.
    const engine::SceneObject* source = Spawns[engine::GlobalRandom().Range(0, count)].Get();
    if (!source) continue;
    engine::SceneObject& clone = scene.Clone(*source, at);
    WeaponProjectile* projectile = clone.GetBehaviour<WeaponProjectile>();
    // A copy of a weapon's projectile template goes back to that weapon's pool when it is spent.
    if (projectile) projectile->kind = WeaponKindOfTemplate(source->Name());
    // Unless both are projectiles, the clone keeps its template's own values.
    if (!flying || !projectile) continue;
    projectile->Velocity = flying->Velocity;
    projectile->Damage = flying->Damage;
    projectile->NumHits = flying->NumHits;
    projectile->FacesVelocity = flying->FacesVelocity;
    clone.SetLocalScale(self.LocalScale());
  }
}

}  // namespace game
