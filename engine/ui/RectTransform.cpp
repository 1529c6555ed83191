/*
 * Binds the layout fields to scene data and computes the rectangle they describe inside a given
 * parent, changing neither.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

void RectTransform::Describe(KindBuilder<RectTransform>& kind) {
  kind.Field("AnchorMin", &RectTransform::anchorMin)
      .Range(0, 1)
      .Field("AnchorMax", &RectTransform::anchorMax)
      .Range(0, 1)
      .Field("Pivot", &RectTransform::pivot)
      .Range(-10, 10)
      .Field("AnchoredPosition", &RectTransform::anchoredPosition)
      .Range(-100000, 100000)
      .Field("SizeDelta", &RectTransform::sizeDelta)
      .Range(-100000, 100000);
}

CanvasRect RectTransform::Place(const CanvasRect& parent) const {
  const float left = parent.x + parent.width * anchorMin.x;
  const float bottom = parent.y + parent.height * anchorMin.y;
  const float spanX = parent.width * (anchorMax.x - anchorMin.x);
  const float spanY = parent.height * (anchorMax.y - anchorMin.y);
  // Anchors 0 and 1 in a parent 1000 wide with a sizeDelta of -40 give 960.
  const float width = spanX + sizeDelta.x, height = spanY + sizeDelta.y;
  // The anchor reference point: the anchors' point, or the pivot's place in their span.
  const float refX = left + spanX * pivot.x, refY = bottom + spanY * pivot.y;
  // Stepping back by the pivot's share turns the pivot point into a corner: refX 500, width 100
  // and pivot 0.5 give x = 450.
  return {refX + anchoredPosition.x - width * pivot.x, refY + anchoredPosition.y - height * pivot.y,
          width, height};
}

}  // namespace engine
