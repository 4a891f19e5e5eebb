// Arena props: where they stand in their sector and ring, that two of them keep their footprints
// apart, and that a prop told to go leaves the board by itself.
#include <gtest/gtest.h>

#include <cmath>

#include "game/rules/presentation/arena_visual_obj.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/support/log_capture.h"

namespace BattleTest {
namespace {

using Vyr::StrongRef;

class ArenaVisualObjTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // One more column and row of floor: the footprint test leaves the grid's last ones unscanned.
    arena->AllocateGrid(5, 5);
    for (int cx = 0; cx < 5; ++cx)
      for (int cy = 0; cy < 5; ++cy) arena->GetCell(cx, cy)->floor = arena->GetCell(cx, cy)->savedFloor = 1;
  }
};

TEST_F(ArenaVisualObjTest, PropsOfOneSubsectorStandApartAndLeaveWhenTold) {
  struct Case {
    int32_t sector;
    int ring;
  };
  // The fixture's space has three sectors around (800, 800).
  const Case cases[] = {{0, 0}, {1, 1}, {2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sector " << c.sector << " ring " << c.ring);
    std::vector<StrongRef<DskArenaVisualObj>> props;
    for (int i = 0; i < 2; ++i) {
      StrongRef<DskArenaVisualObj> prop(new DskArenaVisualObj);
      VyrTest::LogCapture log;
      prop->Init("props\\missing.hie");
      EXPECT_TRUE(log.Contains("DskArenaVisualObj::Init -> Cannot create hierarchy"));
      prop->FindPlacement(arena.Get(), c.sector, c.ring);
      EXPECT_FALSE(log.Contains("Cannot find point for bomb"));
      ASSERT_TRUE(prop->IsInScene());
      const Vyr::Point2D<float> at = prop->GetPos();
      EXPECT_EQ(arena->GetSpace().GetSectorIndex(at.x, at.y), c.sector);
      EXPECT_EQ(arena->GetSpace().GetRangeRing(at.x, at.y), c.ring);
      props.push_back(prop);
    }
    EmwDeltoidShape first, second;
    ASSERT_TRUE(props[0]->GetDeltoid(first));
    ASSERT_TRUE(props[1]->GetDeltoid(second));
    EXPECT_FALSE(first.Overlaps(second));

    // Without a figure there is no exit to play: the prop leaves at its next update.
    for (auto& prop : props) {
      prop->UpdateObj(0.1f, arena.Get());
      EXPECT_TRUE(prop->IsInScene());
      prop->Disappear();
      prop->UpdateObj(0.1f, arena.Get());
      EXPECT_FALSE(prop->IsInScene());
    }
  }
}

TEST_F(ArenaVisualObjTest, WithNoFreePointThePropStandsAtTheMiddleOfItsSubsector) {
  // No floor anywhere: nothing passes the floor test.
  for (int cx = 0; cx < 5; ++cx)
    for (int cy = 0; cy < 5; ++cy) arena->GetCell(cx, cy)->floor = 0;
  StrongRef<DskArenaVisualObj> prop(new DskArenaVisualObj);
  VyrTest::LogCapture log;
  prop->FindPlacement(arena.Get(), 0, 1);
  EXPECT_TRUE(log.Contains("DskArenaVisualObj::FindPlacement -> Cannot find point for bomb"));
  // 370 + 0.55 x 380 from the centre, in the middle of sector 0.
  const Vyr::Point2D<float> at = prop->GetPos();
  const float dx = at.x - 800.0f, dy = at.y - 800.0f;
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 579.0f, 0.01f);
  EXPECT_EQ(arena->GetSpace().GetSectorIndex(at.x, at.y), 0);
}

}  // namespace
}  // namespace BattleTest
