/*
 * Keeps one process-wide list of the enabled settings objects and answers layer lookups from the
 * first that is still alive. OnEnabled and OnDisabled maintain the list. They, SetSortingLayers
 * and ForgetAll each raise a shared version number, which LayerIndexCache compares to decide when
 * to resolve a layer name again.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

struct Registry {
  std::vector<Ref<RenderSettings>> enabled;
  // Starts at 1 because a LayerIndexCache starts, and is forgotten, at 0: its first lookup then
  // finds a mismatch and resolves.
  uint32_t version = 1;
  std::set<std::string, std::less<>> warnedWithoutSettings;
};

Registry& Settings() {
  static Registry registry;
  return registry;
}

}  // namespace

void RenderSettings::Describe(KindBuilder<RenderSettings>& k) {
  k.Field("SortingLayers", &RenderSettings::sortingLayers_)
      .Field("BackgroundColor", &RenderSettings::backgroundColor_)
      .Range(0, 1);
}

RenderSettings* RenderSettings::Current() {
  for (const auto& settings : Settings().enabled)
    if (RenderSettings* s = settings.Get()) return s;
  return nullptr;
}

void RenderSettings::ForgetAll() {
  Registry& registry = Settings();
  registry.enabled.clear();
  registry.warnedWithoutSettings.clear();
  ++registry.version;  // layer indices cached under the old settings are stale
}

int RenderSettings::LayerIndex(std::string_view layer) {
  if (layer.empty()) return 0;
  RenderSettings* settings = Current();
  static const std::vector<std::string> kOnlyDefault{"Default"};
  const auto& layers = settings ? settings->sortingLayers_ : kOnlyDefault;
  auto it = std::find(layers.begin(), layers.end(), layer);
  // With layers Floor, Default, Effects, the name "Effects" gives 2.
  if (it != layers.end()) return static_cast<int>(it - layers.begin());
  auto& warned = settings ? settings->warned_ : Settings().warnedWithoutSettings;
  // emplace reports true only for a name not yet in the set, which gives one line per name
  // although drawing may ask repeatedly.
  if (warned.emplace(layer).second)
    log::Warning("sorting layer \"{}\" is not in the render settings; drawn in layer 0", layer);
  return 0;
}

uint32_t RenderSettings::Version() { return Settings().version; }

void RenderSettings::SetSortingLayers(std::vector<std::string> layers) {
  sortingLayers_ = std::move(layers);
  warned_.clear();
  ++Settings().version;
}

void RenderSettings::OnEnabled() {
  auto& enabled = Settings().enabled;
  // Dead entries go first, or they would set off the warning below.
  std::erase_if(enabled, [](const Ref<RenderSettings>& s) { return s == nullptr; });
  if (!enabled.empty())
    log::Warning("a second RenderSettings (on \"{}\") is enabled; the first one counts",
                 Object().Name());
  enabled.push_back(this);
  ++Settings().version;
}

void RenderSettings::OnDisabled() {
  std::erase(Settings().enabled, Ref<RenderSettings>(this));
  ++Settings().version;
}

}  // namespace engine
