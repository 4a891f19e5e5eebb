#pragma once
// What yields candidate tile templates with weights to the layout generator, and finds the entry of a
// template.
#include "dungeon/tileset/random_rule_set.h"
#include "dungeon/tileset/tile_template.h"

class EmwRandomTile;

class EmwIRandomTileProvider : public Vyr::Object {
  VYR_DECLARE_CLASS(EmwIRandomTileProvider)
 public:
  using Vyr::Object::Object;
  virtual void ProvideTiles(EmwIRandomTilesReceiver& receiver) = 0;
  // The tile entry holding that template, or none.
  virtual EmwRandomTile* FindTile(EmwTileTemplate* tile) = 0;
};
