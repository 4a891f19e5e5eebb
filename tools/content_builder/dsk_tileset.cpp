// The sample tileset of the game's crypt: its layer, prop and backdrop textures drawn in code, wall,
// floor and prop prefabs, connectors with their other sides, tile templates joined by them, a
// one-tile arena, and the rule sets that lay boards out of them.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <vector>

#include "dungeon/tileset/advanced_populator.h"
#include "dungeon/tileset/connector.h"
#include "dungeon/tileset/drop_collider_element.h"
#include "dungeon/tileset/geom_element.h"
#include "dungeon/tileset/populator_base.h"
#include "dungeon/tileset/prefab.h"
#include "dungeon/tileset/prefab_painter_element.h"
#include "dungeon/tileset/random_rule_set.h"
#include "dungeon/tileset/random_tile.h"
#include "dungeon/tileset/random_tile_group.h"
#include "dungeon/tileset/ref_point_element.h"
#include "dungeon/tileset/ref_point_populator.h"
#include "dungeon/tileset/sound_element.h"
#include "dungeon/tileset/sprite_element.h"
#include "dungeon/tileset/sprite_prop_element.h"
#include "dungeon/tileset/tile_function.h"
#include "dungeon/tileset/tile_template.h"
#include "dungeon/tileset/tileset.h"
#include "engine/render/texture.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;
using P = Point2D<int32_t>;

constexpr uint32_t kStone = 0xFF5A5650u, kDarkStone = 0xFF2A2826u, kMoss = 0xFF3E5A32u;
constexpr uint32_t kBrazierIron = 0xFF3A3A40u, kFire = 0xFFFFA038u, kOak = 0xFF6A4426u;

// A floor tile: a diamond of the sub-tile stride's shape, 40 x 20 pixels.
void FloorTile(Canvas& c, uint32_t colour) {
  c.FillPolygon({{20, 0}, {40, 10}, {20, 20}, {0, 10}}, colour);
  c.StrokeLine(0, 10, 20, 0, 1, Fade(0xFF000000u, 0.4f));
}

void WallBlock(Canvas& c, bool flipped) {
  c.FillRect(0, 0, 40, 60, kDarkStone);
  for (int row = 0; row < 6; ++row)
    c.StrokeLine(0, row * 10.0f, 40, row * 10.0f + (flipped ? -6.0f : 6.0f), 1, kStone);
}

void Brazier(Canvas& c) {
  c.FillPolygon({{6, 20}, {26, 20}, {22, 40}, {10, 40}}, kBrazierIron);
  c.Glow(16, 14, 14, 12, Fade(kFire, 0.6f));
  c.FillPolygon({{16, 2}, {24, 20}, {8, 20}}, kFire);
}

void Barrel(Canvas& c) {
  c.FillRoundRect(4, 2, 24, 34, 5, kOak);
  c.StrokeLine(4, 10, 24, 10, 2, kBrazierIron);
  c.StrokeLine(4, 26, 24, 26, 2, kBrazierIron);
}

// The tile atlas: sprite 1 a floor tile, 2 a mossy one, 3 and 4 the two wall faces, 5 a shadow.
bool BuildTileAtlas(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  art[1] = {40, 20, 20, 10, [](Canvas& c) { FloorTile(c, kStone); }};
  art[2] = {40, 20, 20, 10, [](Canvas& c) { FloorTile(c, Mix(kStone, kMoss, 0.5f)); }};
  art[3] = {40, 60, 20, 60, [](Canvas& c) { WallBlock(c, false); }};
  art[4] = {40, 60, 20, 60, [](Canvas& c) { WallBlock(c, true); }};
  art[5] = {40, 20, 20, 10, [](Canvas& c) { c.Glow(20, 10, 20, 10, Fade(0xFF000000u, 0.5f)); }};
  return BuildSpriteSheet(art, 256, 6, 1, kCryptTileImage, kCryptTileTable, out, error);
}

// The prop atlas: sprite 1 a brazier, 2 a barrel.
bool BuildPropAtlas(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  art[1] = {32, 42, 16, 40, [](Canvas& c) { Brazier(c); }};
  art[2] = {28, 36, 14, 34, [](Canvas& c) { Barrel(c); }};
  return BuildSpriteSheet(art, 128, 3, 1, kCryptPropImage, kCryptPropTable, out, error);
}

