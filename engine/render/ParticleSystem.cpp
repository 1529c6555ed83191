/*
 * Emits, moves and draws the particles of one system. Creation resolves the settings and fixes the
 * capacity; Play and Stop only set flags and counters, and OnFrame acts on them: it steps the live
 * particles, adds the pending burst and the stream, then runs the stop action once nothing is
 * left. EmitAt is the one place that adds particles, and it stays within capacity_. Draw turns
 * each particle into one quad, all under a single sort key. Positions are in the world or relative
 * to the object, depending on worldSpace_, and emission and drawing must agree on which.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/PixelArt.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Every system gets its own stream: the run's seed mixed with how many systems came before
// (splitmix64), so a reproducible run gives reproducible effects.
uint64_t NextSeed() {
  // Goes up before use and counts copies too, so the order in which systems are created decides
  // which stream each one gets.
  static uint64_t created = 0;
  uint64_t z = GlobalRandom().SeedValue() + ++created * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A 16x16 white disc whose alpha falls off smoothly to its rim.
PixelArt SoftDot() {
  PixelArt art;
  art.width = art.height = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The centre is 7.5, between the middle pixels, so the dot is symmetric. Pixel (7, 7) gives
      // d = 0.09 and alpha 249, edge pixel (0, 7) alpha 3; in the corners d is above 1 and the
      // clamp makes them 0.
      const float d = std::hypot(x - 7.5f, y - 7.5f) / 8.0f;
      const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
      const float alpha = t * t * (3 - 2 * t);
      art.pixels.push_back({255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255))});
    }
  return art;
}

// Looked up or made on the first call, then kept for the whole run. A sprite already in the
// library under that name wins over the generated dot, and the white block stands in if the dot
// cannot be added.
const Sprite& DefaultSprite() {
  static const Sprite* sprite = [] {
    SpriteLibrary& library = SpriteLibrary::Global();
    if (const Sprite* found = library.Find(ParticleSystem::kDefaultSpriteName)) return found;
    const Sprite* added = library.Add(ParticleSystem::kDefaultSpriteName, SoftDot());
    return added ? added : &library.White();
  }();
  return *sprite;
}

// Does not clamp t; Draw passes age / lifetime, which stays below 1 because Simulate removes a
// particle as soon as its age reaches its lifetime.
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleSystem::Describe(KindBuilder<ParticleSystem>& k) {
  k.Field("Burst", &ParticleSystem::burst_)
      .Range(0, 1000000)  // more than kMaxParticles are dropped
      .Field("Rate", &ParticleSystem::rate_)
      .Range(0, 1000000)
      .Field("Duration", &ParticleSystem::duration_)
      .Range(-1, 3600)
      .Field("Lifetime", &ParticleSystem::lifetime_)
      .Range(0, 60)
      .Field("Speed", &ParticleSystem::speed_)
      .Range(0, 1000)
      .Field("Direction", &ParticleSystem::direction_)
      .Range(-720, 720)
      .Field("Spread", &ParticleSystem::spread_)
      .Range(0, 360)
      .Field("Gravity", &ParticleSystem::gravity_)
      .Range(-1000, 1000)
      .Field("Drag", &ParticleSystem::drag_)
      .Range(0, 100)
      .Field("StartSize", &ParticleSystem::startSize_)
      .Range(0, 100)
      .Field("EndSize", &ParticleSystem::endSize_)
      .Range(0, 100)
      .Field("StartColor", &ParticleSystem::startColor_)
      .Range(0, 1)
      .Field("EndColor", &ParticleSystem::endColor_)
      .Range(0, 1)
      .Field("Sprite", &ParticleSystem::sprite_)
      .Field("SortingLayer", &ParticleSystem::sortingLayer_)
      .Field("OrderInLayer", &ParticleSystem::orderInLayer_)
      .Field("PlayOnEnable", &ParticleSystem::playOnEnable_)
      .Field("WorldSpace", &ParticleSystem::worldSpace_)
      .Field("StopAction", &ParticleSystem::stopActionName_)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
}

ParticleSystem::ParticleSystem() : random_(NextSeed()) {}

// A copy takes the settings but particles, capacity and generator of its own: clones of one
// template must not fly in step.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other),
      burst_(other.burst_),
      rate_(other.rate_),
      duration_(other.duration_),
      lifetime_(other.lifetime_),
      speed_(other.speed_),
      direction_(other.direction_),
      spread_(other.spread_),
      gravity_(other.gravity_),
      drag_(other.drag_),
      startSize_(other.startSize_),
      endSize_(other.endSize_),
      startColor_(other.startColor_),
      endColor_(other.endColor_),
      sprite_(other.sprite_),
      sortingLayer_(other.sortingLayer_),
      orderInLayer_(other.orderInLayer_),
      playOnEnable_(other.playOnEnable_),
      worldSpace_(other.worldSpace_),
      stopActionName_(other.stopActionName_),
      stopAction_(other.stopAction_),
      random_(NextSeed()) {}

// Brings the scene fields into the form the rest relies on: an enum for the stop action, a real
// end colour and an ordered lifetime.
void ParticleSystem::ResolveSettings() {
  if (stopActionName_ == "none") {
    stopAction_ = StopAction::None;
  } else if (stopActionName_ == "deactivate") {
    stopAction_ = StopAction::Deactivate;
  } else if (stopActionName_ == "destroy") {
    stopAction_ = StopAction::Destroy;
  } else {
    log::WarningOnce(
        "ParticleSystem on \"{}\": unknown StopAction \"{}\" (none, deactivate or "
        "destroy); none",
        Object().Name(), stopActionName_);
    // The name is corrected as well, so a copy made from this system later does not carry the
    // unknown one.
    stopActionName_ = "none";
    stopAction_ = StopAction::None;
  }
  // Only red is tested for "not given". StartColor (1, 0.8, 0.2, 1) then ends at (1, 0.8, 0.2, 0):
  // the hue stays and only alpha fades.
  if (endColor_.r < 0) endColor_ = {startColor_.r, startColor_.g, startColor_.b, 0};
  // Reserve takes lifetime_.y as the longest life, so a reversed pair would make the capacity too
  // small.
  if (lifetime_.y < lifetime_.x) std::swap(lifetime_.x, lifetime_.y);
}

void ParticleSystem::Reserve() {
  // Burst 12, Rate 20 and a longest life of 0.5 s give 12 + 10 + 1 = 23. The extra one is for the
  // stream, which can have one more particle alive than rate times lifetime.
  const double wanted = std::max(burst_, 0) +
                        std::ceil(std::max(rate_, 0.0f) * std::max(lifetime_.y, 0.0f)) +
                        (rate_ > 0 ? 1 : 0);
  if (wanted > kMaxParticles)
    log::WarningOnce("ParticleSystem on \"{}\" would hold {} particles; capped at {}",
                     Object().Name(), wanted, kMaxParticles);
  capacity_ = static_cast<int>(std::min<double>(wanted, kMaxParticles));
  if (particles_.capacity() < static_cast<size_t>(capacity_)) particles_.reserve(capacity_);
}

// The settings come first: Reserve needs the lifetime range in order.
void ParticleSystem::OnCreated() {
  ResolveSettings();
  Reserve();
}

void ParticleSystem::OnEnabled() {
  drawSlot_.Register(*this, &ParticleSystem::Draw);
  if (playOnEnable_) {
    Clear();
    Play();
  }
}

void ParticleSystem::OnDisabled() { drawSlot_.Unregister(); }

// Restarts the clock but leaves live particles flying. The burst is marked pending even when
// burst_ is 0, so a play with nothing to emit still ends, and runs its stop action, at the next
// update.
void ParticleSystem::Play() {
  burstPending_ = true;
  emitting_ = duration_ != 0 && rate_ > 0;
  played_ = true;
  playTime_ = 0;
  emitDebt_ = 0;
}

// played_ stays set, so the stop action still runs once the last live particle has died. A burst
// not yet emitted is lost.
void ParticleSystem::Stop() {
  emitting_ = false;
  burstPending_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

// Does not set played_, so particles made this way bring on no stop action unless a play is under
// way.
void ParticleSystem::Emit(int count) {
  EmitAt(count, worldSpace_ ? Object().Position().xy() : Vec2{});
}

bool ParticleSystem::IsAlive() const { return emitting_ || burstPending_ || !particles_.empty(); }

void ParticleSystem::SetSortingLayer(std::string layer) {
  sortingLayer_ = std::move(layer);
  layerIndex_.Forget();
}

int ParticleSystem::SortingLayerIndex() const { return layerIndex_.Of(sortingLayer_); }

void ParticleSystem::EmitAt(int count, Vec2 origin) {
  if (capacity_ == 0) Reserve();  // played before it was ever enabled
  // With Burst 0 and Rate 0 the capacity is 0, so there is no room and nothing is added. A
  // negative count adds nothing either.
  const int room = capacity_ - static_cast<int>(particles_.size());
  count = std::min(count, room);
  const float half = std::clamp(spread_, 0.0f, 360.0f) / 2;
  for (int i = 0; i < count; ++i) {
    // Direction 90 with Spread 30 draws from 75 to 105 degrees. The draws go angle, speed,
    // lifetime, size; another order would change the effects of a reproducible run.
    const float degrees = direction_ + random_.Range(-half, half);
    const float speed = random_.Range(speed_.x, speed_.y);
    const float radians = degrees * kDegToRad;
    // The lifetime is at least a millisecond, since sizes and colours divide by it.
    particles_.push_back({origin,
                          {std::cos(radians) * speed, std::sin(radians) * speed},
                          0,
                          std::max(random_.Range(lifetime_.x, lifetime_.y), 1e-3f),
                          random_.Range(startSize_.x, startSize_.y)});
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // The exact decay for the step, so the frame rate does not change the slowdown: with Drag 2, two
  // steps of 0.1 s keep as much speed as one of 0.2 s. A plain 1 - drag * dt would reverse the
  // motion at Drag 100 and 0.02 s.
  const float keep = drag_ > 0 ? std::exp(-drag_ * dt) : 1.0f;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();  // order does not matter: particles are all alike
      particles_.pop_back();
      // i stays where it is: the particle moved into this slot has not been stepped yet.
      continue;
    }
    p.velocity.y -= gravity_ * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleSystem::OnFrame() {
  const float dt = Time::DeltaTime();
  Simulate(dt);
  // New particles come after the step: they start exactly at the emitter (looked up only when
  // some are made).
  auto origin = [this] { return worldSpace_ ? Object().Position().xy() : Vec2{}; };
  // Outside the dt test below, so a burst does not wait for game time to move.
  if (burstPending_) {
    burstPending_ = false;
    EmitAt(burst_, origin());
  }
  if (emitting_ && dt > 0) {
    // Only the part of the frame inside the duration emits: at 0.95 s of a 1 s play, a 0.1 s frame
    // counts for 0.05 s.
    const float end = duration_ < 0 ? playTime_ + dt : std::min(playTime_ + dt, duration_);
    // Carries fractions of a particle between frames. Rate 30 at 0.016 s owes 0.48, 0.96, then
    // 1.44: the third frame emits one and keeps 0.44. Particles dropped for lack of room are not
    // owed again.
    emitDebt_ += rate_ * std::max(end - playTime_, 0.0f);
    const int count = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(count);
    EmitAt(count, origin());
    playTime_ += dt;
    if (duration_ >= 0 && playTime_ >= duration_) emitting_ = false;
  }
  // The flag is cleared first so that each play finishes once, and Finish comes last because it
  // may deactivate or destroy the object.
  if (played_ && !IsAlive()) {
    played_ = false;
    Finish();
  }
}

void ParticleSystem::Finish() {
  switch (stopAction_) {
    case StopAction::None:
      break;
    case StopAction::Deactivate:
      Object().SetActive(false);
      break;
    case StopAction::Destroy:
      if (Scene* scene = Object().GetScene()) scene->Destroy(Object());
      break;
  }
}

void ParticleSystem::Draw(Behaviour& self, DrawContext& context) {
  auto& s = static_cast<ParticleSystem&>(self);
  if (s.particles_.empty()) return;
  const Sprite& sprite = s.sprite_ ? *s.sprite_ : DefaultSprite();
  if (!sprite.texture || sprite.width <= 0 || sprite.height <= 0) return;
  const Vec3 position = s.Object().Position();
  const Vec2 offset = s.worldSpace_ ? Vec2{} : position.xy();
  const float aspect = static_cast<float>(sprite.height) / static_cast<float>(sprite.width);
  // EndSize 0 at half its life gives half the start size.
  auto sizeOf = [&](const Particle& p) {
    return p.size * (1 + (s.endSize_ - 1) * (p.age / p.lifetime));
  };

  // Starts inside out, so the first particle sets both corners.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Particle& p : s.particles_) {
    // The longer side is used both ways: a 16x32 sprite of size 0.2 is 0.4 high, so half is 0.2.
    // The box may be too large but does not cut a visible quad.
    const float half = std::abs(sizeOf(p)) * std::max(aspect, 1.0f) / 2;
    lo = {std::min(lo.x, p.position.x - half), std::min(lo.y, p.position.y - half)};
    hi = {std::max(hi.x, p.position.x + half), std::max(hi.y, p.position.y + half)};
  }
  if (!context.view.Overlaps(lo + offset, hi + offset)) return;

  const Texture& texture = *sprite.texture;
  // The white block is sampled inside its border only, so flat quads stay flat.
  static const Sprite* const white = &SpriteLibrary::Global().White();  // lives as long as we do
  const float inset = &sprite == white ? 1.0f : 0.0f;
  const float u0 = texture.U(sprite.x + inset), u1 = texture.U(sprite.x + sprite.width - inset);
  const float v0 = texture.V(sprite.y + inset, false);
  const float v1 = texture.V(sprite.y + sprite.height - inset, false);
  // The object's y sorts the whole system, even when its particles have drifted away in world
  // space.
  const SortKey key{s.SortingLayerIndex(), s.orderInLayer_, position.y, s.drawSlot_.Serial()};
  // Room is requested for one quad per particle and the loop writes four vertices for each, so
  // particles_ must not change in between.
  DrawVertex* v = context.list.AddQuads(key, texture, static_cast<int>(s.particles_.size())).data();
  for (const Particle& p : s.particles_) {
    const float t = p.age / p.lifetime;
    const Color32 color = Color32::FromColor(Lerp(s.startColor_, s.endColor_, t));
    // Size is the width; the height follows the sprite's proportions.
    const float hw = std::abs(sizeOf(p)) / 2, hh = hw * aspect;
    const Vec2 c = p.position + offset;
    *v++ = {{c.x - hw, c.y + hh}, color, {u0, v0}};
    *v++ = {{c.x + hw, c.y + hh}, color, {u1, v0}};
    *v++ = {{c.x + hw, c.y - hh}, color, {u1, v1}};
    *v++ = {{c.x - hw, c.y - hh}, color, {u0, v1}};
  }
}

}  // namespace engine
