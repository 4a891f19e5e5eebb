#pragma once
// A player's mouse, keyboard and game controller for a watcher inside a program run in a child: events
// pushed for the program's window as SDL hands them to the platform layer, which the frame loop turns
// into the root's input at the next frame, and a virtual controller SDL's controller layer reports as a
// plugged-in pad. A refused event or pad is logged as an error, so the run's log check fails.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/app/app_window.h"
#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "platform/win32/window.h"

namespace VyrTest {

class PostedInput {
 public:
  // Moves the pointer to a point of the screens' design layout; the event carries the window's pixel.
  void MoveTo(float designX, float designY) {
    const Vyr::GraphicsSettings& s = Vyr::Root::Get()->GetSettings();
    x_ = static_cast<int>(std::lround(designX * s.width / s.DesignWidth()));
    y_ = static_cast<int>(std::lround(designY * s.height / s.DesignHeight()));
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.x = x_;
    e.motion.y = y_;
    Push(e);
  }
  // The left button goes down or up where the pointer is.
  void LeftButton(bool down) { Button(SDL_BUTTON_LEFT, down); }
  void RightButton(bool down) { Button(SDL_BUTTON_RIGHT, down); }
  void Button(uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x_;
    e.button.y = y_;
    Push(e);
  }
  static void Key(SDL_Scancode scancode, SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = key;
    Push(e);
  }

 private:
  static uint32_t WindowId() { return SDL_GetWindowID(Win32::GetSdlWindow(Vyr::GetAppWindow())); }
  static void Push(SDL_Event& e) {
    if (SDL_PushEvent(&e) != 1) Vyr::Log(Vyr::LOG_ERROR, "posting a window event failed: %s", SDL_GetError());
  }
  int x_ = 0, y_ = 0;
};

// A game controller plugged in as SDL's virtual joystick of the controller type: the XInput stand-in
// opens it among SDL's game controllers and reads what is held here at its next poll, as from a pad
// in the player's hands. Sticks take -1..1 with y upwards, as the game reads them.
class VirtualPad {
 public:
  ~VirtualPad() { Detach(); }
  bool Attach() {
    if (joystick_) return true;
    // The offscreen driver's window never gets the keyboard focus, without which SDL drops the pads'
    // input as meant for another program.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return Failed("starting SDL's controllers");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // SDL maps only the controls the masks name onto its controller layout.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "road pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return Failed("attaching the virtual controller");
    joystick_ = SDL_JoystickOpen(index);
    if (!joystick_) return Failed("opening the virtual controller");
    Release();
    return true;
  }
  void Detach() {
    if (!joystick_) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  bool Attached() const { return joystick_ != nullptr; }
  void Button(SDL_GameControllerButton button, bool down) {
    if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void Axis(SDL_GameControllerAxis axis, float value) {
    if (joystick_)
      SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767)));
  }
  void LeftStick(float x, float y) {
    Axis(SDL_CONTROLLER_AXIS_LEFTX, x);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -y);
  }
  void RightStick(float x, float y) {
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, x);
    Axis(SDL_CONTROLLER_AXIS_RIGHTY, -y);
  }
  // A trigger pulled by 0..1. SDL reads a joystick's whole axis range as the trigger's travel: the
  // axis at rest is its lowest value, not its middle.
  void Trigger(SDL_GameControllerAxis trigger, float pulled) {
    if (joystick_)
      SDL_JoystickSetVirtualAxis(joystick_, trigger,
                                 static_cast<int16_t>(std::lround(std::clamp(pulled, 0.0f, 1.0f) * 65535 - 32768)));
  }
  // Every button up, the sticks centred and the triggers let go.
  void Release() {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) Button(SDL_GameControllerButton(b), false);
    LeftStick(0, 0);
    RightStick(0, 0);
    Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  }

 private:
  bool Failed(const char* what) {
    return Vyr::Fail("%s failed: %s", what, SDL_GetError());
  }
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace VyrTest
