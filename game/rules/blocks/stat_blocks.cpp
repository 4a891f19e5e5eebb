/*
 * Gets the battle character behind a hero figure, passing a null figure through as null.
 */
#include "game/rules/blocks/stat_blocks.h"

#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_obj.h"

namespace DskStatBlocksShared {

IDskBattleCharacter* RunOf(DskCharacterObj* figure) { return figure ? figure->GetCharacter() : nullptr; }

}  // namespace DskStatBlocksShared
