#pragma once
// Image: a picture widget of the interface, a sprite tinted by a colour. Game code sets `sprite`
// (none shows nothing); the interface places it where its object's layout puts it.
//
// Scene data fields: "Sprite" (a sprite name), "Color" [r, g, b, a].
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"

namespace engine {

struct Sprite;

class Image : public Behaviour {
 public:
  static void Describe(KindBuilder<Image>& kind);

  const Sprite* sprite = nullptr;
  Color color{1, 1, 1, 1};
};

}  // namespace engine
