// Populators: counts, the empty populator, the path cap, the uniform lattice, reference points and
// their records.
#include <gtest/gtest.h>

#include "dungeon/tileset/advanced_populator.h"
#include "dungeon/tileset/ref_point_populator.h"
#include "tests/dungeon/tileset/board_fixture.h"

namespace {

using BoardTest::Add;
using BoardTest::BoardFixture;
using BoardTest::Geom;

// A board object that needs no floor under it, so every try of a batch inserts.
class Marker : public EmwDungObj {
 public:
  // The flag and the zero radius are set before the marker reaches a builder, so a request for n
  // markers can be checked as exactly n placements.
  Marker() {
    flags = FLAG_NO_FLOOR_TEST;
    radius = 0;
  }
};

// An element creating one marker per build.
class MarkerElement : public EmwTilesetElement {
 public:
  MarkerElement() : EmwTilesetElement("marker") {}
  // Build gives the marker no position of its own; the coordinates the tests compare are set
  // later, by the time OnObjectPlaced sees the object.
  void Build(EmwDungeonBuilder& builder) override {
    auto* marker = new Marker;
    builder.AddCreatedObject(marker, this);
  }
};

// Records where its batches were placed.
template <class Base>
class Recording : public Base {
 public:
  // The name is fixed because the broken-populator test looks for it inside the log message.
  Recording() : Base("recording") {}
  // Entries are appended in placement order and not cleared between calls, so a test that
  // populates twice reads a running total. The lattice test also depends on this order.
  void OnObjectPlaced(EmwDungeonBase*, EmwDungObj* object) override { placed.push_back({object->x, object->y}); }
  std::vector<Vyr::Point2D<float>> placed;
};

// Tests that place objects start from Hall(), swap in a Recording populator with one
// MarkerElement, run PopulateDungeon with a fixed seed, then read the recorded positions. The
// count and record tests need no room and skip Hall().
class PopulatorsTest : public BoardFixture {
 protected:
  // A scene whose one big room (walls round it) is floor almost everywhere: 6 x 6 sectors.
  Vyr::StrongRef<EmwDungeonBase> Hall() {
    MakeBoardTileset([](EmwTileset* set, Vyr::Texture*) {
      auto* hall = Add(set, new EmwTileTemplate("hall"), EmwTileset::TEMPLATES);
      // The same polygon serves as the tile's outline and as its geometry, so the walls run along
      // the tile's border and leave the inside open.
      hall->outline = {{0, 0}, {2380, 0}, {2380, 1180}, {0, 1180}};
      Add(hall, Geom(0, true, hall->outline));
    });
    return Built({At(Template("hall"), 0, 0)}, nullptr);
  }
};

// Calls ComputeCount directly. The low and high multipliers are equal in each row, so the random
// engine can't shift the expected count.
TEST_F(PopulatorsTest, TheCountComesFromTheArgumentTheGridOrThePathByCountMode) {
  Vyr::StrongRef<EmwDungeonBase> scene(new EmwDungeonBase("scene"));
  scene->AllocateGrid(10, 8);
  struct Row {
    uint8_t mode;
    float low, high, path;
    int argument;
    int count;
    bool exact;
  };
  // An argument of -1 leaves the count to the mode, while 7 in the last row replaces the 40 that
  // mode 0 would give and turns exact on. Modes 1 and 2 both get 50 / 100 x 4 = 2 and differ in
  // exact. Mode 3 needs neither grid nor path: its 2.5 gives 2, not 3.
  const Row rows[] = {
      {0, 0.5f, 0.5f, 0, -1, 40, false},  // 10 x 8 sectors x 0.5 attempts
      {2, 4.0f, 4.0f, 50, -1, 2, true},   // 4 per 100 units of path, counted in placements
      {1, 4.0f, 4.0f, 50, -1, 2, false},
      {3, 2.5f, 2.5f, 0, -1, 2, false},
      {0, 0.5f, 0.5f, 0, 7, 7, true},
  };
  for (const Row& r : rows) {
    Vyr::StrongRef<EmwAdvancedPopulator> populator(new EmwAdvancedPopulator("p"));
    populator->countMode = r.mode;
    populator->minMultiplier = r.low;
    populator->maxMultiplier = r.high;
    Vyr::RandomEngine random(1);
    // An output of ComputeCount, declared inside the loop so that a true from one row can't carry
    // over into the next.
    bool exact = false;
    // The mode is cast because a uint8_t would be streamed as a character.
    EXPECT_EQ(populator->ComputeCount(scene.Get(), random, r.path, r.argument, exact), r.count) << int(r.mode);
    EXPECT_EQ(exact, r.exact) << int(r.mode);
  }
}

TEST_F(PopulatorsTest, APopulatorWhoseElementsNeverBuildIsBrokenAndPlacesNothing) {
  Vyr::StrongRef<EmwDungeonBase> scene = Hall();
  Vyr::StrongRef<Recording<EmwAdvancedPopulator>> populator(new Recording<EmwAdvancedPopulator>);
  // With weight 0 the sole element is never chosen to build, so the request for 5 objects has to
  // end with a message instead of trying on without limit.
  Add(populator.Get(), new MarkerElement)->weight = 0.0f;
  Vyr::RandomEngine random(3);
  populator->PopulateDungeon(scene.Get(), random, board.Get(), 0, 5, 1.0f);
  EXPECT_TRUE(log->Contains("Populator recording is broken..."));
  EXPECT_TRUE(populator->placed.empty());
}

TEST_F(PopulatorsTest, WithThePathCapOnAndNoPathNothingIsPlaced) {
  Vyr::StrongRef<EmwDungeonBase> scene = Hall();
  Vyr::StrongRef<Recording<EmwAdvancedPopulator>> populator(new Recording<EmwAdvancedPopulator>);
  Add(populator.Get(), new MarkerElement);
  populator->capPathDistance = true;
  Vyr::RandomEngine random(3);
  populator->PopulateDungeon(scene.Get(), random, board.Get(), 0, 5, 1.0f);
  EXPECT_TRUE(populator->placed.empty());
  populator->capPathDistance = false;
  // Same scene, populator and engine as the empty run. Since that run recorded nothing, the 5
  // entries all come from this call and the cap alone explains the difference.
  populator->PopulateDungeon(scene.Get(), random, board.Get(), 0, 5, 1.0f);
  EXPECT_EQ(populator->placed.size(), 5u);
}

TEST_F(PopulatorsTest, AUniformGroupFillsTheDiamondLatticeOfItsStride) {
  Vyr::StrongRef<EmwDungeonBase> scene = Hall();
  Vyr::StrongRef<Recording<EmwAdvancedPopulator>> populator(new Recording<EmwAdvancedPopulator>);
  Add(populator.Get(), new MarkerElement);
  populator->groupMode = 1;
  // Each chance is 1 and each minimum equals its maximum, so a group is a full 3 x 3 block. The
  // request for 9 is then met by a single group, and only its starting point is left to the seed.
  populator->groupChance = 1.0f;
  populator->uniformMinWidth = populator->uniformMaxWidth = 3;
  populator->uniformMinHeight = populator->uniformMaxHeight = 3;
  populator->uniformElementChance = 1.0f;
  populator->uniformStride = {30, 15};
  Vyr::RandomEngine random(8);
  populator->PopulateDungeon(scene.Get(), random, board.Get(), 0, 9, 1.0f);
  ASSERT_EQ(populator->placed.size(), 9u);
  // The group starts at a random spot, so the other positions are checked relative to the first
  // placement, which is cell a = 0, b = 0.
  const float x0 = populator->placed[0].x, y0 = populator->placed[0].y;
  size_t i = 0;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b, ++i) {
      // A step in b goes right and down, a step in a goes left and down, which makes the diamond.
      // Entry 3 (a = 1, b = 0) lies at x0 - 30, y0 + 30; entry 8 (a = 2, b = 2) at x0, y0 + 120.
      // The factor 2 is the vertical scale from tile to board units.
      EXPECT_FLOAT_EQ(populator->placed[i].x, x0 + static_cast<float>((b - a) * 30)) << i;
      EXPECT_FLOAT_EQ(populator->placed[i].y, y0 + static_cast<float>((a + b) * 15) * 2.0f) << i;
    }
}

