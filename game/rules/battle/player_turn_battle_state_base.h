#pragma once
// The heroes' turn: the player plays cards until the turn is ended, then the hand is discarded; also
// how one card is paid and played.
#include <cstdint>

#include "game/rules/battle/battle_state.h"
#include "game/rules/content/card_context.h"

class DskCardInstance;
class DskCharacterDungeonComponent;
struct DskEventPlayCard;

class DskPlayerTurnBattleStateBase : public DskBattleState {
  VYR_DECLARE_CLASS(DskPlayerTurnBattleStateBase)
 public:
  static constexpr const char* kWebSound = "sound_emw\\missile_throw_web1.ogg";

  void OnEnterState(DskBattleControllerBase* controller) override;
  void OnExitState(DskBattleControllerBase* controller) override;
  void ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase* controller) override;
  bool IsPlayerSide() override { return true; }

  virtual void OnPlayCard(DskEventPlayCard* play, DskBattleControllerBase* controller) = 0;
  // The player starts and stops aiming a card.
  virtual void ShowCard(const DskCardContext& context, DskBattleControllerBase* controller) = 0;
  virtual void EndCardShow(const DskCardContext& context, DskBattleControllerBase* controller) = 0;

  // Takes the cost from the hero's mana and, unless the card stays in place, puts it on the
  // played pile.
  static void PayCost(DskEventPlayCard* play);
  // Runs the card (a webbed card only loses its web), announces it, applies the queued moves and
  // sends the card from the played pile to the discard pile.
  static void PlayCard(DskEventPlayCard* play, DskBattleControllerBase* controller);
  // A card left on the played pile goes on to the discard pile; an error line when the pile holds
  // others but not this one.
  static void DiscardPlayedCard(DskCardInstance* card, DskCharacterDungeonComponent* piles);
  // A card arriving in the local hero's hand during the turn gives an ended turn back when the
  // card can be played.
  static void ReconsiderTurnEnded(DskCardInstance* card, DskCharacterDungeonComponent* piles, uint8_t pile,
                                  DskBattleControllerBase* controller);
  // The hand goes to the discard pile unless an influence keeps it.
  static void DiscardHand(Vyr::Object* hero, DskBattleControllerBase* controller);
};
