/*
 * Builds a card's effects and moves from smaller parts. AddDefaultEffects inserts the shadow and
 * glows under fixed names, and SetGlow later finds them by those names, so it has to run first.
 * The Play functions insert an effect where they need one, then pass flight, spin and zoom
 * animations through Schedule, which wraps them in a delay if asked. The flight sets the length,
 * and the spin and shrink take their rate from it so that they end together.
 */
#include "game/screens/battle_gui/cards/card_effects.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/fx/effect_manager.h"
#include "game/screens/battle_gui/cards/card_background_effect.h"
#include "game/screens/battle_gui/cards/card_delayed_animation.h"
#include "game/screens/battle_gui/cards/card_destroy_animation.h"
#include "game/screens/battle_gui/cards/card_flight_animation.h"
#include "game/screens/battle_gui/cards/card_glow_effect.h"
#include "game/screens/battle_gui/cards/card_rotation_animation.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"
#include "game/screens/battle_gui/cards/card_widget_zoom_anim.h"

namespace DskCardEffectsShared {

// A placed instance of the effect file at the effect's origin, or null (the manager logs why).
Vyr::EffectInstObj* NewInstance(const std::string& file, const char* name) {
  return Vyr::EffectManager::Get()->CreateObjInstance(file, name, {0, 0, 0}, false, false);
}

}  // namespace DskCardEffectsShared

using namespace DskCardEffectsShared;

namespace {

constexpr float kLitGlowScale = 1.1f;
constexpr float kLitShadowScale = 0.8f;
constexpr float kRestScale = 1.0f;
// Progress grows by step * speed, so at 10 a glow change takes 0.1 seconds.
constexpr float kGlowChangeSpeed = 10.0f;
constexpr float kCastEffectScale = 1.85f;
// Equals kCastEffectScale * kAppearZoom (1.85 * 0.75), written out, so it has to be changed along
// with either of them.
constexpr float kAppearEffectScale = 1.3875f;
constexpr float kAppearZoom = 0.75f;
constexpr float kShrunkZoom = 0.05f;
constexpr int32_t kBendMin = -600, kBendMax = -100;

// The rate of a sequence part lasting `seconds`, kept finite for a flight of no length.
float RateOver(float seconds) { return 1.0f / std::max(seconds, CardWidgetAnimBase::kMinDuration); }

// Inserts the animation into the "Animations" group, wrapped in a delayed start when `delay` is set.
void Schedule(CardWidget* widget, CardWidgetAnimation* animation, float delay) {
  // Owns the new animation from here on. When it gets wrapped, the delayed animation takes its own
  // reference before `held` lets go of this one.
  Vyr::StrongRef<CardWidgetAnimation> held(animation);
  if (delay > 0) held = new DskCardDelayedAnimation(delay, animation);
  widget->InsertObject(held.Get(), CardWidget::ANIMATIONS, 1);
}

// The flight between the points, scheduled; returns its duration.
float ScheduleFlight(CardWidget* widget, Vyr::Point2D<float> start, Vyr::Point2D<float> end, float delay) {
  auto* flight = new DskCardFlightAnimation(start.x, start.y, end.x, end.y, kBendMin, kBendMax);
  // Read before the flight is handed over to the widget. The rate is the inverse of the duration:
  // a flight 1000 pixels wide lasts 0.5 seconds and has a rate of 2.
  const float seconds = 1.0f / flight->rate;
  Schedule(widget, flight, delay);
  return seconds;
}

// Both ends are fixed when the zoom is scheduled; a delayed zoom does not look up the card's zoom
// when it starts.
void ScheduleZoom(CardWidget* widget, float from, float to, float rate, float delay) {
  auto* zoom = new CardWidgetZoomAnim("zoom anim");
  zoom->startZoom = from;
  zoom->endZoom = to;
  zoom->rate = rate;
  Schedule(widget, zoom, delay);
}

// The glow of the kind and the shadow, or null for both with the error logged.
bool FindGlowAndShadow(CardWidget* widget, int32_t kind, const char* operation, DskCardGlowEffect** glow,
                       DskCardBackgroundEffect** shadow) {
  const char* glowName = kind == 1 ? DskCardEffects::kWhiteGlowName : DskCardEffects::kBlueGlowName;
  *glow = Vyr::Cast<DskCardGlowEffect>(
      widget ? widget->FindObject(glowName, DskCardGlowEffect::StaticClass(), CardWidget::EFFECTS) : nullptr);
  // A null widget also ends here, before the shadow lookup would dereference it.
  if (!*glow) return Vyr::Fail("DskCardEffects::%s -> Glow not found", operation);
  *shadow = Vyr::Cast<DskCardBackgroundEffect>(
      widget->FindObject(DskCardEffects::kShadowName, DskCardBackgroundEffect::StaticClass(), CardWidget::EFFECTS));
  if (!*shadow) return Vyr::Fail("DskCardEffects::%s -> Shadow not found", operation);
  return true;
}

// Glow and shadow move in opposite directions: lit, the glow grows to 1.1 while the shadow shrinks
// to 0.8; unlit, both go back to 1.0. If either is not found, neither changes.
void SetGlow(CardWidget* widget, int32_t kind, bool lit, const char* operation) {
  DskCardGlowEffect* glow = nullptr;
  DskCardBackgroundEffect* shadow = nullptr;
  if (!FindGlowAndShadow(widget, kind, operation, &glow, &shadow)) return;
  glow->Retarget(lit ? kLitGlowScale : kRestScale, kGlowChangeSpeed);
  shadow->Retarget(lit ? kLitShadowScale : kRestScale, kGlowChangeSpeed);
}

}  // namespace