TEST_F(PopulatorsTest, ReferencePointsAreFilledByPercentAndUsedUp) {
  Vyr::StrongRef<EmwDungeonBase> scene = Hall();
  // Drops whatever points building the hall left, so the nine below are the whole supply.
  scene->referencePoints.clear();
  for (int i = 0; i < 9; ++i) scene->referencePoints.push_back({100.0f + 200.0f * i, 100.0f, 0});
  Vyr::StrongRef<Recording<EmwRefPointPopulator>> populator(new Recording<EmwRefPointPopulator>);
  Add(populator.Get(), new MarkerElement);
  populator->fillPercent = 0.5f;
  Vyr::RandomEngine random(4);
  // The count of -1 hands the decision to fillPercent.
  populator->PopulateDungeon(scene.Get(), random, board.Get(), 0, -1, 1.0f);
  ASSERT_EQ(populator->placed.size(), 5u);  // trunc(9 x 0.5 + 0.5)
  EXPECT_EQ(scene->referencePoints.size(), 4u);
  for (const auto& at : populator->placed) {
    EXPECT_FLOAT_EQ(at.y, 200.0f);  // the point's y times the vertical scale
    // The nine points have distinct x values from 100 to 1700, so x alone identifies a point and
    // shows that a used one was taken off the list. Unlike y, x is not scaled.
    for (const EmwReferencePoint& left : scene->referencePoints) EXPECT_NE(left.x, at.x);
  }
}

