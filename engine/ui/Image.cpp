/*
 * Binds the picture widget's scene data fields to its members and checks the one field a numeric
 * range cannot cover.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Image::Describe(KindBuilder<Image>& kind) {
  kind.Field("Sprite", &Image::sprite)
      .Field("Color", &Image::color)
      .Range(0, 1)
      .Field("Type", &Image::type)
      .Field("Border", &Image::border)
      .Range(0, 4096)
      .Field("PixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
      .Range(0.01, 100)
      .Field("FillAmount", &Image::fillAmount)
      .Range(0, 1)
      .Field("RaycastTarget", &Image::raycastTarget);
}

// Only warns and leaves `type` as it is: CanvasPass::DrawImage tests for "Filled" and "Sliced", so
// a miscased "sliced" falls through to the plain stretched quad.
void Image::OnCreated() {
  if (type != "Simple" && type != "Sliced" && type != "Filled")
    log::Warning("image \"{}\": Type \"{}\" is not Simple, Sliced or Filled; drawn Simple",
                 Object().Name(), type);
}

}  // namespace engine
