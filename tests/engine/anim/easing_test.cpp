#include "engine/anim/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Easing, EveryOutCurveRunsFromZeroToOne) {
  for (int type = 0; type <= 7; ++type) {
    SCOPED_TRACE(type);
    EXPECT_NEAR(Vyr::Ease(type, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Vyr::Ease(type, 1.0f), 1.0f, 1e-6f);
  }
  EXPECT_EQ(Vyr::EaseElastic(0.0f), 0.0f);
  EXPECT_EQ(Vyr::EaseElastic(1.0f), 1.0f);
  EXPECT_NEAR(Vyr::EaseBackInOut(0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(Vyr::EaseBackInOut(1.0f), 1.0f, 1e-6f);
  EXPECT_EQ(Vyr::Ease(8, 0.0f), 1.0f);
  EXPECT_EQ(Vyr::Ease(8, 0.25f), 0.75f);
}

TEST(Easing, NumbersOutsideTheFamilyGiveZero) {
  EXPECT_EQ(Vyr::Ease(17, 0.5f), 0.0f);
  EXPECT_EQ(Vyr::Ease(-1, 0.5f), 0.0f);
  EXPECT_EQ(Vyr::Ease(17, 1.0f), 0.0f);
}

TEST(Easing, CurveValuesInside) {
  struct Case {
    int type;
    float t;
    float expected;
  };
  const Case cases[] = {
      {0, 0.3f, 0.3f},
      {1, 0.25f, 0.125f},         // S-curve first half: 2t^2
      {1, 0.75f, 0.875f},         // second half
      {2, 0.5f, 1.0877f},         // back overshoots
      {3, 0.5f, 0.75f},           // quad out
      {4, 0.5f, 0.875f},          // cubic out
      {5, 0.5f, 0.765625f},       // bounce, second arc
      {5, 0.2f, 0.3025f},         // bounce, first arc
      {5, 1.0f, 1.0f},
      {6, 0.5f, 0.9375f},         // quart out
      {11, 0.5f, 0.25f},          // quad in: t^2
      {12, 0.5f, 0.125f},         // cubic in: t^3
      {14, 0.5f, 0.0625f},        // quart in: t^4
      {9, 0.25f, 0.125f},         // the S-curve is its own mirror
      {16, 0.5f, 0.5f},           // back in-out passes the middle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " t " << c.t);
    EXPECT_NEAR(Vyr::Ease(c.type, c.t), c.expected, 1e-4f);
  }
  EXPECT_NEAR(Vyr::EaseElastic(0.1f), 1.25f, 0.01f);
  EXPECT_GT(Vyr::EaseBackInOut(0.9f), 1.0f);  // overshoot near the end
  EXPECT_LT(Vyr::EaseBackInOut(0.1f), 0.0f);  // and below zero near the start
}

TEST(Easing, DirectCurvesMatchTheDispatcher) {
  for (float t : {0.1f, 0.35f, 0.6f, 0.95f}) {
    EXPECT_EQ(Vyr::EaseBack(t), Vyr::Ease(Vyr::EASE_BACK, t));
    EXPECT_EQ(Vyr::EaseBounce(t), Vyr::Ease(Vyr::EASE_BOUNCE, t));
    EXPECT_EQ(Vyr::EaseElastic(t), Vyr::Ease(Vyr::EASE_ELASTIC, t));
    EXPECT_EQ(Vyr::EaseBackInOut(t), Vyr::Ease(16, t));
    EXPECT_EQ(Vyr::EaseInOutQuad(t), Vyr::Ease(Vyr::EASE_SCURVE, t));
  }
}

}  // namespace