TEST_F(PopulatorsTest, WithoutReferencePointsAndNoRandomPlacementTheyEndAtOnce) {
  Vyr::StrongRef<EmwDungeonBase> scene = Hall();
  scene->referencePoints.clear();
  Vyr::StrongRef<Recording<EmwRefPointPopulator>> populator(new Recording<EmwRefPointPopulator>);
  Add(populator.Get(), new MarkerElement);
  populator->placeRandomly = false;
  Vyr::RandomEngine random(4);
  populator->PopulateDungeon(scene.Get(), random, board.Get(), 0, 3, 1.0f);
  EXPECT_TRUE(log->Contains("EmwRefPointPopulator::PopulateDungeon -> ref points ended"));
  EXPECT_TRUE(populator->placed.empty());
  // Allowed to, it places at random floor points instead.
  populator->placeRandomly = true;
  // The points are still gone and the first call placed nothing, so all 3 placements come from the
  // random fallback.
  populator->PopulateDungeon(scene.Get(), random, board.Get(), 0, 3, 1.0f);
  EXPECT_EQ(populator->placed.size(), 3u);
}

TEST_F(PopulatorsTest, RecordsKeepTheirFieldsButNotTheFillPercent) {
  Vyr::StrongRef<EmwAdvancedPopulator> advanced(new EmwAdvancedPopulator("adv"));
  advanced->countMode = 2;
  advanced->maxPathDistance = 77;
  advanced->avoidDropColliders = true;
  advanced->uniformStride = {11, 12};
  advanced->nonUniformMaxCount = 9;
  // Members travel with the populator's record; this one is counted after reading.
  Add(advanced.Get(), new EmwRefPointElement("member"));
  Vyr::StrongRef<EmwAdvancedPopulator> readAdvanced = TilesetTest::RoundTrip(advanced.Get());
  ASSERT_NE(readAdvanced.Get(), nullptr);
  EXPECT_EQ(readAdvanced->countMode, 2);
  EXPECT_EQ(readAdvanced->maxPathDistance, 77);
  EXPECT_TRUE(readAdvanced->avoidDropColliders);
  EXPECT_EQ(readAdvanced->uniformStride.y, 12);
  EXPECT_EQ(readAdvanced->nonUniformMaxCount, 9);
  EXPECT_EQ(readAdvanced->Elements().Size(), 1u);

  Vyr::StrongRef<EmwRefPointPopulator> refs(new EmwRefPointPopulator("refs"));
  refs->fillPercent = 0.5f;
  refs->minObjDistance = 33.0f;
  refs->placeRandomly = false;
  refs->countMode = 2;
  Vyr::StrongRef<EmwRefPointPopulator> readRefs = TilesetTest::RoundTrip(refs.Get());
  ASSERT_NE(readRefs.Get(), nullptr);
  // The 0.5 set above comes back as -1, and the count mode set to 2 comes back as 0, although the
  // advanced populator's own record keeps its count mode.
  EXPECT_FLOAT_EQ(readRefs->fillPercent, -1.0f);
  EXPECT_EQ(readRefs->countMode, 0);
  EXPECT_FLOAT_EQ(readRefs->minObjDistance, 33.0f);
  EXPECT_FALSE(readRefs->placeRandomly);
}

}  // namespace
