#pragma once
// RenderSettings: the scene's drawing settings (one per scene): the sorting layers, in draw
// order, and the background colour.
//
// Scene data: {"kind": "RenderSettings", "fields": {
//                "SortingLayers": ["Floor", "Default", "Characters", "Effects"],
//                "BackgroundColor": [0.12, 0.16, 0.12]}}
//
// A renderer names its layer; a name that is not in the list is one log line (per name) and
// drawn in layer 0. Without settings in the scene the only layer is "Default".
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"

namespace engine {

class RenderSettings : public Behaviour {
 public:
  static void Describe(KindBuilder<RenderSettings>& k);

  // The enabled settings of the scene (the first, when there are several), or nullptr.
  static RenderSettings* Current();
  // Forgets every enabled settings object and the warnings given (a new engine starts afresh).
  static void ForgetAll();
  // The place of `layer` in the draw order of the current settings; 0 for an empty name, and 0
  // with one log line for an unknown one.
  static int LayerIndex(std::string_view layer);
  // Changes whenever layer names may have moved: renderers resolve their layer again.
  static uint32_t Version();
  static constexpr Color kDefaultBackground{0.12f, 0.16f, 0.12f, 1};

  const std::vector<std::string>& SortingLayers() const { return sortingLayers_; }
  void SetSortingLayers(std::vector<std::string> layers);
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::vector<std::string> sortingLayers_{"Default"};
  Color backgroundColor_ = kDefaultBackground;
  std::set<std::string, std::less<>> warned_;  // unknown names already logged
};

// A drawable's layer index, looked up by name only when the settings may have moved it: drawing
// asks for it every frame, the names change almost never.
class LayerIndexCache {
 public:
  int Of(std::string_view layer) const {
    if (version_ != RenderSettings::Version()) {
      index_ = RenderSettings::LayerIndex(layer);
      version_ = RenderSettings::Version();
    }
    return index_;
  }
  void Forget() { version_ = 0; }  // the drawable's layer name changed

 private:
  mutable int index_ = 0;
  mutable uint32_t version_ = 0;  // settings version the index was resolved for
};

}  // namespace engine