bool BuildBackdrop(AtlasFiles& out, std::string& error) {
  Canvas canvas(64, 64);
  canvas.FillShape(0, 0, 64, 64, [](float, float) { return true; },
                   [](float, float y) { return Mix(0xFF101014u, 0xFF040406u, y / 64); });
  return BuildSinglePicture(canvas, kCryptBackdropImage, out, error);
}

template <class T>
T* Add(Object* container, T* object, VyrGroup group = VYR_GROUP_DEFAULT) {
  container->InsertObject(object, group, 1);
  return object;
}

EmwSpriteElement* SpriteEl(uint8_t layer, uint32_t sprite, P at) {
  auto* e = new EmwSpriteElement("sprite");
  e->layer = layer;
  e->spriteId = sprite;
  e->position = at;
  return e;
}

EmwGeomElement* GeomEl(const char* name, uint8_t kind, bool closed, std::vector<P> points) {
  auto* e = new EmwGeomElement(name);
  e->kind = kind;
  e->closed = closed;
  e->points = std::move(points);
  return e;
}

EmwRefPointElement* RefPointEl(P at, uint8_t direction) {
  auto* e = new EmwRefPointElement("ref");
  e->position = at;
  e->SetDirection(direction);
  return e;
}

struct Sample {
  EmwPrefab* floor;
  EmwPrefab* wallEast;
  EmwPrefab* brazier;
  EmwPrefab* barrel;
  std::map<std::string, EmwConnector*> doors;
};

// The room's four outline edges, from its top corner clockwise, and the door each one opens.
constexpr const char* kDoorOfEdge[4] = {"door_ne", "door_se", "door_sw", "door_nw"};

