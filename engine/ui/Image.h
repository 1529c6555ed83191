#pragma once
// Image: a picture widget, a sprite drawn into its rectangle and tinted by a colour (alpha
// included). Without a sprite it is a flat rectangle of its colour.
//
//   Type "Simple"  the sprite stretched over the rectangle
//        "Sliced"  nine-slice: the corners of Border sprite pixels keep their size, the edges
//                  and the middle stretch (panels and buttons of any size)
//        "Filled"  only the FillAmount (0..1) share from the left (bars) is drawn
// RaycastTarget: a visible image takes presses over it (widgets under it get none).
//
// Scene data fields: "Sprite" (a sprite name), "Color" [r, g, b, a], "Type", "Border" [x, y]
// (sprite pixels from the left/right and top/bottom edges), "FillAmount", "RaycastTarget".
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"

namespace engine {

struct Sprite;

class Image : public Behaviour {
 public:
  static void Describe(KindBuilder<Image>& kind);

  const Sprite* sprite = nullptr;
  Color color{1, 1, 1, 1};
  std::string type = "Simple";  // "Simple" | "Sliced" | "Filled"
  Vec2 border{};
  float fillAmount = 1;
  bool raycastTarget = true;
};

}  // namespace engine
