#pragma once
// What the engine knows about one behaviour kind (one C++ class): its scene-data name, how to
// make and copy one, which per-frame passes it takes part in, its designer fields and the
// methods buttons may call. Filled by KindOf<T>() and the KindRegistry (Registry.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Behaviour;
class FieldContext;
class CloneMap;

// Which per-frame passes a kind takes part in.
enum PhaseBits : uint8_t { kPhasePhysicsStep = 1, kPhaseFrame = 2, kPhaseLateFrame = 4 };
inline constexpr int kPhaseCount = 3;

// Which contact calls a kind overrides; physics delivers a contact only to kinds that take it.
enum ContactCallBits : uint8_t {
  kContactTriggerBegin = 1,
  kContactTriggerEnd = 2,
  kContactSolidBegin = 4,
  kContactSolidStay = 8,
};

// Which interface drag calls a kind overrides; a scroll view delivers a drag only to kinds that
// take it.
enum DragCallBits : uint8_t { kDragBegin = 1, kDragMove = 2, kDragEnd = 4 };

// Numbers a field accepts beyond its type's own limits (KindBuilder::Range).
struct FieldRange {
  std::string key;  // empty: every number of the value; else that key of each record in it
  double min = 0, max = 0;
};

struct FieldInfo {
  std::string name;
  std::vector<FieldRange> ranges;
  // The behaviour clones what this field references (under `clonedKey` of each record, when
  // set) as it comes into play (KindBuilder::ClonedOnStart), so the loader can refuse templates
  // that would clone themselves for ever.
  bool clonedOnStart = false;
  std::string clonedKey;
  // The behaviour cannot do its work without what this field references: scene data must give
  // it, neither null nor an empty list (KindBuilder::Required).
  bool required = false;
  // Reads the JSON value into the field; false with `error` set when it does not fit.
  std::function<bool(Behaviour&, const nlohmann::json&, FieldContext&, std::string& error)> load;
  // Points references into a cloned tree at the matching parts of the copy (empty for values).
  std::function<void(Behaviour&, const CloneMap&)> remap;
};

struct MethodInfo {
  std::string name;
  // Calls the method; `argument` is null for methods without one.
  std::function<void(Behaviour&, const nlohmann::json& argument)> call;
  bool takesArgument = false;
};

struct KindInfo {
  std::string name;  // the name scene data uses; empty for kinds never registered
  std::unique_ptr<Behaviour> (*create)() = nullptr;
  std::unique_ptr<Behaviour> (*clone)(const Behaviour&) = nullptr;
  uint8_t phases = 0;
  uint8_t contactCalls = 0;            // ContactCallBits
  uint8_t dragCalls = 0;               // DragCallBits
  bool takesApplicationFocus = false;  // overrides OnApplicationFocus
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
};

}  // namespace engine
