#pragma once
// The particle effects every card carries (a shadow and two glows, hidden behind the card until
// lit), the flash over a battle's first hand, and the sequences that cast a card, fly it to a pile
// or bring it in: each inserts an effect and animations into the card widget and says how long it
// takes.
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_widget.h"

namespace DskCardEffects {

inline constexpr const char* kShadowEffect = "effects\\card_shadow.vyr";
inline constexpr const char* kShadowName = "shadow";
inline constexpr const char* kBlueGlowName = "blue_glow";
inline constexpr const char* kWhiteGlowName = "white_glow";
// The wait before a cast card takes off, and before a card brought in flies.
inline constexpr float kCastDelay = 0.35f;
inline constexpr float kAppearDelay = 0.75f;

// The shadow and the blue and white glows, into the "Effects" group.
void AddDefaultEffects(CardWidget* widget);
// Lights a glow (kind 1 white, other kinds blue) around the card, or puts it back.
void EnableGlow(CardWidget* widget, int32_t kind);
void DisableGlow(CardWidget* widget, int32_t kind);
// The burst of a card of that type being cast (referenced; without instance when its file fails).
Vyr::StrongRef<CardWidgetEffect> CreateCastEffect(int32_t cardType);
// Each returns the seconds until the card has arrived.
float PlayCastFlight(CardWidget* widget, int32_t cardType, Vyr::Point2D<float> start, Vyr::Point2D<float> end);
float PlayFlight(CardWidget* widget, Vyr::Point2D<float> start, Vyr::Point2D<float> end);
float PlayAppearFlight(CardWidget* widget, const std::string& effectFile, Vyr::Point2D<float> start,
                       Vyr::Point2D<float> end);
// One full turn and a zoom down to nothing over `seconds` (0.0001 at least), started after `delay`
// (directly when it is 0 or less).
void AddSpinAndShrink(CardWidget* widget, float seconds, float delay);
// Removes the card from its parents after `seconds`.
void AddDestroyAnimation(CardWidget* widget, float seconds);

}  // namespace DskCardEffects

// An effect whose instance's "Scale" eases from one value to another at `speed` per second.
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

// A card-shaped glow: kind 1 white, any other kind blue.
class DskCardGlowEffect : public DskCardBackgroundEffect {
  VYR_DECLARE_CLASS(DskCardGlowEffect)
 public:
  static constexpr const char* kBlueEffect = "effects\\card_glow_blue.vyr";
  static constexpr const char* kWhiteEffect = "effects\\card_glow_white.vyr";
  explicit DskCardGlowEffect(std::string name = "unnamed", int32_t kind = 0);
};

// The blue glow flashing once after a delay and then removing itself.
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
