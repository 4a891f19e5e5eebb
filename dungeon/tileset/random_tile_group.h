#pragma once
// A group of candidate tiles whose weights are scaled by a modifier, or normalised to it.
#include <cstdint>
#include <string>

#include "dungeon/tileset/random_rule_set.h"
#include "dungeon/tileset/i_random_tile_provider.h"
#include "dungeon/tileset/tile_template.h"

class EmwRandomTile;

class EmwRandomTileGroup : public Vyr::DynGroupHelper<EmwIRandomTileProvider>, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(EmwRandomTileGroup)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { TILES = 0 };
  explicit EmwRandomTileGroup(std::string name = std::string());
  ~EmwRandomTileGroup() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The members' pairs, asked last to first, weighted by the modifier (mode 0) or normalised to it.
  void ProvideTiles(EmwIRandomTilesReceiver& receiver) override;
  EmwRandomTile* FindTile(EmwTileTemplate* tile) override;

  Vyr::StdListDynGroup<EmwIRandomTileProvider>& Tiles() { return tiles_; }

  float weightModifier = 1.0f;
  uint8_t mode = 0;

 private:
  Vyr::StdListDynGroup<EmwIRandomTileProvider> tiles_;
};
