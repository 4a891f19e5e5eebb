/*
 * Pins down the noise function by its values alone: zero on whole-number points, a period of 256
 * on each axis, one known value, small steps between close points and finite results for any odd
 * input tried. The tests share no state and can run in any order.
 */
#include "engine/fx/perlin_noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(PerlinNoise3D, IsZeroOnLatticePointsAndRepeatsEvery256) {
  for (float x : {0.0f, 1.0f, -3.0f, 255.0f, 1000.0f})
    for (float y : {0.0f, 7.0f, -129.0f})
      for (float z : {0.0f, 2.0f, 300.0f}) EXPECT_EQ(Vyr::PerlinNoise3D(x, y, z), 0.0f) << x << " " << y << " " << z;

  const float points[][3] = {{0.3f, 0.7f, 0.1f}, {12.25f, -4.5f, 3.75f}, {100.1f, 200.2f, 50.9f}};
  for (const auto& p : points) {
    float n = Vyr::PerlinNoise3D(p[0], p[1], p[2]);
    // Adding 256 rounds away low bits of the fraction, so the repeat is compared with a tolerance
    // and not exactly. The last shift, 512, is two periods.
    EXPECT_NEAR(Vyr::PerlinNoise3D(p[0] + 256.0f, p[1], p[2]), n, 1e-4f);
    EXPECT_NEAR(Vyr::PerlinNoise3D(p[0], p[1] - 256.0f, p[2]), n, 1e-4f);
    EXPECT_NEAR(Vyr::PerlinNoise3D(p[0], p[1], p[2] + 512.0f), n, 1e-4f);
  }
}

TEST(PerlinNoise3D, MatchesTheReferenceNoise) {
  // The value that the published reference implementation gives at this point.
  EXPECT_NEAR(Vyr::PerlinNoise3D(3.14f, 42.0f, 7.0f), 0.136920f, 2e-4f);
}

TEST(PerlinNoise3D, VariesSmoothlyWithinItsRange) {
  float low = 0, high = 0, previous = Vyr::PerlinNoise3D(0.0f, 0.5f, 0.25f);
  for (int i = 1; i <= 4000; ++i) {
    float x = i * 0.01f;
    float n = Vyr::PerlinNoise3D(x, 0.5f, 0.25f);
    low = std::min(low, n);
    high = std::max(high, n);
    // A step of 0.01 moves the value only a little: no jumps between neighbouring cells.
    EXPECT_LT(std::fabs(n - previous), 0.1f) << x;
    previous = n;
  }
  EXPECT_GE(low, -1.1f);
  EXPECT_LE(high, 1.1f);
  // These two bounds make sure the noise really moves; a function stuck at zero would pass the
  // other checks here.
  EXPECT_LT(low, -0.2f);
  EXPECT_GT(high, 0.2f);
}

TEST(PerlinNoise3D, CoordinatesThatAreNotFiniteOrHugeGiveAFiniteValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Vyr::PerlinNoise3D(nan, 0.5f, 0.5f), 0.0f);
  EXPECT_EQ(Vyr::PerlinNoise3D(0.5f, inf, 0.5f), 0.0f);
  EXPECT_EQ(Vyr::PerlinNoise3D(0.5f, 0.5f, -inf), 0.0f);
  EXPECT_TRUE(std::isfinite(Vyr::PerlinNoise3D(3e38f, -3e38f, 1e20f)));
}

}  // namespace
