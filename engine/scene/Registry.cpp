/*
 * Finds kinds, fields and methods by their scene-data names, and checks JSON values before or
 * beside the codecs that load them. A check returns false and puts the fault in `error`; as nested
 * checks unwind, each level puts its own position in front, so the text reads from the outside in.
 * Range checks walk the JSON value itself, not the loaded field.
 */
#include "engine/scene/Registry.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

KindRegistry& KindRegistry::Global() {
  static KindRegistry registry;
  return registry;
}

const KindInfo* KindRegistry::Find(std::string_view name) const {
  auto it = kinds_.find(name);
  return it == kinds_.end() ? nullptr : it->second;
}

// The result points into `kind.fields`, so declaring another field on that kind may leave it
// dangling.
const FieldInfo* KindRegistry::FindField(const KindInfo& kind, std::string_view name) {
  for (const FieldInfo& f : kind.fields)
    if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* KindRegistry::FindMethod(const KindInfo& kind, std::string_view name) {
  for (const MethodInfo& m : kind.methods)
    if (m.name == name) return &m;
  return nullptr;
}

namespace {

// Accepts one record or nested lists of them; a record without the key passes. With key "count"
// and 0..5000, [{"count": 3}, {"count": 9000}] fails at the second record, with an error that
// starts "item 1: count: 9000 is out of range".
bool CheckRecordKey(const nlohmann::json& j, const FieldRange& range, std::string& error) {
  if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i)
      if (!CheckRecordKey(j[i], range, error)) {
        error = fmt::format("item {}: {}", i, error);
        return false;
      }
  } else if (j.is_object()) {
    auto it = j.find(range.key);
    if (it != j.end() && !detail::CheckNumbers(*it, range.min, range.max, error)) {
      error = fmt::format("{}: {}", range.key, error);
      return false;
    }
  }
  return true;
}

}  // namespace

// Every range must hold, and the first that fails sets `error`. A range without a key does not
// look inside records, because CheckNumbers descends into lists only.
bool KindRegistry::CheckRanges(const FieldInfo& field, const nlohmann::json& value,
                               std::string& error) {
  for (const FieldRange& range : field.ranges) {
    const bool ok = range.key.empty() ? detail::CheckNumbers(value, range.min, range.max, error)
                                      : CheckRecordKey(value, range, error);
    if (!ok) return false;
  }
  return true;
}

namespace detail {

bool ExpectNumber(const nlohmann::json& j, std::string& error) {
  if (j.is_number()) return true;
  error = "expected a number";
  return false;
}

// `j` must be a number, since get<double> throws on other types; ReadFloats tests for that first.
bool CheckMagnitude(const nlohmann::json& j, std::string& error) {
  const double v = j.get<double>();
  if (std::isfinite(v) && std::fabs(v) <= kFieldMagnitudeLimit) return true;
  error = OutOfRange(j, -kFieldMagnitudeLimit, kFieldMagnitudeLimit);
  return false;
}

// Both bounds are allowed values, and an empty list passes.
bool CheckNumbers(const nlohmann::json& j, double min, double max, std::string& error) {
  if (j.is_number()) {
    const double v = j.get<double>();
    if (v >= min && v <= max) return true;
    error = OutOfRange(j, min, max);
    return false;
  }
  if (j.is_array())
    for (size_t i = 0; i < j.size(); ++i)
      if (!CheckNumbers(j[i], min, max, error)) {
        error = fmt::format("item {}: {}", i, error);
        return false;
      }
  return true;  // texts, flags and references hold no numbers
}

std::string OutOfRange(const nlohmann::json& value, double min, double max) {
  return OutOfRange(value, fmt::format("{}", min), fmt::format("{}", max));
}

std::string OutOfRange(const nlohmann::json& value, std::string_view min, std::string_view max) {
  return fmt::format("{} is out of range {}..{}", value.dump(), min, max);
}

// `out` needs room for `max` floats. A list shorter than `max` leaves the remaining floats as they
// were, and a bad item leaves those before it already written.
bool ReadFloats(const nlohmann::json& j, float* out, size_t min, size_t max, std::string& error) {
  if (!j.is_array() || j.size() < min || j.size() > max) {
    error = min == max ? fmt::format("expected a list of {} numbers", min)
                       : fmt::format("expected a list of {} to {} numbers", min, max);
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      error = fmt::format("item {} is not a number", i);
      return false;
    }
    if (!CheckMagnitude(j[i], error)) {
      error = fmt::format("item {}: {}", i, error);
      return false;
    }
    out[i] = static_cast<float>(j[i].get<double>());
  }
  return true;
}

// Exactly one key is accepted, so an object with both "object" and "template" is refused. JSON
// null ends in the error too; a caller that allows null has to handle it first.
SceneObject* ResolveReference(const nlohmann::json& j, FieldContext& ctx, std::string& error) {
  if (j.is_object() && j.size() == 1) {
    if (j.contains("object") && j["object"].is_string())
      return ctx.ResolveObject(j["object"].get<std::string>(), error);
    if (j.contains("template") && j["template"].is_string())
      return ctx.ResolveTemplate(j["template"].get<std::string>(), error);
  }
  error = "expected {\"object\": \"path\"}, {\"template\": \"name\"} or null";
  return nullptr;
}

Behaviour* FindBehaviourOfKind(SceneObject& o, bool (*isKind)(const Behaviour&)) {
  for (size_t i = 0; i < o.BehaviourCount(); ++i)
    if (isKind(o.BehaviourAt(i))) return &o.BehaviourAt(i);
  return nullptr;
}

std::string ObjectName(const SceneObject& o) { return o.Name(); }

}  // namespace detail
}  // namespace engine
