// The arena's geometry: sectors and range rings, filter order, query evaluation, the two position
// searches and the independence of copies.
#include <memory>

#include "dungeon/objects/reserved_space_obj.h"
#include "dungeon/scene/shared_random.h"
#include "game/rules/board/dungeon_space.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/battle/battle_fixture.h"

namespace BattleTest {
namespace {

using namespace DskSpaceFilters;

class DungeonSpaceTest : public BattleFixture {
 protected:
  DskDungeonSpace& Space() { return arena->GetSpace(); }
  // A filter that passes nothing, at a priority.
  static std::shared_ptr<LambdaTest> Never(int32_t priority = 0) {
    return std::make_shared<LambdaTest>([](Vyr::Point2D<float>, DskDungeon*) { return false; }, priority);
  }
};

TEST_F(DungeonSpaceTest, SectorsFollowTheAnglesAroundTheCentre) {
  DskDungeonSpace space;
  space.Init(1, arena.Get(), 0, 0, 0);
  EXPECT_EQ(space.GetSectorIndex(123, -45), 0);
  space.Init(4, arena.Get(), 0, 0, 0);
  EXPECT_EQ(space.GetSectorIndex(0, 0), 0);  // the centre itself
  struct Case {
    float x, y;
    int32_t sector;
  };
  const Case cases[] = {
      {-0.01f, 100, 0},  // slightly left of straight below
      {-100, 0, 1},      // left
      {0, -100, 2},      // above
      {100, 0, 3},       // right
      {0, 100, 3},       // exactly straight below: the end of the last sector
      {-70, -70, 1},
      {70, -70, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(space.GetSectorIndex(c.x, c.y), c.sector) << c.x << "," << c.y;
  // A hair left of straight below computes the angle +pi exactly; it stays a valid sector.
  for (uint32_t n : {2u, 3u, 4u}) {
    space.Init(n, arena.Get(), 0, 0, 0);
    for (float dy : {1.0f, 100.0f, 700.0f}) {
      for (float dx = -1e-4f * dy; dx < 0; dx *= 0.5f) {
        const int32_t sector = space.GetSectorIndex(dx, dy);
        EXPECT_GE(sector, 0);
        EXPECT_LT(sector, static_cast<int32_t>(n)) << dx << "," << dy;
        if (dx > -1e-12f) break;
      }
    }
  }
}

TEST_F(DungeonSpaceTest, RangeRingsIncludeTheirInnerEdge) {
  const float c = 800;
  struct Case {
    float distance;
    int ring;
    DskDungeonSpace::Ring arenaRing;
  };
  using S = DskDungeonSpace;
  for (const Case& k : {Case{0, 2, S::RING_INNER}, Case{99.9f, 2, S::RING_INNER}, Case{100, 0, S::RING_NEAR},
                        Case{369.9f, 0, S::RING_NEAR}, Case{370, 1, S::RING_FAR}, Case{749.9f, 1, S::RING_FAR},
                        Case{750, 2, S::RING_OUTSIDE}}) {
    EXPECT_EQ(Space().GetRangeRing(c + k.distance, c), k.ring) << k.distance;
    EXPECT_EQ(Space().GetRing(c, c - k.distance), k.arenaRing) << k.distance;
  }
}

TEST_F(DungeonSpaceTest, FiltersAreOrderedByPriorityNewestFirstAmongEquals) {
  DskDungeonSpaceQuery query;
  auto early5 = std::make_shared<Collision>(10.0f);
  auto one = std::make_shared<Circle>(0.0f, 0.0f, 5.0f);
  auto late5 = std::make_shared<Collision>(20.0f);
  query.AddFilter(early5);
  query.AddFilter(one);
  query.AddFilter(late5);
  ASSERT_EQ(query.Filters().size(), 3u);
  EXPECT_EQ(query.Filters()[0], one);
  EXPECT_EQ(query.Filters()[1], late5);
  EXPECT_EQ(query.Filters()[2], early5);
}

TEST_F(DungeonSpaceTest, EvaluationCountsPassingCellsAndStopsAtTheFirstFailure) {
  DskDungeonSpaceQuery empty;
  EXPECT_EQ(Space().EvaluateQuery(empty, 48, 48), static_cast<uint32_t>(DskDungeonSpace::kCellCount));

  // Cells are sampled at origin + 16 x (column, row); the rim of a circle counts.
  DskDungeonSpaceQuery circle;
  circle.AddFilter(std::make_shared<Circle>(48 + 160.0f, 48 + 160.0f, 16.0f));
  EXPECT_EQ(Space().EvaluateQuery(circle, 48, 48), 5u);
  EXPECT_TRUE(Space().CellPassed(10 * 94 + 10));
  EXPECT_TRUE(Space().CellPassed(9 * 94 + 10));
  EXPECT_FALSE(Space().CellPassed(9 * 94 + 9));

  // A failing cheap filter keeps the costlier one from being asked.
  int asked = 0;
  DskDungeonSpaceQuery ordered;
  ordered.AddFilter(std::make_shared<LambdaTest>(
      [&asked](Vyr::Point2D<float>, DskDungeon*) {
        ++asked;
        return true;
      },
      50));
  ordered.AddFilter(std::make_shared<Range>(std::vector<uint8_t>{0}));
  const uint32_t inRing = Space().EvaluateQuery(ordered, 48, 48);
  EXPECT_GT(inRing, 0u);
  EXPECT_EQ(static_cast<uint32_t>(asked), inRing);
  // Empty lists let nothing pass.
  DskDungeonSpaceQuery none;
  none.AddFilter(std::make_shared<Sector>(std::vector<int32_t>{}));
  EXPECT_EQ(Space().EvaluateQuery(none, 48, 48), 0u);
}

TEST_F(DungeonSpaceTest, NoPassingCellGivesNoPosition) {
  DskDungeonSpaceQuery query;
  query.AddFilter(Never());
  EXPECT_FALSE(Space().FindRandomFreePosition(query).has_value());
  EXPECT_FALSE(Space().FindPosition(query, [](Vyr::Point2D<float>, DskDungeon*) { return 1.0f; }).has_value());
}

TEST_F(DungeonSpaceTest, PositionsComeFromPassingCells) {
  DskDungeonSpaceQuery query;
  query.AddFilter(std::make_shared<Range>(std::vector<uint8_t>{1}));
  query.AddFilter(std::make_shared<Sector>(std::vector<int32_t>{2}));
  for (int i = 0; i < 20; ++i) {
    auto point = Space().FindRandomFreePosition(query);
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(Space().GetRangeRing(point->x, point->y), 1);
    EXPECT_EQ(Space().GetSectorIndex(point->x, point->y), 2);
  }
  // The highest score wins; ties among the top cells are broken at random; the extremes stored are
  // those of the passing cells.
  DskDungeonSpaceQuery ring0;
  ring0.AddFilter(std::make_shared<Range>(std::vector<uint8_t>{0}));
  auto score = [](Vyr::Point2D<float> p, DskDungeon*) { return p.y > 1000 ? 5.0f : (p.y < 700 ? -2.0f : 1.0f); };
  auto best = Space().FindPosition(ring0, score);
  ASSERT_TRUE(best.has_value());
  EXPECT_GT(best->y, 1000);
  EXPECT_EQ(Space().GetMinScore(), -2.0f);
  EXPECT_EQ(Space().GetMaxScore(), 5.0f);
}

TEST_F(DungeonSpaceTest, EvaluationLeavesNoMonsterBlocking) {
  Vyr::StrongRef<DskMonsterObj> blocking = DskMonsterObj::CreateOn(*arena, 0, 0);
  Vyr::StrongRef<DskMonsterObj> plain = DskMonsterObj::CreateOn(*arena, 0, 0);
  blocking->x = plain->x = 500;
  blocking->y = 800;
  plain->y = 1100;
  blocking->flags |= EmwDungObj::FLAG_BLOCKING;
  ASSERT_TRUE(arena->InsertDungObj(blocking.Get(), false));
  ASSERT_TRUE(arena->InsertDungObj(plain.Get(), false));
  // While evaluating, every monster blocks: the collision filter avoids both.
  DskDungeonSpaceQuery query;
  query.AddFilter(std::make_shared<Collision>(10.0f));
  bool sawBlocking = false;
  query.AddFilter(std::make_shared<LambdaTest>(
      [&](Vyr::Point2D<float>, DskDungeon*) {
        sawBlocking = plain->HasFlags(EmwDungObj::FLAG_BLOCKING);
        return true;
      },
      0));
  const uint32_t free = Space().EvaluateQuery(query, 0, 0);
  EXPECT_TRUE(sawBlocking);
  EXPECT_LT(free, static_cast<uint32_t>(DskDungeonSpace::kCellCount));
  EXPECT_FALSE(blocking->HasFlags(EmwDungObj::FLAG_BLOCKING));
  EXPECT_FALSE(plain->HasFlags(EmwDungObj::FLAG_BLOCKING));
  arena->RemoveObject(blocking.Get());
  arena->RemoveObject(plain.Get());
}

TEST_F(DungeonSpaceTest, ACopyLeavesTheOriginalUntouched) {
  DskDungeonSpaceQuery query;
  query.AddFilter(std::make_shared<Range>(std::vector<uint8_t>{0}));
  Space().FindPosition(query, [](Vyr::Point2D<float> p, DskDungeon*) { return p.x; });
  const float maxScore = Space().GetMaxScore();
  const int passed = Space().CellPassed(47 * 94 + 60);

  DskDungeonSpace copy = Space();
  DskDungeonSpaceQuery other;
  other.AddFilter(std::make_shared<Range>(std::vector<uint8_t>{1}));
  copy.FindRandomFreePosition(other);
  copy.FindPosition(other, [](Vyr::Point2D<float>, DskDungeon*) { return 99.0f; });

  EXPECT_EQ(Space().GetMaxScore(), maxScore);
  EXPECT_EQ(Space().CellPassed(47 * 94 + 60), passed);
  // The original's engine continues where it was, as a second copy's does.
  DskDungeonSpace twin = Space();
  EXPECT_EQ(Space().Engine().Next(), twin.Engine().Next());
}

// A query gathers the board's footprints once for all its cells: it passes exactly the cells that the
// footprint filter passes one by one, and a footprint placed after one query counts in the next.
TEST_F(DungeonSpaceTest, AQueryAvoidsTheFootprintsAsEachCellsOwnTestDoes) {
  const float cx = Space().GetCentreX(), cy = Space().GetCentreY();
  std::vector<Vyr::StrongRef<EmwReservedSpaceObj>> placed;
  auto reserve = [&](float x, float y, float width, int enabled) {
    Vyr::StrongRef<EmwReservedSpaceObj> reserved(new EmwReservedSpaceObj());
    reserved->Init(20.0f, 1, "position_algorithm", 0, x, y);
    reserved->footprint.width = width;
    reserved->footprint.above = 40.0f;
    reserved->footprint.below = 30.0f;
    reserved->footprint.offset = 5.0f;
    reserved->footprint.enabled = static_cast<uint8_t>(enabled);
    ASSERT_TRUE(arena->InsertDungObj(reserved.Get(), false));
    placed.push_back(reserved);
  };
  auto filter = std::make_shared<DeltoidCollision>(60.0f, 50.0f, 20.0f, 0.0f);
  DskDungeonSpaceQuery query;
  query.AddFilter(filter);
  auto check = [&](const char* step) {
    const uint32_t passed = Space().EvaluateQuery(query, cx - 752, cy - 752);
    uint32_t alone = 0, differ = 0;
    for (int i = 0; i < DskDungeonSpace::kCellCount; ++i) {
      const float x = cx - 752 + 16.0f * static_cast<float>(i % 94), y = cy - 752 + 16.0f * static_cast<float>(i / 94);
      const bool free = filter->Test(x, y, arena.Get());
      alone += free ? 1 : 0;
      differ += free != Space().CellPassed(i) ? 1 : 0;
    }
    EXPECT_EQ(passed, alone) << step;
    EXPECT_EQ(differ, 0u) << step;
    return passed;
  };
  reserve(cx - 200, cy, 80.0f, 1);
  reserve(cx + 150, cy + 120, 120.0f, 1);
  reserve(cx, cy - 300, 200.0f, 0);  // disabled: no footprint
  const uint32_t two = check("two footprints");
  EXPECT_LT(two, static_cast<uint32_t>(DskDungeonSpace::kCellCount));
  reserve(cx - 50, cy + 250, 100.0f, 1);
  EXPECT_LT(check("a third one"), two);
  for (auto& reserved : placed) arena->RemoveDungObj(reserved.Get(), 0.0f);
}

}  // namespace
}  // namespace BattleTest