// One sub-tile stride along edge `edge` of a diamond room, in the edge's direction, and one
// straight out of the room across it.
P EdgeStep(int edge, int32_t sx, int32_t sy) {
  constexpr int kSigns[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  return {kSigns[edge][0] * sx, kSigns[edge][1] * sy};
}
P OutStep(int edge, int32_t sx, int32_t sy) { return EdgeStep((edge + 3) % 4, sx, sy); }

// One template: a diamond room of `size` sub-tiles with walls, a path from its centre to each door,
// reference points, a painted floor and the doors it opens to. A door ends a passage one sub-tile
// wide and long that leaves the middle of the edge it faces; the passage is part of the room's
// outline and floor, and its walls leave the door open. Joined rooms meet door to door, their
// passages in line, so the rooms beside a joined pair keep apart.
EmwTileTemplate* AddTemplate(EmwTileset* tileset, const Sample& s, const char* name, int32_t size,
                             const std::vector<const char*>& doors, bool withProps) {
  auto* tile = Add(tileset, new EmwTileTemplate(name), EmwTileset::TEMPLATES);
  const int32_t sx = tileset->subTileStride.x, sy = tileset->subTileStride.y;
  const P corners[4] = {{0, 0}, {size * sx, size * sy}, {0, 2 * size * sy}, {-size * sx, size * sy}};
  auto* painter = Add(tile, new EmwPrefabPainterElement("floor_paint"));
  painter->SetPrefab(s.floor);
  painter->SetCount(size, size);
  for (int32_t i = 0; i < size; ++i)
    for (int32_t j = 0; j < size; ++j) painter->SetCell(j, i, s.floor);

  std::map<int, P> doorAt;  // by edge
  for (const char* door : doors) {
    const int edge = static_cast<int>(std::find(std::begin(kDoorOfEdge), std::end(kDoorOfEdge), std::string(door)) -
                                      std::begin(kDoorOfEdge));
    const P& a = corners[edge];
    const P& b = corners[(edge + 1) % 4];
    const P out = OutStep(edge, sx, sy);
    doorAt[edge] = {(a.x + b.x) / 2 + out.x, (a.y + b.y) / 2 + out.y};
  }
  // The outline runs round the corners and out along each passage; the walls follow it but for the
  // doors, each wall running from the far side of one door to the near side of the next.
  std::vector<P> outline;
  std::vector<std::vector<P>> runs(1);
  for (int edge = 0; edge < 4; ++edge) {
    outline.push_back(corners[edge]);
    runs.back().push_back(corners[edge]);
    auto door = doorAt.find(edge);
    if (door == doorAt.end()) continue;
    const P along = EdgeStep(edge, sx, sy), out = OutStep(edge, sx, sy);
    const P& d = door->second;
    const P nearSide{d.x - along.x / 2, d.y - along.y / 2}, farSide{d.x + along.x / 2, d.y + along.y / 2};
    const P passage[4] = {{nearSide.x - out.x, nearSide.y - out.y}, nearSide, farSide,
                          {farSide.x - out.x, farSide.y - out.y}};
    outline.insert(outline.end(), std::begin(passage), std::end(passage));
    runs.back().insert(runs.back().end(), passage, passage + 2);
    runs.push_back({passage[2], passage[3]});
  }
  tile->outline = outline;
  if (doorAt.empty()) {
    Add(tile, GeomEl("walls", 0, true, outline));
  } else {
    // The last wall ends at the top corner, where the first begins.
    runs.back().push_back(corners[0]);
    runs.back().insert(runs.back().end(), runs.front().begin() + 1, runs.front().end());
    for (size_t i = 1; i < runs.size(); ++i) Add(tile, GeomEl("walls", 0, false, runs[i]));
  }
  for (const auto& [edge, at] : doorAt) {
    const P out = OutStep(edge, sx, sy);
    auto* passageFloor = Add(tile, new EmwPrefabInstElement("passage_floor"));
    passageFloor->SetPrefab(s.floor);
    passageFloor->position = {at.x - out.x / 2, at.y - out.y / 2};
  }

  auto* walls = Add(tile, new EmwPrefabInstElement("wall_row"));
  walls->SetPrefab(s.wallEast);
  walls->SetCount(size, 1);
  auto* mirrored = Add(tile, new EmwPrefabInstElement("wall_row_m"));
  mirrored->SetPrefab(s.wallEast);
  mirrored->SetCount(size, 1);
  mirrored->Mirror();
  const P centre{0, size * sy};
  for (const auto& [edge, at] : doorAt) {
    tile->InsertObject(s.doors.at(kDoorOfEdge[edge]));
    tile->Connectors().Members().back()->position = at;
    Add(tile, GeomEl("path", 1, false, {centre, at}));
  }
  Add(tile, RefPointEl(centre, 4));
  Add(tile, RefPointEl({sx, size * sy + sy}, 12));
  if (withProps) {
    Add(tile, new EmwPrefabInstElement("brazier_inst"))->SetPrefab(s.brazier);
    auto* barrel = Add(tile, new EmwPrefabInstElement("barrel_inst"));
    barrel->SetPrefab(s.barrel);
    barrel->position = {0, 2 * sy};
    barrel->weight = 0.5f;
  }
  return tile;
}

EmwRandomTile* RandomTile(EmwTileset* tileset, const char* name, float weight) {
  auto* tile = new EmwRandomTile(name);
  tile->SetTemplate(Cast<EmwTileTemplate>(tileset->Templates().Find(name, nullptr)));
  tile->weight = weight;
  return tile;
}

// "default": the one-tile arena a battle stands on. "crypt_maze": rooms joined at their doors, with
// a shrine and a relic room as function tiles, a version list per channel and two populators.
void AddRuleSets(EmwTileset* tileset, const Sample& s) {
  auto* arena = Add(tileset, new EmwRandomRuleSet("default"), EmwTileset::GENERATORS);
  Add(arena, RandomTile(tileset, "arena", 1.0f), EmwRandomRuleSet::TILES);

  auto* maze = Add(tileset, new EmwRandomRuleSet("crypt_maze"), EmwTileset::GENERATORS);
  auto* rooms = Add(maze, new EmwRandomTileGroup("rooms"), EmwRandomRuleSet::TILES);
  Add(rooms, RandomTile(tileset, "crossing", 2.0f));
  Add(rooms, RandomTile(tileset, "hall", 3.0f));
  Add(rooms, RandomTile(tileset, "bend", 2.0f));
  auto* ends = Add(maze, new EmwRandomTileGroup("ends"), EmwRandomRuleSet::TILES);
  ends->mode = 1;
  ends->weightModifier = 2.0f;
  Add(ends, RandomTile(tileset, "end_ne", 1.0f));
  Add(ends, RandomTile(tileset, "end_sw", 1.0f));
  Add(maze, RandomTile(tileset, "shrine_sw", 1.0f), EmwRandomRuleSet::TILES);
  Add(maze, RandomTile(tileset, "relic_ne", 1.0f), EmwRandomRuleSet::TILES);
  maze->versionLists[0] = {0, 1};
  maze->versionLists[1] = {2};

  auto* barrels = Add(maze, new EmwAdvancedPopulator("barrels"), EmwRandomRuleSet::POPULATORS);
  Add(barrels, new EmwPrefabInstElement("barrel_inst"))->SetPrefab(s.barrel);
  barrels->countMode = 1;
  barrels->minMultiplier = 1.0f;
  barrels->maxMultiplier = 2.0f;
  barrels->groupMode = 2;
  barrels->groupChance = 0.3f;
  barrels->nonUniformRange = 60.0f;
  barrels->nonUniformMinCount = 2;
  barrels->nonUniformMaxCount = 3;
  auto* braziers = Add(maze, new EmwRefPointPopulator("braziers"), EmwRandomRuleSet::POPULATORS);
  Add(braziers, new EmwPrefabInstElement("brazier_inst"))->SetPrefab(s.brazier);
  braziers->countMode = 3;
  braziers->minMultiplier = 3.0f;
  braziers->maxMultiplier = 3.0f;
  braziers->minObjDistance = 80.0f;
  braziers->placeRandomly = false;
}

}  // namespace

