#pragma once
// The names of an asset library (sprites, sounds): which file each name came from, so a second
// file of the same name is one log line and skipped; lookup by name; the fallback drawn or
// played for an unknown name, logged once per name; and reading a name from scene data.
// The library owns the assets; these are pointers into storage that never moves them.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class Asset>
class AssetNames {
 public:
  // `kind` names one asset in log lines ("sprite"); `fallback` says what an unknown name gives
  // ("drawing the placeholder").
  AssetNames(std::string_view kind, std::string_view fallback) : kind_(kind), fallback_(fallback) {}

  // False (with one log line) when the name is taken.
  bool Claim(const std::string& name, const std::string& source) {
    auto it = sourceOf_.find(name);
    if (it == sourceOf_.end()) {
      sourceOf_.emplace(name, source);
      return true;
    }
    log::Warning("{}: a {} named \"{}\" already comes from {}; skipped", source, kind_, name,
                 it->second);
    return false;
  }
  // Makes a claimed asset findable under its name.
  void Publish(const Asset& asset) { byName_.emplace(asset.name, &asset); }

  const Asset* Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }
  const Asset& FindOr(std::string_view name, const Asset& fallback) const {
    if (const Asset* asset = Find(name)) return *asset;
    if (warnedMissing_.emplace(name).second)
      log::Warning("no {} named \"{}\"; {}", kind_, name, fallback_);
    return fallback;
  }

  size_t Count() const { return byName_.size(); }
  std::vector<std::string> Names() const {  // sorted
    std::vector<std::string> names;
    for (const auto& [name, asset] : byName_) names.push_back(name);
    return names;
  }

 private:
  std::string kind_, fallback_;
  std::map<std::string, const Asset*, std::less<>> byName_;
  std::map<std::string, std::string, std::less<>> sourceOf_;
  mutable std::set<std::string, std::less<>> warnedMissing_;
};

// Scene data names an asset by its name, or null for none. `find` turns a name into the asset
// (or its fallback).
template <class Asset, class Find>
bool LoadAssetName(const Asset*& out, const nlohmann::json& j, std::string_view kind,
                   std::string& error, Find&& find) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) {
    error = "expected a " + std::string(kind) + " name (text) or null";
    return false;
  }
  out = &find(j.get_ref<const std::string&>());
  return true;
}

}  // namespace engine
