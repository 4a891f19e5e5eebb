#pragma once
// Free operations on the battle board that several battle parts share.
#include <cstdint>
#include <optional>

#include "engine/core/geometry.h"

class DskDungeon;
class DskCharacterObj;
class DskMonsterObj;
class DskMultiplayerObj;
class EmwDungObj;

namespace DskDungeonHelpers {

// The direction index (of 16) that faces the angle.
uint8_t AngleToDirection(float angle);
void TurnObjToAngle(DskMultiplayerObj* figure, float angle);
void TurnObjTowards(DskMultiplayerObj* figure, Vyr::Point2D<float> direction);
// The first hero figure, by ascending id, in the object's sector; null when none.
DskCharacterObj* FindCharacterInSameSector(DskDungeon* arena, EmwDungObj* object);
// Where a monster moves for a requested sector and ring: the best-scoring free cell, or none.
std::optional<Vyr::Point2D<float>> FindMoveDestination(DskDungeon* arena, DskMonsterObj* monster, int32_t sector,
                                                       uint8_t ring);

}  // namespace DskDungeonHelpers
