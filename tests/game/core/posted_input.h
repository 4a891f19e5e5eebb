#pragma once
// A player's mouse and keyboard for a watcher inside a program run in a child: events pushed for the
// program's window as SDL hands them to the platform layer, which the frame loop turns into the root's
// input at the next frame. A refused event is logged as an error, so the run's log check fails.
#include <SDL2/SDL.h>

#include <cmath>

#include "engine/app/app_window.h"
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
  void LeftButton(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.button = SDL_BUTTON_LEFT;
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
    if (SDL_PushEvent(&e) != 1) Vyr::Root::Log(Vyr::LOG_ERROR, "posting a window event failed: %s", SDL_GetError());
  }
  int x_ = 0, y_ = 0;
};

}  // namespace VyrTest
