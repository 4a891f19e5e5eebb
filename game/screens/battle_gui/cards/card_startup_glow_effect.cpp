/*
 * Runs a delay and a single flash on one progress value, which starts at minus the delay and ends
 * at 1. Each Update moves that value, derives the glow's power from it and detaches the effect at
 * the end. If the glow could not be created, the effect still counts down and detaches.
 */
#include "game/screens/battle_gui/cards/card_startup_glow_effect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/app_hooks.h"
#include "engine/core/log_sink.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_glow_effect.h"

using namespace DskCardEffectsShared;

namespace {

Vyr::Object* NamedStartupGlow(const char* name) { return new DskCardStartupGlowEffect(1.0f, name ? name : "", 1.3f); }
Vyr::RefObj* DefaultStartupGlow() { return new DskCardStartupGlowEffect(1.0f, "unnamed", 1.3f); }

}  // namespace

VYR_IMPLEMENT_CLASS(DskCardStartupGlowEffect, "DskCardStartupGlowEffect", &NamedStartupGlow, &DefaultStartupGlow,
                    nullptr, nullptr, VYR_BASE(DskCardStartupGlowEffect, DskCardBackgroundEffect))

DskCardStartupGlowEffect::DskCardStartupGlowEffect(float flashRate, std::string name, float delay)
    : DskCardBackgroundEffect(std::move(name)), rate(flashRate > kMinRate ? flashRate : kMinRate),
      flashProgress(-delay) {
  Vyr::EffectInstObj* instance = NewInstance(DskCardGlowEffect::kBlueEffect, "glow");
  if (!instance) {
    Vyr::Log(Vyr::LOG_ERROR, "DskCardStartupGlowEffect::DskCardStartupGlowEffect -> Cannot create startup glow fx");
    return;
  }
  SetInstance(instance);
  instance->scale = {1.2f, 1.2f};
  instance->power = 0;
  layer = 1;
  applyCardTransforms = true;
}

int DskCardStartupGlowEffect::Update(Vyr::VyrTime elapsed) {
  float rest = static_cast<float>(elapsed);
  if (flashProgress < 0) {
    // The delay uses up the time first; only what is left flashes.
    const float used = std::min(-flashProgress, rest);
    flashProgress += used;
    rest -= used;
  }
  flashProgress += rest * rate;
  if (Vyr::EffectInstObj* instance = GetInstance()) {
    // The power rises and falls symmetrically: progress 0.25 gives 0.5 before easing, 0.5 gives
    // the peak of 1, and 1 gives 0 again.
    const float e = std::clamp(flashProgress, 0.0f, 1.0f);
    instance->power = Vyr::EaseInOutQuad(1.0f - std::fabs(2.0f * e - 1.0f));
  }
  // Receives only the time left after the delay, so the base effect gets 0 while the delay runs.
  Advance(rest);
  if (flashProgress >= 1.0f) DetachFromParents();
  return 1;
}
