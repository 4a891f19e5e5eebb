#pragma once
// Pads read through XInput, as one of the root's input sources.
#include <cstdint>

#include "engine/core/singleton.h"
#include "engine/storage/input_state.h"

namespace Vyr {

// A pad read through XInput.
class XboxController : public VyrController {
  VYR_DECLARE_CLASS(XboxController)
 public:
  using VyrController::VyrController;
  // Motor strengths 0..1, scaled to the full 16-bit motor speed.
  void Rumble(float left, float right) override;

  uint32_t padIndex = 0;
};

// Reads up to 16 pads through XInput (which answers for the first four).
class XInputSource : public VyrInputSource, public SingletonEx<XInputSource> {
  VYR_DECLARE_CLASS(XInputSource)
 public:
  static constexpr int kControllerCount = 16;
  // Dead zones and ranges of the raw 16-bit sticks and 8-bit triggers.
  static constexpr float kLeftDeadZone = 7849, kLeftRange = 24918;
  static constexpr float kRightDeadZone = 8689, kRightRange = 24078;
  static constexpr int kTriggerThreshold = 30;
  static constexpr float kTriggerRange = 225;

  explicit XInputSource(std::string name = "xinput");
  ~XInputSource() override;

  void Attach() override;
  bool Poll() override;
  bool HadActivity() override { return activity_ != 0; }

  XboxController& Controller(int i) { return controllers_[i]; }

 private:
  XboxController controllers_[kControllerCount];
  // Per pad, the emulated mouse buttons (bit per code) it pressed and has not released yet.
  uint8_t heldMouse_[kControllerCount] = {};
  uint8_t activity_ = 0;
};

}  // namespace Vyr
