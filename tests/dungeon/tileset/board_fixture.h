#pragma once
// A small tileset written to a package and read back through the tileset manager: three room
// templates in a row (a start room, a corridor and a dead end, 200 x 100 each) joined at east and
// west doors, each with walls round its outline, a floor sprite, a path through its doors and a
// reference point, and the rule sets "corridor" and "default". Scenes built from it share the fixture.
#include <functional>
#include <string>
#include <vector>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/tileset/geom_element.h"
#include "dungeon/tileset/populator_base.h"
#include "dungeon/tileset/prop_elements.h"
#include "dungeon/tileset/random_rule_set.h"
#include "dungeon/tileset/random_tile.h"
#include "dungeon/tileset/ref_point_element.h"
#include "dungeon/tileset/sprite_element.h"
#include "dungeon/tileset/tileset_manager.h"
#include "tests/dungeon/tileset/tileset_fixture.h"

class EmwGeomElement;
class EmwSpriteElement;
class EmwTilesetManager;

namespace BoardTest {

using P = Vyr::Point2D<int32_t>;
using TilesetTest::Add;

constexpr const char* kBoardPath = "tilesets\\board.vyr";
constexpr const char* kTexture = "textures\\board.tex";

inline EmwGeomElement* Geom(uint8_t kind, bool closed, std::vector<P> points) {
  auto* e = new EmwGeomElement("geom");
  e->kind = kind;
  e->closed = closed;
  e->points = std::move(points);
  return e;
}

inline EmwSpriteElement* SpriteAt(uint8_t layer, P at) {
  auto* e = new EmwSpriteElement("sprite");
  e->layer = layer;
  e->spriteId = 0;
  e->position = at;
  return e;
}

class BoardFixture : public TilesetTest::TilesetFixture {
 protected:
  void SetUp() override {
    TilesetFixture::SetUp();
    texture = AddTexture(kTexture, {TilesetTest::Sprite(40, 20, 20, 10), TilesetTest::Sprite(20, 20, 10, 10)});
  }
  void TearDown() override {
    board.Reset();
    TilesetFixture::TearDown();
  }

  // A rectangular template with walls round it, a floor sprite, a path from its centre to each door
  // and a reference point at its centre.
  EmwTileTemplate* Room(EmwTileset* set, const char* name, std::vector<std::pair<EmwConnector*, P>> doors,
                        uint8_t function = 0) {
    auto* tile = Add(set, new EmwTileTemplate(name), EmwTileset::TEMPLATES);
    tile->outline = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    tile->tileFunction = function;
    Add(tile, Geom(0, true, tile->outline));
    Add(tile, SpriteAt(1, {100, 50}));
    for (auto& [door, at] : doors) {
      tile->InsertObject(door);
      tile->Connectors().Members().back()->position = at;
      Add(tile, Geom(1, false, {{100, 50}, at}));
    }
    auto* ref = Add(tile, new EmwRefPointElement("ref"));
    ref->position = {100, 50};
    return tile;
  }

  // Writes the tileset under kBoardPath and reads it back; `extend` may add to it before it is written.
  EmwTileset* MakeBoardTileset(const std::function<void(EmwTileset*, Vyr::Texture*)>& extend = nullptr) {
    Vyr::StrongRef<EmwTileset> set(new EmwTileset("written"));
    set->SetLayerTexture(1, texture);
    set->SetLayerTexture(7, texture);
    set->SetLayerTexture(8, texture);
    set->SetLayerTexture(9, texture);
    auto* east = Add(set.Get(), new EmwConnector("east"), EmwTileset::CONNECTORS);
    auto* west = Add(set.Get(), new EmwConnector("west"), EmwTileset::CONNECTORS);
    east->SetOtherSide(west);
    west->SetOtherSide(east);
    EmwTileTemplate* start = Room(set.Get(), "start", {{east, {200, 50}}}, 1);
    EmwTileTemplate* corridor = Room(set.Get(), "corridor", {{west, {0, 50}}, {east, {200, 50}}});
    EmwTileTemplate* deadEnd = Room(set.Get(), "dead_end", {{west, {0, 50}}});
    EmwTileTemplate* lone = Room(set.Get(), "lone", {});
    auto* rules = Add(set.Get(), new EmwRandomRuleSet("corridor"), EmwTileset::GENERATORS);
    for (auto [tile, weight] : {std::pair{start, 1.0f}, {corridor, 1.0f}, {deadEnd, 1.0f}}) {
      auto* provider = Add(rules, new EmwRandomTile(tile->GetName()), EmwRandomRuleSet::TILES);
      provider->SetTemplate(tile);
      provider->weight = weight;
    }
    auto* arena = Add(set.Get(), new EmwRandomRuleSet("default"), EmwTileset::GENERATORS);
    Add(arena, new EmwRandomTile("lone"), EmwRandomRuleSet::TILES)->SetTemplate(lone);
    if (extend) extend(set.Get(), texture);
    package->files[kBoardPath] = TilesetTest::SaveObjectTree(set.Get());
    board = EmwTilesetManager::Get()->GetTileset(kBoardPath, false);
    return board.Get();
  }

  EmwRandomRuleSet* RuleSet(const char* name) {
    return Vyr::Cast<EmwRandomRuleSet>(board->Generators().Find(name, nullptr));
  }
  EmwTileTemplate* Template(const char* name) {
    return Vyr::Cast<EmwTileTemplate>(board->Templates().Find(name, nullptr));
  }

  // A layout tile of a template at a position, as a saved board would give it.
  static EmwLayoutTile At(EmwTileTemplate* tile, int32_t x, int32_t y, uint8_t function = 0) {
    return EmwLayoutTile::At(tile, x, y, function);
  }

  // A scene holding the board tileset, built from a layout.
  Vyr::StrongRef<EmwDungeonBase> Built(const std::vector<EmwLayoutTile>& layout, EmwRandomRuleSet* rules,
                                       bool skipSaved = false, int32_t seed = 5) {
    Vyr::StrongRef<EmwDungeonBase> scene(new EmwDungeonBase("scene"));
    scene->generationOptions.seed = seed;
    scene->SetTileset(board.Get());
    EmwRandomRuleSet::InitGeometry(rules, scene.Get(), layout, skipSaved);
    return scene;
  }

  Vyr::Texture* texture = nullptr;
  Vyr::StrongRef<EmwTileset> board;
};

}  // namespace BoardTest
