/*
 * Adds the counter to the linked hero's turn draw: with counter 2, 5 cards become 7.
 */
#include "game/rules/influences/gain_mana_and_draw_influence.h"

#include "game/rules/board/character_obj.h"

VYR_CLASS(DskGainManaAndDrawInfluence, DskAddManaInfluence, IModifyBeginTurnDrawInfluence)

int32_t DskGainManaAndDrawInfluence::ModifyTurnDraw(DskCharacterObj* hero, int32_t count) {
  return hero && hero->id == GetLinkedCharacterId() ? count + GetCounter() : count;
}
