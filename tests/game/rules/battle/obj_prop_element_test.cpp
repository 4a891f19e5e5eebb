// The battle's object-prop element: its light prop, its direction, its flags and its record versions.
#include "game/rules/board/obj_prop_element.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dungeon/objects/light_prop_obj.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "tests/dungeon/tileset/tileset_fixture.h"
#include "tests/engine/gui/frames_fixture.h"
#include "tests/engine/anim/hierarchy_fixture.h"

namespace {

using FramesTest::RecordStream;
using TilesetTest::TilesetFixture;

// Builds a battle object-prop element into a tileset build, inspects the light prop it creates,
// and then checks mirroring and the versioned record. Each BuildOne call replaces the kept Build,
// so a prop pointer is good until the next call. The record test writes its input field by field
// through Writer and lets the element read it back.
class ObjPropElementTest : public TilesetFixture {
 protected:
  EmwLightPropObj* BuildOne(DskObjPropElement& element, uint32_t seed = 3) {
    build = std::make_unique<Build>(tileset.Get(), seed);
    // With the element at {5, 5} these tile offsets put the prop at x 45 and y 30 in the first
    // test.
    build->builder.tileX = 40;
    build->builder.tileY = 10;
    element.Build(build->builder);
    EXPECT_EQ(build->builder.createdObjects.size(), 1u);
    // The size expectation above does not stop the helper, so an empty list has to be answered
    // with null before index 0 is touched.
    return build->builder.createdObjects.empty() ? nullptr
                                                 : Vyr::Cast<EmwLightPropObj>(build->builder.createdObjects[0].object);
  }
  void TearDown() override {
    // The build was made from the base fixture's tileset, so it goes before the base is torn down.
    build.reset();
    TilesetFixture::TearDown();
  }
  std::unique_ptr<Build> build;
};

TEST_F(ObjPropElementTest, BuildsALitPropWithItsHierarchyLightAndFlags) {
  // Held by the test: the manager holds none, and the last instance would take it along.
  Vyr::StrongRef<Vyr::HierHierarchy> hierarchy(AnimTest::MakeStandInFigure("props\\brazier1.vyr"));
  Vyr::HierarchyManager::Get()->InsertObject(hierarchy.Get());
  Vyr::StrongRef<DskObjPropElement> element(new DskObjPropElement);
  element->position = {5, 5};
  element->direction = 20;
  element->lightSize = 80;
  element->lightType = 2;
  element->lightColor = Vyr::Color(0xFFFF8000u);
  element->skipFloorTest = true;
  EmwLightPropObj* prop = BuildOne(*element);
  ASSERT_NE(prop, nullptr);
  EXPECT_FLOAT_EQ(prop->x, 45.0f);
  EXPECT_FLOAT_EQ(prop->y, 30.0f);
  // Both bits are expected here and neither in the second build, where collideWithWalls and
  // skipFloorTest are false.
  EXPECT_EQ(prop->flags, (DskObjPropElement::kObjectFlags | 0x01u | 0x40u));
  EXPECT_EQ(prop->tag, 255);
  EXPECT_TRUE(prop->lit);
  ASSERT_NE(prop->GetInstance(), nullptr);
  EXPECT_EQ(prop->GetInstance()->GetCurrentDir(), 4);  // 20 mod 16
  ASSERT_NE(prop->light, nullptr);
  EXPECT_FLOAT_EQ(prop->light->size, 80.0f);
  EXPECT_EQ(prop->light->flickerStyle, 2);
  EXPECT_EQ(prop->light->lightFlags, 1);

  element->collideWithWalls = false;
  element->skipFloorTest = false;
  element->open = true;
  // With a single direction the same element value 20 must come out as 0, since 20 mod 1 is 0.
  hierarchy->direction_count = 1;
  prop = BuildOne(*element);
  EXPECT_EQ(prop->flags, DskObjPropElement::kObjectFlags & ~0x01u & ~0x40u);
  EXPECT_FALSE(prop->lit);
  EXPECT_EQ(prop->GetInstance()->GetCurrentDir(), 0);

  // A random direction comes from the build's own generator.
  hierarchy->direction_count = 16;
  element->direction = -1;
  // A twin with the build's seed predicts the direction from its first number, so an extra draw
  // made earlier in the build would break the match.
  Vyr::RandomEngine same(9);
  prop = BuildOne(*element, 9);
  EXPECT_EQ(prop->GetInstance()->GetCurrentDir(), same.Next() % 16);
}

TEST_F(ObjPropElementTest, AMissingHierarchyLeavesTheLightAndFlags) {
  Vyr::StrongRef<DskObjPropElement> element(new DskObjPropElement);
  element->hierarchy = "props\\gone.vyr";
  EmwLightPropObj* prop = BuildOne(*element);
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->GetInstance(), nullptr);
  EXPECT_NE(prop->light, nullptr);
  EXPECT_TRUE(prop->flags & 0x01u);
  // Outside its window nothing is built.
  element->windowStart = 150;
  // A separate Build is used because BuildOne expects exactly one created object.
  Build b(tileset.Get());
  element->Build(b.builder);
  EXPECT_TRUE(b.builder.createdObjects.empty());
}

