#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEvents.h"

namespace engine {
namespace {

sdl_input::ScreenMapping MapScreen(SDL_Window* window, SDL_Renderer* renderer) {
  sdl_input::ScreenMapping screen;
  int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
  SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
  SDL_GetRendererOutputSize(renderer, &pixelsWide, &pixelsHigh);
  if (pointsWide > 0 && pointsHigh > 0 && pixelsWide > 0 && pixelsHigh > 0) {  // not minimised
    screen.pixelWidth = static_cast<float>(pixelsWide);
    screen.pixelHeight = static_cast<float>(pixelsHigh);
    screen.pixelsPerPointX = screen.pixelWidth / static_cast<float>(pointsWide);
    screen.pixelsPerPointY = screen.pixelHeight / static_cast<float>(pointsHigh);
  }
  return screen;
}

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The display variables that are set, as "DISPLAY=:99", for messages.
std::string DisplaysNamed() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!Set(variable)) continue;
    if (!named.empty()) named += " or ";
    named += std::string(variable) + "=" + std::getenv(variable);
  }
  return named;
}

// Video drivers that run without showing anything. SDL falls back to them when the display the
// environment names does not answer; only a user who picked one by name gets one.
bool ShowsNothing(const char* driver) {
  for (const char* windowless : {"offscreen", "dummy", "evdev"})
    if (driver && SDL_strcasecmp(driver, windowless) == 0) return true;
  return false;
}

}  // namespace

bool DisplayAvailable() {
  if (Set("SDL_VIDEODRIVER")) return true;  // the user picked a driver (dummy, offscreen...)
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  if (!Set("SDL_VIDEODRIVER") && ShowsNothing(SDL_GetCurrentVideoDriver())) {
    error = "cannot start the video system: no display answers at " + DisplaysNamed();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Accelerated with vsync where the machine offers it; the software renderer otherwise
  // (virtual displays, the dummy driver).
  w->renderer_ =
      SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  sdl_input::Start();
  return w;
}

Window::~Window() {
  sdl_input::Stop();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::PumpEvents() {
  // The last frame ended input's frame, so the presses polled below are the coming frame's.
  return events_.Pump(MapScreen(window_, renderer_));
}

void Window::WaitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void Window::Clear(float r, float g, float b) {
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(r * 255), static_cast<Uint8>(g * 255),
                         static_cast<Uint8>(b * 255), 255);
  SDL_RenderClear(renderer_);
}

void Window::Present() { SDL_RenderPresent(renderer_); }

int Window::PixelWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Window::PixelHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

}  // namespace engine
