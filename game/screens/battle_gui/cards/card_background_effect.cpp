/*
 * Eases an effect's scale: Retarget sets a new ease, and each Update advances progress, writes the
 * interpolated scale to the instance and steps it.
 */
#include "game/screens/battle_gui/cards/card_background_effect.h"

#include <algorithm>

#include "engine/app/app_hooks.h"

namespace {

Vyr::Object* NamedBackground(const char* name) { return new DskCardBackgroundEffect(name ? name : ""); }
Vyr::RefObj* DefaultBackground() { return new DskCardBackgroundEffect("unnamed"); }

}  // namespace

VYR_IMPLEMENT_CLASS(DskCardBackgroundEffect, "DskCardBackgroundEffect", &NamedBackground, &DefaultBackground, nullptr,
                    nullptr, VYR_BASE(DskCardBackgroundEffect, CardWidgetEffect))

void DskCardBackgroundEffect::Retarget(float target, float newSpeed) {
  // Read before toScale and progress change, since CurrentScale uses both. Retargeted halfway from
  // 1.0 to 1.1, the ease goes on from 1.05 without a jump.
  fromScale = CurrentScale();
  toScale = target;
  speed = newSpeed;
  progress = 0;
}

void DskCardBackgroundEffect::Advance(float step) {
  progress = std::clamp(progress + step * speed, 0.0f, 1.0f);
  if (Vyr::EffectInstObj* instance = GetInstance()) {
    const float scale = CurrentScale();
    instance->scale = {scale, scale};
    instance->Update(step);
  }
}

int DskCardBackgroundEffect::Update(Vyr::VyrTime elapsed) {
  Advance(static_cast<float>(elapsed));
  return 1;
}
