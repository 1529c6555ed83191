#pragma once
// Image: a picture widget, a sprite drawn into its rectangle and tinted by a colour (alpha
// included). Without a sprite it is a flat rectangle of its colour.
//
//   Type "Simple"  the sprite stretched over the rectangle
//        "Sliced"  nine-slice: the corners of Border sprite pixels keep their size, the edges
//                  and the middle stretch (panels and buttons of any size). A sprite pixel of
//                  the border is kReferencePixelsPerUnit / the sprite's pixels per unit canvas
//                  units, times PixelsPerUnitMultiplier (the game's 16-per-unit pixel art:
//                  6.25); corners too big for the rectangle shrink until they meet
//        "Filled"  only the FillAmount (0..1) share from the left (bars) is drawn, the sprite
//                  cut with it (not squeezed)
// Another Type is logged once as the image is created and drawn as "Simple". A Button on the
// same object tints the colour (Button.h).
// RaycastTarget: a visible image takes presses over it (widgets under it get none); turn it off
// for pictures that must not block (icons over the joystick, decorations).
//
// Scene data fields: "Sprite" (a sprite name), "Color" [r, g, b, a], "Type", "Border" [x, y]
// (sprite pixels from the left/right and top/bottom edges), "PixelsPerUnitMultiplier",
// "FillAmount", "RaycastTarget".
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"

namespace engine {

struct Sprite;

class Image : public Behaviour {
 public:
  static void Describe(KindBuilder<Image>& kind);
  // Canvas units per world unit, for the size of a sliced image's borders.
  static constexpr float kReferencePixelsPerUnit = 100;

  const Sprite* sprite = nullptr;
  Color color{1, 1, 1, 1};
  std::string type = "Simple";  // "Simple" | "Sliced" | "Filled"
  Vec2 border{};
  float pixelsPerUnitMultiplier = 1;
  float fillAmount = 1;
  bool raycastTarget = true;

  void OnCreated() override;  // an unknown Type is logged
};

}  // namespace engine
