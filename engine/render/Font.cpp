#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::filesystem::path& DefaultPathOverride() {
  static std::filesystem::path path;
  return path;
}

bool& DefaultOpened() {
  static bool opened = false;
  return opened;
}

bool InitLibrary() {
  static const bool ok = [] {
    if (TTF_Init() == 0) return true;
    log::Error("text drawing is off: the font library did not start ({})", TTF_GetError());
    return false;
  }();
  return ok;
}

uint64_t GlyphKey(int sizeIndex, char32_t cp) {
  return static_cast<uint64_t>(sizeIndex) << 32 | static_cast<uint64_t>(cp);
}

}  // namespace

Font& Font::Default() {
  // Never destroyed: text may be drawn until the very end, and its pages are textures that the
  // render systems may still list while statics go away.
  static Font* font = [] {
    DefaultOpened() = true;
    std::filesystem::path path = DefaultPathOverride();
    if (path.empty()) {
      std::error_code error;
      path = std::filesystem::exists(kDefaultPath, error) ? kDefaultPath : kFallbackPath;
    }
    return new Font(path);
  }();
  return *font;
}

void Font::SetDefaultPath(std::filesystem::path path) {
  if (DefaultOpened()) {
    log::Warning("font {} not used: the default font is already open", path.string());
    return;
  }
  DefaultPathOverride() = std::move(path);
}

_TTF_Font* Font::OpenFace(int points) const {
  if (file_.empty()) return TTF_OpenFont(path_.string().c_str(), points);
  SDL_RWops* source = SDL_RWFromConstMem(file_.data(), static_cast<int>(file_.size()));
  return source ? TTF_OpenFontRW(source, 1, points) : nullptr;
}

Font::Font(std::filesystem::path path) : path_(std::move(path)) {
  if (!InitLibrary()) return;
  // The faces read the file from memory: each glyph rasterised on first use would otherwise
  // seek and read the file, a few system calls per glyph, which a first frame full of text adds
  // up to milliseconds of. A file that cannot be read whole is opened by name and fails there.
  if (std::ifstream in(path_, std::ios::binary | std::ios::ate); in) {
    file_.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (!in.read(file_.data(), static_cast<std::streamsize>(file_.size()))) file_.clear();
  }
  // Line height grows in proportion to the point size: measure it once at a large size.
  constexpr int kProbePoints = 100;
  TTF_Font* probe = OpenFace(kProbePoints);
  if (!probe) {
    log::Error("cannot open font {}: {}; text draws nothing", path_.string(), TTF_GetError());
    return;
  }
  const int height = TTF_FontHeight(probe);
  TTF_CloseFont(probe);
  if (height <= 0) {
    log::Error("font {} has no line height; text draws nothing", path_.string());
    return;
  }
  pointsPerPixelOfLine_ = static_cast<float>(kProbePoints) / static_cast<float>(height);
  ok_ = true;
}

Font::~Font() {
  for (TTF_Font* face : faces_)
    if (face) TTF_CloseFont(face);
}

int Font::SizeIndexFor(float pixels) {
  // Texts of one size under one camera all ask for the same height, every frame: remember the
  // last answer (main thread only, like all drawing).
  static float lastPixels = -1;
  static int lastIndex = 0;
  if (pixels == lastPixels) return lastIndex;
  int best = 0;
  float bestRatio = 1e30f;
  for (size_t i = 0; i < kSizes.size(); ++i) {
    // Nearest by ratio: 0.9x and 1.1x are equally far from a size.
    const float ratio = std::abs(std::log(std::max(pixels, 1.0f) / static_cast<float>(kSizes[i])));
    if (ratio < bestRatio) {
      bestRatio = ratio;
      best = static_cast<int>(i);
    }
  }
  lastPixels = pixels;
  lastIndex = best;
  return best;
}

TTF_Font* Font::Face(int sizeIndex) {
  if (!ok_ || sizeIndex < 0 || sizeIndex >= static_cast<int>(kSizes.size())) return nullptr;
  if (faces_[sizeIndex] || faceFailed_[sizeIndex]) return faces_[sizeIndex];
  const int points =
      std::max(1, static_cast<int>(std::lround(kSizes[sizeIndex] * pointsPerPixelOfLine_)));
  faces_[sizeIndex] = OpenFace(points);
  if (!faces_[sizeIndex]) {
    faceFailed_[sizeIndex] = true;
    log::Error("cannot open font {} at {} points: {}", path_.string(), points, TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(faces_[sizeIndex], TTF_HINTING_LIGHT);
  return faces_[sizeIndex];
}

void Font::Prepare() {
  if (!ok_) return;
  atlas_.PrepareFirstPage();
  for (int i = 0; i < static_cast<int>(kSizes.size()); ++i) {
    TTF_Font* face = Face(i);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (face) TTF_GlyphMetrics32(face, 'A', &minX, &maxX, &minY, &maxY, &advance);
  }
}

float Font::LineHeight(int sizeIndex) {
  TTF_Font* face = Face(sizeIndex);
  return face ? static_cast<float>(TTF_FontHeight(face)) : 0.0f;
}

bool Font::HasGlyph(char32_t cp) {
  TTF_Font* face = Face(SizeIndexFor(32));
  return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(cp)) != 0;
}

float Font::Kerning(int sizeIndex, char32_t previous, char32_t cp) {
  TTF_Font* face = Face(sizeIndex);
  if (!face || previous == 0) return 0;
  const int kern =
      TTF_GetFontKerningSizeGlyphs32(face, static_cast<Uint32>(previous), static_cast<Uint32>(cp));
  return static_cast<float>(kern);
}

const Glyph& Font::GetGlyph(int sizeIndex, char32_t cp) {
  static const Glyph kNone{};
  TTF_Font* face = Face(sizeIndex);
  if (!face) return kNone;
  auto [it, added] = glyphs_.try_emplace(GlyphKey(sizeIndex, cp));
  Glyph& glyph = it->second;
  if (!added) return glyph;

  const auto code = static_cast<Uint32>(cp);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(face, code, &minX, &maxX, &minY, &maxY, &advance) == 0)
    glyph.advance = static_cast<float>(advance);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, code, SDL_Color{255, 255, 255, 255});
  if (!rendered) return glyph;  // no ink (a space renders nothing on some faces)
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return glyph;

  // Crop to the inked pixels: the surface is a whole line high and mostly empty.
  SDL_LockSurface(surface);
  const auto pixelAt = [&](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface->pixels) +
                                           static_cast<ptrdiff_t>(y) * surface->pitch)[x];
  };
  int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (pixelAt(x, y) >> 24) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= x0) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<Color32> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels[static_cast<size_t>(y) * w + x] = {
            255, 255, 255, static_cast<uint8_t>(pixelAt(x0 + x, y0 + y) >> 24)};
    if (std::optional<GlyphPlace> at = atlas_.Add(w, h, pixels.data())) {
      glyph.page = at->page;
      glyph.x = at->x, glyph.y = at->y, glyph.width = w, glyph.height = h;
      // The surface starts at the pen, or further left for a glyph that reaches back past it;
      // its top is the line's top.
      glyph.left = static_cast<float>(x0 + std::min(minX, 0));
      glyph.top = static_cast<float>(y0);
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return glyph;
}

}  // namespace engine
