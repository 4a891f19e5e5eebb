/*
 * Answers board questions from the arena's space and the figure's position, with fixed results
 * when either is missing.
 */
#include "game/rules/influences/kill_rules.h"

#include "game/rules/board/dungeon.h"

namespace DskKillRules {

DskDungeonSpace::Ring RingOf(const DskDungeon* arena, EmwDungObj* figure) {
  return arena && figure ? arena->GetSpace().GetRing(figure->x, figure->y) : DskDungeonSpace::RING_OUTSIDE;
}

int32_t SectionOf(const DskDungeon* arena, EmwDungObj* figure) {
  return arena && figure ? arena->GetSpace().GetSectorIndex(figure->x, figure->y) : -1;
}

bool SameSectionAndRing(const DskDungeon* arena, EmwDungObj* a, EmwDungObj* b) {
  // The null checks matter: two missing figures would both yield section -1 and the outside ring,
  // and so count as equal.
  return arena && a && b && SectionOf(arena, a) == SectionOf(arena, b) && RingOf(arena, a) == RingOf(arena, b);
}

bool AcceptsKills(const DskDungeon* arena) {
  return arena && arena->IsArenaReady() && arena->CountLivingCharacters() > 0;
}

}  // namespace DskKillRules
