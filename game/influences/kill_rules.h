#pragma once
// The board rules the kill and damage influences share: the rings around the arena centre, the
// sections, and whether the battle still takes kills into account.
#include <cstdint>

class DskDungeon;
class EmwDungObj;

namespace DskKillRules {

enum Ring : int32_t { RING_INNER = 0, RING_NEAR = 1, RING_FAR = 2, RING_OUTSIDE = 3 };

// The ring of a point by its squared distance from the arena centre: inner below 10000, near below
// 136900, far below 562500, outside beyond.
Ring RingAt(const DskDungeon* arena, float x, float y);
Ring RingOf(const DskDungeon* arena, EmwDungObj* figure);
// The section (sector of the arena's partition) the figure stands in.
int32_t SectionOf(const DskDungeon* arena, EmwDungObj* figure);
bool SameSectionAndRing(const DskDungeon* arena, EmwDungObj* a, EmwDungObj* b);
// The battle counts kills while its board is up and some hero still stands.
bool AcceptsKills(const DskDungeon* arena);

}  // namespace DskKillRules
