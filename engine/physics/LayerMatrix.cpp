/*
 * Turns designer lists of layer names and "A:B" pairs into two tables of 16-bit masks, one for
 * which layers meet and one for which report solid stays. Both tables start with every bit set and
 * pairs only clear bits, so a pair nobody lists keeps meeting and reporting. Names have to be in
 * place before pairs are parsed, because a layer's index is its position in names_.
 */
#include "engine/physics/LayerMatrix.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Clears the pairs of "A:B" texts from a mask table; `what` names the list in warnings.
void ClearPairs(const LayerMatrix& m, const std::vector<std::string>& pairs, const char* what,
                uint16_t (&masks)[LayerMatrix::kMaxLayers]) {
  for (const std::string& pair : pairs) {
    const size_t colon = pair.find(':');
    if (colon == std::string::npos || pair.find(':', colon + 1) != std::string::npos) {
      log::Warning("physics {} pair \"{}\" is not of the form \"A:B\"; left out", what, pair);
      continue;
    }
    std::string_view text = pair;
    const int a = m.IndexOf(text.substr(0, colon));
    const int b = m.IndexOf(text.substr(colon + 1));
    // An empty side would silently mean layer 0; in a pair it is always a typo.
    if (colon == 0 || colon + 1 == pair.size() || a < 0 || b < 0) {
      log::Warning("physics {} pair \"{}\" names an unknown layer; left out", what, pair);
      continue;
    }
    // Both directions are cleared, so asking about (a, b) and (b, a) gives the same answer. With a
    // = 1 and b = 3, masks[1] loses 0x0008 and masks[3] loses 0x0002; a pair of a layer with
    // itself clears one bit.
    masks[a] = static_cast<uint16_t>(masks[a] & ~(1u << b));
    masks[b] = static_cast<uint16_t>(masks[b] & ~(1u << a));
  }
}

}  // namespace

LayerMatrix::LayerMatrix() {
  std::fill(std::begin(masks_), std::end(masks_), 0xFFFF);
  std::fill(std::begin(stayMasks_), std::end(stayMasks_), 0xFFFF);
}

LayerMatrix LayerMatrix::FromLists(const std::vector<std::string>& layers,
                                   const std::vector<std::string>& ignoredPairs,
                                   const std::vector<std::string>& quietStayPairs) {
  LayerMatrix m;
  for (const std::string& name : layers) {
    if (static_cast<int>(m.names_.size()) == kMaxLayers) {
      log::Warning("physics layers: more than {} layers, \"{}\" and later ones are left out",
                   kMaxLayers, name);
      break;
    }
    if (std::find(m.names_.begin(), m.names_.end(), name) != m.names_.end()) {
      log::Warning("physics layers: \"{}\" is listed twice, the first one counts", name);
      // A repeat takes up no index: "A", "A", "B" puts B at 1, not 2.
      continue;
    }
    m.names_.push_back(name);
  }
  ClearPairs(m, ignoredPairs, "ignored", m.masks_);
  ClearPairs(m, quietStayPairs, "quiet-stay", m.stayMasks_);
  return m;
}

int LayerMatrix::IndexOf(std::string_view name) const {
  if (name.empty()) return 0;
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

uint32_t LayerMatrix::MaskOf(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  // An empty name adds bit 0, as IndexOf maps it to layer 0. If no name is known the result is 0,
  // a mask with no layer in it.
  for (std::string_view name : names)
    if (int i = IndexOf(name); i >= 0) mask |= 1u << i;
  return mask;
}

}  // namespace engine
