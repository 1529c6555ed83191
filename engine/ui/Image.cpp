#include "engine/ui/Image.h"

#include "engine/render/SpriteLibrary.h"

namespace engine {

void Image::Describe(KindBuilder<Image>& kind) {
  kind.Field("Sprite", &Image::sprite)
      .Field("Color", &Image::color)
      .Range(0, 1)
      .Field("Type", &Image::type)
      .Field("Border", &Image::border)
      .Range(0, 4096)
      .Field("FillAmount", &Image::fillAmount)
      .Range(0, 1)
      .Field("RaycastTarget", &Image::raycastTarget);
}

}  // namespace engine
