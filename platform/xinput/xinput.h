#pragma once
// The pad interface the engine's XInput source reads: four pad slots with a packed button word,
// 8-bit triggers and 16-bit sticks, and two motor speeds. SDL game controllers stand behind it;
// tests install a feed that hands out states they set themselves.
#include <cstdint>

namespace XInput {

using DWORD = uint32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using SHORT = int16_t;

constexpr DWORD XUSER_MAX_COUNT = 4;

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_BAD_ARGUMENTS = 160;
constexpr DWORD ERROR_DEVICE_NOT_CONNECTED = 1167;

// Button bits of the packed button word.
constexpr WORD XINPUT_GAMEPAD_DPAD_UP = 0x0001;
constexpr WORD XINPUT_GAMEPAD_DPAD_DOWN = 0x0002;
constexpr WORD XINPUT_GAMEPAD_DPAD_LEFT = 0x0004;
constexpr WORD XINPUT_GAMEPAD_DPAD_RIGHT = 0x0008;
constexpr WORD XINPUT_GAMEPAD_START = 0x0010;
constexpr WORD XINPUT_GAMEPAD_BACK = 0x0020;
constexpr WORD XINPUT_GAMEPAD_LEFT_THUMB = 0x0040;
constexpr WORD XINPUT_GAMEPAD_RIGHT_THUMB = 0x0080;
constexpr WORD XINPUT_GAMEPAD_LEFT_SHOULDER = 0x0100;
constexpr WORD XINPUT_GAMEPAD_RIGHT_SHOULDER = 0x0200;
constexpr WORD XINPUT_GAMEPAD_A = 0x1000;
constexpr WORD XINPUT_GAMEPAD_B = 0x2000;
constexpr WORD XINPUT_GAMEPAD_X = 0x4000;
constexpr WORD XINPUT_GAMEPAD_Y = 0x8000;

struct XINPUT_GAMEPAD {
  WORD wButtons = 0;
  BYTE bLeftTrigger = 0;
  BYTE bRightTrigger = 0;
  SHORT sThumbLX = 0;
  SHORT sThumbLY = 0;  // up is positive
  SHORT sThumbRX = 0;
  SHORT sThumbRY = 0;
};

struct XINPUT_STATE {
  DWORD dwPacketNumber = 0;
  XINPUT_GAMEPAD Gamepad;
};

struct XINPUT_VIBRATION {
  WORD wLeftMotorSpeed = 0;
  WORD wRightMotorSpeed = 0;
};

// The state of pad `userIndex`; ERROR_DEVICE_NOT_CONNECTED for an empty slot or an index of 4 or more.
DWORD XInputGetState(DWORD userIndex, XINPUT_STATE* state);
// Sets the motor speeds of pad `userIndex`; they stay until set again.
DWORD XInputSetState(DWORD userIndex, XINPUT_VIBRATION* vibration);

// What answers the two calls above.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual DWORD GetState(DWORD userIndex, XINPUT_STATE* state) = 0;
  virtual DWORD SetState(DWORD userIndex, const XINPUT_VIBRATION& vibration) = 0;
};

// Installs `backend` (not owned) in place of the SDL one; null restores the SDL back end.
void SetBackend(Backend* backend);

// A back end whose pads are whatever the test sets.
class Feed : public Backend {
 public:
  DWORD GetState(DWORD userIndex, XINPUT_STATE* state) override;
  DWORD SetState(DWORD userIndex, const XINPUT_VIBRATION& vibration) override;

  // Connects pad `index` (0 to 3) with `gamepad`; the packet number advances.
  void Set(DWORD index, const XINPUT_GAMEPAD& gamepad);
  void Disconnect(DWORD index);
  const XINPUT_VIBRATION& Vibration(DWORD index) const { return vibration_[index % XUSER_MAX_COUNT]; }

 private:
  bool connected_[XUSER_MAX_COUNT] = {};
  XINPUT_STATE state_[XUSER_MAX_COUNT];
  XINPUT_VIBRATION vibration_[XUSER_MAX_COUNT];
};

}  // namespace XInput
