/*
 * Picks one of two effect files by kind and sets up its instance; the easing of the scale is
 * inherited. The two factories for the class registration make kind 0, a blue glow.
 */
#include "game/screens/battle_gui/cards/card_glow_effect.h"

#include <utility>

#include "engine/app/app_hooks.h"
#include "engine/core/log_sink.h"
#include "game/screens/battle_gui/cards/card_effects.h"

using namespace DskCardEffectsShared;

namespace {

Vyr::Object* NamedGlow(const char* name) { return new DskCardGlowEffect(name ? name : "", 0); }
Vyr::RefObj* DefaultGlow() { return new DskCardGlowEffect("unnamed", 0); }

}  // namespace

VYR_IMPLEMENT_CLASS(DskCardGlowEffect, "DskCardGlowEffect", &NamedGlow, &DefaultGlow, nullptr, nullptr,
                    VYR_BASE(DskCardGlowEffect, DskCardBackgroundEffect))

DskCardGlowEffect::DskCardGlowEffect(std::string name, int32_t kind) : DskCardBackgroundEffect(std::move(name)) {
  Vyr::EffectInstObj* instance = NewInstance(kind == 1 ? kWhiteEffect : kBlueEffect, "glow");
  // The glow object exists even so: Advance skips a missing instance, and the name set above still
  // lets it be found.
  if (!instance) {
    Vyr::Log(Vyr::LOG_ERROR, "DskCardGlowEffect::DskCardGlowEffect -> Cannot create glow fx");
    return;
  }
  SetInstance(instance);
  instance->scale = {1.0f, 1.0f};
  instance->power = 1.0f;
  layer = 1;
  applyCardTransforms = true;
}
