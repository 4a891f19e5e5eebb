// Tileset files: every element class written into a tileset, stored in a package and read back
// through the tileset manager; the record versions each class accepts.
#include <gtest/gtest.h>

#include <cstring>

#include "dungeon/tileset/drop_collider_element.h"
#include "dungeon/tileset/element_clipper.h"
#include "dungeon/tileset/element_randomizer.h"
#include "dungeon/tileset/geom_element.h"
#include "dungeon/tileset/hier_prop_element.h"
#include "dungeon/tileset/part_fx_element.h"
#include "dungeon/tileset/prefab_painter_element.h"
#include "dungeon/tileset/ref_point_element.h"
#include "dungeon/tileset/sound_element.h"
#include "dungeon/tileset/sprite_element.h"
#include "dungeon/tileset/sprite_prop_element.h"
#include "dungeon/tileset/tileset_manager.h"
#include "dungeon/tileset/versions_element.h"
#include "tests/dungeon/tileset/tileset_fixture.h"
#include "tests/engine/gui/frames_fixture.h"

namespace {

using FramesTest::RecordStream;
using TilesetTest::Add;
using TilesetTest::SaveObjectTree;
using TilesetTest::Sprite;
using TilesetTest::TilesetFixture;
using P = Vyr::Point2D<int32_t>;

// Serves as the package's file name, as the manager's key and as the name the loaded tileset ends
// up with.
constexpr const char* kPath = "tilesets\\test.vyr";

// Writes raw fields in order, as a record's bytes.
struct Writer {
  // The flag picks the direction: false writes, and Read passes true. Each writer method returns
  // the writer itself, so a record can be spelled out as one chain in file order.
  RecordStream out{false};
  Writer& u8(uint8_t v) { return out.SerializeBytes(&v, 1), *this; }
  Writer& u16(uint16_t v) { return out.Serialize16(&v, 1), *this; }
  Writer& u32(uint32_t v) { return out.Serialize32(&v, 1), *this; }
  Writer& f32(float v) {
    // Floats are stored as their 32-bit pattern; memcpy copies the bits without breaking the
    // aliasing rules.
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
  }
  Writer& str(std::string v) { return out.SerializeString(v), *this; }
  // The head shared by element records: version 2, a float of 1 and the bytes 0 and 200. Most
  // classes write it ahead of their own version byte, but the reference point and versions
  // elements put theirs first.
  Writer& base() { return u8(2).f32(1.0f).u8(0).u8(200); }
};

// Reads a record into a new element of class T.
template <class T>
bool Read(const Writer& w, Vyr::StrongRef<T>& element) {
  // A new element per call, so a field the record doesn't hold shows its default and not a value
  // from an earlier read. The caller keeps the element even when Serialize reports failure.
  element = new T("read");
  RecordStream in(true, w.out.bytes);
  return element->Serialize(&in);
}

// Two ways in: Load sends a whole file through package and manager, while Read feeds one
// hand-written record to a single element's Serialize.
class RecordsTest : public TilesetFixture {
 protected:
  // Puts the bytes into the package under the path, then asks the manager for it. The manager
  // hands out a tileset it already holds for a path, so a test with several files gives each its
  // own name. A file that can't be read gives a null reference.
  Vyr::StrongRef<EmwTileset> Load(const std::vector<uint8_t>& bytes, const std::string& path = kPath) {
    package->files[path] = bytes;
    return Vyr::StrongRef<EmwTileset>(EmwTilesetManager::Get()->GetTileset(path, false));
  }
};

// Builds a tileset with values that differ from field to field, so swapped or dropped fields show,
// then saves it, loads it and compares. Nothing is built into a dungeon, so ids and file names
// need not lead to anything: sprite 3 is stored although the textures have one sprite each.
TEST_F(RecordsTest, EveryElementSurvivesAPackageRoundTripThroughTheManager) {
  // Both textures are registered under the names the file will store, so the loaded tileset must
  // arrive at the very same objects and can be compared by pointer.
  Vyr::Texture* floor = AddTexture("textures\\floor.tex", {Sprite(10, 10, 0, 0)});
  Vyr::Texture* front = AddTexture("textures\\front.tex", {Sprite(10, 10, 0, 0)});
  Vyr::StrongRef<EmwTileset> tileset(new EmwTileset("written"));
  tileset->SetLayerTexture(1, floor);
  // Layer 9 is the last of the ten. Together with the unset layer 0, it shows that each texture
  // returns to its own slot.
  tileset->SetLayerTexture(9, front);
  tileset->SetBackground(floor);
  tileset->subTileStride = {24, 12};
  tileset->ambientLight = Vyr::Color(0xFF203040u);

  auto* wall = Add(tileset.Get(), new EmwPrefab("wall"), EmwTileset::PREFABS_WALLS);
  auto* wallMirror = Add(tileset.Get(), new EmwPrefab("wall_m"), EmwTileset::PREFABS_WALLS);
  // The mirror follows the wall in the list, so the wall's record refers to a prefab that has not
  // been read yet at that point.
  wall->SetMirror(wallMirror);
  wall->refBack = {1, 2};
  wall->refFront = {3, 4};
  wall->skipRecord = true;
  auto* sprite = Add(wall, new EmwSpriteElement("sprite"));
  sprite->spriteId = 3;
  sprite->position = {5, -6};
  sprite->scale = {1.5f, 0.5f};
  sprite->color = Vyr::Color(0x80FF0000u);
  sprite->layer = 6;
  sprite->filterColorId = 2;
  sprite->spriteTag = 77;
  sprite->weight = 0.25f;
  sprite->windowStart = 20;
  sprite->windowEnd = 180;

  auto* left = Add(tileset.Get(), new EmwConnector("left"), EmwTileset::CONNECTORS);
  auto* right = Add(tileset.Get(), new EmwConnector("right"), EmwTileset::CONNECTORS);
  // The two connectors refer to each other, so whichever is read first points at one still to
  // come.
  left->SetOtherSide(right);
  right->SetOtherSide(left);
  left->refPoint = {-40, 0};
  Add(left, new EmwGeomElement("g"));

  auto* tile = Add(tileset.Get(), new EmwTileTemplate("room"), EmwTileset::TEMPLATES);
  tile->outline = {{0, 0}, {100, 0}, {100, 50}};
  tile->tileFunction = 5;
  tile->pathLengthMultiplier = 2.5f;
  // The template doesn't take in the connector itself but an entry that refers to it, which is why
  // the loaded side is checked through GetPrefab.
  tile->InsertObject(left);
  auto* geom = Add(tile, new EmwGeomElement("path"));
  geom->points = {{0, 0}, {10, 20}, {-30, 40}};
  geom->kind = 1;
  geom->closed = true;
  auto* rp = Add(tile, new EmwRefPointElement("rp"));
  rp->position = {9, 8};
  rp->direction = 13;
  auto* randomizer = Add(tile, new EmwElementRandomizer("rand"));
  Add(randomizer, new EmwRefPointElement("a"));
  Add(randomizer, new EmwRefPointElement("b"));
  auto* versions = Add(tile, new EmwVersionsElement("ver"));
  versions->channel = 7;
  auto* clipper = Add(tile, new EmwElementClipper("clip"));
  clipper->leftTop = {-3, -4};
  clipper->rightBottom = {30, 40};
  auto* instance = Add(tile, new EmwPrefabInstElement("inst"));
  instance->SetPrefab(wall);
  instance->position = {11, 12};
  instance->SetCount(2, 3);
  instance->noGeometry = true;
  instance->secondFlag = true;
  auto* painter = Add(tile, new EmwPrefabPainterElement("paint"));
  painter->SetPrefab(wall);
  painter->SetCount(2, 3);
  // Cells count from 0, so (1, 2) is the last one in the 2 x 3 grid set just before. A mix-up of
  // rows and columns would not land there.
  painter->SetCell(1, 2, wallMirror);
  // Goes into the template's separate group for functions and must therefore be missing from the
  // list of element names compared further down.
  auto* function = Add(tile, new EmwTileFunction("fn"), EmwTileTemplate::FUNCTIONS);
  function->function = 6;
  auto* spriteProp = Add(tile, new EmwSpritePropElement("sp"));
  spriteProp->SetTexture(floor);
  spriteProp->spriteIds = {0, 4, 9};
  spriteProp->offset = {2, 3};
  spriteProp->scale = {1.25f, 0.75f};
  spriteProp->serializable = true;
  spriteProp->layerFlags = 0x10000;
  auto* sound = Add(tile, new EmwSoundElement("snd"));
  sound->soundName = "sounds\\fire.ogg";
  sound->volume = 40;
  sound->interval = 2.5f;
  sound->distanceMultiplier = 3;
  sound->loop = sound->shared = true;
  auto* drop = Add(tile, new EmwDropColliderElement("drop"));
  drop->size = {30, 40};
  auto* fx = Add(tile, new EmwPartFxElement("fx"));
  fx->effectName = "effects\\torch.vyr";
  fx->emitterOffset = {1.5f, -2};
  fx->startUpdates = 9;
  fx->lightSize = 50;
  fx->objectFlags = 0x41;
  auto* hier = Add(tile, new EmwHierPropElement("hier"));
  hier->direction = 5;
  hier->radius = 33;
  hier->lightColor = Vyr::Color(0xFF00FF00u);

  Vyr::StrongRef<EmwTileset> first = Load(SaveObjectTree(tileset.Get()));
  ASSERT_NE(first.Get(), nullptr);
  // The second lookup has to return the tileset already loaded; the open count of 1 below confirms
  // that the file was not read again.
  Vyr::StrongRef<EmwTileset> second(EmwTilesetManager::Get()->GetTileset(kPath, true));
  EXPECT_EQ(first.Get(), second.Get());
  // Gives back the reference that the lookup made with true took for the caller. The strong
  // reference keeps its own.
  second->Release();
  EXPECT_EQ(package->opens[kPath], 1);
  // The manager names the tileset after its path, so the name "written" from the saved object is
  // replaced.
  EXPECT_EQ(first->GetName(), kPath);

  EXPECT_EQ(first->GetLayerTexture(1), floor);
  EXPECT_EQ(first->GetLayerTexture(9), front);
  EXPECT_EQ(first->GetLayerTexture(0), nullptr);
  EXPECT_EQ(first->GetBackground(), floor);
  EXPECT_EQ(first->subTileStride, (P{24, 12}));
  EXPECT_EQ(first->ambientLight.argb, 0xFF203040u);

  ASSERT_EQ(first->Prefabs(EmwTileset::PREFABS_WALLS).Size(), 2u);
  EmwPrefab* wall2 = first->Prefabs(EmwTileset::PREFABS_WALLS).Members().front();
  EXPECT_EQ(wall2->GetName(), "wall");
  // References must lead into the loaded tree, here to the loaded second wall and not to the
  // prefab that was saved.
  EXPECT_EQ(wall2->GetMirror(), first->Prefabs(EmwTileset::PREFABS_WALLS).Members().back());
  EXPECT_EQ(wall2->refFront, (P{3, 4}));
  EXPECT_TRUE(wall2->skipRecord);
  auto* sprite2 = Vyr::Cast<EmwSpriteElement>(wall2->Elements().Members().front());
  ASSERT_NE(sprite2, nullptr);
  EXPECT_EQ(sprite2->spriteId, 3u);
  EXPECT_EQ(sprite2->position, (P{5, -6}));
  EXPECT_EQ(sprite2->color.argb, 0x80FF0000u);
  EXPECT_EQ(sprite2->layer, 6);
  EXPECT_EQ(sprite2->filterColorId, 2);
  EXPECT_EQ(sprite2->spriteTag, 77u);
  EXPECT_FLOAT_EQ(sprite2->weight, 0.25f);
  EXPECT_EQ(sprite2->windowEnd, 180);

  ASSERT_EQ(first->Connectors().Size(), 2u);
  EmwConnector* left2 = first->Connectors().Members().front();
  EXPECT_EQ(left2->GetOtherSide(), first->Connectors().Members().back());
  EXPECT_EQ(left2->refPoint, (P{-40, 0}));
  EXPECT_EQ(left2->Elements().Size(), 1u);

  ASSERT_EQ(first->Templates().Size(), 1u);
  EmwTileTemplate* tile2 = first->Templates().Members().front();
  EXPECT_EQ(tile2->outline.size(), 3u);
  EXPECT_EQ(tile2->tileFunction, 5);
  EXPECT_FLOAT_EQ(tile2->pathLengthMultiplier, 2.5f);
  ASSERT_EQ(tile2->Connectors().Size(), 1u);
  EXPECT_EQ(tile2->Connectors().Members().front()->GetPrefab(), left2);
  ASSERT_EQ(tile2->Functions().Size(), 1u);
  EXPECT_EQ(tile2->Functions().Members().front()->function, 6);

  std::vector<std::string> names;
  for (EmwTilesetElement* e : tile2->Elements().Members()) names.push_back(e->GetName());
  // The order matters as well as the names: elements build in list order, and the file has to
  // preserve it.
  EXPECT_EQ(names, (std::vector<std::string>{"path", "rp", "rand", "ver", "clip", "inst", "paint", "sp", "snd", "drop",
                                             "fx", "hier"}));
  // Restricting the lookup to the elements group keeps connectors and functions of the same
  // template out of the result.
  auto find = [&](const char* name) { return tile2->FindObject(name, nullptr, EmwPrefab::ELEMENTS); };
  auto* geom2 = Vyr::Cast<EmwGeomElement>(find("path"));
  EXPECT_EQ(geom2->points, geom->points);
  EXPECT_TRUE(geom2->closed);
  EXPECT_EQ(Vyr::Cast<EmwRefPointElement>(find("rp"))->direction, 13);
  EXPECT_EQ(Vyr::Cast<EmwElementRandomizer>(find("rand"))->Elements().Size(), 2u);
  EXPECT_EQ(Vyr::Cast<EmwVersionsElement>(find("ver"))->channel, 7);
  EXPECT_EQ(Vyr::Cast<EmwElementClipper>(find("clip"))->rightBottom, (P{30, 40}));
  auto* instance2 = Vyr::Cast<EmwPrefabInstElement>(find("inst"));
  // The instance and the painter were both given the same wall, so both must now refer to the one
  // loaded copy.
  EXPECT_EQ(instance2->GetPrefab(), wall2);
  EXPECT_EQ(instance2->count, (P{2, 3}));
  EXPECT_TRUE(instance2->noGeometry && instance2->secondFlag);
  auto* painter2 = Vyr::Cast<EmwPrefabPainterElement>(find("paint"));
  EXPECT_EQ(painter2->GetPrefab(), wall2);
  EXPECT_EQ(painter2->GetCell(1, 2), wall2->GetMirror());
  // A cell that was never set is stored as empty and doesn't fall back to the painter's own
  // prefab.
  EXPECT_EQ(painter2->GetCell(0, 0), nullptr);
  auto* spriteProp2 = Vyr::Cast<EmwSpritePropElement>(find("sp"));
  EXPECT_EQ(spriteProp2->GetTexture(), floor);
  EXPECT_EQ(spriteProp2->spriteIds, (std::vector<uint32_t>{0, 4, 9}));
  EXPECT_EQ(spriteProp2->offset, (P{2, 3}));
  EXPECT_FLOAT_EQ(spriteProp2->scale.y, 0.75f);
  EXPECT_TRUE(spriteProp2->serializable);
  EXPECT_EQ(spriteProp2->layerFlags, 0x10000u);
  auto* sound2 = Vyr::Cast<EmwSoundElement>(find("snd"));
  EXPECT_EQ(sound2->soundName, "sounds\\fire.ogg");
  EXPECT_EQ(sound2->volume, 40);
  EXPECT_FLOAT_EQ(sound2->distanceMultiplier, 3.0f);
  EXPECT_TRUE(sound2->loop && sound2->shared);
  EXPECT_EQ(Vyr::Cast<EmwDropColliderElement>(find("drop"))->size.y, 40.0f);
  auto* fx2 = Vyr::Cast<EmwPartFxElement>(find("fx"));
  EXPECT_EQ(fx2->effectName, "effects\\torch.vyr");
  EXPECT_EQ(fx2->startUpdates, 9);
  EXPECT_EQ(fx2->objectFlags, 0x41u);
  EXPECT_FLOAT_EQ(fx2->emitterOffset.x, 1.5f);
  auto* hier2 = Vyr::Cast<EmwHierPropElement>(find("hier"));
  EXPECT_EQ(hier2->direction, 5);
  EXPECT_FLOAT_EQ(hier2->radius, 33.0f);
  EXPECT_EQ(hier2->lightColor.argb, 0xFF00FF00u);
}

// The bytes of an empty tileset's file with its record replaced.
std::vector<uint8_t> TilesetFile(const std::vector<uint8_t>& record) {
  // Wraps a record in the smallest file the loader accepts: signature, class name, a 1, the
  // object's name, the length, the record and a closing zero. The stored length is four more than
  // the record's own size, so a 10-byte record is written with 14.
  Writer w;
  w.out.bytes = {'v', 'Y', 'r', 1};
  w.str("EmwTileset").u32(1).str("crafted").u32(static_cast<uint32_t>(record.size() + 4));
  w.out.bytes.insert(w.out.bytes.end(), record.begin(), record.end());
  return w.u32(0).out.bytes;
}

TEST_F(RecordsTest, TilesetFileVersionsAndLayerCounts) {
  AddTexture("t0", {});
  AddTexture("t9", {});
  Writer twelve;
  // Version 3, a stride of 20 x 10 and a layer count of 12, two more than the program's ten.
  twelve.u8(3).u32(20).u32(10).u8(12);
  for (int layer = 0; layer < 12; ++layer) {
    // Layers 0 and 9 are the first and last that fit. Layer 11 lies beyond the range and carries a
    // name, which the reader has to consume even though it has no slot for it.
    bool present = layer == 0 || layer == 9 || layer == 11;
    twelve.u8(present ? 1 : 0);
    if (present) twelve.str(layer == 0 ? "t0" : (layer == 9 ? "t9" : "t11"));
  }
  // A zero for the missing background, then three colors. The second is checked below; it is right
  // only if the two surplus layers were skipped to the exact byte.
  twelve.u8(0).u32(0xFF111111u).u32(0xFF222222u).u32(0xFF333333u);
  Vyr::StrongRef<EmwTileset> loaded = Load(TilesetFile(twelve.out.bytes), "twelve.vyr");
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_TRUE(log->Contains("EmwTileset::Serialize -> Layer count mismatch: 10 vs 12 in file"));
  EXPECT_NE(loaded->GetLayerTexture(0), nullptr);
  EXPECT_NE(loaded->GetLayerTexture(9), nullptr);
  EXPECT_EQ(loaded->footstepGold.argb, 0xFF222222u);

  Writer one;
  one.u8(1).u32(20).u32(10).u8(10);
  // Eleven zero bytes: ten absent layers and the absent background. A version 1 record stops
  // there, so the three colors checked below are the reader's defaults.
  for (int layer = 0; layer < 11; ++layer) one.u8(0);
  Vyr::StrongRef<EmwTileset> old = Load(TilesetFile(one.out.bytes), "one.vyr");
  ASSERT_NE(old.Get(), nullptr);
  EXPECT_EQ(old->footstepDark.argb, 0xFF202020u);
  EXPECT_EQ(old->footstepGold.argb, 0x80DAA520u);
  EXPECT_EQ(old->ambientLight.argb, 0xFF101010u);

  // The same bytes as the version 1 file with the version alone changed, so the refusal is due to
  // that number.
  std::vector<uint8_t> four = one.out.bytes;
  four[0] = 4;
  EXPECT_EQ(Load(TilesetFile(four), "four.vyr").Get(), nullptr);
  EXPECT_TRUE(log->Contains("Could not load resource <four.vyr>..."));
  EXPECT_EQ(EmwTilesetManager::Get()->GetTileset("missing.vyr", false), nullptr);
  EXPECT_TRUE(log->Contains("Vyr::Root::OpenFile -> Could not open file missing.vyr in any package"));
  // Reloading is refused although one.vyr is still in the package; the tileset already loaded
  // stays in the test's hands.
  EXPECT_FALSE(EmwTilesetManager::Get()->ReloadResource(old.Get()));
  EXPECT_TRUE(log->Contains("Reload resource failed for EmwTileset one.vyr"));
}

// Each helper writes a record for the version it is given, and the table states which versions
// load. Versions are tried beyond the accepted range, and for some classes below it too.
TEST_F(RecordsTest, ElementVersionTables) {
  struct Case {
    const char* what;
    std::function<bool()> read;
    bool loads;
  };
  // Records from version 2 on end with the sprite tag; older ones lack it and the tag must then be
  // 1. A version 3 record is laid out like version 2, so it is refused for its number.
  auto sprite = [](uint8_t v) {
    Writer w;
    w.base().u8(v).u32(1).u32(2).u32(3).f32(1).f32(1).u32(0xFFFFFFFF).u8(1).u8(0);
    if (v >= 2) w.u32(5);
    Vyr::StrongRef<EmwSpriteElement> e;
    return Read(w, e) && (v >= 2 ? e->spriteTag == 5u : e->spriteTag == 1u);
  };
  auto geom = [](uint8_t v) {
    Writer w;
    // Two flag bytes, a 16-bit point count of 1, then that one point.
    w.base().u8(v).u8(1).u8(2).u16(1).u32(4).u32(5);
    Vyr::StrongRef<EmwGeomElement> e;
    return Read(w, e) && e->points.size() == 1u;
  };
  auto refPoint = [](uint8_t v) {
    Writer w;
    // The class version comes ahead of the shared head here, so swapping the two calls would make
    // the reader take the head's 2 for the class version.
    w.u8(v).base().u32(1).u32(2).u8(3);
    Vyr::StrongRef<EmwRefPointElement> e;
    return Read(w, e);
  };
  auto group = [](uint8_t v) {
    Writer w;
    w.base().u8(v);
    Vyr::StrongRef<EmwGroupElement> e;
    return Read(w, e);
  };
  auto versions = [](uint8_t v) {
    Writer w;
    w.u8(v).base().u8(1).u8(4);
    Vyr::StrongRef<EmwVersionsElement> e;
    return Read(w, e) && e->channel == 4;
  };
  auto instance = [](uint8_t v) {
    Writer w;
    // After the position (1, 2) comes a stored count of (0, 3). It is read as {1, 3}: a zero count
    // is raised to 1, so an instance stands for at least one copy.
    w.base().u8(v).u32(1).u32(2).u32(0).u32(3).u8(1).u8(0);  // the record stream stores no references
    Vyr::StrongRef<EmwPrefabInstElement> e;
    return Read(w, e) && e->count == P{1, 3} && e->noGeometry;
  };
  auto sound = [](uint8_t v) {
    Writer w;
    w.base().u8(v).u32(1).u32(2).str("s").u32(50).u32(0).u32(0).f32(1).u8(1).u8(0);
    // The distance multiplier joins the record in version 2. Earlier records end before it and
    // leave it at 1.
    if (v >= 2) w.f32(4);
    Vyr::StrongRef<EmwSoundElement> e;
    return Read(w, e) && e->distanceMultiplier == (v >= 2 ? 4.0f : 1.0f);
  };
  auto drop = [](uint8_t v) {
    Writer w;
    w.base().u8(v).u32(1).u32(2).f32(3).f32(4);
    Vyr::StrongRef<EmwDropColliderElement> e;
    return Read(w, e);
  };
  auto base = [](uint8_t v) {
    Writer w;
    // Varies the version of the shared head and keeps the group's own version at the valid 1. The
    // group element is used because nothing follows its version byte.
    w.u8(v).f32(1).u8(0).u8(200).u8(1);
    Vyr::StrongRef<EmwGroupElement> e;
    return Read(w, e);
  };
  // The entries capture the helpers by reference and run in the loop below, while the helpers are
  // still in scope. The label is printed on a mismatch, and EXPECT lets the remaining rows run.
  Case cases[] = {
      {"base 2", [&] { return base(2); }, true},       {"base 1", [&] { return base(1); }, false},
      {"base 3", [&] { return base(3); }, false},      {"sprite 0", [&] { return sprite(0); }, true},
      {"sprite 2", [&] { return sprite(2); }, true},   {"sprite 3", [&] { return sprite(3); }, false},
      {"geom 1", [&] { return geom(1); }, true},       {"geom 2", [&] { return geom(2); }, false},
      {"geom 0", [&] { return geom(0); }, false},      {"refpoint 1", [&] { return refPoint(1); }, true},
      {"refpoint 2", [&] { return refPoint(2); }, false}, {"group 1", [&] { return group(1); }, true},
      {"group 2", [&] { return group(2); }, false},    {"versions 1", [&] { return versions(1); }, true},
      {"versions 0", [&] { return versions(0); }, false}, {"instance 1", [&] { return instance(1); }, true},
      {"instance 2", [&] { return instance(2); }, true},  {"instance 3", [&] { return instance(3); }, false},
      {"sound 0", [&] { return sound(0); }, true},     {"sound 2", [&] { return sound(2); }, true},
      {"sound 3", [&] { return sound(3); }, false},    {"drop 0", [&] { return drop(0); }, true},
      {"drop 2", [&] { return drop(2); }, false},
  };
  for (Case& c : cases) EXPECT_EQ(c.read(), c.loads) << c.what;

}

TEST_F(RecordsTest, OldSpritePropRecordsTakeTheirDefaults) {
  Writer v1;
  // Version 1 has a single scale, which is applied to both axes, and goes from its flag bytes
  // straight to the 16-bit id count. Offset, layer flags and the serializable switch are not in
  // it; they come out as 0, 8 and false.
  v1.base().u8(1).u8(0).u32(3).u32(4).f32(2.0f).f32(0).f32(10).u8(1).u8(0).u8(1).u16(2).u32(7).u32(8);
  Vyr::StrongRef<EmwSpritePropElement> e;
  ASSERT_TRUE(Read(v1, e));
  EXPECT_EQ(e->scale, (Vyr::Point2D<float>{2.0f, 2.0f}));
  EXPECT_TRUE(e->noMissileCollisions);
  EXPECT_FALSE(e->serializable);
  EXPECT_EQ(e->offset, (P{0, 0}));
  EXPECT_EQ(e->layerFlags, 8u);
  EXPECT_EQ(e->spriteIds, (std::vector<uint32_t>{7, 8}));

  Writer v5;
  v5.base().u8(5).u8(0).u32(3).u32(4).f32(1.0f).f32(0).f32(10).u8(1).u8(0).u8(1).u8(0).u8(1);
  // The offset, one word that none of the checked fields takes its value from, then the ids and
  // the layer flags. That word must be consumed: if the reader stopped short of it, the id count
  // would be read from its bytes.
  v5.u32(6).u32(7).u32(0xDEAD).u16(1).u32(9).u32(0x20);
  // Read replaces the element, so none of the version 1 values can pass for version 5 ones.
  ASSERT_TRUE(Read(v5, e));
  EXPECT_EQ(e->offset, (P{6, 7}));
  EXPECT_EQ(e->spriteIds, std::vector<uint32_t>{9});
  EXPECT_EQ(e->layerFlags, 0x20u);
  EXPECT_TRUE(e->serializable);

  // The numbers on either side of the versions accepted, 1 to 7 at most.
  for (uint8_t bad : {0, 8}) {
    Writer w;
    w.base().u8(bad);
    EXPECT_FALSE(Read(w, e)) << int(bad);
  }
}

// Enlarges one count inside an otherwise valid file and expects the loss to stay with the object
// that holds it.
TEST_F(RecordsTest, CountsInFilesAreBoundedByTheBytesLeft) {
  Vyr::StrongRef<EmwTileset> tileset(new EmwTileset("bounded"));
  auto* tile = Add(tileset.Get(), new EmwTileTemplate("tile"), EmwTileset::TEMPLATES);
  // Unusual coordinates make the point's bytes easy to find in the saved file without knowing its
  // offset.
  tile->outline = {{0x1234, 0x4321}};
  std::vector<uint8_t> bytes = SaveObjectTree(tileset.Get());
  // The template's outline count is the 32-bit value 1 right before its one point.
  const uint8_t pattern[] = {1, 0, 0, 0, 0x34, 0x12, 0, 0, 0x21, 0x43, 0, 0};
  auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
  ASSERT_NE(at, bytes.end());
  // Together the four bytes make 0x7FFFFFFF, the largest positive 32-bit value. At 8 bytes a point
  // that would come to about 16 GB, far more than the file holds.
  at[0] = 0xFF;
  at[1] = 0xFF;
  at[2] = 0xFF;
  at[3] = 0x7F;
  // The template's record fails before anything is allocated for the count; the reader skips it.
  Vyr::StrongRef<EmwTileset> loaded = Load(bytes);
  // The tileset itself still loads, with the template missing: each record's stored length lets
  // the reader go on behind the one that failed.
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_EQ(loaded->Templates().Size(), 0u);
  EXPECT_TRUE(log->Contains("Object (tile/EmwTileTemplate) load failed"));
}

TEST_F(RecordsTest, APrefabCycleReadFromAFileIsRefused) {
  Vyr::StrongRef<EmwTileset> tileset(new EmwTileset("t"));
  auto* a = Add(tileset.Get(), new EmwPrefab("a"), EmwTileset::PREFABS_MISC);
  auto* b = Add(tileset.Get(), new EmwPrefab("b"), EmwTileset::PREFABS_MISC);
  auto* toB = Add(a, new EmwPrefabInstElement("to_b"));
  toB->SetPrefab(b);
  // Linked behind the checks, as only a file can do.
  auto* toA = new EmwPrefabInstElement("to_a");
  // Accepted because the element belongs to no prefab yet, so there is no loop to detect at this
  // moment. The next two lines then put it into b's list and link it by hand.
  toA->SetPrefab(a);
  b->Elements().PushBack(toA);
  b->LinkChild(toA, EmwPrefab::ELEMENTS, true);
  // Confirms that the loop really exists before saving; otherwise the load below would have
  // nothing to refuse.
  ASSERT_TRUE(b->UsesPrefab(a) && a->UsesPrefab(b));
  // The message searched for later must come from loading, not from setting up the loop.
  log->Clear();

  Vyr::StrongRef<EmwTileset> loaded = Load(SaveObjectTree(tileset.Get()));
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_TRUE(log->Contains("Can't create circular instances with prefab instances"));
  EmwPrefab* a2 = loaded->Prefabs(EmwTileset::PREFABS_MISC).Members().front();
  EmwPrefab* b2 = loaded->Prefabs(EmwTileset::PREFABS_MISC).Members().back();
  // One of the two links may survive. It is enough that the prefabs don't use each other both
  // ways.
  EXPECT_FALSE(a2->UsesPrefab(b2) && b2->UsesPrefab(a2));
  // Building either prefab ends.
  Build build(loaded.Get());
  // Building a prefab builds those its instances refer to, so with the loop intact this call would
  // recurse without end.
  a2->BuildElements(build.builder);
  b2->BuildElements(build.builder);
  toA->SetPrefab(nullptr);  // the written cycle holds itself alive otherwise
}

}  // namespace
