#include "engine/scene/Registry.h"

#include <fmt/format.h>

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

namespace detail {

bool ExpectNumber(const nlohmann::json& j, std::string& error) {
  if (j.is_number()) return true;
  error = "expected a number";
  return false;
}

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
    out[i] = j[i].get<float>();
  }
  return true;
}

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
