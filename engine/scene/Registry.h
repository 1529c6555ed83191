#pragma once
// The kind registry: each behaviour kind registers, once, the name scene data uses for it, its
// designer fields and the methods buttons may call. The scene loader fills fields and binds
// buttons by these names.
//
//   void Weapon::Describe(engine::KindBuilder<Weapon>& k) {
//     k.Field("Cooldown", &Weapon::Cooldown)
//      .Field("ProjectileTemplate", &Weapon::ProjectileTemplate)
//      .Method("Fire", &Weapon::Fire);
//   }
//   registry.Register<Weapon>("Weapon");   // calls Weapon::Describe when it exists
//
// Every number a field reads is checked at load (see FieldCodec.h: whole numbers fit their type,
// others are finite and within ±kFieldMagnitudeLimit); Range narrows that for the field just
// declared, and every size, count, radius and speed says what it can take:
//
//   k.Field("Radius", &CircleCollider::Radius).Range(0, 1000);
//   k.Field("objectInfo", &ObjectPoolManager::objectInfo).Range("count", 0, 5000);  // per record
//
// A value outside stops the load with the file, object, behaviour and field named; so does a
// field marked Required that the data leaves out:
//
//   k.Field("Content", &UI_Weapon::Content).Required();
//
// Field types are read by FieldCodec<T> (engine/scene/FieldCodec.h); other engine modules add
// codecs for their asset types (sprites, clips) next to those types.
#include <cassert>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

template <class T>
class KindBuilder {
 public:
  explicit KindBuilder(KindInfo& info) : info_(info) {}

  template <class F>
  KindBuilder& Field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.load = [member](Behaviour& b, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
      return FieldCodec<F>::Load(static_cast<T&>(b).*member, j, ctx, e);
    };
    if constexpr (requires(F & v, const CloneMap& m) { FieldCodec<F>::Remap(v, m); }) {
      f.remap = [member](Behaviour& b, const CloneMap& map) {
        FieldCodec<F>::Remap(static_cast<T&>(b).*member, map);
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // A field kept inside a value the behaviour holds (a record of values it shares with other
  // kinds), under its own name in the data.
  template <class P, class F, class Q>
  KindBuilder& Field(std::string name, P T::*part, F Q::*member) {
    static_assert(std::is_base_of_v<Q, P>, "the member belongs to the part");
    FieldInfo f;
    f.name = std::move(name);
    f.load = [part, member](Behaviour& b, const nlohmann::json& j, FieldContext& ctx,
                            std::string& e) {
      return FieldCodec<F>::Load(static_cast<Q&>(static_cast<T&>(b).*part).*member, j, ctx, e);
    };
    if constexpr (requires(F & v, const CloneMap& m) { FieldCodec<F>::Remap(v, m); }) {
      f.remap = [part, member](Behaviour& b, const CloneMap& map) {
        FieldCodec<F>::Remap(static_cast<Q&>(static_cast<T&>(b).*part).*member, map);
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // The field just declared takes only numbers in [min, max]: the number itself, each item of a
  // list, each part of a vector.
  KindBuilder& Range(double min, double max) { return Range({}, min, max); }
  // The same for one key of the records the field holds (a record, or a list of them).
  KindBuilder& Range(std::string key, double min, double max) {
    LastField().ranges.push_back({std::move(key), min, max});
    return *this;
  }
  // The behaviour clones what the field just declared references as soon as it comes into
  // play. A template that reaches itself again through such fields would clone without end; the
  // loader refuses it.
  KindBuilder& ClonedOnStart() { return ClonedOnStart({}); }
  // The same for the references under one key of the records the field holds.
  KindBuilder& ClonedOnStart(std::string key) {
    LastField().clonedOnStart = true;
    LastField().clonedKey = std::move(key);
    return *this;
  }

  // Scene data must give the field just declared, neither null nor an empty list: a part the
  // behaviour is wired to is named by the loader when it is missing, instead of the behaviour
  // looking it up by name or position later and finding nothing.
  KindBuilder& Required() {
    LastField().required = true;
    return *this;
  }

  KindBuilder& Method(std::string name, void (T::*method)()) {
    info_.methods.push_back(
        {std::move(name),
         [method](Behaviour& b, const nlohmann::json&) { (static_cast<T&>(b).*method)(); }, false});
    return *this;
  }
  // One argument of a codec type (number, flag, text...), given in the button's data.
  template <class A>
  KindBuilder& Method(std::string name, void (T::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.methods.push_back({std::move(name),
                             [method](Behaviour& b, const nlohmann::json& j) {
                               Arg value{};
                               if (j.is_null()) return;
                               value = j.get<Arg>();
                               (static_cast<T&>(b).*method)(value);
                             },
                             true});
    return *this;
  }

 private:
  FieldInfo& LastField() {
    assert(!info_.fields.empty() && "Range and ClonedOnStart follow a Field");
    return info_.fields.back();
  }

  KindInfo& info_;
};

class KindRegistry {
 public:
  static KindRegistry& Global();

  template <class T>
  KindBuilder<T> Register(std::string name) {
    KindInfo& info = KindOf<T>();
    KindBuilder<T> builder(info);
    if (info.name.empty()) {  // registering twice (tests, relaunch) must not double the fields
      info.name = name;
      kinds_[std::move(name)] = &info;
      if constexpr (requires(KindBuilder<T> & k) { T::Describe(k); }) T::Describe(builder);
    }
    return builder;
  }

  const KindInfo* Find(std::string_view name) const;
  static const FieldInfo* FindField(const KindInfo& kind, std::string_view name);
  static const MethodInfo* FindMethod(const KindInfo& kind, std::string_view name);
  // False with `error` set when a number of `value` is outside one of the field's ranges.
  static bool CheckRanges(const FieldInfo& field, const nlohmann::json& value, std::string& error);

 private:
  std::map<std::string, const KindInfo*, std::less<>> kinds_;
};

}  // namespace engine
