#pragma once
// SpawnOnDestroy: when its object is destroyed, it releases what it carried: one of
// DestroySounds plays, then as many clones as Spawns has entries appear at the object's
// position, each of a template drawn at random from Spawns (so entries may repeat and others
// be missed). A clone that is a projectile, like the object, flies on as the object did: same
// velocity, damage, hits left, facing and scale.
//
// It releases whenever its object goes during play or a restart through the relay scene, and
// never when the application quits (isQuitting), like the shatter of PixelExplosionOnDestroy:
// a release that waited for the hero to be gone would never come, since a stand-in hero
// always takes the fallen one's place.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

class SpawnOnDestroy : public engine::Behaviour {
 public:
  static void Describe(engine::KindBuilder<SpawnOnDestroy>& kind);

  std::vector<engine::Ref<engine::SceneObject>> Spawns;  // templates
  bool isQuitting = false;
  std::vector<const engine::AudioClip*> DestroySounds;

  void OnDestroyed() override;
  void OnApplicationQuit() override { isQuitting = true; }

 private:
  void Release();
};

}  // namespace game
