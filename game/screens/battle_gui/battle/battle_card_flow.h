#pragma once
// The card flow: turns one hero's card moves between piles into what the player sees, cards drawn
// into the hand one by one, played cards waiting in the play group, spent cards flying to the
// discard pile or burning, new cards appearing with a flash. It never changes a pile.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/geometry.h"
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
  // Lets go of the cards still waiting to enter the hand (the hero died).
  void ClearDrawQueue() { drawQueue_.clear(); }

  void SetHandRect(float x, float y, float width, float height);
  void SetPileCentres(float drawX, float drawY, float discardX, float discardY);
  Vyr::Point2D<float> GetDrawPileCentre() const { return {drawPileX_, drawPileY_}; }

  // Takes the card's widget out of the hand (flushing it from the draw queue first) to the front
  // of the screen's play group.
  void MoveCardWidgetFromHandToPlayGroup(DskCardInstance* card);
  // Sends the card's widget on from the hand or the play group; false when it has none (remembered
  // for a later frame unless `retrying`).
  bool MoveCardWidget(DskCardInstance* card, uint8_t from, uint8_t to, bool retrying);
  // A copy of the card that flares up at (x - 100, y - 100, z) and burns away.
  void ShowCardBurn(float zoom, DskCardInstance* card, float x, float y, float z);

  size_t PendingMoveCount() const { return pendingMoves_.size(); }

 private:
  struct NewCard {
    Vyr::WeakRef card;
    uint8_t pile = 0;
  };
  struct PendingMove {
    Vyr::WeakRef card;
    uint8_t from = 0, to = 0;
  };

  void OnCardAdded(DskCharacterDungeonComponent* component, DskCardInstance* card, uint8_t pile);
  void OnCardMoved(DskCharacterDungeonComponent* component, DskCardInstance* card, uint8_t from, uint8_t to);
  void OnForwardedCardMove(DskCharacterDungeonComponent* component, DskCardInstance* card, uint8_t from, uint8_t to);
  void PostForwarded(DskCharacterDungeonComponent* component, DskCardInstance* card, uint8_t from, uint8_t to);
  void RetryPendingMoves();
  void UpdateDrawQueue(float dt);
  void UpdateReturnQueue(float dt);
  void UpdateNewCardQueue(float dt);
  void UpdateDeferredShow(float dt);
  void ShowNewCard(DskCardInstance* card, uint8_t pile);
  void ShowDrawToDiscard(DskCardInstance* card);
  // Appends the widget to the hand and takes every copy of it out of the draw queue.
  void FlushFromDrawQueue(CardWidget* widget);
  CardWidget* FindQueuedWidget(DskCardInstance* card) const;
  // In the hand, else in the screen's play and flying groups.
  CardWidget* FindWidget(DskCardInstance* card) const;
  // The widget joins the hand at its card's place in the hand pile. Static: delayed card
  // animations call it after this flow may be gone.
  static void AddToHand(DskBattleGUI* screen, CardHand* hand, DskCharacterDungeonComponent* component,
                        CardWidget* widget);
  // The hand centre (0), the draw (1) or discard (2) pile centre; false for other piles.
  bool GetPilePoint(uint8_t pile, float& x, float& y) const;
  // A random point near the draw or discard pile, else near the screen centre.
  void GetScatterPoint(uint8_t pile, float& x, float& y) const;
  DskBattleGUI* Screen() const;
  CardHand* Hand() const;
  DskCharacterDungeonComponent* Component() const;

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
