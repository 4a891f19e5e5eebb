#pragma once
// The hand of a battle: a fanned card hand that slides below the screen's edge while the battle
// screen fades or a companion's hand takes its place, ducks for a moment while a dragged card
// passes over it, follows the player's hand-size settings while the battle runs, and keeps the
// mouse for itself while the pointer acts on its cards.
#include <cstdint>
#include <string>

#include "game/screens/battle_gui/cards/card_hand.h"

class DskBattleCardHand : public CardHand {
  VYR_DECLARE_CLASS(DskBattleCardHand)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr float kRadius = 1800.0f;
  static constexpr float kSpacing = 110.0f;
  static constexpr float kWidth = 1270.0f;
  // A hidden hand stands this many of its heights below home.
  static constexpr float kHiddenDrop = 1.5f;
  // How fast the hand ducks and comes back, in fractions of the way per second.
  static constexpr float kLowerRate = 3.0f;
  static constexpr float kTooltipDelay = 0.5f;

  // `mode` is the hotkey set of the hand's mouse input: 1 the local hand, 3-5 companion hands.
  explicit DskBattleCardHand(std::string name = "unnamed", uint8_t mode = 0);
  ~DskBattleCardHand() override;

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // Places the hand from its home, the shown factor and the lowered amount.
  void UpdatePosition();
  // The number keys pick cards only while the hand is fully raised.
  bool AcceptsHotkeys() override { return shownFactor >= 1.0f; }

  // The hand's height, card width and highlight zoom: the game's settings, or the default ones when
  // no game runs.
  static float SettingHandHeight();
  static float SettingCardWidth();
  static float SettingHighlightZoom();

  Vyr::Point2D<float> home{0, 0};
  float (*positionEasing)(float) = nullptr;
  // 1 raised and usable, 0 lowered out of sight; written from outside every frame.
  float shownFactor = 0;
  // While above 0 the hand ducks.
  float lowerTimer = 0;
  float loweredAmount = 0;
  // The share of the setting's card width the cards are drawn at; the battle shrinks it as the hand
  // fills.
  float cardScale = 1.0f;
};
