#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/render/Overlay.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

// Horizontal bands per fallback disc: round enough at joystick sizes, few quads.
constexpr int kDiscBands = 8;
// The fallback base is fainter than the knob so the knob reads on top of it.
constexpr float kFallbackBaseAlpha = 0.5f;

Vec2 ClampLength(Vec2 v, float maxLength) {
  const float length = v.Magnitude();
  return length > maxLength ? v * (maxLength / length) : v;
}

}  // namespace

void Joystick::Describe(KindBuilder<Joystick>& kind) {
  kind.Field("BaseSprite", &Joystick::BaseSprite)
      .Field("KnobSprite", &Joystick::KnobSprite)
      .Field("Anchor", &Joystick::Anchor)
      .Range(0, 1)
      .Field("Offset", &Joystick::Offset)
      .Range(-10000, 10000)
      .Field("Radius", &Joystick::Radius)
      .Range(0, 10000)
      .Field("DeadZone", &Joystick::DeadZone)  // outside [0, 1): one log line, a usable value
      .Field("Color", &Joystick::Color)
      .Range(0, 1);
}

void Joystick::OnCreated() {
  if (!(Radius > 0)) {
    log::Warning("joystick \"{}\": Radius {} is not positive; using {}", Object().Name(), Radius,
                 kDefaultRadius);
    Radius = kDefaultRadius;
  }
  if (!(DeadZone >= 0 && DeadZone < 1)) {
    const float usable = std::isnan(DeadZone) ? 0.0f : std::clamp(DeadZone, 0.0f, 0.95f);
    log::Warning("joystick \"{}\": DeadZone {} is outside [0, 1); using {}", Object().Name(),
                 DeadZone, usable);
    DeadZone = usable;
  }
}

float Joystick::Horizontal() const {
  Refresh();
  return axes_.x;
}

float Joystick::Vertical() const {
  Refresh();
  return axes_.y;
}

void Joystick::Refresh() const {
  if (!IsActiveAndEnabled() || refreshedFrame_ == Time::FrameCount()) return;
  refreshedFrame_ = Time::FrameCount();

  const CanvasSpace space = Canvas::SpaceFor(Object());
  const Vec2 centre = space.ToScreen(Anchor, Offset);
  const float radius = UsableRadius();
  if (holder_ == Holder::None) TryGrab(centre, radius * space.Scale());

  Vec2 held;
  if (holder_ != Holder::None && HolderPosition(held)) {
    knob_ = ClampLength(space.ToReferenceDelta(held - centre), radius);
    axes_ = knob_ / radius;
    if (axes_.Magnitude() < DeadZone) axes_ = {};
    return;
  }
  holder_ = Holder::None;
  axes_ = ClampLength(Input::KeyboardAxes() + Input::GamepadAxes(), 1);
  knob_ = axes_ * radius;  // shows where the keys or the pad steer
}

void Joystick::TryGrab(Vec2 centre, float radiusPixels) const {
  // A press the interface takes (a button over the stick, an open dialog) is not a steer.
  auto inside = [&](Vec2 p) {
    return Vec2::Distance(p, centre) <= radiusPixels && !UiInput::TakesPressAt(p);
  };
  // Any finger landing inside grabs it, not only the first one (the pointer carries only the
  // first): the other thumb may be resting elsewhere on the screen. The mouse comes as the pointer.
  for (int i = 0; i < Input::TouchCount(); ++i) {
    const Touch& touch = Input::GetTouch(i);
    if (touch.began && inside(touch.position)) {
      holder_ = Holder::Finger;
      finger_ = touch.id;
      return;
    }
  }
  if (Input::GetPointerDown() && Input::GetPointer() && inside(Input::PointerPosition()))
    holder_ = Holder::Pointer;
}

bool Joystick::HolderPosition(Vec2& position) const {
  if (holder_ == Holder::Finger) {
    const Touch* touch = Input::FindTouch(finger_);
    if (touch) position = touch->position;
    return touch != nullptr;
  }
  position = Input::PointerPosition();
  return Input::GetPointer();
}

void Joystick::Recentre() const {
  holder_ = Holder::None;
  knob_ = axes_ = {};
}

void Joystick::OnLateFrame() {
  if (!Canvas::DrawingCanvasOf(Object())) Draw();
}

void Joystick::Draw() const {
  Refresh();  // no-op after OnFrame; covers a stick switched on between the two passes
  const CanvasSpace space = Canvas::SpaceFor(Object());
  const Vec2 centre = space.ToScreen(Anchor, Offset);
  const float radius = UsableRadius() * space.Scale();
  const Vec2 knobCentre = centre + Vec2{knob_.x, -knob_.y} * space.Scale();

  engine::Color baseColor = Color;
  if (!BaseSprite) baseColor.a *= kFallbackBaseAlpha;
  DrawDisc(BaseSprite, centre, radius, baseColor);
  DrawDisc(KnobSprite, knobCentre, radius * kKnobSizeOfBase, Color);
}

void Joystick::DrawDisc(const Sprite* sprite, Vec2 centre, float radius,
                        engine::Color color) const {
  Overlay& overlay = Overlay::Current();
  if (sprite) {
    overlay.Submit({sprite, centre.x - radius, centre.y - radius, 2 * radius, 2 * radius, color});
    return;
  }
  // Stacked bands, each as wide as the circle at the band's middle.
  const float band = 2 * radius / kDiscBands;
  for (int i = 0; i < kDiscBands; ++i) {
    const float top = centre.y - radius + i * band;
    const float fromCentre = top + band / 2 - centre.y;
    const float halfWidth = std::sqrt(std::max(0.0f, radius * radius - fromCentre * fromCentre));
    overlay.Submit({nullptr, centre.x - halfWidth, top, 2 * halfWidth, band, color});
  }
}

}  // namespace engine
