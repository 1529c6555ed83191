#pragma once
// FieldCodec<T>: how a designer field of type T is read from scene data, and (for references)
// how it is re-pointed when a tree is cloned.
//
// JSON forms:
//   numbers, flags, texts      3.5, true, "이름"
//   vectors                    [x, y] or [x, y, z]; colours [r, g, b] or [r, g, b, a] in 0..1
//   curves                     [[time, value], ...], times strictly increasing (AnimationCurve)
//   a scene object             {"object": "Path/To/Object"}   (in a template: relative to its root)
//   a template                 {"template": "Name"}           (assets/templates/Name.json)
//   a behaviour of kind T      either form; the behaviour of kind T on that object
//   lists                      [ ...items... ]
// `null` leaves a reference as none.
//
// Every number is checked before it is stored: a whole number must fit its field's type, and any
// other number must be finite and within ±kFieldMagnitudeLimit (a field may narrow that, see
// KindBuilder::Range). So a designer value can never overflow a size, wrap a count or reach the
// physics as infinity.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Behaviour;

// Resolves names met while reading fields (the scene loader implements it).
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // nullptr with `error` set when nothing has that path.
  virtual SceneObject* ResolveObject(std::string_view path, std::string& error) = 0;
  virtual SceneObject* ResolveTemplate(std::string_view name, std::string& error) = 0;
};

// Source-to-copy pairs of one clone.
class CloneMap {
 public:
  explicit CloneMap(const std::vector<std::pair<const Trackable*, Trackable*>>& pairs)
      : pairs_(pairs) {}
  // The copy of `original`, or nullptr when it lies outside the cloned tree.
  Trackable* Find(const Trackable* original) const {
    for (auto& [from, to] : pairs_)
      if (from == original) return to;
    return nullptr;
  }

 private:
  const std::vector<std::pair<const Trackable*, Trackable*>>& pairs_;
};

// The widest a number from scene data may be unless its field says otherwise: far beyond every
// world size, speed and count the game uses, and far below where float sums and squares of it
// stop being finite.
inline constexpr double kFieldMagnitudeLimit = 1e6;

template <class T, class Enable = void>
struct FieldCodec;  // no codec: the field's type cannot come from scene data

namespace detail {
bool ExpectNumber(const nlohmann::json& j, std::string& error);
// False with `error` set when the number `j` holds is not finite or beyond ±kFieldMagnitudeLimit.
bool CheckMagnitude(const nlohmann::json& j, std::string& error);
// False with `error` set when a number in `j` (itself, an item of a list, a part of a vector) is
// outside [min, max].
bool CheckNumbers(const nlohmann::json& j, double min, double max, std::string& error);
// "<value> is out of range <min>..<max>"
std::string OutOfRange(const nlohmann::json& value, double min, double max);
std::string OutOfRange(const nlohmann::json& value, std::string_view min, std::string_view max);
bool ReadFloats(const nlohmann::json& j, float* out, size_t min, size_t max, std::string& error);
SceneObject* ResolveReference(const nlohmann::json& j, FieldContext& ctx, std::string& error);
Behaviour* FindBehaviourOfKind(SceneObject& o, bool (*isKind)(const Behaviour&));
std::string ObjectName(const SceneObject& o);
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Load(T& out, const nlohmann::json& j, FieldContext&, std::string& error) {
    if (!detail::ExpectNumber(j, error)) return false;
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) {
        error = "expected a whole number";
        return false;
      }
      const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>())
                                               : std::in_range<T>(j.get<int64_t>());
      if (!fits) {
        error = detail::OutOfRange(j, std::to_string(std::numeric_limits<T>::min()),
                                   std::to_string(std::numeric_limits<T>::max()));
        return false;
      }
      out = j.get<T>();
    } else {
      if (!detail::CheckMagnitude(j, error)) return false;
      out = static_cast<T>(j.get<double>());
    }
    return true;
  }
};

