// Where the torments' influences start on screen: above their figure, as the arena's camera shows it.
#include "game/rules/torments/torment_influences_battle_state.h"

#include "tests/game/rules/battle/battle_fixture.h"

namespace BattleTest {
namespace {

class TormentInfluencesStateTest : public BattleFixture {};

// An 800 x 600 view at (100, 50), the camera at (1000, 400) with a zoom of 2 and half the vertical
// scale: the view spans 400 x 150 world units, from (800, 325).
TEST_F(TormentInfluencesStateTest, AnInfluenceStartsFiftyUnitsAboveItsFigureOnScreen) {
  arena->viewLeft = 100;
  arena->viewTop = 50;
  arena->viewRight = 900;
  arena->viewBottom = 650;
  arena->cameraX = 1000;
  arena->cameraY = 400;
  arena->zoom = 2;
  arena->zoomMultiplier = 1;
  arena->verticalScale = 0.5f;
  struct Case {
    float x, y, screenX, screenY;
  };
  for (const Case& c : {Case{1100, 425, 700, 400}, Case{800, 325, 100, 0}, Case{1000, 400, 500, 300}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    figure->x = c.x;
    figure->y = c.y;
    const Vyr::Point2D<float> start = DskTormentInfluencesBattleState::StartPosition(arena.Get(), figure.Get());
    EXPECT_FLOAT_EQ(start.x, c.screenX);
    EXPECT_FLOAT_EQ(start.y, c.screenY);
  }
  // A second zoom factor scales the span the same way.
  arena->zoom = 1;
  arena->zoomMultiplier = 2;
  figure->x = 1100;
  figure->y = 425;
  const Vyr::Point2D<float> start = DskTormentInfluencesBattleState::StartPosition(arena.Get(), figure.Get());
  EXPECT_FLOAT_EQ(start.x, 700);
  EXPECT_FLOAT_EQ(start.y, 400);
}

}  // namespace
}  // namespace BattleTest
