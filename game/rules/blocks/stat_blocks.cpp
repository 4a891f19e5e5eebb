#include "game/rules/blocks/stat_blocks.h"

#include "game/rules/board/battle_character.h"
#include "game/rules/board/battle_figures.h"

namespace DskStatBlocksShared {

IDskBattleCharacter* RunOf(DskCharacterObj* figure) { return figure ? figure->GetCharacter() : nullptr; }

}  // namespace DskStatBlocksShared