template <>
struct FieldCodec<bool> {
  static bool Load(bool& out, const nlohmann::json& j, FieldContext&, std::string& error) {
    if (!j.is_boolean()) {
      error = "expected true or false";
      return false;
    }
    out = j.get<bool>();
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static bool Load(std::string& out, const nlohmann::json& j, FieldContext&, std::string& error) {
    if (!j.is_string()) {
      error = "expected a text";
      return false;
    }
    out = j.get<std::string>();
    return true;
  }
};

template <>
struct FieldCodec<Vec2> {
  static bool Load(Vec2& out, const nlohmann::json& j, FieldContext&, std::string& error) {
    float v[2] = {};
    if (!detail::ReadFloats(j, v, 2, 2, error)) return false;
    out = {v[0], v[1]};
    return true;
  }
};

template <>
struct FieldCodec<Vec3> {
  static bool Load(Vec3& out, const nlohmann::json& j, FieldContext&, std::string& error) {
    float v[3] = {};
    if (!detail::ReadFloats(j, v, 2, 3, error)) return false;
    out = {v[0], v[1], v[2]};
    return true;
  }
};

template <>
struct FieldCodec<Color> {
  static bool Load(Color& out, const nlohmann::json& j, FieldContext&, std::string& error) {
    float v[4] = {1, 1, 1, 1};
    if (!detail::ReadFloats(j, v, 3, 4, error)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
};

template <>
struct FieldCodec<AnimationCurve> {
  static bool Load(AnimationCurve& out, const nlohmann::json& j, FieldContext&,
                   std::string& error) {
    if (!j.is_array() || j.empty()) {
      error = "expected a list of [time, value] keys";
      return false;
    }
    std::vector<AnimationCurve::Key> keys;
    for (size_t i = 0; i < j.size(); ++i) {
      float v[2] = {};
      if (!detail::ReadFloats(j[i], v, 2, 2, error)) {
        error = "key " + std::to_string(i) + ": " + error;
        return false;
      }
      if (!keys.empty() && !(v[0] > keys.back().time)) {
        error = "key " + std::to_string(i) + ": times must increase";
        return false;
      }
      keys.push_back({v[0], v[1]});
    }
    out = AnimationCurve(std::move(keys));
    return true;
  }
};

// Ref<SceneObject> and Ref<behaviour kind>.
template <class T>
struct FieldCodec<Ref<T>> {
  static bool Load(Ref<T>& out, const nlohmann::json& j, FieldContext& ctx, std::string& error) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    SceneObject* object = detail::ResolveReference(j, ctx, error);
    if (!object) return false;
    if constexpr (std::is_same_v<T, SceneObject>) {
      out = object;
    } else {
      auto isKind = [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; };
      Behaviour* found = detail::FindBehaviourOfKind(*object, isKind);
      if (!found) {
        error = "object \"" + detail::ObjectName(*object) + "\" has no behaviour of that kind";
        return false;
      }
      out = static_cast<T*>(found);
    }
    return true;
  }
  static void Remap(Ref<T>& ref, const CloneMap& map) {
    if (T* target = ref.Get())
      if (Trackable* copy = map.Find(target)) ref = static_cast<T*>(copy);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Load(std::vector<T>& out, const nlohmann::json& j, FieldContext& ctx,
                   std::string& error) {
    if (!j.is_array()) {
      error = "expected a list";
      return false;
    }
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldCodec<T>::Load(items[i], j[i], ctx, error)) {
        error = "item " + std::to_string(i) + ": " + error;
        return false;
      }
    }
    out = std::move(items);
    return true;
  }
  static void Remap(std::vector<T>& items, const CloneMap& map) {
    if constexpr (requires(T & v) { FieldCodec<T>::Remap(v, map); })
      for (auto& item : items) FieldCodec<T>::Remap(item, map);
  }
};

}  // namespace engine
