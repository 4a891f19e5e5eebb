#pragma once
// A pad read through XInput.
#include <cstdint>

#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"

namespace Vyr {

class XboxController : public VyrController {
  VYR_DECLARE_CLASS(XboxController)
 public:
  using VyrController::VyrController;
  // Motor strengths 0..1, scaled to the full 16-bit motor speed.
  void Rumble(float left, float right) override;

  uint32_t padIndex = 0;
};

}  // namespace Vyr
