#include "game/rules/influences/card_event_influences.h"

#include <cstdint>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"

namespace DskCardEventInfluencesShared {

DskCharacterObj* LocalLinkedHeroOf(DskEventCardMoved* moved, uint32_t linkedCharacterId) {
  auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(moved->sender);
  DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
  return hero && hero->authoritative && hero->id == linkedCharacterId ? hero : nullptr;
}

bool IsExhaust(DskEventCardMoved* moved) { return moved->from != PILE_EXHAUST && moved->to == PILE_EXHAUST; }

}  // namespace DskCardEventInfluencesShared
