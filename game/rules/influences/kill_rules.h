#pragma once
// The board rules the kill and damage influences share: the rings around the arena centre, the
// sections, and whether the battle still takes kills into account.
#include <cstdint>

#include "game/rules/board/dungeon_space.h"

class DskDungeon;
class EmwDungObj;

namespace DskKillRules {

// The arena ring the figure stands in; outside without an arena or a figure.
DskDungeonSpace::Ring RingOf(const DskDungeon* arena, EmwDungObj* figure);
// The section (sector of the arena's partition) the figure stands in.
int32_t SectionOf(const DskDungeon* arena, EmwDungObj* figure);
bool SameSectionAndRing(const DskDungeon* arena, EmwDungObj* a, EmwDungObj* b);
// The battle counts kills while its board is up and some hero still stands.
bool AcceptsKills(const DskDungeon* arena);

}  // namespace DskKillRules
