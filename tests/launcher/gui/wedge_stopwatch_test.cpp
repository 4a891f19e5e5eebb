// The wedge-edge distance of cone targeting and the stopwatch's state rules.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "launcher/gui/orv_math.h"
#include "launcher/gui/stopwatch.h"
#include "tests/support/log_capture.h"

namespace {

using P = Vyr::Point2D<float>;

TEST(WedgeDistance, MeasuresToTheNearerClampedEdge) {
  const float quarter = std::numbers::pi_v<float> / 2;  // edges at -45 and +45 degrees
  const float end = 100.0f / std::sqrt(2.0f);           // edge end coordinate for length 60 + 40
  struct Case {
    P direction;
    P point;
    float expected;
  };
  const Case cases[] = {
      {{1, 0}, {0, 0}, 0},                                                      // the apex
      {{1, 0}, {50, -50}, 0},                                                   // on the first edge
      {{1, 0}, {30, 30}, 0},                                                    // on the second edge
      {{1, 0}, {200, 0}, (200 - end) * (200 - end) + end * end},                // beyond the ends: to an end
      {{1, 0}, {-10, 0}, 100},                                                  // behind the apex
      {{2, 0}, {400, 0}, (400 - 2 * end) * (400 - 2 * end) + 4 * end * end},  // edges scale with |direction|
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(OrvMath::DistanceSqToWedgeEdges({0, 0}, c.direction, 60, 40, quarter, c.point), c.expected, 0.05f)
        << c.point.x << "," << c.point.y;
  }
  // The apex is where the edges start: a moved origin moves the measure with it.
  EXPECT_NEAR(OrvMath::DistanceSqToWedgeEdges({10, 20}, {1, 0}, 60, 40, quarter, {60, -30}), 0, 0.05f);
  // A point on the centre line inside the wedge is measured to the edges, not to the line.
  EXPECT_NEAR(OrvMath::DistanceSqToWedgeEdges({0, 0}, {1, 0}, 60, 40, quarter, {50, 0}), 1250, 0.05f);
}

TEST(Stopwatch, PausesAndResumesOnlyOnceStarted) {
  VyrTest::LogCapture log;
  OrvStopwatch watch;
  watch.Pause();
  EXPECT_EQ(watch.state, OrvStopwatch::STOPPED);
  EXPECT_TRUE(log.Contains("Stopwatch: cannot pause in current state (0)"));
  watch.Resume();
  EXPECT_EQ(watch.state, OrvStopwatch::STOPPED);
  EXPECT_TRUE(log.Contains("Stopwatch: cannot resume in current state (0)"));

  log.Clear();
  watch.elapsed = 7;
  watch.Start();
  EXPECT_EQ(watch.elapsed, 0u);
  watch.Pause();
  EXPECT_EQ(watch.state, OrvStopwatch::PAUSED);
  watch.Pause();
  EXPECT_EQ(watch.state, OrvStopwatch::PAUSED);
  watch.Resume();
  EXPECT_EQ(watch.state, OrvStopwatch::RUNNING);
  watch.Resume();
  EXPECT_EQ(watch.state, OrvStopwatch::RUNNING);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