// ---- the eased scale ----

// ---- the startup flash ----

// ---- the card's effects and sequences ----

namespace DskCardEffects {

void AddDefaultEffects(CardWidget* widget) {
  if (!widget) return;
  Vyr::StrongRef<Vyr::EffectInstObj> shadowInstance(new Vyr::EffectInstObj("shadow_effect", {0, 0, 0}));
  shadowInstance->SetEffect(
      Vyr::Cast<Vyr::ParticleEffect>(Vyr::EffectManager::Get()->GetResource(kShadowEffect, false)));
  Vyr::StrongRef<DskCardBackgroundEffect> shadow(new DskCardBackgroundEffect(kShadowName, shadowInstance.Get()));
  shadow->faces = CardWidgetEffect::kFront | CardWidgetEffect::kBack;
  shadow->layer = 1;
  shadow->applyCardTransforms = true;
  widget->InsertObject(shadow.Get(), CardWidget::EFFECTS, 1);
  // Name and kind have to agree with FindGlowAndShadow, which looks for the white name on kind 1
  // and the blue name on the rest.
  for (auto [name, kind] : {std::pair{kBlueGlowName, 0}, {kWhiteGlowName, 1}}) {
    Vyr::StrongRef<DskCardGlowEffect> glow(new DskCardGlowEffect(name, kind));
    widget->InsertObject(glow.Get(), CardWidget::EFFECTS, 1);
  }
}

void EnableGlow(CardWidget* widget, int32_t kind) { SetGlow(widget, kind, true, "EnableGlow"); }

void DisableGlow(CardWidget* widget, int32_t kind) { SetGlow(widget, kind, false, "DisableGlow"); }

// Types 1 to 3 have their own file; any other value, 0 included, gets the attack effect.
Vyr::StrongRef<CardWidgetEffect> CreateCastEffect(int32_t cardType) {
  const char* file = cardType == 1   ? "effects\\card_cast_skill_fx.vyr"
                     : cardType == 2 ? "effects\\card_cast_influence_fx.vyr"
                     : cardType == 3 ? "effects\\card_cast_status_fx.vyr"
                                     : "effects\\card_cast_attack_fx.vyr";
  Vyr::EffectInstObj* instance = NewInstance(file, "play");
  if (instance) instance->scale = {kCastEffectScale, kCastEffectScale};
  Vyr::StrongRef<CardWidgetEffect> effect(new CardWidgetEffect("play", instance));
  effect->layer = 1;
  effect->applyCardTransforms = true;
  return effect;
}

void AddSpinAndShrink(CardWidget* widget, float seconds, float delay) {
  const float rate = RateOver(seconds);
  auto* spin = new DskCardRotationAnimation("rotation");
  // Rotation and zoom are read at the time of the call, not when the delay is up.
  spin->from = widget->rotation.x;
  // Rotation counts in turns: a card at 0.25 spins to 1.25 and looks the same at the end.
  spin->to = spin->from + 1.0f;
  spin->rate = rate;
  Schedule(widget, spin, delay);
  ScheduleZoom(widget, widget->zoom, kShrunkZoom, rate, delay);
}

// The burst starts at once, while flight, spin and shrink wait for the same kCastDelay. With a
// flight of 0.5 seconds the result is 0.35 + 0.5 = 0.85.
float PlayCastFlight(CardWidget* widget, int32_t cardType, Vyr::Point2D<float> start, Vyr::Point2D<float> end) {
  if (!widget) return 0;
  widget->InsertObject(CreateCastEffect(cardType).Get(), CardWidget::EFFECTS, 1);
  const float seconds = ScheduleFlight(widget, start, end, kCastDelay);
  AddSpinAndShrink(widget, seconds, kCastDelay);
  return kCastDelay + seconds;
}

float PlayFlight(CardWidget* widget, Vyr::Point2D<float> start, Vyr::Point2D<float> end) {
  if (!widget) return 0;
  const float seconds = ScheduleFlight(widget, start, end, 0);
  AddSpinAndShrink(widget, seconds, 0);
  return seconds;
}

float PlayAppearFlight(CardWidget* widget, const std::string& effectFile, Vyr::Point2D<float> start,
                       Vyr::Point2D<float> end) {
  if (!widget) return 0;
  // Invisible at the start point until the zoom brings it in.
  widget->MoveTo(start.x, start.y, 0, 0);
  widget->ZoomTo(0, 0);
  Vyr::EffectInstObj* instance = NewInstance(effectFile, "appear");
  if (instance) instance->scale = {kAppearEffectScale, kAppearEffectScale};
  Vyr::StrongRef<CardWidgetEffect> effect(new CardWidgetEffect("appear", instance));
  effect->layer = 1;
  effect->applyCardTransforms = false;
  widget->InsertObject(effect.Get(), CardWidget::EFFECTS, 1);
  // At rate 10 this zoom takes 0.1 seconds, so it runs from about 0.1 to 0.2 seconds and is over
  // well before the flight and the shrink begin at kAppearDelay.
  ScheduleZoom(widget, 0, kAppearZoom, 10.0f, 0.1f);
  const float seconds = ScheduleFlight(widget, start, end, kAppearDelay);
  // Starts from the constant and not from widget->zoom, because the zoom-in above has not run yet.
  ScheduleZoom(widget, kAppearZoom, kShrunkZoom, RateOver(seconds), kAppearDelay);
  return kAppearDelay + seconds;
}

// The Play functions leave the card in its parents. A caller who wants it gone on arrival can pass
// the seconds they return.
void AddDestroyAnimation(CardWidget* widget, float seconds) {
  if (!widget) return;
  Vyr::StrongRef<DskCardDestroyAnimation> destroy(new DskCardDestroyAnimation("destroy"));
  destroy->SetDuration(seconds);
  widget->InsertObject(destroy.Get(), Vyr::VYR_GROUP_DEFAULT, 1);
}

}  // namespace DskCardEffects
