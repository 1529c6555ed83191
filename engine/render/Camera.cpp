/*
 * Converts points between world, viewport and screen space for an orthographic view, and keeps the
 * shared list of enabled cameras that the main one is picked from. Enabling appends to the list
 * and disabling removes from it, so a camera switched off and on again goes to the back. Screen
 * conversions pass through viewport space, and the object's position and the overlay's size are
 * read on each call, so results follow both at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/render/Overlay.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

std::vector<Ref<Camera>>& EnabledCameras() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

}  // namespace

void Camera::Describe(KindBuilder<Camera>& k) {
  k.Field("OrthographicSize", &Camera::orthographicSize_)
      .Range(0.1, 1000)
      .Field("BackgroundColor", &Camera::backgroundColor_)
      .Range(0, 1);
}

Camera* Camera::Main() {
  for (const auto& camera : EnabledCameras())
    if (Camera* c = camera.Get()) return c;
  return nullptr;
}

void Camera::ForgetAll() { EnabledCameras().clear(); }

void Camera::OnEnabled() {
  auto& cameras = EnabledCameras();
  // Entries whose camera is gone are dropped here, so they do not pile up.
  std::erase_if(cameras, [](const Ref<Camera>& c) { return c == nullptr; });
  cameras.push_back(this);
}

void Camera::OnDisabled() { std::erase(EnabledCameras(), Ref<Camera>(this)); }

int Camera::PixelWidth() const { return Overlay::Current().ScreenWidth(); }
int Camera::PixelHeight() const { return Overlay::Current().ScreenHeight(); }

float Camera::Aspect() const {
  return PixelHeight() > 0 ? static_cast<float>(PixelWidth()) / PixelHeight() : 1.0f;
}

float Camera::PixelsPerUnit() const {
  // The view is twice the size high: 960 pixels at size 7 give 960 / 14, about 68.6.
  return orthographicSize_ > 0 ? PixelHeight() / (2 * orthographicSize_) : 0.0f;
}

ViewRect Camera::ViewRectangle() const {
  const Vec2 centre = Object().Position().xy();
  const Vec2 half{HalfWidth(), orthographicSize_};
  return {centre - half, centre + half};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 eye = Object().Position();
  return {(world.x - eye.x) / (2 * HalfWidth()) + 0.5f,
          (world.y - eye.y) / (2 * orthographicSize_) + 0.5f, world.z - eye.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const Vec3 eye = Object().Position();
  return {eye.x + (viewport.x - 0.5f) * 2 * HalfWidth(),
          eye.y + (viewport.y - 0.5f) * 2 * orthographicSize_, eye.z + viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  // Flips y: the viewport's top, 1, becomes pixel row 0.
  return {v.x * PixelWidth(), (1 - v.y) * PixelHeight(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  // At least 1, so a screen without size does not divide by zero.
  const float w = static_cast<float>(std::max(PixelWidth(), 1));
  const float h = static_cast<float>(std::max(PixelHeight(), 1));
  return ViewportToWorldPoint({screen.x / w, 1 - screen.y / h, screen.z});
}

// With eye.x 3 and half width 4 the left distance is 1: x = -1 gives 0, on the face.
std::array<Plane, 6> Camera::ViewPlanes() const {
  const Vec3 eye = Object().Position();
  const float halfWidth = HalfWidth();
  // Each plane: normal . p + distance = 0 on the face, positive inside.
  return {{
      {{1, 0, 0}, -(eye.x - halfWidth)},
      {{-1, 0, 0}, eye.x + halfWidth},
      {{0, 1, 0}, -(eye.y - orthographicSize_)},
      {{0, -1, 0}, eye.y + orthographicSize_},
      {{0, 0, 1}, -(eye.z + kNearDepth)},
      {{0, 0, -1}, eye.z + kFarDepth},
  }};
}

}  // namespace engine
