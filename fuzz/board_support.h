#pragma once
// A small tileset for saved boards, kept in a memory package: rooms in a row joined at east and west
// doors, with walls, floor sprites, paths, reference points and a saved prop, the rule set
// "corridor" with a reference-point populator, and "default". The board-stream target reads boards
// saved from it, and the corpus writer writes them.
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/tileset/geom_element.h"
#include "dungeon/tileset/populator_base.h"
#include "dungeon/tileset/random_rule_set.h"
#include "dungeon/tileset/random_tile.h"
#include "dungeon/tileset/ref_point_element.h"
#include "dungeon/tileset/ref_point_populator.h"
#include "dungeon/tileset/sprite_element.h"
#include "dungeon/tileset/sprite_prop_element.h"
#include "dungeon/tileset/tileset.h"
#include "dungeon/tileset/tileset_manager.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "tests/engine/storage/memory_package.h"

class EmwGeomElement;

namespace VyrFuzz {

inline constexpr const char* kBoardTileset = "tilesets\\board.vyr";

namespace board_detail {
using P = Vyr::Point2D<int32_t>;

template <class T>
T* Add(Vyr::Object* container, T* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT) {
  container->InsertObject(object, group, 1);
  return object;
}

inline EmwGeomElement* Geom(uint8_t kind, bool closed, std::vector<P> points) {
  auto* e = new EmwGeomElement("geom");
  e->kind = kind;
  e->closed = closed;
  e->points = std::move(points);
  return e;
}

inline EmwTileTemplate* Room(EmwTileset* set, Vyr::Texture* texture, const char* name,
                             std::vector<std::pair<EmwConnector*, P>> doors, uint8_t function) {
  auto* tile = Add(set, new EmwTileTemplate(name), EmwTileset::TEMPLATES);
  tile->outline = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
  tile->tileFunction = function;
  Add(tile, Geom(0, true, tile->outline));
  auto* floor = Add(tile, new EmwSpriteElement("floor"));
  floor->layer = 1;
  floor->position = {100, 50};
  for (auto& [door, at] : doors) {
    tile->InsertObject(door);
    tile->Connectors().Members().back()->position = at;
    Add(tile, Geom(1, false, {{100, 50}, at}));
  }
  auto* ref = Add(tile, new EmwRefPointElement("ref"));
  ref->position = {60, 50};
  auto* prop = Add(tile, new EmwSpritePropElement("urn"));
  prop->SetTexture(texture);
  prop->spriteIds = {1};
  prop->serializable = true;
  prop->position = {140, 50};
  return tile;
}
}  // namespace board_detail

// Makes the tileset's texture known to the texture manager and writes the tileset into the package.
// The manager holds no reference: the texture answered (null on failure) keeps it until a loaded
// tileset holds it.
inline Vyr::StrongRef<Vyr::Texture> MountBoardTileset(VyrTest::MemoryPackage* package) {
  using namespace board_detail;
  Vyr::StrongRef<Vyr::Texture> kept(new Vyr::Texture("textures\\board.tex"));
  Vyr::Texture* texture = kept.Get();
  Vyr::SpriteRecord sprite;
  sprite.width = 40;
  sprite.height = 20;
  sprite.hotX = 20;
  sprite.hotY = 10;
  texture->Sprites() = {sprite, sprite};
  Vyr::TextureManager::Get()->InsertObject(texture);
  Vyr::StrongRef<EmwTileset> set(new EmwTileset("board"));
  set->SetLayerTexture(1, texture);
  auto* east = Add(set.Get(), new EmwConnector("east"), EmwTileset::CONNECTORS);
  auto* west = Add(set.Get(), new EmwConnector("west"), EmwTileset::CONNECTORS);
  east->SetOtherSide(west);
  west->SetOtherSide(east);
  EmwTileTemplate* tiles[] = {Room(set.Get(), texture, "start", {{east, {200, 50}}}, 1),
                              Room(set.Get(), texture, "corridor", {{west, {0, 50}}, {east, {200, 50}}}, 0),
                              Room(set.Get(), texture, "dead_end", {{west, {0, 50}}}, 0)};
  EmwTileTemplate* lone = Room(set.Get(), texture, "lone", {}, 0);
  auto* rules = Add(set.Get(), new EmwRandomRuleSet("corridor"), EmwTileset::GENERATORS);
  for (EmwTileTemplate* tile : tiles)
    Add(rules, new EmwRandomTile(tile->GetName()), EmwRandomRuleSet::TILES)->SetTemplate(tile);
  auto* refs = Add(rules, new EmwRefPointPopulator("urns"), EmwRandomRuleSet::POPULATORS);
  auto* urn = Add(refs, new EmwSpritePropElement("urn"));
  urn->SetTexture(texture);
  urn->spriteIds = {0};
  urn->serializable = true;
  refs->countMode = 3;
  refs->minMultiplier = refs->maxMultiplier = 2.0f;
  auto* arena = Add(set.Get(), new EmwRandomRuleSet("default"), EmwTileset::GENERATORS);
  Add(arena, new EmwRandomTile("lone"), EmwRandomRuleSet::TILES)->SetTemplate(lone);
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator writer(file.Get());
  if (!writer.SaveHierarchy(set.Get())) return {};
  package->files[kBoardTileset] = file->Bytes();
  return kept;
}

// A board generated from the mounted tileset with a seed and path length, with some path walked and,
// when a class is named, one saved object of that class in the first room, saved as an object tree
// whose root is the scene; empty when it could not be made.
inline std::vector<uint8_t> SavedBoard(int32_t seed, float pathLength, const char* ruleSet = "corridor",
                                       const char* savedObjectClass = nullptr) {
  EmwTileset* tileset = EmwTilesetManager::Get()->GetTileset(kBoardTileset, false);
  auto* rules = tileset ? Vyr::Cast<EmwRandomRuleSet>(tileset->Generators().Find(ruleSet, nullptr)) : nullptr;
  if (!rules) return {};
  Vyr::StrongRef<EmwDungeonBase> scene(new EmwDungeonBase("board"));
  EmwGenerationOptions options;
  options.seed = seed;
  options.startFunction = rules->GetName() == "default" ? 0 : 1;
  options.pathLength = pathLength;
  EmwDungeonBase* built = rules->GenerateRandomDungeon(options, scene.Get());
  if (!built) return {};
  built->Release();
  if (!scene->pathNodes.empty() && !scene->pathNodes[0].links.empty()) {
    scene->pathNodes[0].links[0].SetProgress(700);
    scene->LayPathMarks(0, 0, 255, -1.0f);
  }
  Vyr::StrongRef<EmwDungObj> saved;
  if (savedObjectClass) {
    Vyr::Class* cls = Vyr::Class::FindClass(savedObjectClass);
    Vyr::RefObj* instance = cls && !cls->IsAbstract() ? cls->CreateRefInstance() : nullptr;
    saved = Vyr::StrongRef<EmwDungObj>(instance ? Vyr::Cast<EmwDungObj>(instance) : nullptr);
    if (!saved) {
      Vyr::StrongRef<Vyr::RefObj> dropped(instance);
      return {};
    }
    saved->x = 100;
    saved->y = 50;
    saved->flags |= EmwDungObj::FLAG_SAVED;
    if (!scene->InsertDungObj(saved.Get(), false)) return {};
  }
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator writer(file.Get());
  if (!writer.SaveHierarchy(scene.Get())) return {};
  return file->Bytes();
}

}  // namespace VyrFuzz
