#pragma once
// What the battle asks of its screen. The battle screen implements it; the battle states and the
// controller reach the screen only through this (the controller also hands it the events it shows).
#include <cstdint>

#include "engine/core/class_registry.h"

class DskCardInstance;
class DskCharacterDungeonComponent;
class DskCharacterInstanceBase;
class DskDungeon;

class IDskBattleScreen {
  VYR_DECLARE_INTERFACE(IDskBattleScreen)
 public:
  // The turn's highlight starts this many seconds after the player's turn begins.
  static constexpr float kStartupGlowDelay = 1.3f;

  // Builds the screen's widgets for the local hero.
  virtual void Init(DskCharacterInstanceBase* character) = 0;
  virtual void SetBattleBoard(DskDungeon* board) = 0;
  // The screen shows itself, its global influences fading in.
  virtual void Reveal() = 0;

  // Whether the local hero's turn runs.
  virtual void SetTurnActive(bool active) = 0;
  virtual void UpdateEndTurnButton(bool interactive) = 0;
  virtual void SetCardsInteractive(bool interactive) = 0;
  // The playable cards light up one after the other `delay` seconds from now.
  virtual void StartStartupGlow(float delay) = 0;
  // No card is on its way between the hand, the piles and the board.
  virtual bool IsCardFlowIdle() const = 0;
  virtual void CloseBattleUI() = 0;
  // The local hand's card scale becomes the screen's base scale times the factor.
  virtual void ScaleLocalHand(float factor) = 0;

  // The round banner's three phases together: 0 without a banner.
  virtual float GetRoundBannerDuration() const = 0;
  // The banner of a turn change, then of the battle's end; nothing without a banner.
  virtual void ShowTurnBanner(bool playerTurnBegins, int32_t round) = 0;
  virtual void ShowOutcomeBanner(bool victory, bool playerTurnBegins, int32_t round) = 0;

  // Whether the teammate whose piles these are has a showcase for the cards they aim.
  virtual bool ShowsTeammateCards(DskCharacterDungeonComponent* piles) const = 0;
  // Shows the teammate's card (webbed when its parameters say so); nothing without a showcase.
  virtual void ShowTeammateCard(DskCharacterDungeonComponent* piles, DskCardInstance* card) = 0;
  // Ends the show of the teammate's card: `outcome` is a DskPlayerTurnBattleStateMulti::ShowOutcome.
  virtual void EndTeammateCardShow(DskCharacterDungeonComponent* piles, uint32_t outcome) = 0;
};
