#pragma once
// A candidate tile of the layout generator: one tile template with its weight.
#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/tileset/random_rule_set.h"
#include "dungeon/tileset/i_random_tile_provider.h"
#include "dungeon/tileset/tile_template.h"

class EmwRandomTile;

class EmwRandomTile : public EmwIRandomTileProvider, public Vyr::IPreviewable {
  VYR_DECLARE_CLASS(EmwRandomTile)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit EmwRandomTile(std::string name = std::string()) : EmwIRandomTileProvider(std::move(name)) {}
  ~EmwRandomTile() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AfterLoad() override;
  void ProvideTiles(EmwIRandomTilesReceiver& receiver) override;
  EmwRandomTile* FindTile(EmwTileTemplate* tile) override { return tile && tile == template_ ? this : nullptr; }

  EmwTileTemplate* GetTemplate() const { return template_; }
  // Takes a reference on the new template and drops the old one.
  void SetTemplate(EmwTileTemplate* tile);

  float weight = 1.0f;

 private:
  EmwTileTemplate* template_ = nullptr;  // one reference
  Vyr::Object* loadedTemplate_ = nullptr;
};
