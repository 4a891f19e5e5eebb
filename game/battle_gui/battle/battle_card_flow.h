#pragma once
// The card flow: turns one hero's card moves between piles into what the player sees, cards drawn
// into the hand one by one, played cards waiting in the play group, spent cards flying to the
// discard pile or burning, new cards appearing with a flash. It never changes a pile.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"

class CardWidget;
class DskBattleGUI;
class DskCardInstance;
class DskCharacterDungeonComponent;
class CardHand;

class DskBattleGUICardAnimations {
 public:
  DskBattleGUICardAnimations(DskBattleGUI* screen, CardHand* hand, DskCharacterDungeonComponent* component);
  ~DskBattleGUICardAnimations();
  DskBattleGUICardAnimations(const DskBattleGUICardAnimations&) = delete;
  DskBattleGUICardAnimations& operator=(const DskBattleGUICardAnimations&) = delete;

  // Card added, moved or forwarded; always 1.
  int ProcessCardEvent(Vyr::VyrEvent* event);
  void Update(float dt);

  // Idle when every queue is empty.
  bool IsIdle() const;

  void SetHandRect(float x, float y, float width, float height);
  void SetPileCentres(float drawX, float drawY, float discardX, float discardY);

 private:
  struct NewCard {
    Vyr::WeakRef card;
    uint8_t pile = 0;
  };
  struct PendingMove {
    Vyr::WeakRef card;
    uint8_t from = 0, to = 0;
  };

  std::vector<Vyr::StrongRef<CardWidget>> drawQueue_;
  float drawTimer_ = 0.0f;
  std::vector<Vyr::StrongRef<CardWidget>> returnQueue_;
  float returnTimer_ = 0.0f;
  std::deque<Vyr::StrongRef<CardWidget>> deferredShow_;
  float deferredTimer_ = 0.0f;
  std::deque<NewCard> newCards_;
  float newCardTimer_ = 0.0f;
  std::vector<PendingMove> pendingMoves_;
  float drawPileX_ = 0, drawPileY_ = 0, discardPileX_ = 0, discardPileY_ = 0;
  float handX_ = 0, handY_ = 0, handWidth_ = 0, handHeight_ = 0;
  Vyr::WeakRef screen_;
  Vyr::WeakRef hand_;
  Vyr::WeakRef component_;
};
