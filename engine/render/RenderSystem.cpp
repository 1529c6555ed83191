/*
 * Turns the world's draw list and the overlay quads into screen-pixel vertices, grouped into runs
 * of one texture, and hands each run to SDL as one geometry call. Render collects and sorts the
 * world items, appends the overlay after them, draws, serves due screenshots and only then
 * presents. The vertices, indices and batches stay in Impl until the next Render, so
 * SaveScreenshot and CaptureFrame can replay them. Without a renderer only the screen size is
 * published and the overlay emptied.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldDrawables.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color32 c) { return {c.r, c.g, c.b, c.a}; }

// Corners go to whole pixels. Renderers cut a rectangle's position and size to whole pixels
// separately, so two tiles meeting at x = 165.4 would leave a column of background between
// them; corners that are whole already meet exactly (and pixel art stays on the pixel grid).
SDL_FPoint Snapped(float x, float y) { return {std::round(x), std::round(y)}; }

}  // namespace

struct RenderSystem::Impl {
  // A run of geometry with one texture: one draw call.
  struct Batch {
    const Texture* texture;
    // Both firsts are offsets into the shared vertices and indices arrays; a batch covers one
    // unbroken stretch of each.
    int firstVertex, vertexCount, firstIndex, indexCount;
  };
  struct Request {
    std::filesystem::path path;
    double atGameSecond;
  };

  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // the offscreen target
  // True only for the offscreen target, whose renderer and surface the destructor frees; a
  // window's renderer belongs to the caller.
  bool ownsRenderer = false;
  bool presents = false;

  // The frame, kept until the next one: SaveScreenshot draws it again.
  DrawList list;
  std::vector<SDL_Vertex> vertices;  // screen pixels
  std::vector<int> indices;          // relative to their batch's first vertex
  std::vector<Batch> batches;
  Color32 background;
  // Guards the replaying calls: set once Render has drawn, cleared when the renderer is reset.
  bool hasFrame = false;
  int drawCalls = 0, drawnItems = 0;
  std::vector<Request> requests;
  ScreenSize screen;  // without a renderer

  // The size of what is drawn into (the window's pixels, the offscreen surface) or stood for.
  ScreenSize Output() const {
    if (!renderer) return screen;
    ScreenSize out{0, 0};
    SDL_GetRendererOutputSize(renderer, &out.width, &out.height);
    return out;
  }
  void PublishScreenSize() const {
    const ScreenSize out = Output();
    Overlay::Current().SetScreenSize(out.width, out.height);
  }
  int failedScreenshots = 0;

  // Only the last batch can be extended. Items with textures A, A, B, A make three batches,
  // because joining the last A to the first would draw it under B. The reference holds until the
  // next batch is pushed.
  Batch& BatchFor(const Texture* texture) {
    if (batches.empty() || batches.back().texture != texture)
      batches.push_back(
          {texture, static_cast<int>(vertices.size()), 0, static_cast<int>(indices.size()), 0});
    return batches.back();
  }

  // Two triangles for each of `quads` quads whose vertices start at `base` in their batch.
  void AppendQuadIndices(int base, int quads) {
    const size_t first = indices.size();
    indices.resize(first + static_cast<size_t>(quads) * 6);
    int* out = indices.data() + first;
    // The corners run around the quad, so both triangles share the diagonal from the first corner
    // to the third: c = 4 gives 4, 5, 6 and 4, 6, 7.
    for (int c = base; c < base + quads * 4; c += 4, out += 6) {
      out[0] = c, out[1] = c + 1, out[2] = c + 2;
      out[3] = c, out[4] = c + 2, out[5] = c + 3;
    }
  }

  // Maps world positions to the screen with the camera at its centre and y turned downward. On a
  // 540x960 output at 64 pixels per unit with the eye at the origin, the point (1, 2) lands at 270
  // + 64 = 334 and 480 - 128 = 352.
  void AppendWorld(const Camera& camera, int width, int height) {
    const float scale = camera.PixelsPerUnit();
    const Vec2 eye = camera.Object().Position().xy();
    const float cx = width * 0.5f, cy = height * 0.5f;
    const auto& source = list.Vertices();
    for (const DrawList::Item& item : list.Items()) {
      Batch& batch = BatchFor(item.texture);
      // Taken before this item's vertices are pushed, and counted from the batch's start because
      // DrawRecorded passes SDL a vertex pointer already moved to firstVertex.
      const int base = static_cast<int>(vertices.size()) - batch.firstVertex;
      for (uint32_t i = 0; i < item.vertexCount; ++i) {
        const DrawVertex& v = source[item.firstVertex + i];
        vertices.push_back(
            {Snapped((v.position.x - eye.x) * scale + cx, cy - (v.position.y - eye.y) * scale),
             ToSdl(v.color),
             {v.uv.x, v.uv.y}});
      }
      // Items consist of whole quads of four vertices: 8 vertices make 2 quads and 12 indices.
      AppendQuadIndices(base, static_cast<int>(item.vertexCount / 4));
      batch.vertexCount += static_cast<int>(item.vertexCount);
      batch.indexCount += static_cast<int>(item.vertexCount / 4 * 6);
    }
  }

  void AppendOverlay(const Overlay& overlay) {
    const Sprite& white = SpriteLibrary::Global().White();
    for (const OverlayQuad& q : overlay.Quads()) {
      const Sprite& sprite = q.sprite ? *q.sprite : white;
      if (!q.texture && !sprite.texture) continue;
      const Texture& t = q.texture ? *q.texture : *sprite.texture;
      // A flat colour samples only the inside of the white block; text glyphs give their region.
      const float inset = q.sprite ? 0.0f : 1.0f;
      // The white block is 4 pixels wide, so a flat colour samples from pixel 1 to pixel 3 of it.
      float u0 = t.U(sprite.x + inset), u1 = t.U(sprite.x + sprite.width - inset);
      float v0 = t.V(sprite.y + inset, false), v1 = t.V(sprite.y + sprite.height - inset, false);
      // A quad with its own texture brings its own region, which replaces the sprite coordinates
      // worked out above.
      if (q.texture) u0 = t.U(q.u0), u1 = t.U(q.u1), v0 = t.V(q.v0, false), v1 = t.V(q.v1, false);
      const SDL_Color c = ToSdl(Color32::FromColor(q.color));
      Batch& batch = BatchFor(&t);
      const int base = static_cast<int>(vertices.size()) - batch.firstVertex;
      // Overlay positions are screen pixels with y down already, so they are only rounded. The
      // corners go top-left, top-right, bottom-right, bottom-left, the order AppendQuadIndices
      // relies on.
      vertices.push_back({Snapped(q.x, q.y), c, {u0, v0}});
      vertices.push_back({Snapped(q.x + q.width, q.y), c, {u1, v0}});
      vertices.push_back({Snapped(q.x + q.width, q.y + q.height), c, {u1, v1}});
      vertices.push_back({Snapped(q.x, q.y + q.height), c, {u0, v1}});
      AppendQuadIndices(base, 1);
      batch.vertexCount += 4;
      batch.indexCount += 6;
    }
  }

  // Draws the recorded frame; returns the draw calls made.
  int DrawRecorded() {
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer);
    int calls = 0;
    for (const Batch& b : batches) {
      SDL_Texture* texture = b.texture->GpuTexture(renderer);
      // A skipped batch is not counted, so DrawCalls reports only the calls really issued.
      if (!texture) continue;  // logged once by the texture
      SDL_RenderGeometry(renderer, texture, vertices.data() + b.firstVertex, b.vertexCount,
                         indices.data() + b.firstIndex, b.indexCount);
      ++calls;
    }
    return calls;
  }

  // Reads what was drawn (before presenting: a presented frame may be gone).
  bool ReadPixels(std::vector<Color32>& pixels, int& width, int& height) {
    SDL_GetRendererOutputSize(renderer, &width, &height);
    pixels.resize(static_cast<size_t>(width) * height);
    // The null rectangle means the whole target, and the last argument is the length of a row in
    // bytes.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * static_cast<int>(sizeof(Color32))) != 0)
      return false;
    for (Color32& p : pixels) p.a = 255;  // a screen is opaque, whatever the target keeps
    return true;
  }

  // Reads whatever the target holds now, so the frame must have been drawn and not yet presented.
  // A failed read and a failed write each log an error and add one to failedScreenshots.
  bool SaveNow(const std::filesystem::path& path) {
    std::vector<Color32> pixels;
    int width = 0, height = 0;
    if (!ReadPixels(pixels, width, height)) {
      log::Error("screenshot {} not taken: {}", log::Shown(path.string()), SDL_GetError());
      ++failedScreenshots;
      return false;
    }
    std::string error;
    if (!SavePng(path, width, height, pixels.data(), error)) {
      log::Error("screenshot {} not saved: {}", log::Shown(path.string()), error);
      ++failedScreenshots;
      return false;
    }
    log::Info("screenshot saved to {} ({}x{})", log::Shown(path.string()), width, height);
    return true;
  }

  void TakeDueScreenshots() {
    const double now = Time::GameTime();
    std::erase_if(requests, [&](const Request& r) {
      // The small slack absorbs rounding in summed frame times: a request for second 2 is served
      // at 1.9999999999 instead of a frame later.
      if (now + 1e-9 < r.atGameSecond) return false;
      SaveNow(r.path);
      // The request is dropped even when saving failed; otherwise a bad path would be tried and
      // logged again on every frame.
      return true;
    });
  }
};

RenderSystem::RenderSystem() : RenderSystem(ScreenSize{}) {}

RenderSystem::RenderSystem(ScreenSize size) : impl_(std::make_unique<Impl>()) {
  impl_->screen = size;
  impl_->PublishScreenSize();
}

// The delegated constructor first publishes the default 540x960; the call at the end replaces it
// with the window's real size. With a null window the default stays and the system acts as one
// without a renderer.
RenderSystem::RenderSystem(SDL_Renderer* window) : RenderSystem() {
  // SDL applies this hint when a texture is created, so it is set before any are made for this
  // renderer; "0" is nearest-neighbour.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  impl_->renderer = window;
  impl_->presents = true;
  if (!window) log::Error("no window renderer given; nothing will be drawn");
  impl_->PublishScreenSize();
}

RenderSystem::RenderSystem(Offscreen size) : RenderSystem() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  impl_->surface =
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGB888);
  if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
  // Reached with a null renderer when either the surface or the renderer could not be made.
  if (!impl_->renderer) {
    log::Error("cannot draw offscreen at {}x{}: {}; drawing nothing", size.width, size.height,
               SDL_GetError());
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
    impl_->surface = nullptr;
    // Keeps the size that was asked for, so cameras and widgets lay out as they would have with a
    // working target.
    impl_->screen = {size.width, size.height};
    impl_->PublishScreenSize();
    return;
  }
  impl_->ownsRenderer = true;
  impl_->PublishScreenSize();
}

RenderSystem::~RenderSystem() {
  if (!impl_->renderer) return;
  // Goes before the renderer is destroyed, since SDL frees a renderer's textures along with it and
  // the handles kept by the textures would dangle.
  Texture::ReleaseGpuCopies(impl_->renderer);
  if (impl_->ownsRenderer) {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(impl_->renderer);
    SDL_FreeSurface(impl_->surface);
  }
}

void RenderSystem::BeginFrame() { impl_->PublishScreenSize(); }

void RenderSystem::RendererReset() {
  log::Warning("renderer reset: textures are made again");
  if (!impl_->renderer) return;
  // Their contents are gone, though SDL keeps the handles: made afresh from the pixels.
  Texture::ReleaseGpuCopies(impl_->renderer);
  impl_->hasFrame = false;  // nor is the last frame there to read back
}

void RenderSystem::RenderTargetsReset() {
  log::Warning("render targets reset: the game draws into none, nothing is lost");
}

SDL_Renderer* RenderSystem::NativeRenderer() const { return impl_->renderer; }

void RenderSystem::Render() {
  Impl& d = *impl_;
  Overlay& overlay = Overlay::Current();
  if (!d.renderer) {
    // Nothing will draw these quads, but they still have to go, or they would pile up from frame
    // to frame.
    overlay.Clear();
    return;
  }
  const ScreenSize out = d.Output();
  const int width = out.width, height = out.height;
  overlay.SetScreenSize(width, height);

  Camera* camera = Camera::Main();
  const RenderSettings* settings = RenderSettings::Current();
  // The main camera's own colour wins, then the scene settings, then the built-in default.
  d.background =
      Color32::FromColor(camera && camera->HasBackgroundColor() ? camera->BackgroundColor()
                         : settings                             ? settings->BackgroundColor()
                                    : RenderSettings::kDefaultBackground);
  d.list.Clear();
  // Clearing a vector keeps its capacity, so frames of similar size reuse the same memory.
  d.vertices.clear();
  d.indices.clear();
  d.batches.clear();
  // Without a main camera the world is left out, and the frame is just the background and the
  // overlay.
  if (camera) {
    DrawContext context{d.list, camera->ViewRectangle()};
    WorldDrawables::Global().DrawAll(context);
    // Must come before AppendWorld, which builds batches in list order: sorting decides both what
    // covers what and how long the texture runs are.
    d.list.Sort();
    d.AppendWorld(*camera, width, height);
  }
  d.drawnItems = static_cast<int>(d.list.Items().size());
  // Appended after the world, so the overlay is drawn on top of it.
  d.AppendOverlay(overlay);
  // The quads have been copied into the vertices by now, so emptying the overlay does not affect
  // this frame or its replays.
  overlay.Clear();

  d.drawCalls = d.DrawRecorded();
  d.hasFrame = true;
  // Has to run between drawing and presenting, because the target's contents are not guaranteed
  // after a present.
  d.TakeDueScreenshots();
  if (d.presents) SDL_RenderPresent(d.renderer);
}

bool RenderSystem::Draws() const { return impl_->renderer != nullptr; }

int RenderSystem::OutputWidth() const { return impl_->Output().width; }
int RenderSystem::OutputHeight() const { return impl_->Output().height; }

int RenderSystem::DrawCalls() const { return impl_->drawCalls; }
int RenderSystem::DrawnItems() const { return impl_->drawnItems; }

void RenderSystem::RequestScreenshot(std::filesystem::path path, double atGameSecond) {
  if (!impl_->renderer) {
    log::Error("screenshot {} not taken: nothing is drawn without a renderer",
               log::Shown(path.string()));
    ++impl_->failedScreenshots;
    return;
  }
  // Only queued here; a later Render saves it, even if its game second has already passed.
  impl_->requests.push_back({std::move(path), atGameSecond});
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
  if (!impl_->renderer || !impl_->hasFrame) {
    log::Error("screenshot {} not taken: no frame has been drawn", log::Shown(path.string()));
    ++impl_->failedScreenshots;
    return false;
  }
  impl_->DrawRecorded();  // the presented frame may be gone; draw it again first
  return impl_->SaveNow(path);
}

int RenderSystem::ScreenshotsFailed() const { return impl_->failedScreenshots; }
int RenderSystem::ScreenshotsPending() const { return static_cast<int>(impl_->requests.size()); }

// Replays the frame as SaveScreenshot does, but a failure only returns false: it is neither logged
// here nor counted in ScreenshotsFailed, and `out` is left untouched.
bool RenderSystem::CaptureFrame(Texture& out) {
  if (!impl_->renderer || !impl_->hasFrame) return false;
  impl_->DrawRecorded();
  std::vector<Color32> pixels;
  int width = 0, height = 0;
  if (!impl_->ReadPixels(pixels, width, height)) return false;
  out.Resize(width, height);
  out.Blit(0, 0, width, height, pixels.data());
  return true;
}

}  // namespace engine
