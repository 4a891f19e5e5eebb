#pragma once
// What the card-side influences share: the battle events of dragging, using and re-evaluating
// cards and of stamina, the calls they make into the battle screen, and card cost lookups.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/gui/events.h"
#include "game/rules/content/card_context.h"
#include "game/rules/influences/influence_support.h"

class IDskRunningBattle;
class DskCardInstance;
class DskInfluenceController;

// The player took a card of the hand for targeting (the battle states show it to teammates).
struct DskEventCardDragBegin : Vyr::Event {
  static const char kKind;
  DskEventCardDragBegin(Vyr::Object* sender_, DskCardInstance* card_, const DskCardContext& context_)
      : Vyr::Event(&kKind, 0, sender_), card(card_), context(context_) {}
  DskCardInstance* card;
  DskCardContext context;
};

// Targeting with the card ended: after its use request, or without one when it was dropped where
// it cannot be used.
struct DskEventCardDragEnd : Vyr::Event {
  static const char kKind;
  DskEventCardDragEnd(Vyr::Object* sender_, DskCardInstance* card_, const DskCardContext& context_ = {})
      : Vyr::Event(&kKind, 0, sender_), card(card_), context(context_) {}
  DskCardInstance* card;
  // The context the drag began with.
  DskCardContext context;
};

// Which cards can be played may have changed; the battle screen checks its hand again.
struct DskEventCardPlayabilityChanged : Vyr::Event {
  static const char kKind;
  explicit DskEventCardPlayabilityChanged(Vyr::Object* sender_) : Vyr::Event(&kKind, 0, sender_) {}
};

// A hero's stamina went up or down by `value`; `character` is the hero's run state.
struct DskEventStaminaChanged : Vyr::Event {
  static const char kKind;
  DskEventStaminaChanged(int32_t change, Vyr::Object* character_)
      : Vyr::Event(&kKind, change, nullptr), character(character_) {}
  Vyr::Object* character;
};

// Achievement kinds the card-side influences post to the game object.

// The battle screen's side of the card influences; the screen implements it and the battle
// controller holds the screen.
class IDskBattleScreenCardCalls {
  VYR_DECLARE_INTERFACE(IDskBattleScreenCardCalls)
 public:
  // Whether cards granted in the turn are drawn at once rather than at the next draw.
  virtual bool IsImmediateDraw() = 0;
  // Shows the card flying in from where it was dropped before its replay.
  virtual void ShowReplayCard(DskCardInstance* card, Vyr::Point2D<float> position, int32_t animation) = 0;
};

namespace DskInfluenceSupport {

// The card's cost channel, and its change (never below 0).
int16_t GetCost(const DskCardInstance* card);
void SetCost(DskCardInstance* card, int32_t cost);
// The battle screen's immediate-draw flag; false without a screen.
bool IsImmediateDraw(IDskRunningBattle* controller);
// The running battle's influence controller, or null.
DskInfluenceController* CurrentInfluences();
// Whether the card class carries any of the tags.
bool HasAnyTag(const DskCardContext& context, const std::vector<std::string>& tags);

}  // namespace DskInfluenceSupport
