// The particle action effect: where it places its effect, how it turns toward a point, its record.
#include "dungeon/scene/part_fx_obj.h"
#include "game/rules/presentation/action_fx_particle.h"
#include "tests/game/rules/presentation/action_fx_fixture.h"

namespace ActionFXTest {
namespace {

// ---- particle ----

TEST_F(ActionFXKindsTest, AParticleEffectStandsWhereItsFlagsPlaceIt) {
  // Makes the path known, so that the particles below find an effect under it.
  auto effect = DungeonTest::KnownEffect("effects\\spark.vyr");
  enum Where { ON_TARGET, ON_NONE, AT_POINT };
  struct Case {
    const char* what;
    Where where;
    bool follow, forceCenter;
    Point expected;  // where an unfollowing object stands
  };
  // The target stands at (100, 200) and the offset is (5, 5), so the first row gives 105 and 200 +
  // 5 + 40 = 245. For the point (50, 60) the same sum gives (55, 105). The centre rows drop both
  // the offset and the Y offset.
  const Case cases[] = {
      {"not following, Y offset 40", ON_TARGET, false, false, {105, 245}},
      {"forced to the centre, without offsets", ON_TARGET, false, true, {800, 800}},
      {"forced to the centre even when following", ON_TARGET, true, true, {800, 800}},
      {"no target: the centre without the offset", ON_NONE, true, false, {800, 800}},
      {"at a point: the point with the offsets", AT_POINT, false, false, {55, 105}},
      {"at a point, forced to the centre", AT_POINT, false, true, {800, 800}},
  };
  // The table spells the centre out as numbers, so a fixture with another centre stops here
  // instead of failing row by row.
  ASSERT_EQ(Centre(), (Point{800, 800}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DskActionFXParticle particle("spark");
    particle.path = "effects\\spark.vyr";
    particle.follow = c.follow;
    particle.forceCenter = c.forceCenter;
    particle.yOffset = 40;
    if (c.where == AT_POINT)
      particle.Spawn(arena.Get(), 0, 0, false, 50, 60, 5, 5);
    else
      particle.Spawn(arena.Get(), c.where == ON_TARGET ? target.Get() : nullptr, 0, 0, false, 5, 5);
    auto placed = ObjectsOf<EmwPartFXObj>();
    ASSERT_EQ(placed.size(), 1u);
    // This holds for the rows with follow set too: forcing the centre, or having no target, leaves
    // the object with nothing to follow.
    EXPECT_EQ(placed[0]->GetFollowedObj(), nullptr);
    EXPECT_EQ(placed[0]->GetPos(), c.expected);
    // The count of one above is taken over the whole board, so each case has to leave it empty.
    ClearOf<EmwPartFXObj>();
  }
  // Following: the object rides on the target, in front or behind as set, on the floor when asked.
  for (bool front : {true, false}) {
    DskActionFXParticle particle("spark");
    particle.path = "effects\\spark.vyr";
    particle.front = front;
    // The two flags are set opposite to each other, so an effect that mixed them up would fail in
    // both rounds.
    particle.onFloor = !front;
    particle.SpawnDungObj(arena.Get(), target.Get(), 5, 5);
    auto placed = ObjectsOf<EmwPartFXObj>();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->GetFollowedObj(), target.Get());
    EXPECT_EQ(placed[0]->followFront, front);
    EXPECT_EQ(placed[0]->HasFlags(EmwDungObj::FLAG_FLOOR_PASS), !front);
    ClearOf<EmwPartFXObj>();
  }
  // A path that names no effect places nothing, silently.
  VyrTest::LogCapture log;
  DskActionFXParticle missing("missing");
  missing.path = "effects\\none.vyr";
  // Both forms are tried, on a target and at a point. Neither logs, unlike
  // SpawnDungObjInTargetDirection, which reports a missing effect.
  missing.SpawnDungObj(arena.Get(), target.Get(), 0, 0);
  missing.SpawnDungObj(arena.Get(), 10, 10, 0, 0);
  EXPECT_TRUE(ObjectsOf<EmwPartFXObj>().empty());
  EXPECT_FALSE(log.Contains("DskActionFXParticle"));
}

TEST_F(ActionFXKindsTest, AParticleTurnedTowardAPointFacesItOnScreenAndKeepsItsDelay) {
  auto effect = DungeonTest::KnownEffect("effects\\spark.vyr");
  const Point from = arena->WorldToScreen(100, 200);
  struct Case {
    const char* what;
    Point toward;  // on screen, from the spawn point
    float rotation;
  };
  const float halfPi = 1.5707964f;
  // Angles grow clockwise on screen, where y points down: right is 0, down a quarter turn, left a
  // half turn. With no direction at all the particle faces down.
  const Case cases[] = {{"right", {1, 0}, 0.0f}, {"down", {0, 1}, halfPi}, {"left", {-1, 0}, halfPi * 2},
                        {"the same point", {0, 0}, halfPi}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The aim is laid out 50 units away on screen and turned back into a board point, since the
    // angle is judged on screen. It is measured from (100, 200), not from the shifted place (105,
    // 245).
    const Point aim = arena->ScreenToWorld(from.x + 50 * c.toward.x, from.y + 50 * c.toward.y);
    DskActionFXParticle particle("spark");
    particle.path = "effects\\spark.vyr";
    particle.delay = 0.3f;
    particle.yOffset = 40;
    particle.SpawnDungObjInTargetDirection(arena.Get(), 100, 200, 5, 5, aim.x, aim.y);
    auto placed = ObjectsOf<EmwPartFXObj>();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0]->useRotationOverride);
    // The remainder removes whole turns, so for the left case both half a turn and minus half a
    // turn pass.
    EXPECT_NEAR(std::remainder(placed[0]->rotationOverride - c.rotation, 2 * 3.14159265f), 0.0f, 1e-3f);
    EXPECT_EQ(placed[0]->startDelay, 0.3f) << "only this way hands the effect's delay to the object";
    EXPECT_EQ(placed[0]->GetPos(), (Point{105, 245}));
    ClearOf<EmwPartFXObj>();
  }
  // On a target the target's place is the base; without a target the arena centre.
  DskActionFXParticle particle("spark");
  particle.path = "effects\\spark.vyr";
  particle.SpawnDungObjInTargetDirection(arena.Get(), target.Get(), 5, 5, 900, 200);
  ASSERT_EQ(ObjectsOf<EmwPartFXObj>().size(), 1u);
  EXPECT_EQ(ObjectsOf<EmwPartFXObj>()[0]->GetPos(), (Point{105, 205}));
  ClearOf<EmwPartFXObj>();
  // Here the centre keeps the offset and gives (805, 805), while Spawn without a target drops it
  // and gives (800, 800).
  particle.SpawnDungObjInTargetDirection(arena.Get(), nullptr, 5, 5, 900, 200);
  EXPECT_EQ(ObjectsOf<EmwPartFXObj>()[0]->GetPos(), (Point{805, 805}));
  ClearOf<EmwPartFXObj>();
  // A missing effect is reported on this path.
  VyrTest::LogCapture log;
  particle.path = "effects\\none.vyr";
  particle.SpawnDungObjInTargetDirection(arena.Get(), 100, 200, 0, 0, 900, 200);
  EXPECT_TRUE(log.Contains("DskActionFXParticle::SpawnDungObjInTargetDirection -> effects\\none.vyr not found"));
}

