#pragma once
// The heroes' half of a round: the prepare state resets block, sets mana and draws the opening
// hand; the turn state lets the player play cards until the turn is ended, then discards the hand.
// Also how one card is paid and played.
#include <cstdint>
#include <vector>

#include "game/rules/battle/battle_state.h"
#include "game/rules/content/card_context.h"

class DskPlayerPrepareBattleState : public DskBattleState {
  VYR_DECLARE_CLASS(DskPlayerPrepareBattleState)
 public:
  static constexpr int32_t kTurnMana = 3;

  struct DrawRequest {
    uint32_t characterId;
    int32_t count;
  };

  // Heroes lose their block unless an influence keeps it; the turn is announced.
  void OnEnterState(DskBattleControllerBase* controller) override;
  // Mana, forced starting cards (round 1) and the opening draw, the queued draws, then phase 0.
  void Update(float step, DskBattleControllerBase* controller) override;
  // Draws asked for before the first update wait for it.
  void ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase* controller) override;
  bool IsPlayerSide() override { return true; }

  std::vector<DrawRequest> drawRequests;

 private:
  void PrepareHero(Vyr::Object* hero, DskBattleControllerBase* controller);
};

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

struct DskEventPlayCard;

class DskPlayerTurnBattleStateSingle : public DskPlayerTurnBattleStateBase {
  VYR_DECLARE_CLASS(DskPlayerTurnBattleStateSingle)
 public:
  // Each companion shows the two cards it would play: one of style 1, one of style 0.
  void OnEnterState(DskBattleControllerBase* controller) override;
  // Once the end is requested and the board is idle: the next round and influence phase 1.
  void Update(float step, DskBattleControllerBase* controller) override;
  void ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase* controller) override;
  // The companions' shown cards are cleared and every hand is discarded.
  void OnExitState(DskBattleControllerBase* controller) override;
  void OnPlayCard(DskEventPlayCard* play, DskBattleControllerBase* controller) override;
  void ShowCard(const DskCardContext&, DskBattleControllerBase*) override {}
  void EndCardShow(const DskCardContext&, DskBattleControllerBase*) override {}

  bool endRequested = false;
};
