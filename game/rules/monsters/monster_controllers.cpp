/*
 * Starts opacity fades on a monster's status bar and takes monsters out of the battle.
 */
#include "game/rules/monsters/monster_controllers.h"

#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_obj.h"

namespace DskMonsterControllersShared {

void RemoveFromBattle(DskDungeon* arena, DskMonsterObj* monster) {
  if (!arena || !monster) return;
  // Keeps the monster alive through its removal, which may drop the last other reference.
  Vyr::StrongRef<DskMonsterObj> keep(monster);
  arena->OnMonsterGone(monster->GetRank());
  arena->RemoveObject(monster);
}

}  // namespace DskMonsterControllersShared

namespace DskMonsterOpacity {

void FadeTo(DskMultiplayerObj* figure, float target) {
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  if (!monster) return;
  DskMonsterIntentIcon& bar = monster->statusBar;
  // Starting from the current value lets a new fade replace an unfinished one without a jump.
  bar.fadeFrom = bar.GetFadeValue();
  bar.fadeTo = target;
  bar.fadeProgress = 0.0f;
  bar.fadeFinished = false;
}

}  // namespace DskMonsterOpacity
