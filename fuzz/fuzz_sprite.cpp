// Sprites' text pixel art (engine/render/PixelArt.cpp) and the settings beside a PNG: any text
// is a picture, or no picture with one warning. A picture is then packed into an atlas.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/PixelArt.h"
#include "engine/render/SpriteLibrary.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::PixelArt settings;
  (void)engine::ParseSpriteSettings(text, "fuzz.png.meta", settings);
  if (auto art = engine::ParsePixelArt(text, "fuzz.sprite")) {
    fuzz::Require(art->width > 0 && art->height > 0);
    fuzz::Require(art->pixels.size() == static_cast<size_t>(art->width) * art->height);
    engine::SpriteLibrary library;
    (void)library.Add("fuzz", *art);
  }
  return 0;
}
