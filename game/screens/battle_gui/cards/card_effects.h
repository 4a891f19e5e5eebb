#pragma once
// The particle effects every card carries (a shadow and two glows, hidden behind the card until
// lit), the flash over a battle's first hand, and the sequences that cast a card, fly it to a pile
// or bring it in: each inserts an effect and animations into the card widget and says how long it
// takes.
#include <cstdint>
#include <string>

#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_effect.h"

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

namespace DskCardEffectsShared {

// A placed instance of the effect file at the effect's origin, or null (the manager logs why).
Vyr::EffectInstObj* NewInstance(const std::string& file, const char* name);

}  // namespace DskCardEffectsShared
