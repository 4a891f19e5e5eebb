#pragma once
// A pad read through Steam Input.
#include <cstdint>

#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"

namespace Vyr {

class VyrSteamController : public VyrController {
  VYR_DECLARE_CLASS(VyrSteamController)
 public:
  using VyrController::VyrController;
  // Motor strengths 0..1, scaled to the full 16-bit motor speed as the XInput pads do.
  void Rumble(float left, float right) override;

  uint64_t handle = 0;
};

}  // namespace Vyr
