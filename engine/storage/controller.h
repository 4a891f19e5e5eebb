#pragma once
// One pad: sticks, triggers and 32 buttons under one shared numbering.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/class_registry.h"

namespace Vyr {

class VyrController : public Object {
  VYR_DECLARE_CLASS(VyrController)
 public:
  enum Button : int {
    BUTTON_X = 0,
    BUTTON_Y = 1,
    BUTTON_A = 2,
    BUTTON_B = 3,
    BUTTON_LEFT_TRIGGER = 4,
    BUTTON_RIGHT_TRIGGER = 5,
    BUTTON_RIGHT_SHOULDER = 6,
    BUTTON_LEFT_SHOULDER = 7,
    BUTTON_DPAD_LEFT = 8,
    BUTTON_DPAD_RIGHT = 9,
    BUTTON_DPAD_UP = 10,
    BUTTON_DPAD_DOWN = 11,
    BUTTON_START = 12,
    BUTTON_BACK = 13,
    BUTTON_RIGHT_STICK = 14,
    BUTTON_LEFT_STICK = 15,
    BUTTON_GENERIC_FIRST = 16,  // ten generic buttons, 16..25
    BUTTON_COUNT = 32,
  };

  explicit VyrController(std::string name = "Unnamed object") : Object(std::move(name)) {}
  virtual void Rumble(float left, float right) {}

  // Queries answer false while the root's input is blocked.
  bool IsPressed(int button) const;
  bool IsDown(int button) const;
  // Any button, and only while no open screen needs a pointer (the pad then works as the mouse).
  bool IsAnyPressed() const;
  bool IsAnyDown() const;

  uint8_t connected = 0;
  float leftStickX = 0, leftStickY = 0, rightStickX = 0, rightStickY = 0;
  float leftTrigger = 0, rightTrigger = 0;
  uint8_t buttons[BUTTON_COUNT] = {};
};

}  // namespace Vyr
