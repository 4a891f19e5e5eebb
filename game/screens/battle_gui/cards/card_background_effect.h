#pragma once
// An effect whose instance's "Scale" eases from one value to another at `speed` per second.
#include <string>
#include <utility>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_widget_effect.h"

class DskCardBackgroundEffect : public CardWidgetEffect {
  VYR_DECLARE_CLASS(DskCardBackgroundEffect)
 public:
  explicit DskCardBackgroundEffect(std::string name = "unnamed", Vyr::EffectInstObj* instance = nullptr)
      : CardWidgetEffect(std::move(name), instance) {}
  int Update(Vyr::VyrTime elapsed) override;

  float CurrentScale() const { return fromScale + (toScale - fromScale) * progress; }
  // Eases from the scale shown now to `target` in 1 / speed seconds.
  void Retarget(float target, float newSpeed);

  float fromScale = 1.0f, toScale = 1.0f;
  float speed = 1.0f;
  float progress = 1.0f;

 protected:
  // Advances the ease by `step` seconds, writes the scale and steps the instance.
  void Advance(float step);
};
