#pragma once
// Four pad slots over SDL game controllers, shared by the XInput and Steam Input stand-ins.
#include <cstdint>

namespace XInput::SdlPads {

constexpr int kSlotCount = 4;

// A pad's raw reading in the packed XInput form.
struct Reading {
  uint16_t buttons = 0;
  uint8_t leftTrigger = 0, rightTrigger = 0;
  int16_t leftX = 0, leftY = 0, rightX = 0, rightY = 0;  // y up is positive
};

// Re-reads the controllers: opens newly attached ones into free slots and closes detached ones.
// Starts SDL's controller subsystem on first use; without it every slot stays empty.
void Refresh();
// The reading of `slot`; false when no pad sits there.
bool Read(int slot, Reading* out);
// Motor speeds 0..65535; they last until set again.
bool Rumble(int slot, uint16_t left, uint16_t right);

}  // namespace XInput::SdlPads
