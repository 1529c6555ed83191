#pragma once
// GlyphAtlas: the pages that rasterised glyphs are packed into.
//
// Pages have a fixed size for their whole life: texture coordinates (Texture::U, V) depend on a
// texture's size, and text drawn earlier in a frame must stay right when a later text adds a
// glyph. When a page is full the next one starts. Each new glyph changes its page's version, so
// the page is uploaded again on the next frame drawn (once per frame at most).
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/ShelfPacker.h"
#include "engine/render/Texture.h"

namespace engine {

struct GlyphPlace {
  int page = 0;
  int x = 0, y = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  // Enough for a few thousand glyphs of the sizes text uses; past it glyphs draw nothing.
  static constexpr int kMaxPages = 8;

  // Copies a `width` x `height` picture into a page; nothing (with one log line the first time)
  // when it does not fit, or when every page is in use.
  std::optional<GlyphPlace> Add(int width, int height, const Color32* pixels);
  // Makes the first page now when there is none: a page is a 4 MB picture, cheaper to make
  // while loading than in the first frame that draws text.
  void PrepareFirstPage();

  size_t PageCount() const { return pages_.size(); }
  const Texture& Page(size_t index) const { return *pages_[index].texture; }

 private:
  struct PageSlot {
    std::unique_ptr<Texture> texture;
    ShelfPacker packer;
  };
  void AddPage();

  std::vector<PageSlot> pages_;
  bool warnedFull_ = false;
};

}  // namespace engine
