/*
 * Watches card moves and, when a card of type kStatusType goes from the draw pile to the hand,
 * asks for more cards to be drawn. ProcessEvent does all the work: it picks out the move, sends a
 * draw request up to its parents if the move belongs to the linked local hero, then marks the
 * influence as used and plays the owner effects. No state is kept between events.
 */
#include "game/rules/influences/status_draw_influence.h"

#include <cstdint>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/on_draw_card_influence.h"

using namespace DskOnDrawCardInfluenceShared;

namespace {
constexpr const char* kCount = "Count";
constexpr uint8_t kStatusType = 3;
}  // namespace

VYR_CLASS(DskStatusDrawInfluence, DskInfluenceInstanceBase)

void DskStatusDrawInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kCount));
}

int DskStatusDrawInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  // Event kinds are told apart by the address of their kKind tag, so the cast below holds only
  // after this test.
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    // A move without a card leaves this null, and the test below then lets the event pass with no
    // reaction.
    DskCardClass* card = moved->card ? moved->card->GetCardClass() : nullptr;
    if (moved->from == PILE_DRAW && moved->to == PILE_HAND && card && card->type == kStatusType) {
      if (OwnLocalHero(moved, GetLinkedCharacterId())) {
        // With "Count" at 2, one status card asks for two more cards; without the parameter it
        // asks for one. A status card among those that makes the same move matches again, so draws
        // can chain.
        DskEventDrawCards draw(this, GetLinkedCharacterId(), GetParamInt(kCount, 1));
        SendEventToParents(&draw);
      }
      NotifyUsed();
      TriggerOwnerEffects(DskDungeon::GetCurrentArena());
    }
  }
  // The base gets each event, matched or not, and its result is the one returned.
  return DskInfluenceInstanceBase::ProcessEvent(event);
}
