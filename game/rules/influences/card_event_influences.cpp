/*
 * Answers two questions about a card move for influences that react to it: whether it belongs to
 * the linked hero on the deciding side, and whether it exhausts the card.
 */
#include "game/rules/influences/card_event_influences.h"

#include <cstdint>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/presentation/common_effects_manager.h"

namespace DskCardEventInfluencesShared {

DskCharacterObj* LocalLinkedHeroOf(DskEventCardMoved* moved, uint32_t linkedCharacterId) {
  auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(moved->sender);
  DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
  // Returning null for a hero that is not authoritative keeps other peers from reacting on their
  // own to the same move.
  return hero && hero->authoritative && hero->id == linkedCharacterId ? hero : nullptr;
}

// A move within the exhaust pile does not count, so a card is not reported as exhausted twice
// without leaving it.
bool IsExhaust(DskEventCardMoved* moved) { return moved->from != PILE_EXHAUST && moved->to == PILE_EXHAUST; }

}  // namespace DskCardEventInfluencesShared
