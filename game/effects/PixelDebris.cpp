/*
 * Simulates one flying pixel by hand, without the physics engine. OnStart draws its floor, life
 * and launch velocity at random; OnFrame counts the life down, updates the velocity and then moves
 * the object with it. ExplosionPoint has to be set before OnStart, which derives the floor from
 * it.
 */
#include "game/effects/PixelDebris.h"

#include "engine/core/Random.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "game/core/TimeManager.h"

namespace game {

void PixelDebris::Describe(engine::KindBuilder<PixelDebris>& kind) {
  kind.Field("FloorY", &PixelDebris::FloorY)
      .Field("ExplosionPoint", &PixelDebris::ExplosionPoint)
      .Field("ExplosionForce", &PixelDebris::ExplosionForce)
      .Range(0, 1000)
      .Field("velocity", &PixelDebris::velocity)
      .Field("gravity", &PixelDebris::gravity)
      .Range(-1000, 1000)
      .Field("drag", &PixelDebris::drag)
      .Range(0, 1)
      .Field("lifespan", &PixelDebris::lifespan)
      .Range(0, 3600);
}

void PixelDebris::OnStart() {
  if (TimeManager::IsPaused()) return;
  engine::Random& random = engine::GlobalRandom();
  FloorY = ExplosionPoint.y + random.Range(-0.75f, 0.25f);
  lifespan = random.Range(1.0f, 1.5f);
  velocity = {random.Range(-ExplosionForce.x, ExplosionForce.x),
              random.Range(0.0f, ExplosionForce.y)};
  launched_ = true;
}

void PixelDebris::OnFrame() {
  const float dt = engine::Time::DeltaTime();
  lifespan -= dt;
  engine::SceneObject& self = Object();
  if (lifespan < 0) {
    self.GetScene()->Destroy(self);
    return;
  }
  // Drag applies once per frame whatever the frame's length: at 0.9, ten frames leave about 0.35
  // of the sideways speed.
  velocity.x *= drag;
  velocity.y = velocity.y * drag - gravity * dt;
  const engine::Vec3 p = self.Position();
  float y = FloorY;
  if (launched_) {
    // Never below the floor: a quad that starts under it steps up onto it, one that falls
    // onto it bounces.
    y = p.y + velocity.y * dt;
    if (y < FloorY) {
      y = FloorY;
      // Only a falling pixel is turned round: -5 becomes 4. One still rising from below its floor
      // keeps its upward speed.
      if (velocity.y < 0) velocity.y *= kBounce;
    }
  }
  self.SetPosition({p.x + velocity.x * dt, y, p.z});
}

}  // namespace game
