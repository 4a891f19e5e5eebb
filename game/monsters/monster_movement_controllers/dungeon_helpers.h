#pragma once
#include <cstdint>

#include "engine/core/geometry.h"
#include "game/battle/battle_figures.h"

class DskDungeon;
class DskMonsterObj;

namespace DskDungeonHelpers {

// Queues a move of the monster to the destination, reserving it, and has the monster choose its
// intent again afterwards; true when a move was queued. A frozen monster asked by an observer only
// thaws: a 0.2 s wait for the observer instead, and false.
bool MoveMonsterTo(DskDungeon* arena, DskMonsterObj* monster, float speed, uint8_t style, Vyr::Object* observer,
                   Vyr::Point2D<float> destination);

}  // namespace DskDungeonHelpers
