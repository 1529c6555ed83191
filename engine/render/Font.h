#pragma once
// Font: one TrueType face (SDL2_ttf) rasterised at a small set of sizes, with its glyph cache.
//
// The game's font is Korean-capable: Default() opens NanumGothicBold from Debian's fonts-nanum
// (NanumGothic when the bold one is missing), or the file given to SetDefaultPath. When the
// library or the file fails there is one error line and the font has no glyphs: text measures
// 0 and draws nothing, the game goes on.
//
// Sizes: glyphs are rasterised at fixed line heights (kSizes, about 19% apart) rather than at
// every height text asks for, so the cache stays bounded whatever the zoom, and each text picks
// the nearest size (drawn scaled by at most ~9%). A size's TTF face opens on first use.
//
// Glyphs: rasterised once per (size, code point), white with alpha coverage (so a vertex colour
// tints them), cropped to their ink and packed into the GlyphAtlas. A code point the face lacks
// draws its missing-glyph box. Works headless: the pages are CPU textures.
#include <array>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GlyphAtlas.h"

struct _TTF_Font;

namespace engine {

// Where a glyph's picture is and how it sits on the line, in pixels of its raster size.
struct Glyph {
  int page = -1;                            // atlas page; -1: no ink (a space)
  int x = 0, y = 0, width = 0, height = 0;  // region in the page
  float left = 0, top = 0;  // the region's top-left from the pen, y down from the line's top
  float advance = 0;
};

class Font {
 public:
  // Raster sizes: line heights in pixels.
  static constexpr std::array<int, 15> kSizes = {12, 14, 16, 19, 22, 26,  32, 38,
                                                 45, 54, 64, 76, 90, 108, 128};
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
  static constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

  // The game's font, opened on first use and kept for the whole process.
  static Font& Default();
  // The font file Default() opens instead of the Nanum ones; call before its first use (a later
  // call has no effect, with a log line).
  static void SetDefaultPath(std::filesystem::path path);

  explicit Font(std::filesystem::path path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Ok() const { return ok_; }
  const std::filesystem::path& Path() const { return path_; }

  // Does now what the first glyphs drawn would otherwise pay for: opens the face of every raster
  // size, loads a glyph in each (a face's first load reads its tables and readies its hinting)
  // and makes the first atlas page. The app calls it while loading, so that the first frame,
  // full of text, pays only for its own glyphs (about 3 ms less).
  void Prepare();
  // The index into kSizes nearest to a line `pixels` high.
  static int SizeIndexFor(float pixels);
  // Line height of a raster size in pixels: the real one of the face (0 without a font).
  float LineHeight(int sizeIndex);
  // Whether the face has its own glyph for `cp` (else it draws the missing-glyph box).
  bool HasGlyph(char32_t cp);
  // The glyph, rasterised on first use. Without a font: an empty glyph with no advance.
  const Glyph& GetGlyph(int sizeIndex, char32_t cp);
  // Extra advance between two glyphs (kerning), in pixels.
  float Kerning(int sizeIndex, char32_t previous, char32_t cp);

  const GlyphAtlas& Atlas() const { return atlas_; }
  size_t GlyphCount() const { return glyphs_.size(); }

 private:
  _TTF_Font* Face(int sizeIndex);
  // A face of the font at `points`, from the file's bytes in memory (by name when unread).
  _TTF_Font* OpenFace(int points) const;

  std::filesystem::path path_;
  std::vector<char> file_;  // the whole font file; every face reads from it
  bool ok_ = false;
  float pointsPerPixelOfLine_ = 1;  // the face's point size for a line one pixel high
  std::array<_TTF_Font*, kSizes.size()> faces_{};
  std::array<bool, kSizes.size()> faceFailed_{};
  std::unordered_map<uint64_t, Glyph> glyphs_;  // key: size index << 32 | code point
  GlyphAtlas atlas_;
};

}  // namespace engine
