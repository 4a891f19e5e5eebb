/*
 * Strengthens living monsters by queued changes on behalf of derived influences; a missing dungeon
 * counts as zero monsters changed.
 */
#include "game/rules/influences/increase_monsters_strength_influence.h"

#include <vector>

#include "game/rules/board/dungeon.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

VYR_CLASS(DskIncreaseMonstersStrengthInfluence, DskInfluenceInstanceBase)

int32_t DskIncreaseMonstersStrengthInfluence::BuffLivingMonsters(DskDungeon* arena, int32_t change, bool showEffect) {
  if (!arena) return 0;
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  int32_t buffed = 0;
  for (DskMonsterObj* monster : monsters) {
    // With three monsters, one dead and one not authoritative here, one change is queued and the
    // answer is 1.
    if (!monster || monster->IsDead() || !monster->authoritative) continue;
    DskInfluenceSupport::QueueStrength(monster, change, showEffect);
    ++buffed;
  }
  return buffed;
}