TEST_F(ActionFXKindsTest, ParticleRecordsOfEveryVersionRead) {
  DskActionFXParticle written("spark");
  written.path = "effects\\spark.vyr";
  written.follow = false;
  written.front = false;
  written.onFloor = true;
  written.yOffset = 12.5f;
  written.forceCenter = true;
  written.delay = 0.25f;
  auto copy = Copied(written);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->path, written.path);
  EXPECT_EQ(copy->follow, false);
  EXPECT_EQ(copy->front, false);
  EXPECT_EQ(copy->onFloor, true);
  EXPECT_EQ(copy->yOffset, 12.5f);
  EXPECT_EQ(copy->forceCenter, true);
  EXPECT_EQ(copy->delay, 0.25f);
  DskResourceList resources;
  copy->CollectResources(resources);
  EXPECT_EQ(resources, (DskResourceList{"ParticleEffect: effects\\spark.vyr"}));
  resources.clear();
  // A particle without a path adds no entry, not even one with an empty name.
  DskActionFXParticle("empty").CollectResources(resources);
  EXPECT_TRUE(resources.empty());

  // Older records: version 1 carries a dropped flag, version 2 the Y offset, 3 the centre flag.
  struct Case {
    uint8_t version;
    bool ok;
    float yOffset;
    bool forceCenter;
  };
  // Fields that a version does not carry are expected at 0 and false. Version 4 is newer than the
  // reader knows and has to be refused.
  for (const Case& c : {Case{0, true, 0, false}, Case{1, true, 0, false}, Case{2, true, 7, false},
                        Case{3, true, 7, true}, Case{4, false, 0, false}}) {
    SCOPED_TRACE(int(c.version));
    FramesTest::RecordStream out(false);
    uint8_t base = 1, version = c.version;
    float delay = 0, yOffset = 7;
    // The dropped flag is written as true while version 1 expects forceCenter false, so a reader
    // that took it for the centre flag would be caught.
    bool flags[3] = {false, true, true}, dropped = true, centre = true;
    std::string path = "effects\\old.vyr";
    // The record is put together by hand, in the order it is read: base version, delay, own
    // version, path, three flags, then the fields of the version.
    out.SerializeBytes(&base, 1);
    out.Serialize32(reinterpret_cast<uint32_t*>(&delay), 1);
    out.SerializeBytes(&version, 1);
    out.SerializeString(path);
    out.SerializeBools(flags, 3);
    if (c.version == 1) out.SerializeBools(&dropped, 1);
    if (c.version >= 2) out.Serialize32(reinterpret_cast<uint32_t*>(&yOffset), 1);
    // Version 4 gets the same bytes as version 3 apart from its number, so the number alone makes
    // it fail.
    if (c.version >= 3) out.SerializeBools(&centre, 1);
    FramesTest::RecordStream in(true, out.bytes);
    DskActionFXParticle read("read");
    ASSERT_EQ(read.Serialize(&in), c.ok);
    if (!c.ok) continue;
    // Reading has to end at the last byte, which shows that the dropped flag of version 1 was
    // consumed and not left behind.
    EXPECT_EQ(in.position, out.bytes.size());
    EXPECT_EQ(read.path, path);
    EXPECT_EQ(read.follow, false);
    EXPECT_EQ(read.front, true);
    EXPECT_EQ(read.onFloor, true);
    EXPECT_EQ(read.yOffset, c.yOffset);
    EXPECT_EQ(read.forceCenter, c.forceCenter);
  }
}

}  // namespace
}  // namespace ActionFXTest
