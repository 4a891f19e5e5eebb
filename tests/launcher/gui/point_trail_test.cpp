// The point trail: which points it keeps as it is fed, and the ribbon it draws from them, plain and
// textured, on the recording device.
#include "launcher/gui/point_trail.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/texture.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using Point = OrvPointTrail::Point;

// A trail fed these points, one per step of `dt`, with no spacing.
OrvPointTrail Fed(std::initializer_list<std::pair<float, float>> positions, float dt = 0.1f, float lifetime = 10.0f) {
  OrvPointTrail trail;
  trail.lifetime = lifetime;
  for (auto [x, y] : positions) trail.Update(dt, 0.0f, true, x, y);
  return trail;
}

TEST(PointTrail, KeepsMovedPointsAndFillsLongGapsAlongACurve) {
  // Moving less than a unit adds nothing, however long the pause.
  OrvPointTrail still = Fed({{0, 0}, {0.5f, 0.5f}, {0.9f, 0}}, 3.0f);
  ASSERT_EQ(still.points.size(), 1u);
  EXPECT_EQ(still.points.front().time, 3.0f);

  // Two points heading along +x, then a jump of 35 with spacing 10: trunc(25 / 10) = 2 points go
  // in between, leaving the newest old point along +x and ending at the new position.
  OrvPointTrail trail = Fed({{0, 0}, {10, 0}});
  trail.Update(0.3f, 10.0f, true, 10, 35);
  ASSERT_EQ(trail.points.size(), 5u);
  const float clock = 0.5f;
  struct Expect {
    float x, y, time;
  };
  // T = (35, 0); points N + T s + ((0, 35) - T) s² for s = 1/3, 2/3, newest first.
  const Expect expected[] = {
      {10, 35, clock},
      {10 + 35 * 2 / 3.0f - 35 * 4 / 9.0f, 35 * 4 / 9.0f, 0.2f + 0.3f * 2 / 3.0f},
      {10 + 35 / 3.0f - 35 / 9.0f, 35 / 9.0f, 0.2f + 0.3f / 3.0f},
      {10, 0, 0.2f},
      {0, 0, 0.1f},
  };
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(trail.points[i].x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(trail.points[i].y, expected[i].y, 1e-4f) << i;
    EXPECT_NEAR(trail.points[i].time, expected[i].time, 1e-5f) << i;
  }

  // Without spacing, or with a gap within it, no points are inserted.
  OrvPointTrail plain = Fed({{0, 0}, {10, 0}});
  plain.Update(0.1f, 0.0f, true, 10, 35);
  EXPECT_EQ(plain.points.size(), 3u);
  OrvPointTrail close = Fed({{0, 0}, {10, 0}});
  close.Update(0.1f, 40.0f, true, 10, 35);
  EXPECT_EQ(close.points.size(), 3u);
}

TEST(PointTrail, ExpiresOldPointsCuttingTheOldestBackToTheLifetime) {
  // Points at times 1, 2, 3 (x 0, 10, 20), clock 3.25. Lifetime 1.5: the point of time 1 is moved
  // three quarters of the way towards time 2 and gets time 1.75. Lifetime 0.5: it goes, and the one
  // of time 2 is cut back to time 2.75.
  struct Case {
    float lifetime;
    size_t kept;
    float oldestX, oldestTime;
  };
  const Case cases[] = {{1.5f, 3, 7.5f, 1.75f}, {0.5f, 2, 17.5f, 2.75f}, {5.0f, 3, 0.0f, 1.0f}};
  for (const Case& c : cases) {
    OrvPointTrail cut = Fed({{0, 0}, {10, 0}, {20, 0}}, 1.0f, 100.0f);
    cut.lifetime = c.lifetime;
    cut.Update(0.25f, 0.0f, false, 0, 0);
    ASSERT_EQ(cut.points.size(), c.kept) << c.lifetime;
    EXPECT_FLOAT_EQ(cut.points.back().time, c.oldestTime) << c.lifetime;
    EXPECT_FLOAT_EQ(cut.points.back().x, c.oldestX) << c.lifetime;
    if (c.kept < 3 || c.oldestTime > 1.0f) EXPECT_FLOAT_EQ(cut.Age(cut.points.back()), c.lifetime);
  }
  OrvPointTrail trail = Fed({{0, 0}, {10, 0}, {20, 0}}, 1.0f, 100.0f);
  trail.lifetime = 1.5f;

  // Once every point is older than the lifetime the trail empties completely.
  trail.Update(5.0f, 0.0f, false, 0, 0);
  EXPECT_TRUE(trail.points.empty());

  // Clear drops every point.
  OrvPointTrail full = Fed({{0, 0}, {10, 0}});
  full.Clear();
  EXPECT_TRUE(full.points.empty());
}

class PointTrailDrawTest : public TextureTest::RenderFixture {
 protected:
  // A texture whose table holds: 0 a plain sprite, 1 a sprite 8 high over u 0.25..0.75 and
  // v 0.1..0.3, 2 a redirect to 1, 3 a redirect beyond the table.
  Vyr::StrongRef<Vyr::Texture> MakeSprites() {
    Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture("trail.tex"));
    auto& table = texture->Sprites();
    table.assign(4, Vyr::SpriteRecord());
    table[0].height = 4;
    table[0].left = 0, table[0].right = 1, table[0].top = 0, table[0].bottom = 1;
    table[1].height = 8;
    table[1].left = 0.25f, table[1].right = 0.75f, table[1].top = 0.1f, table[1].bottom = 0.3f;
    table[2].composite = 1;
    table[2].firstPart = 1;
    table[3].composite = 1;
    table[3].firstPart = 99;
    return texture;
  }
};

