/*
 * Adds only the choice of effect file to the inherited easing, so Retarget and Update work on a
 * glow just as they do on the shadow.
 */
#pragma once
// A card-shaped glow: kind 1 white, any other kind blue.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_background_effect.h"

class DskCardGlowEffect : public DskCardBackgroundEffect {
  VYR_DECLARE_CLASS(DskCardGlowEffect)
 public:
  static constexpr const char* kBlueEffect = "effects\\card_glow_blue.vyr";
  static constexpr const char* kWhiteEffect = "effects\\card_glow_white.vyr";
  explicit DskCardGlowEffect(std::string name = "unnamed", int32_t kind = 0);
};
