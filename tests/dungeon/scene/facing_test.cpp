// The figures' one facing rule: the eight compass directions, the angle form of the
// rule, the wrap of the sectors and the mirror about the vertical axis.
#include "dungeon/scene/facing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/dungeon/scene/compass_directions.h"

namespace {

using FacingTest::kCompass;

// A direction as a number, so that failures print 6 rather than a control character.
int D(uint8_t direction) { return direction; }

TEST(FacingRule, EachCompassDirectionGivesItsDirectionOfSixteen) {
  for (const FacingTest::Compass& c : kCompass) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(D(EmwView::DirectionOfVector(c.dx, c.dy)), D(c.direction));
    // Only the way counts, not the length.
    EXPECT_EQ(D(EmwView::DirectionOfVector(250 * c.dx, 250 * c.dy)), D(c.direction));
    EXPECT_EQ(D(EmwView::DirectionOfAngle(std::atan2(c.dx, c.dy))), D(c.direction));
  }
}

TEST(FacingRule, TheAngleIsMeasuredFromDownTheBoardTowardsPlusX) {
  const float pi = std::numbers::pi_v<float>;
  // Two reference angles and their directions.
  EXPECT_EQ(D(EmwView::DirectionOfAngle(pi / 16)), 10);
  EXPECT_EQ(D(EmwView::DirectionOfAngle(pi / 16 - pi / 8)), 11);
  EXPECT_EQ(EmwView::FacingAngleOf(0, 1), 0.0f);
  EXPECT_FLOAT_EQ(EmwView::FacingAngleOf(1, 0), pi / 2);
  // A sector spans pi/8 around its compass line: 10 takes the angles within pi/16 of straight down.
  EXPECT_EQ(D(EmwView::DirectionOfAngle(pi / 16 + 0.01f)), 9);
  EXPECT_EQ(D(EmwView::DirectionOfAngle(pi / 16 - 0.01f)), 10);
  EXPECT_EQ(D(EmwView::DirectionOfAngle(-pi / 16 + 0.01f)), 10);
  EXPECT_EQ(D(EmwView::DirectionOfAngle(-pi / 16 - 0.01f)), 11);
  // Angles a turn apart face the same way; no vector gives 16 or more.
  EXPECT_EQ(D(EmwView::DirectionOfAngle(3.0f + 2 * pi)), D(EmwView::DirectionOfAngle(3.0f)));
  EXPECT_EQ(D(EmwView::DirectionOfAngle(-3.0f)), D(EmwView::DirectionOfAngle(-3.0f + 2 * pi)));
  EXPECT_EQ(D(EmwView::DirectionOfVector(0, 0)), 10);
  for (int i = 0; i < 720; ++i) {
    const float a = static_cast<float>(i) * pi / 360;
    EXPECT_LT(D(EmwView::DirectionOfVector(std::sin(a), std::cos(a))), 16) << i;
  }
}

// The tilesets' direction mirror (x -> -x) keeps 2 and 10 and swaps d with (20 - d) mod 16: the rule
// turns a mirrored vector to the mirrored direction.
TEST(FacingRule, AVectorMirroredAboutTheVerticalAxisFacesTheMirroredDirection) {
  for (const FacingTest::Compass& c : kCompass) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(D(EmwView::DirectionOfVector(-c.dx, c.dy)), (20 - c.direction) % 16);
  }
}

TEST(FacingRule, OppositeVectorsFaceOppositeDirections) {
  for (const FacingTest::Compass& c : kCompass) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(D(EmwView::DirectionOfVector(-c.dx, -c.dy)), D(FacingTest::Opposite(c.direction)));
  }
}

}  // namespace
