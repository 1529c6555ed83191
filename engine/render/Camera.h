#pragma once
// Camera: the orthographic view of the world that the render system draws.
//
// The view is centred on the camera object's world position and looks along +z; it does not
// turn with the object. "OrthographicSize" is half the view height in world units; the width
// follows from the screen's aspect. The screen size is the render output's (Overlay::Current()
// carries it; headless it stays at the default 540x960).
//
// Coordinates:
//   world     units, y up
//   viewport  0..1 across the view, origin bottom-left
//   screen    pixels, origin top-left, y down
// In all three, z is the depth: world z minus the camera's z. The view volume spans depths
// kNearDepth..kFarDepth, wide enough for every 2D layer.
//
// Scene data: {"kind": "Camera", "fields": {"OrthographicSize": 7,
//                                            "BackgroundColor": [0.1, 0.1, 0.1, 1]}}
// A background colour with alpha 0 (the default) leaves the render settings' colour.
#include <array>

#include "engine/core/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Registry.h"

namespace engine {

class Camera : public Behaviour {
 public:
  static void Describe(KindBuilder<Camera>& k);
  static constexpr float kNearDepth = -1000, kFarDepth = 1000;

  // The first enabled camera (in the order they were enabled), or nullptr.
  static Camera* Main();
  // Forgets every enabled camera (a new engine starts with none).
  static void ForgetAll();

  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
  bool HasBackgroundColor() const { return backgroundColor_.a > 0; }
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;            // width over height
  float PixelsPerUnit() const;     // screen pixels per world unit
  ViewRect ViewRectangle() const;  // the world area in view

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;

  // The six faces of the view volume, normals pointing inwards: left, right, bottom, top, near,
  // far. A point is in view when it is on the positive side of all six.
  std::array<Plane, 6> ViewPlanes() const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float HalfWidth() const { return orthographicSize_ * Aspect(); }

  float orthographicSize_ = 7;
  Color backgroundColor_{0, 0, 0, 0};
};

}  // namespace engine
