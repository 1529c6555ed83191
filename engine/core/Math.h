#pragma once
// Small value types shared by every engine module: vectors and colours; and the stored
// integers' saturating arithmetic.
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec2&) const = default;

  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector, or zero for vectors too short to have a direction.
  Vec2 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
  }
  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}

  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
};

// Linear RGBA in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
inline constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// `value` as a 32-bit int, held at the nearer end when it lies beyond one: stored counts and
// balances stay at their top instead of wrapping round to a debt.
inline constexpr int SaturatedInt(int64_t value) {
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}
inline constexpr int SaturatingAdd(int a, int b) { return SaturatedInt(int64_t{a} + b); }

// `v` turned counter-clockwise by `degrees` about the view axis.
inline Vec2 Rotated(Vec2 v, float degrees) {
  if (degrees == 0) return v;  // most of the scene is never turned: skip the trigonometry
  const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// One step of a critically damped spring from `current` toward `target`: reaches it in about
// `smoothTime` seconds without overshooting. `velocity` is the spring's state, carried from one
// call to the next by the caller. `maxSpeed` limits how fast it moves (infinity: no limit).
// The exponential decay is the usual cubic approximation of exp(-omega * dt).
inline Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
  smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);

  const Vec2 goal = target;
  Vec2 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float sqrChange = change.SqrMagnitude();
  if (sqrChange > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqrChange));
  target = current - change;

  const Vec2 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vec2 output = target + (change + temp) * decay;

  // Past the goal: stop on it rather than swing back.
  if (Vec2::Dot(goal - current, output - goal) > 0) {
    output = goal;
    velocity = {};
  }
  return output;
}

}  // namespace engine
