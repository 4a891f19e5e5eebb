#pragma once
// Sets the card on fire with a sound, hides it in the flames and removes it at the end.
#include <string>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

class DskCardExhaustAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardExhaustAnimation)
 public:
  static constexpr const char* kEffect = "effects\\card_exhaust_fx.vyr";
  static constexpr const char* kSound = "sound_emw\\monst_misc\\fire_death.ogg";
  static constexpr float kDefaultRate = 0.4f;
  // The flames' size relative to the card's zoom target.
  static constexpr float kFlameScale = 1.85f;
  // Where the card vanishes inside the flames.
  static constexpr float kHideProgress = 0.17f;

  explicit DskCardExhaustAnimation(std::string name);
  int Apply(CardWidget& owner, float elapsed) override;

  float lastProgress = 0;
  bool started = false;
};
