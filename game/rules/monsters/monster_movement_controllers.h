#pragma once
// What the controllers that move a monster share (walk, jump and teleport; each has a header of its
// own in this folder): the queuing of a move and the progress and facing helpers.
#include <cstdint>

#include "engine/core/geometry.h"
#include "game/rules/board/multiplayer_obj.h"

class DskDungeon;
class DskMonsterObj;

namespace DskDungeonHelpers {

// Queues a move of the monster to the destination, reserving it, and has the monster choose its
// intent again afterwards; true when a move was queued. A frozen monster asked by an observer only
// thaws: a 0.2 s wait for the observer instead, and false.
bool MoveMonsterTo(DskDungeon* arena, DskMonsterObj* monster, float speed, uint8_t style, Vyr::Object* observer,
                   Vyr::Point2D<float> destination);

}  // namespace DskDungeonHelpers

namespace DskMonsterMovementControllersShared {

// Whether progress crossed the mark between the last update and this one.
bool Crossed(float last, float now, float mark);
Vyr::Point2D<float> ArenaCentre(DskDungeon* arena);
void SetState(DskMultiplayerObj* figure, uint32_t state);
void FaceCentre(DskDungeon* arena, DskMultiplayerObj* figure);

}  // namespace DskMonsterMovementControllersShared
