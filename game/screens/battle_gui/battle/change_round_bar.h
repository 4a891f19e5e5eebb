#pragma once
// The banner that sweeps across the battle screen between turns: the ending side's turn (or the
// battle's beginning) slides out, the beginning side's turn slides in, and at the end of a battle the
// victory or defeat line takes its place; the band's tint blends from one side's colour to the other.
#include <cstdint>
#include <string>

#include "game/screens/battle_gui/battle/information_bar.h"

class DskChangeRoundBar : public DskInformationBar {
  VYR_DECLARE_CLASS(DskChangeRoundBar)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Outcome : int32_t { TURN_CHANGE = 0, VICTORY = 1, DEFEAT = 2 };
  static constexpr const char* kSideMenuSound = "sound\\side_menu_open.ogg";

  explicit DskChangeRoundBar(std::string name = "unnamed");

  // Starts the banner from the appear phase with the texts of this change.
  void Show(bool playerTurnBegins, int32_t round);
  // The appear, shown and disappear phases together.
  float GetTotalDuration() const { return appearDuration_ + shownDuration_ + disappearDuration_; }

  void UpdateAppear(float dt) override;
  void UpdateShown(float dt) override;
  void UpdateDisappear(float dt) override;
  int Render(Vyr::VyrTime dt) override;
  // The localized text sliding out.
  std::string GetOutgoingText() override;
  // The localized line sliding in and, for the player's turn, the round line below it.
  DskInformationBarTexts GetIncomingTexts() override;

  Vyr::Color GetOutgoingColour() const;
  Vyr::Color GetIncomingColour() const;
  // The music jingle that opens the banner for the outcome and side.
  static const char* JingleFor(int32_t outcome, bool playerTurnBegins);

  Vyr::Color playerColour{0x507D8BC4u};
  Vyr::Color enemyColour{0x46B68B8Cu};
  Vyr::Color victoryColour{0x3259AC66u};
  Vyr::Color defeatColour{0x4B842D2Du};
  Vyr::Color currentColour{0u};
  int32_t round = 1;
  bool playerTurnBegins = true;
  // Written by the battle's round transition before Show.
  int32_t outcome = TURN_CHANGE;

 private:
  bool IncomingPlayerTurn() const { return outcome == TURN_CHANGE && playerTurnBegins; }
};
