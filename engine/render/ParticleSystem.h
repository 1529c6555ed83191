#pragma once
// ParticleSystem: a burst and/or stream of small sprites that fly, slow down, fall, shrink and
// fade (hit sparks, gem glints, explosions).
//
// Scene data: {"kind": "ParticleSystem", "fields": {
//                "Burst": 12, "Rate": 0, "Duration": 0,
//                "Lifetime": [0.3, 0.6], "Speed": [2, 4], "Direction": 90, "Spread": 360,
//                "Gravity": 0, "Drag": 2, "StartSize": [0.1, 0.2], "EndSize": 0,
//                "StartColor": [1, 0.8, 0.2, 1], "EndColor": [1, 0.2, 0, 0],
//                "Sprite": null, "SortingLayer": "Effects", "OrderInLayer": 0,
//                "PlayOnEnable": true, "WorldSpace": true, "StopAction": "none"}}
//
//   Burst        particles emitted at once when it plays
//   Rate         particles per second while it emits (default 0)
//   Duration     seconds it emits after Play (0: the burst only; negative: until Stop)
//   Lifetime     seconds each particle lives, drawn in [min, max]
//   Speed        units per second, drawn in [min, max], in a direction within the cone of
//                "Spread" degrees (360, the default: any direction) around "Direction"
//                (degrees counter-clockwise from +x)
//   Gravity      units/s² pulling down (-y); Drag: speed lost per second (v' = -Drag v)
//   StartSize    width in world units, drawn in [min, max]; EndSize: a factor of it at death
//                (default 1, 0 shrinks to nothing)
//   StartColor   colour at birth, lerped to EndColor at death (EndColor left out: StartColor
//                fading to transparent); both multiply the sprite
//   Sprite       default: a soft round dot ("particle_dot", generated)
//   PlayOnEnable each time the object is enabled the system clears and plays again, so pooled
//                effects replay (default true)
//   WorldSpace   particles stay where they were emitted when the object moves (default true);
//                false: they move with the object
//   StopAction   "none" | "deactivate" | "destroy": done to the object once a play has ended
//                and its last particle died (one-shot clones use "destroy", pooled ones
//                "deactivate")
//
// A play emits its burst at the next update, at the object's position then: an effect that is
// enabled and then moved into place bursts where it was put.
//
// Simulation runs in OnFrame with game frame time (frozen while paused), drawn or not, so runs
// stay reproducible; each system draws from a generator of its own and never moves the game's
// own random draws. Capacity is fixed when the system is created (Burst + Rate x the longest
// Lifetime, at most kMaxParticles); emission beyond it is dropped. Nothing is allocated per
// frame; clones get buffers of their own.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawables.h"
#include "engine/scene/Registry.h"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  static void Describe(KindBuilder<ParticleSystem>& k);
  static constexpr int kMaxParticles = 2048;
  static constexpr const char* kDefaultSpriteName = "particle_dot";

  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);

  // Starts a play: the burst at the next update, then Rate per second for Duration.
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  // Removes every live particle (emission goes on if it is playing).
  void Clear();
  // Emits `count` particles now at the object's position (beyond the play's own).
  void Emit(int count);
  // Emitting, a burst pending, or particles alive.
  bool IsAlive() const;
  bool IsEmitting() const { return emitting_; }
  int LiveCount() const { return static_cast<int>(particles_.size()); }
  int Capacity() const { return capacity_; }

  const std::string& SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(std::string layer);
  int SortingLayerIndex() const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, lifetime, size;
  };
  enum class StopAction { None, Deactivate, Destroy };

  static void Draw(Behaviour& self, DrawContext& context);
  void Simulate(float dt);
  void EmitAt(int count, Vec2 origin);
  void Reserve();
  void ResolveSettings();
  void Finish();

  // Scene fields.
  int burst_ = 10;
  float rate_ = 0, duration_ = 0;
  Vec2 lifetime_{0.5f, 1.0f}, speed_{1, 2};
  float direction_ = 90, spread_ = 360;
  float gravity_ = 0, drag_ = 0;
  Vec2 startSize_{0.1f, 0.2f};
  float endSize_ = 1;
  Color startColor_{};
  Color endColor_{-1, -1, -1, -1};  // negative: not given
  const Sprite* sprite_ = nullptr;
  std::string sortingLayer_;
  int orderInLayer_ = 0;
  bool playOnEnable_ = true, worldSpace_ = true;
  std::string stopActionName_ = "none";

  // State.
  StopAction stopAction_ = StopAction::None;
  std::vector<Particle> particles_;
  int capacity_ = 0;
  bool emitting_ = false, burstPending_ = false, played_ = false;
  float playTime_ = 0, emitDebt_ = 0;
  Random random_;
  LayerIndexCache layerIndex_;
  DrawableSlot drawSlot_;  // not "slot_": that would hide the one Ref<ParticleSystem> reads
};

}  // namespace engine