TEST_F(PointTrailDrawTest, PlainRibbonNarrowsByAgeAndJoinsItsSegments) {
  OrvPointTrail one = Fed({{0, 0}});
  one.DrawPlain(10, 2, 0xFF00FF00u);
  EXPECT_TRUE(Drawn().empty()) << "one point draws nothing";

  // Points (0,0) at age 0, (0,10) at age 1, (0,20) at age 2: widths 10, 6, 2 (half on each side).
  OrvPointTrail trail = Fed({{0, 20}, {0, 10}, {0, 0}}, 1.0f);
  trail.Draw(10, nullptr, 0, 2, 0x80FFFFFFu);
  const auto v = Drawn();
  ASSERT_EQ(v.size(), 8u);
  struct Corner {
    float x, y, u, v;
  };
  // Segment (0,0) -> (0,10): normal (10, 0)/10 × 0.5 = (0.5, 0).
  const Corner expected[] = {
      {5, 0, 0, 0}, {3, 10, 1, 0}, {-3, 10, 1, 1}, {-5, 0, 0, 1},  // the newest segment
      {3, 10, 1, 0}, {1, 20, 1, 0}, {-1, 20, 1, 1}, {-3, 10, 1, 1},  // joined to the previous one
  };
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(v[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(v[i].y, expected[i].y) << i;
    EXPECT_EQ(v[i].u, expected[i].u) << i;
    EXPECT_EQ(v[i].v, expected[i].v) << i;
    EXPECT_EQ(v[i].color, 0x80FFFFFFu) << i;
    EXPECT_EQ(v[i].z, 0.0f) << i;
  }
  EXPECT_EQ(DX8::GraphicsState.currentTexture, nullptr) << "no texture given unbinds the texture";
}

TEST_F(PointTrailDrawTest, TexturedRibbonMapsTheSpriteAlongTheTrailByTime) {
  Vyr::StrongRef<Vyr::Texture> sprites = MakeSprites();
  // Times 0, 1, 3 at x 30, 20, 0 (newest (0, 0) at the front); lifetime 4, clock 3.
  OrvPointTrail trail;
  trail.lifetime = 4.0f;
  trail.Update(0.0f, 0.0f, true, 30, 0);
  trail.Update(1.0f, 0.0f, true, 20, 0);
  trail.Update(2.0f, 0.0f, true, 0, 0);
  trail.Draw(1.0f, sprites.Get(), 2, 0.5f, 0xFFFFFFFFu);  // 2 redirects to sprite 1
  const auto v = Drawn();
  ASSERT_EQ(v.size(), 8u);
  // One width for the whole ribbon: newest age 0 gives startWidth × 8 = 8; normal (0, -0.5).
  // u runs from 0.25 at the newest (time 3) to 0.75 at the oldest (time 0): time 1 is at 2/3.
  const float uMid = 0.25f + 0.5f * (2.0f / 3.0f);
  struct Corner {
    float x, y, u, v;
  };
  const Corner expected[] = {
      {0, -4, 0.25f, 0.1f}, {20, -4, uMid, 0.1f}, {20, 4, uMid, 0.3f}, {0, 4, 0.25f, 0.3f},
      {20, -4, uMid, 0.1f}, {30, -4, 0.75f, 0.1f}, {30, 4, 0.75f, 0.3f}, {20, 4, uMid, 0.3f},
  };
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(v[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(v[i].y, expected[i].y, 1e-5f) << i;
    EXPECT_NEAR(v[i].u, expected[i].u, 1e-6f) << i;
    EXPECT_FLOAT_EQ(v[i].v, expected[i].v) << i;
  }

  // An aged ribbon takes its width from the newest point's age over the lifetime.
  trail.Update(2.0f, 0.0f, false, 0, 0);  // newest age 2 of 4: (1 + (0.5 - 1) × 0.5) × 8 = 6
  trail.Draw(1.0f, sprites.Get(), 1, 0.5f, 0xFFFFFFFFu);
  const auto aged = Drawn();
  ASSERT_FALSE(aged.empty());
  EXPECT_NEAR(aged[0].y, -3.0f, 1e-5f);

  // Oldest and newest sharing one time: the whole ribbon takes the sprite's first u.
  OrvPointTrail instant;
  instant.lifetime = 1.0f;
  instant.Update(0.0f, 0.0f, true, 0, 0);
  instant.Update(0.0f, 0.0f, true, 10, 0);
  instant.Draw(1.0f, sprites.Get(), 1, 1.0f, 0xFFFFFFFFu);
  const auto flat = Drawn();
  ASSERT_EQ(flat.size(), 4u);
  for (const auto& corner : flat) EXPECT_EQ(corner.u, 0.25f);
}

TEST_F(PointTrailDrawTest, ResolvesSpriteIndicesThroughTheTable) {
  Vyr::StrongRef<Vyr::Texture> sprites = MakeSprites();
  struct Case {
    uint32_t index, resolved;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {0xFFFFFFFFu, 0}};
  for (const Case& c : cases) EXPECT_EQ(OrvPointTrail::ResolveIndex(*sprites, c.index), c.resolved) << c.index;

  // A texture with an empty table draws nothing.
  Vyr::StrongRef<Vyr::Texture> empty(new Vyr::Texture("empty.tex"));
  empty->Sprites().clear();
  OrvPointTrail trail = Fed({{0, 0}, {10, 0}});
  trail.Draw(1.0f, empty.Get(), 0, 1.0f, 0xFFFFFFFFu);
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
