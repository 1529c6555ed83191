#pragma once
// Rays, planes and axis-aligned boxes in world space, for view volumes, picking and culling.
//
// Planes follow one convention everywhere: the points p on the plane satisfy
// Dot(normal, p) + distance == 0, and the side the normal points to is the positive side.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

inline constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct Ray {
  Vec3 origin;
  Vec3 direction;

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
  Vec3 normal;  // unit length
  float distance = 0;

  // Signed distance of `point` from the plane: positive on the side the normal points to.
  float GetDistanceToPoint(Vec3 point) const { return Dot(normal, point) + distance; }
  bool GetSide(Vec3 point) const { return GetDistanceToPoint(point) > 0; }

  // Where `ray` meets the plane, as a multiple of the ray's direction (its distance when the
  // direction has unit length). False when the ray runs parallel to the plane (enter = 0) or the
  // plane lies behind the ray's origin (enter < 0).
  bool Raycast(const Ray& ray, float& enter) const {
    const float along = Dot(ray.direction, normal);
    if (std::fabs(along) < 1e-7f) {
      enter = 0;
      return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0;
  }
};

// An axis-aligned box: a centre and the half size on each axis.
struct Bounds {
  Vec3 center;
  Vec3 extents;

  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2; }

  static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  bool Contains(Vec3 p) const {
    const Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // True when the boxes overlap or touch.
  bool Intersects(const Bounds& o) const {
    return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::fabs(center.y - o.center.y) <= extents.y + o.extents.y &&
           std::fabs(center.z - o.center.z) <= extents.z + o.extents.z;
  }
  // Grows the box to take in `p`.
  void Encapsulate(Vec3 p) {
    Vec3 lo = Min(), hi = Max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    *this = FromMinMax(lo, hi);
  }
};

}  // namespace engine
