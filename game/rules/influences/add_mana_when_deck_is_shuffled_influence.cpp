/*
 * Listens for deck shuffle events and pays out the counter as mana when the linked hero's own deck
 * is shuffled. Clearing the counter afterwards makes the influence due for removal, which limits
 * it to one payout.
 */
#include "game/rules/influences/add_mana_when_deck_is_shuffled_influence.h"

#include "engine/core/log_sink.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskAddManaWhenDeckIsShuffledInfluence, DskInfluenceInstanceBase)

bool DskAddManaWhenDeckIsShuffledInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int DskAddManaWhenDeckIsShuffledInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventDeckShuffled::kKind) {
    auto* shuffled = static_cast<DskEventDeckShuffled*>(event);
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(shuffled->sender);
    DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
    if (!piles) {
      Vyr::Log(Vyr::LOG_ERROR,
               "DskAddManaWhenDeckIsShuffledInfluence::ProcessEvent: Event object is not a DskCharacterDungeonComponent");
    } else if (!hero) {
      Vyr::Log(Vyr::LOG_ERROR, "DskAddManaWhenDeckIsShuffledInfluence::OnDeckShuffled: Character is null");
    } else if (hero->id == GetLinkedCharacterId() && shuffled->param > 0) {
      NotifyUsed();
      TriggerOwnerEffects(DskDungeon::GetCurrentArena());
      // The effects and the notice run for any copy of the hero, but mana and counter change only
      // on the authoritative one. The mana is queued before the counter is cleared, as it is read
      // from it.
      if (hero->authoritative) {
        QueueMana(hero, GetCounter(), true);
        SetCounter(0);
      }
    }
  }
  // The base class receives the event in every case, also after a logged error.
  return DskInfluenceInstanceBase::ProcessEvent(event);
}
