#pragma once
// Codecs of record types ({"key": value, ...} in scene data) read their keys with ReadRecord:
// each key names a member, read by that member's FieldCodec.
//
//   bool FieldCodec<Material>::Load(Material& out, const json& j, FieldContext& ctx,
//                                   std::string& error) {
//     Material material;
//     if (!ReadRecord(material, j, R"(expected {"MainTexture": ..., "Color": ...})", ctx, error,
//                     RecordKey{"MainTexture", &Material::mainTexture_},
//                     RecordKey{"Color", &Material::color_}))
//       return false;
//     out = material;
//     return true;
//   }
//
// Every key is optional (a missing one keeps the record's value); a key not listed is a fault
// ("unknown key \"Size\""), and a fault names its key first ("Color: expected a list").
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldCodec.h"

namespace engine {

// One key of a record and the member of R it fills.
template <class R, class F>
struct RecordKey {
  std::string_view name;
  F R::*member;

  bool Load(R& record, const nlohmann::json& j, FieldContext& ctx, std::string& error) const {
    return FieldCodec<F>::Load(record.*member, j, ctx, error);
  }
};
// Spelled out for compilers without deduction for aggregates (clang before 17, the fuzz build).
template <class R, class F>
RecordKey(std::string_view, F R::*) -> RecordKey<R, F>;

// Reads the object `j` into `record` by `keys`; false with `error` set at the first fault, when
// `record` may hold the keys read before it. Not an object: `error` is `expected`.
template <class R, class... F>
bool ReadRecord(R& record, const nlohmann::json& j, std::string_view expected, FieldContext& ctx,
                std::string& error, const RecordKey<R, F>&... keys) {
  if (!j.is_object()) {
    error = expected;
    return false;
  }
  for (const auto& item : j.items()) {
    // Named, not bound: clang 14 (the fuzz build) lets no lambda capture a structured binding.
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();
    bool known = false, ok = true;
    auto read = [&](const auto& k) {
      if (known || key != k.name) return;
      known = true;
      ok = k.Load(record, value, ctx, error);
    };
    (read(keys), ...);
    if (!known) {
      error = "unknown key \"" + key + "\"";
      ok = false;
    }
    if (!ok) {
      if (error.rfind(key, 0) != 0) error = key + ": " + error;
      return false;
    }
  }
  return true;
}

}  // namespace engine
