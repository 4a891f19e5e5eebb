#pragma once
// Reads up to 16 pads through XInput (which answers for the first four).
#include <cstdint>
#include <string>

#include "engine/app/xbox_controller.h"
#include "engine/core/singleton.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"

namespace Vyr {

class XboxController;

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
