#pragma once
// Free operations on the battle board that several battle parts share.
#include <cstdint>
#include <optional>

#include "engine/core/geometry.h"

class DskDungeon;
class DskCharacterObj;
class DskMultiplayerObj;
class EmwDungObj;

namespace DskDungeonHelpers {

// The figures' one facing rule (`EmwView::DirectionOfVector`): the direction (of 16)
// that faces the vector (dx, dy); 10 faces +y (down the board), 6 faces +x, 2 faces -y, 14 faces -x.
uint8_t DirectionOfVector(float dx, float dy);
// The direction that faces an angle measured as atan2(dx, dy) measures it (0 along +y, growing
// towards +x): pi/16 gives 10, pi/16 - pi/8 gives 11.
uint8_t AngleToDirection(float angle);
// Turns the figure to the direction: its direction and its animation's.
void SetFacing(DskMultiplayerObj* figure, uint8_t direction);
// Turns the figure to face the angle (in the measure of `AngleToDirection`).
void TurnObjToAngle(DskMultiplayerObj* figure, float angle);
// Turns the figure to face along the vector (by `DirectionOfVector`).
void TurnObjTowards(DskMultiplayerObj* figure, Vyr::Point2D<float> direction);
// The first hero figure, by ascending id, in the object's sector; null when none.
DskCharacterObj* FindCharacterInSameSector(DskDungeon* arena, EmwDungObj* object);
// Where a monster moves for a requested sector and ring: the best-scoring free cell, or none.
std::optional<Vyr::Point2D<float>> FindMoveDestination(DskDungeon* arena, DskMultiplayerObj* monster, int32_t sector,
                                                       uint8_t ring);

}  // namespace DskDungeonHelpers
