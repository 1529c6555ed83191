#include "engine/input/SdlEvents.h"

#include <SDL.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine::sdl_input {
namespace {

constexpr std::pair<SDL_Scancode, Key> kNamedKeys[] = {
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_KP_0, Key::Keypad0},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
};

// Scancodes, not keycodes: the key's place on the keyboard, whatever the layout prints on it.
Key KeyFromScancode(SDL_Scancode code) {
  auto offset = [](Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
  };
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return offset(Key::A, code - SDL_SCANCODE_A);
  // SDL orders the digit row and the keypad 1..9 then 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return offset(Key::Digit1, code - SDL_SCANCODE_1);
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
    return offset(Key::Keypad1, code - SDL_SCANCODE_KP_1);
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return offset(Key::F1, code - SDL_SCANCODE_F1);
  for (const auto& [scancode, key] : kNamedKeys)
    if (scancode == code) return key;
  return Key::None;
}

// ---- gamepads ----

struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = -1;
  Sint16 x = 0, y = 0;  // left stick, SDL orientation (y down)
};

constexpr int kMaxPads = 4;
Pad g_pads[kMaxPads];
int g_padCount = 0;
bool g_started = false;

Pad* FindPad(SDL_JoystickID id) {
  for (int i = 0; i < g_padCount; ++i)
    if (g_pads[i].id == id) return &g_pads[i];
  return nullptr;
}

// The stick deflected furthest steers, so a second pad resting on the table cannot zero it.
void FeedStick() {
  const Pad* best = nullptr;
  long bestLength = -1;
  for (int i = 0; i < g_padCount; ++i) {
    long length = long{g_pads[i].x} * g_pads[i].x + long{g_pads[i].y} * g_pads[i].y;
    if (length > bestLength) {
      best = &g_pads[i];
      bestLength = length;
    }
  }
  if (!best) {
    Input::SimulateGamepadAxes({});
    return;
  }
  constexpr float kFull = 32767.0f;
  Input::SimulateGamepadAxes({best->x / kFull, -best->y / kFull});  // game y points up
}

void AddPad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    log::Warning("a gamepad could not be opened: {}", SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (FindPad(id) || g_padCount == kMaxPads) {
    SDL_GameControllerClose(controller);  // already open (opening again only adds a reference)
    return;
  }
  g_pads[g_padCount++] = Pad{controller, id};
  const char* name = SDL_GameControllerName(controller);
  log::Info("gamepad connected: {}", name ? name : "unnamed");
}

void RemovePad(SDL_JoystickID id) {
  Pad* pad = FindPad(id);
  if (!pad) return;
  SDL_GameControllerClose(pad->controller);
  *pad = g_pads[--g_padCount];
  FeedStick();
}

// The buttons menus use; the others are not read.
Key KeyFromPadButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::GamepadA;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::GamepadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::GamepadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::GamepadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::GamepadRight;
    default:
      return Key::None;
  }
}

void MoveStick(const SDL_ControllerAxisEvent& e) {
  Pad* pad = FindPad(e.which);
  if (!pad) return;
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTX)
    pad->x = e.value;
  else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY)
    pad->y = e.value;
  else
    return;
  FeedStick();
}

// ---- pointer and touch ----

Vec2 MousePixels(int x, int y, const ScreenMapping& screen) {
  return {x * screen.pixelsPerPointX, y * screen.pixelsPerPointY};
}

Vec2 FingerPixels(const SDL_TouchFingerEvent& e, const ScreenMapping& screen) {
  return {e.x * screen.pixelWidth, e.y * screen.pixelHeight};
}

}  // namespace

void Start() {
  if (g_started) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::Warning("no gamepad support ({}); keyboard, mouse and touch still work", SDL_GetError());
    return;
  }
  g_started = true;
}

void Stop() {
  for (int i = 0; i < g_padCount; ++i) SDL_GameControllerClose(g_pads[i].controller);
  g_padCount = 0;
  Input::SimulateGamepadAxes({});
  if (g_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  g_started = false;
}

void HandleEvent(const SDL_Event& event, const ScreenMapping& screen) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // Held keys repeat; a repeat is no new press.
      if (!event.key.repeat) Input::SimulateKeyDown(KeyFromScancode(event.key.keysym.scancode));
      break;
    case SDL_KEYUP:
      Input::SimulateKeyUp(KeyFromScancode(event.key.keysym.scancode));
      break;

    // SDL also reports each finger as a mouse (and can report the mouse as a finger); the copies
    // are skipped so one contact is never counted twice.
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        Input::SimulatePointerMove(MousePixels(event.motion.x, event.motion.y, screen));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) break;
      const Vec2 at = MousePixels(b.x, b.y, screen);
      Input::SimulatePointerMove(at);
      if (event.type == SDL_MOUSEBUTTONDOWN)
        Input::SimulatePointerDown(at);
      else
        Input::SimulatePointerUp();
      break;
    }
    case SDL_FINGERDOWN:
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
        Input::SimulateTouchDown(event.tfinger.fingerId, FingerPixels(event.tfinger, screen));
      break;
    case SDL_FINGERMOTION:
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
        Input::SimulateTouchMove(event.tfinger.fingerId, FingerPixels(event.tfinger, screen));
      break;
    case SDL_FINGERUP:
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
        Input::SimulateTouchUp(event.tfinger.fingerId);
      break;

    case SDL_CONTROLLERDEVICEADDED:
      if (g_started) AddPad(event.cdevice.which);  // a device index here
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemovePad(event.cdevice.which);  // an instance id here
      break;
    case SDL_CONTROLLERAXISMOTION:
      MoveStick(event.caxis);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (FindPad(event.cbutton.which))
        Input::SimulateKeyDown(KeyFromPadButton(event.cbutton.button));
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (FindPad(event.cbutton.which))
        Input::SimulateKeyUp(KeyFromPadButton(event.cbutton.button));
      break;

    case SDL_WINDOWEVENT:
      // Key-up events of keys released while another window has focus never arrive.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::ReleaseAll();
      break;
    default:
      break;
  }
}

}  // namespace engine::sdl_input

namespace engine {

// SDL's names of keys by their place (its scancode names) need no video system, unlike its
// keycode names, which follow the keyboard's layout once a window exists.
Key KeyFromName(const char* sdlName) {
  const SDL_Scancode code = SDL_GetScancodeFromName(sdlName);
  return code == SDL_SCANCODE_UNKNOWN ? Key::None : sdl_input::KeyFromScancode(code);
}

}  // namespace engine
