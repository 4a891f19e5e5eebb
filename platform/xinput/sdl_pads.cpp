#include "platform/xinput/sdl_pads.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "platform/xinput/xinput.h"

namespace XInput::SdlPads {

namespace {
struct Slots {
  bool started = false;
  bool failed = false;
  SDL_GameController* pads[kSlotCount] = {};
  // Devices found not to be game controllers, by instance id.
  std::set<SDL_JoystickID> notPads;
};

Slots& State() {
  static Slots slots;
  return slots;
}

bool Start() {
  Slots& s = State();
  if (s.started) return true;
  if (s.failed) return false;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    s.failed = true;
    return false;
  }
  s.started = true;
  return true;
}

bool IsOpen(SDL_JoystickID id) {
  for (SDL_GameController* pad : State().pads)
    if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return true;
  return false;
}

int16_t FlipY(int16_t sdlY) {
  // SDL's y grows downwards; -32768 has no positive twin.
  return static_cast<int16_t>(std::clamp(-static_cast<int32_t>(sdlY), -32768, 32767));
}

uint8_t TriggerByte(int16_t axis) {
  return static_cast<uint8_t>(std::clamp(static_cast<int32_t>(axis), 0, 32767) * 255 / 32767);
}
}  // namespace

void Refresh() {
  if (!Start()) return;
  SDL_GameControllerUpdate();
  Slots& s = State();
  for (SDL_GameController*& pad : s.pads) {
    if (pad && !SDL_GameControllerGetAttached(pad)) {
      SDL_GameControllerClose(pad);
      pad = nullptr;
    }
  }
  int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    // Each device is asked once whether it is a controller: SDL looks its mapping up anew at every
    // question, and for some devices (virtual ones among them) adds one more to its list each time,
    // so that asking every frame slowed every frame down as a session went on.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    if (IsOpen(id) || s.notPads.count(id)) continue;
    if (!SDL_IsGameController(i)) {
      s.notPads.insert(id);
      continue;
    }
    auto freeSlot = std::find(std::begin(s.pads), std::end(s.pads), nullptr);
    if (freeSlot == std::end(s.pads)) break;
    *freeSlot = SDL_GameControllerOpen(i);
  }
}

bool Read(int slot, Reading* out) {
  if (slot < 0 || slot >= kSlotCount || !State().started) return false;
  SDL_GameController* pad = State().pads[slot];
  if (!pad) return false;
  struct Map {
    SDL_GameControllerButton button;
    uint16_t bit;
  };
  static const Map kButtons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, XINPUT_GAMEPAD_DPAD_UP},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, XINPUT_GAMEPAD_DPAD_RIGHT},
      {SDL_CONTROLLER_BUTTON_START, XINPUT_GAMEPAD_START},
      {SDL_CONTROLLER_BUTTON_BACK, XINPUT_GAMEPAD_BACK},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, XINPUT_GAMEPAD_LEFT_THUMB},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, XINPUT_GAMEPAD_RIGHT_THUMB},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, XINPUT_GAMEPAD_LEFT_SHOULDER},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER},
      {SDL_CONTROLLER_BUTTON_A, XINPUT_GAMEPAD_A},
      {SDL_CONTROLLER_BUTTON_B, XINPUT_GAMEPAD_B},
      {SDL_CONTROLLER_BUTTON_X, XINPUT_GAMEPAD_X},
      {SDL_CONTROLLER_BUTTON_Y, XINPUT_GAMEPAD_Y},
  };
  Reading r;
  for (const Map& m : kButtons)
    if (SDL_GameControllerGetButton(pad, m.button)) r.buttons |= m.bit;
  r.leftTrigger = TriggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  r.rightTrigger = TriggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  r.leftX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  r.leftY = FlipY(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
  r.rightX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX);
  r.rightY = FlipY(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
  *out = r;
  return true;
}

bool Rumble(int slot, uint16_t left, uint16_t right) {
  if (slot < 0 || slot >= kSlotCount || !State().started || !State().pads[slot]) return false;
  // The longest duration SDL takes; a later call replaces it, and zero speeds stop the motors.
  return SDL_GameControllerRumble(State().pads[slot], left, right, 0xFFFF) == 0;
}

}  // namespace XInput::SdlPads
