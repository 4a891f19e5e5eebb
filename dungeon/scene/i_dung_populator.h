#pragma once
// The pass a rule set runs over a built board to fill it with objects no tile placed; the board tells
// it of each object it placed.
#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "engine/storage/random_engine.h"

class EmwBoard;
class EmwDungeonBase;
class EmwDungObj;
class EmwTileset;

class EmwIDungPopulator : public Vyr::Object {
  VYR_DECLARE_CLASS(EmwIDungPopulator)
 public:
  using Vyr::Object::Object;
  // A count of 0 or more is used as it is; -1 lets the populator compute its own. The board is a scene
  // or a board plan that a worker fills.
  virtual void PopulateDungeon(EmwBoard* board, Vyr::RandomEngine& random, EmwTileset* tileset, float pathLength,
                               int count, float stairsFactor) = 0;
  // Told of each object placed, in the scene, once the object is there.
  virtual void OnObjectPlaced(EmwDungeonBase* scene, EmwDungObj* object) {}
};
