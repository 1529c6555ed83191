/*
 * Finds room for each glyph picture by trying the pages in order, so a small glyph can still fill
 * a gap in an early page after later ones have been opened.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // transparent pixels between glyphs: scaling never bleeds
}  // namespace

void GlyphAtlas::AddPage() {
  pages_.push_back({std::make_unique<Texture>(kPageSize, kPageSize),
                    ShelfPacker(kPageSize, kPageSize, kPadding)});
}

void GlyphAtlas::PrepareFirstPage() {
  if (pages_.empty()) AddPage();
}

std::optional<GlyphPlace> GlyphAtlas::Add(int width, int height, const Color32* pixels) {
  if (width <= 0 || height <= 0) return std::nullopt;
  for (size_t i = 0;; ++i) {
    if (i == pages_.size()) {
      // Reached only when every existing page has refused the picture. One wider or taller than
      // 1022 pixels (1024 less padding on both sides) is turned away before a page is spent on it.
      if (pages_.size() >= kMaxPages || width + 2 * kPadding > kPageSize ||
          height + 2 * kPadding > kPageSize) {
        if (!warnedFull_)
          log::Warning(
              "glyph atlas is full ({} pages) or a glyph is too large ({}x{}); "
              "new glyphs draw nothing",
              pages_.size(), width, height);
        warnedFull_ = true;
        return std::nullopt;
      }
      AddPage();
    }
    // Taken after AddPage, whose push_back may move the slots.
    PageSlot& page = pages_[i];
    if (std::optional<PackedPosition> at = page.packer.Place(width, height)) {
      page.texture->Blit(at->x, at->y, width, height, pixels);
      return GlyphPlace{static_cast<int>(i), at->x, at->y};
    }
  }
}

}  // namespace engine
