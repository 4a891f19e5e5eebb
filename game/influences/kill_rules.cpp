/*
 * Sorts board positions into rings and sections, with fixed answers for a missing arena or figure.
 */
#include "game/influences/kill_rules.h"

#include "game/battle/dungeon.h"

namespace DskKillRules {

Ring RingAt(const DskDungeon* arena, float x, float y) {
  if (!arena) return RING_OUTSIDE;
  const float dx = x - arena->GetSpace().GetCentreX(), dy = y - arena->GetSpace().GetCentreY();
  const float squared = dx * dx + dy * dy;
  // Squared limits spare a square root; they stand for distances 100, 370 and 750. An offset of
  // (60, 80) gives exactly 10000 and so falls in RING_NEAR.
  if (squared < 10000.0f) return RING_INNER;
  if (squared < 136900.0f) return RING_NEAR;
  if (squared < 562500.0f) return RING_FAR;
  return RING_OUTSIDE;
}

Ring RingOf(const DskDungeon* arena, EmwDungObj* figure) {
  return figure ? RingAt(arena, figure->x, figure->y) : RING_OUTSIDE;
}

int32_t SectionOf(const DskDungeon* arena, EmwDungObj* figure) {
  return arena && figure ? arena->GetSpace().GetSectorIndex(figure->x, figure->y) : -1;
}

bool SameSectionAndRing(const DskDungeon* arena, EmwDungObj* a, EmwDungObj* b) {
  // Without the null checks, two missing figures would match, both giving -1 and RING_OUTSIDE.
  return arena && a && b && SectionOf(arena, a) == SectionOf(arena, b) && RingOf(arena, a) == RingOf(arena, b);
}

bool AcceptsKills(const DskDungeon* arena) {
  return arena && arena->IsArenaReady() && arena->CountLivingCharacters() > 0;
}

}  // namespace DskKillRules