TEST_F(ObjPropElementTest, MirrorAndTranslate) {
  // The changed directions fit (4 - d) mod 16: 12 gives -8, which is 8, while 2 and 10 map to
  // themselves. The random direction -1 has to stay -1 and not be turned into a real one.
  struct Case {
    int8_t in, out;
  } cases[] = {{4, 0}, {12, 8}, {2, 2}, {10, 10}, {-1, -1}};
  for (const Case& c : cases) {
    Vyr::StrongRef<DskObjPropElement> element(new DskObjPropElement);
    element->direction = c.in;
    element->position = {3, 4};
    element->Mirror();
    EXPECT_EQ(element->direction, c.out) << int(c.in);
    EXPECT_EQ(element->position, (Vyr::Point2D<int32_t>{-3, 4}));
  }
}

// Composes a record by hand in the stream's integer formats. Each call returns the writer, so a
// chain reads in the order of the fields; the comma drops the stream's own result.
struct Writer {
  RecordStream out{false};
  Writer& u8(uint8_t v) { return out.SerializeBytes(&v, 1), *this; }
  Writer& u16(uint16_t v) { return out.Serialize16(&v, 1), *this; }
  Writer& u32(uint32_t v) { return out.Serialize32(&v, 1), *this; }
  Writer& str(std::string v) { return out.SerializeString(v), *this; }
  // The leading part that the records here share, ahead of the element's own version byte. The
  // float is copied into an integer with memcpy so that its bit pattern is written unchanged.
  Writer& base() {
    float one = 1.0f;
    uint32_t bits;
    std::memcpy(&bits, &one, 4);
    return u8(2).u32(bits).u8(0).u8(200);
  }
};

TEST_F(ObjPropElementTest, RecordVersions) {
  // A new element for each record keeps values of the previous one out, so fields an older version
  // lacks show their defaults.
  auto read = [](const Writer& w, Vyr::StrongRef<DskObjPropElement>& e) {
    e = new DskObjPropElement;
    RecordStream in(true, w.out.bytes);
    return e->Serialize(&in);
  };
  Vyr::StrongRef<DskObjPropElement> e;
  Writer v2;
  // Version 2: position, a 16-bit element type, direction and the open flag. Type 30 yields the
  // brazier, and the wall flag, absent from the record, stays true.
  v2.base().u8(2).u32(7).u32(8).u16(30).u8(3).u8(1);
  ASSERT_TRUE(read(v2, e));
  EXPECT_EQ(e->position, (Vyr::Point2D<int32_t>{7, 8}));
  EXPECT_EQ(e->direction, 3);
  EXPECT_TRUE(e->open);
  EXPECT_TRUE(e->collideWithWalls);
  EXPECT_EQ(e->hierarchy, "props\\brazier1.vyr");
  EXPECT_EQ(e->lightColor.argb, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(e->lightSize, 1.0f);
  EXPECT_EQ(e->lightType, 0);

  Writer v1;
  // Version 1 holds the element type in one byte; 29 is refused and named in the log.
  v1.base().u8(1).u32(0).u32(0).u8(29).u8(0).u8(0);
  EXPECT_FALSE(read(v1, e));
  EXPECT_TRUE(log->Contains("DskObjPropElement::Serialize -> unsupported element type (29)"));

  Writer v3;
  // Version 3 adds the wall flag as a last byte, here 0 against the default of true.
  v3.base().u8(3).u32(0).u32(0).u16(38).u8(2).u8(0).u8(0);
  ASSERT_TRUE(read(v3, e));
  EXPECT_FALSE(e->collideWithWalls);

  Writer v4;
  // Version 4 names the hierarchy itself in place of a type number, then gives colour, radius and
  // the floor-test flag. It has no light size, which stays 1.
  v4.base().u8(4).u32(0).u32(0).u8(5).u8(0).u8(1).str("props\\torch.vyr").u32(0xFF00FF00u).u32(33).u8(1);
  ASSERT_TRUE(read(v4, e));
  EXPECT_EQ(e->hierarchy, "props\\torch.vyr");
  EXPECT_EQ(e->radius, 33u);
  EXPECT_TRUE(e->skipFloorTest);
  EXPECT_FLOAT_EQ(e->lightSize, 1.0f);

  for (uint8_t bad : {0, 6}) {
    Writer w;
    w.base().u8(bad).u32(0).u32(0);
    EXPECT_FALSE(read(w, e)) << int(bad);
  }

  // The values differ from the defaults seen above, size 1 and type 0, so a field lost on the way
  // out or back would show.
  Vyr::StrongRef<DskObjPropElement> full(new DskObjPropElement);
  full->lightSize = 3.5f;
  full->lightType = 2;
  full->radius = 44;
  RecordStream out(false);
  ASSERT_TRUE(full->Serialize(&out));
  Vyr::StrongRef<DskObjPropElement> back(new DskObjPropElement);
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(back->Serialize(&in));
  EXPECT_FLOAT_EQ(back->lightSize, 3.5f);
  EXPECT_EQ(back->lightType, 2);
  EXPECT_EQ(back->radius, 44u);
}

}  // namespace
