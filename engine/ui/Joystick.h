#pragma once
// Joystick: the on-screen stick that steers, a fixed widget at the place its layout gives it.
//
// A press that starts inside the base (the mouse, or any finger) grabs the stick, unless a widget
// of the interface takes it (UiInput::TakesPressAt: a button, a scroll view, an image that
// blocks presses, drawn over the spot in the last frame); dragging moves
// the knob, which stays within Radius of the centre. The axes are the knob's offset divided by
// Radius: inside the unit circle, each in [-1, 1], y up. Below DeadZone (a fraction of Radius)
// they read 0, so a resting thumb does not creep. Letting go recentres the knob and zeroes them.
// While no drag holds the stick, the keyboard axes plus the gamepad axes (engine/input/Input.h)
// feed the same values, clamped to length 1: every device steers the same way.
//
// Input is read in OnFrame, which also runs while the game is paused (time scale 0): the
// interface stays live. Horizontal() and Vertical() catch up on this frame's input themselves,
// so a behaviour that reads them earlier in the frame than the stick's own OnFrame is not a
// frame behind.
//
// It draws the base and then the knob as overlay quads; where a sprite is missing, a flat disc of
// Color stands in (the base more transparent than the knob). Inside a canvas's tree the canvas
// draws it in hierarchy order with the other widgets (so dialogs later in the tree cover it);
// elsewhere it draws itself in OnLateFrame.
//
// Scene data fields: "BaseSprite", "KnobSprite" (sprite names), "Anchor" [x, y] (fraction of the
// screen from its bottom-left), "Offset" [x, y] and "Radius" (reference pixels, see Canvas.h),
// "DeadZone", "Color". A Canvas on the object or above it gives the reference resolution.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"

namespace engine {

struct Sprite;
class CanvasSpace;

class Joystick : public Behaviour {
 public:
  static void Describe(KindBuilder<Joystick>& kind);

  static constexpr float kDefaultRadius = 200;
  // The knob's diameter as a fraction of the base's: at the rim it hangs half outside the base,
  // so the direction reads at a glance even under a thumb.
  static constexpr float kKnobSizeOfBase = 0.5f;

  const Sprite* BaseSprite = nullptr;
  const Sprite* KnobSprite = nullptr;
  Vec2 Anchor{0.5f, 0.0f};
  Vec2 Offset{0, 380};
  float Radius = kDefaultRadius;
  float DeadZone = 0.12f;
  engine::Color Color{1, 1, 1, 0.75f};

  float Horizontal() const;
  float Vertical() const;
  bool IsDragged() const { return holder_ != Holder::None; }

  void OnCreated() override;  // out-of-range Radius or DeadZone: one log line, a usable value
  void OnFrame() override { Refresh(); }
  void OnLateFrame() override;
  void OnDisabled() override { Recentre(); }
  // Submits the base and the knob to the Overlay (what OnLateFrame or the canvas calls).
  void Draw() const;

 private:
  enum class Holder : uint8_t { None, Pointer, Finger };

  // Brings the stick up to this frame's input, once per frame.
  void Refresh() const;
  void TryGrab(Vec2 centre, float radiusPixels) const;
  // Where the holder is now; false once it let go.
  bool HolderPosition(Vec2& position) const;
  void Recentre() const;
  float UsableRadius() const { return Radius > 0 ? Radius : kDefaultRadius; }
  void DrawDisc(const Sprite* sprite, Vec2 centre, float radius, engine::Color color) const;

  // Input state follows the frame, not the designer: mutable so the const readers can catch up.
  mutable Holder holder_ = Holder::None;
  mutable int64_t finger_ = 0;
  mutable Vec2 knob_{};
  mutable Vec2 axes_{};
  mutable uint64_t refreshedFrame_ = UINT64_MAX;
};

}  // namespace engine