bool BuildCryptTextures(AtlasFiles& tiles, AtlasFiles& props, AtlasFiles& backdrop, std::string& error) {
  return BuildTileAtlas(tiles, error) && BuildPropAtlas(props, error) && BuildBackdrop(backdrop, error);
}

namespace {

// The crypt with an arena of `arenaSize` sub-tiles a side.
StrongRef<EmwTileset> MakeCryptTileset(int32_t arenaSize) {
  Texture* tiles = new Texture(kCryptTileTexture);
  Texture* props = new Texture(kCryptPropTexture);
  Texture* backdrop = new Texture(kCryptBackdropTexture);
  StrongRef<Texture> holdTiles(tiles), holdProps(props), holdBackdrop(backdrop);
  StrongRef<EmwTileset> tileset(new EmwTileset("crypt"));
  for (int layer = 0; layer < EmwTileset::kLayerCount; ++layer) tileset->SetLayerTexture(layer, tiles);
  tileset->SetBackground(backdrop);
  tileset->ambientLight = Color(0xFF181620u);

  Sample s;
  s.floor = Add(tileset.Get(), new EmwPrefab("floor"), EmwTileset::PREFABS_FLOOR);
  Add(s.floor, SpriteEl(1, 1, {0, 0}));
  auto* moss = Add(s.floor, SpriteEl(2, 2, {0, 0}));
  moss->weight = 0.3f;
  s.floor->refBack = {0, -10};
  s.floor->refFront = {0, 10};

  s.wallEast = Add(tileset.Get(), new EmwPrefab("wall_east"), EmwTileset::PREFABS_WALLS);
  auto* wallWest = Add(tileset.Get(), new EmwPrefab("wall_west"), EmwTileset::PREFABS_WALLS);
  Add(s.wallEast, SpriteEl(6, 3, {0, 0}));
  Add(s.wallEast, SpriteEl(5, 5, {0, 10}));
  Add(wallWest, SpriteEl(6, 4, {0, 0}));
  Add(wallWest, SpriteEl(5, 5, {0, 10}));
  for (EmwPrefab* wall : {s.wallEast, wallWest}) {
    wall->refBack = {-20, -10};
    wall->refFront = {20, 10};
  }
  s.wallEast->SetMirror(wallWest);
  wallWest->SetMirror(s.wallEast);

  s.brazier = Add(tileset.Get(), new EmwPrefab("brazier"), EmwTileset::PREFABS_MISC);
  auto* fire = Add(s.brazier, new EmwSpritePropElement("brazier_sprite"));
  fire->SetTexture(props);
  fire->spriteIds = {1};
  fire->objRadius = 14;
  fire->objCollisions = true;
  auto* crackle = Add(s.brazier, new EmwSoundElement("brazier_sound"));
  crackle->soundName = kCryptBrazierSound;
  crackle->loop = true;
  crackle->shared = true;
  crackle->SetVolume(60);
  auto* keepClear = Add(s.brazier, new EmwDropColliderElement("brazier_clear"));
  keepClear->size = {60, 60};
  s.barrel = Add(tileset.Get(), new EmwPrefab("barrel"), EmwTileset::PREFABS_MISC);
  auto* barrel = Add(s.barrel, new EmwSpritePropElement("barrel_sprite"));
  barrel->SetTexture(props);
  barrel->spriteIds = {2};
  barrel->scaleVariation = 0.2f;
  barrel->serializable = true;

  // Doors: each connector joins the one facing it.
  const std::pair<const char*, const char*> pairs[] = {{"door_ne", "door_sw"}, {"door_nw", "door_se"}};
  for (const auto& [a, b] : pairs) {
    auto* first = Add(tileset.Get(), new EmwConnector(a), EmwTileset::CONNECTORS);
    auto* second = Add(tileset.Get(), new EmwConnector(b), EmwTileset::CONNECTORS);
    first->SetOtherSide(second);
    second->SetOtherSide(first);
    s.doors[a] = first;
    s.doors[b] = second;
  }
  // A door's line lies along the edge it opens, one sub-tile stride long.
  const int32_t sx = tileset->subTileStride.x, sy = tileset->subTileStride.y;
  for (int edge = 0; edge < 4; ++edge) {
    const P along = EdgeStep(edge, sx, sy);
    Add(s.doors.at(kDoorOfEdge[edge]),
        GeomEl("door_line", 2, false, {{-along.x / 2, -along.y / 2}, {along.x / 2, along.y / 2}}));
  }

  AddTemplate(tileset.Get(), s, "crossing", 4, {"door_ne", "door_sw", "door_nw", "door_se"}, true);
  AddTemplate(tileset.Get(), s, "hall", 3, {"door_ne", "door_sw"}, true);
  AddTemplate(tileset.Get(), s, "bend", 3, {"door_ne", "door_se"}, false);
  AddTemplate(tileset.Get(), s, "end_ne", 2, {"door_ne"}, false);
  AddTemplate(tileset.Get(), s, "end_sw", 2, {"door_sw"}, true);
  AddTemplate(tileset.Get(), s, "arena", arenaSize, {}, true);
  AddTemplate(tileset.Get(), s, "shrine_sw", 2, {"door_sw"}, false)->tileFunction = 7;
  EmwTileTemplate* relic = AddTemplate(tileset.Get(), s, "relic_ne", 2, {"door_ne"}, false);
  relic->tileFunction = EmwTileTemplate::kFunctionsTile;
  auto* sarcophagus = Add(relic, new EmwTileFunction("sarcophagus"), EmwTileTemplate::FUNCTIONS);
  sarcophagus->function = 5;
  Add(sarcophagus, new EmwPrefabInstElement("relic_brazier"))->SetPrefab(s.brazier);
  AddRuleSets(tileset.Get(), s);
  return tileset;
}

}  // namespace

bool BuildSampleTileset(const std::string& dskFolder, std::string& error) {
  // The crypt's arena is wide enough for both range rings around its centre, where the battle places
  // its monsters, and the view holds it whole. A run's first floor is drawn on the first maze tileset:
  // the crypt stands in for it with an arena twice as wide and high, larger than the view, so the
  // board's camera has room to scroll there.
  constexpr int32_t kArenaSize = 40, kFirstMazeArenaSize = 80;
  return SaveObjectTree(fs::path(dskFolder) / "tilesets" / "crypt.vyr", MakeCryptTileset(kArenaSize).Get(), error) &&
         SaveObjectTree(fs::path(dskFolder) / "tilesets" / "dsk_maze1.vyr", MakeCryptTileset(kFirstMazeArenaSize).Get(),
                        error);
}

}  // namespace Vyr::Content
