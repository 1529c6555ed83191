#include "engine/ui/Image.h"

#include "engine/render/SpriteLibrary.h"

namespace engine {

void Image::Describe(KindBuilder<Image>& kind) {
  kind.Field("Sprite", &Image::sprite).Field("Color", &Image::color).Range(0, 1);
}

}  // namespace engine
