#pragma once
// The blue glow flashing once after a delay and then removing itself.
#include <string>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_background_effect.h"

class DskCardStartupGlowEffect : public DskCardBackgroundEffect {
  VYR_DECLARE_CLASS(DskCardStartupGlowEffect)
 public:
  static constexpr float kMinRate = 0.001f;
  explicit DskCardStartupGlowEffect(float rate = 1.0f, std::string name = "unnamed", float delay = 1.3f);
  int Update(Vyr::VyrTime elapsed) override;

  float rate;
  // Negative while the delay runs; the flash ends at 1.
  float flashProgress;
};
