#pragma once
// LayerMatrix: the collision layers of a scene and which pairs of them meet.
//
// Up to 16 named layers; a layer's index is its bit in Box2D's category and mask bits. Layer
// pairs listed as ignored neither collide nor touch (no contacts of any kind, sensors included).
// Pairs listed as quiet collide and push as usual but report no solid stay: in a packed crowd
// every neighbour is a touching pair, and nothing may want to hear of them every step.
// Without names there is one layer and everything meets.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr uint32_t kAllLayers = 0xFFFF;

class LayerMatrix {
 public:
  static constexpr int kMaxLayers = 16;

  LayerMatrix();

  // From the designer lists: layer names, "A:B" pairs that do not meet and "A:B" pairs whose
  // solid stays go unreported. Each fault (more than 16 layers, a repeated name, a pair that is
  // not "A:B" or names an unknown layer) is one warning line and that entry is left out.
  static LayerMatrix FromLists(const std::vector<std::string>& layers,
                               const std::vector<std::string>& ignoredPairs,
                               const std::vector<std::string>& quietStayPairs = {});

  // Index of a layer name; an empty name is layer 0; -1 when unknown.
  int IndexOf(std::string_view name) const;
  bool HasNames() const { return !names_.empty(); }
  const std::vector<std::string>& Names() const { return names_; }

  uint16_t CategoryBits(int layer) const { return static_cast<uint16_t>(1u << layer); }
  uint16_t MaskBits(int layer) const { return masks_[layer]; }
  bool Meets(int a, int b) const { return (masks_[a] >> b) & 1u; }
  bool ReportsStays(int a, int b) const { return (stayMasks_[a] >> b) & 1u; }

  // The query mask of these layers; unknown names are left out.
  uint32_t MaskOf(std::initializer_list<std::string_view> names) const;

 private:
  std::vector<std::string> names_;
  uint16_t masks_[kMaxLayers];
  uint16_t stayMasks_[kMaxLayers];
};

}  // namespace engine
