#pragma once
// Internal to engine/store: the key -> value map both stores keep in memory.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class SettingsStore;
}

namespace engine::store_detail {

// Transparent hash so lookups by std::string_view do not build a std::string each time.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using ValueMap = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;

inline int Lookup(const ValueMap& values, std::string_view key, int defaultValue) {
  auto it = values.find(key);
  return it == values.end() ? defaultValue : it->second;
}

inline void Store(ValueMap& values, std::string_view key, int value) {
  auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

// An in-memory store that starts from `values` (what a file we may not write holds).
std::unique_ptr<SettingsStore> MakeMemorySettings(ValueMap values);

}  // namespace engine::store_detail
