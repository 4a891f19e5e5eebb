#pragma once
// Keyboard, mouse and pad state: the per-frame input record.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/storage/controller.h"

namespace Vyr {

// Key-state byte of keys, mouse buttons and pad buttons.
enum KeyStateBits : uint8_t { KEY_HELD = 1, KEY_PRESSED = 2, KEY_RELEASED = 4 };

// Every input of the program ends here; edges live for exactly one frame.
struct InputState {
  // One byte per virtual-key code 0..255: code 255 is stored too (pad presses use it).
  static constexpr int kKeyCount = 256;
  static constexpr int kLeftDoubleClick = 177;
  static constexpr int kRightDoubleClick = 178;
  // The class whose first instance in the "Input Sources" group is the touch source.
  static constexpr const char* kTouchSourceClass = "VyrTouchInputSource";

  enum DeviceKind : int { DEVICE_MOUSE = 0, DEVICE_PAD = 1, DEVICE_TOUCH = 2 };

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
  // Permission for controller scrolling of GUI lists and bars; the toolkit only reads it.
  uint8_t analogScroll = 1;

  void Reset();
  // End of frame: edges cleared, blocking lifted when auto-unblock is set, wheel zeroed, the pad
  // moves or parks the cursor, the touch source is looked up and updated.
  void Update(float dt);
  // On deactivation every held key becomes exactly released-this-frame.
  void ReleaseHeldKeys();

  bool IsKeyPressed(int key) const { return !blocked && InRange(key) && (keys[key] & KEY_PRESSED); }
  bool IsKeyDown(int key) const { return !blocked && InRange(key) && (keys[key] & KEY_HELD); }
  bool IsAnyPressed() const;
  // Browser, volume and media keys (and the double-click states among them) do not count.
  bool IsAnyDown() const;
  bool IsPadCursor() const { return cursorUsers > 0 && padMode; }
  bool IsPadOnly() const { return padMode && cursorUsers == 0; }
  int GetDeviceKind() const;
  // "_pad", "_touch" or empty: appended to resource and text names to pick the device's variant.
  std::string GetDeviceSuffix() const;
  // The touch source, or null.
  Object* GetTouchSource() const;

  // The touch back end answers whether a source's current touch is active; it installs this when
  // it is linked in. Without it no touch counts as input.
  using TouchActiveQuery = bool (*)(Object* touchSource);
  static void SetTouchActiveQuery(TouchActiveQuery query);

 private:
  static bool InRange(int key) { return key >= 0 && key < kKeyCount; }
  bool TouchActive() const;
};

}  // namespace Vyr
