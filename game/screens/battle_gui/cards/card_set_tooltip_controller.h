#pragma once
// Shows the tooltip of a set's highlighted card once the pointer has rested on it for a delay: the
// card's keyword explanations, or (recursive) the cards and keywords it leads to.
#include <string>

#include "game/screens/battle_gui/cards/card_set_input.h"

class CardWidget;

class CardSetTooltipController : public CardSetInput {
  VYR_DECLARE_CLASS(CardSetTooltipController)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit CardSetTooltipController(std::string name = "unnamed") : CardSetInput(std::move(name)) {}

  // Asks for the tooltip in every frame once the delay has run out; the tooltip system keeps the
  // latest request.
  int Update(Vyr::VyrTime elapsed) override;

  float GetDelay() const { return delay_; }
  // Also restarts the countdown.
  void SetDelay(float seconds);
  float GetCountdown() const { return countdown_; }

  bool enabled = true;
  bool recursive = true;
  // Cards shown locked or with placeholder art get a tooltip too.
  bool ignoreLock = false;

 private:
  float delay_ = 0;
  float countdown_ = 0;
  // The card last considered; compared only, never dereferenced.
  const CardWidget* shownCard_ = nullptr;
};
