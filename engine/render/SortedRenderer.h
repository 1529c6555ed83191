#pragma once
// SortedRenderer: what every world renderer that draws in a sorting layer shares: the layer's
// name and the order within it, their scene fields, and the draw-list key they make.
//
// Scene data (among the renderer's own fields): "SortingLayer": "Effects", "OrderInLayer": 0
//
// Draw order: see SortKey (engine/render/DrawList.h). The layer is named; its index is looked up
// again only when the scene's sorting layers may have changed (LayerIndexCache).
#include <cstdint>
#include <string>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Registry.h"

namespace engine {

class SortedRenderer : public Behaviour {
 public:
  const std::string& SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(std::string layer) {
    sortingLayer_ = std::move(layer);
    layerIndex_.Forget();
  }
  int SortingLayerIndex() const { return layerIndex_.Of(sortingLayer_); }
  int OrderInLayer() const { return orderInLayer_; }
  void SetOrderInLayer(int order) { orderInLayer_ = order; }

 protected:
  // Declares "SortingLayer" and "OrderInLayer" on the renderer kind T; returns `k` so the kind's
  // other fields can follow.
  template <class T>
  static KindBuilder<T>& DescribeSorting(KindBuilder<T>& k) {
    // The kind builder binds members of T itself: name these as T's.
    return k.Field("SortingLayer", static_cast<std::string T::*>(&SortedRenderer::sortingLayer_))
        .Field("OrderInLayer", static_cast<int T::*>(&SortedRenderer::orderInLayer_));
  }
  // The key of what this renderer draws, at world height `y`, registered as `serial`.
  SortKey KeyAt(float y, uint32_t serial) const {
    return {SortingLayerIndex(), orderInLayer_, y, serial};
  }

 private:
  std::string sortingLayer_;
  int orderInLayer_ = 0;
  LayerIndexCache layerIndex_;
};

}  // namespace engine
