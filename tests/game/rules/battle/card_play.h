#pragma once
// A card played through a battle controller as the battle screen plays it: aimed at a monster, then
// the drag begin, the play and the drag end. The sample battle's scripted player and the watchers of
// the program's own battles share it.
#include "game/rules/battle/battle_controller_base.h"

class DskCardInstance;
class DskCharacterDungeonComponent;
class DskMonsterObj;

namespace SampleBattle {

// The card's context as the battle screen gives it, aimed at the monster (none: no target).
DskCardContext AimCard(const DskBattleControllerBase* controller, DskCardInstance* card,
                       DskCharacterDungeonComponent* piles, DskMonsterObj* target);
// Plays the card once `CheckPlayable` allows it; false, and nothing played, when the check refuses it.
bool PlayCard(DskBattleControllerBase* controller, DskCardInstance* card, DskCharacterDungeonComponent* piles,
              DskMonsterObj* target);
// Ends the heroes' turn as the screen's end-turn button does.
void EndTurn(DskBattleControllerBase* controller);

}  // namespace SampleBattle
