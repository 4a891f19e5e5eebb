#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/class_registry.h"

namespace Vyr {

// Key-state byte of keys, mouse buttons and pad buttons.
enum KeyStateBits : uint8_t { KEY_HELD = 1, KEY_PRESSED = 2, KEY_RELEASED = 4 };

// One pad: sticks, triggers and 32 buttons under one shared numbering.
class VyrController : public Object {
  VYR_DECLARE_CLASS(VyrController)
 public:
  explicit VyrController(std::string name = "Unnamed object") : Object(std::move(name)) {}
  virtual void Rumble(float left, float right) {}

  uint8_t connected = 0;
  float leftStickX = 0, leftStickY = 0, rightStickX = 0, rightStickY = 0;
  float leftTrigger = 0, rightTrigger = 0;
  uint8_t buttons[32] = {};
};

// A device back end in the root's "Input Sources" group, polled once per frame.
class VyrInputSource : public Object {
  VYR_DECLARE_CLASS(VyrInputSource)
 public:
  using Object::Object;
  // Appends the source's controllers to the input state's controller list.
  virtual void Attach() {}
  // Reads the device; true stops the polling of the sources after this one for the frame.
  virtual bool Poll() { return false; }
  virtual bool HadActivity() { return false; }
};

// Every input of the program ends here; edges live for exactly one frame.
struct InputState {
  static constexpr int kKeyCount = 256;
  static constexpr int kLeftDoubleClick = 177;
  static constexpr int kRightDoubleClick = 178;

  std::vector<VyrController*> controllers;
  VyrController* activePad = nullptr;
  WeakRef touchSource;
  float touchLookupTimer = 1.0f;
  uint8_t keys[kKeyCount] = {};
  int32_t cursorX = 0, cursorY = 0;
  int32_t previousCursorX = 0, previousCursorY = 0;
  float wheel = 0;
  float padCursorSpeed = 800.0f;
  uint8_t blocked = 0;
  uint8_t autoUnblock = 1;
  uint8_t padMode = 0;
  int32_t cursorUsers = 0;

  void Reset();
  // End of frame: edges cleared, blocking lifted when auto-unblock is set, wheel zeroed.
  void Update(float dt);
  // On deactivation every held key becomes exactly released-this-frame.
  void ReleaseHeldKeys();

  bool IsKeyPressed(int key) const { return !blocked && InRange(key) && (keys[key] & KEY_PRESSED); }
  bool IsKeyDown(int key) const { return !blocked && InRange(key) && (keys[key] & KEY_HELD); }

 private:
  static bool InRange(int key) { return key >= 0 && key < kKeyCount; }
};

}  // namespace Vyr
