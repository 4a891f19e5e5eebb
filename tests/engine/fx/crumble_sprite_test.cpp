// The crumble sprite: the mesh it cuts a sprite into, its stepped and continuous clocks, its
// motion, colour, flash and backwards run, and what it submits to the recording device.
#include "engine/fx/crumble_sprite.h"

#include <cmath>
#include <limits>
#include <string>

#include "tests/engine/fx/sprite_fx_fixture.h"

namespace {

using Vyr::Color;
using Vyr::CrumbleSprite;
using Vyr::StrongRef;

// π/2 in radians; the sine and cosine of the float are inexact, hence the tolerances on turned
// places.
constexpr float kQuarterTurn = 1.5707964f;

// Adds a snapshot of the mesh to the shared fixture. Tests take one before an update and compare
// it with a later one to see what has moved.
class CrumbleSpriteTest : public FxTest::SpriteFxFixture {
 protected:
  // Every vertex position, column after column.
  static std::vector<Vyr::Point2D<float>> Positions(const CrumbleSprite& s) {
    std::vector<Vyr::Point2D<float>> out;
    for (int32_t c = 0; c < s.Columns(); ++c)
      for (int32_t r = 0; r < s.Rows(); ++r) out.push_back({s.VertexAt(c, r).x, s.VertexAt(c, r).y});
    return out;
  }
};

TEST_F(CrumbleSpriteTest, CellsOfAboutThirtyPixelsWithTheRemainderDropped) {
  struct Case {
    int width, height;
    float sx, sy;
    int32_t columns, rows;
    float lastX, lastY;  // the bottom-right vertex, from the top-left corner
  };
  // The cell count is the scaled size over 30, truncated, and at least 2. In the fourth case 64 ×
  // 2 / 30 gives 4 cells and 5 columns, while 64 × 0.5 / 30 gives 1, raised to 2 cells and 3 rows.
  const Case cases[] = {
      {64, 64, 1, 1, 3, 3, 64, 64},        // max(2, 2.13) cells each way
      {300, 90, 1, 1, 11, 4, 300, 90},     // 10 × 3 cells of 30
      {65, 65, 1, 1, 3, 3, 64, 64},        // 65 / 2 cells keeps 32 pixels each
      {64, 64, 2, 0.5f, 5, 3, 128, 32},    // the cell count follows the scaled size
      {40, 40, 0.1f, 0.1f, 3, 3, 4, 4},    // never fewer than 2 cells
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.sx << ", " << c.sy);
    const uint32_t id = AddSprite(0, 0, c.width, c.height, 10, 20);
    StrongRef<CrumbleSprite> s(new CrumbleSprite());
    ASSERT_TRUE(s->Init(sheet.Get(), id, 100, 50, 0, c.sx, c.sy, 0xFF00FF00u, 2.0f, 0, 0.5f));
    EXPECT_EQ(s->Columns(), c.columns);
    EXPECT_EQ(s->Rows(), c.rows);
    // The hot spot, scaled, lands on (100, 50).
    EXPECT_EQ(s->GetPosition(), (Vyr::Point3D<float>{100 - 10 * c.sx, 50 - 20 * c.sy, 0}));
    // The pivot is the middle of the full scaled size, not of the mesh: a width of 65 gives 32.5
    // although the mesh ends at 64.
    EXPECT_FLOAT_EQ(s->Pivot().x, c.width * c.sx * 0.5f);
    EXPECT_FLOAT_EQ(s->Pivot().y, c.height * c.sy * 0.5f);
    const CrumbleSprite::Vertex& first = s->VertexAt(0, 0);
    const CrumbleSprite::Vertex& last = s->VertexAt(c.columns - 1, c.rows - 1);
    const Vyr::SpriteRecord& sprite = sheet->GetSprite(id);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 0);
    EXPECT_FLOAT_EQ(last.x, c.lastX);
    EXPECT_FLOAT_EQ(last.y, c.lastY);
    EXPECT_FLOAT_EQ(first.u, sprite.left);
    // The picture still spans the whole mesh: the last column takes the sprite's right edge even
    // when the remainder pixel was dropped.
    EXPECT_FLOAT_EQ(last.u, sprite.right);
    EXPECT_FLOAT_EQ(last.v, sprite.bottom);
    for (int32_t col = 0; col < s->Columns(); ++col)
      for (int32_t row = 0; row < s->Rows(); ++row) {
        const CrumbleSprite::Vertex& v = s->VertexAt(col, row);
        EXPECT_EQ(v.color, 0xFF00FF00u);
        EXPECT_GE(v.delay, 0.0f);
        // Delays stay below 0.7 of the duration, here 1.4 of 2 seconds, so the vertices have begun
        // to crumble before the run ends.
        EXPECT_LT(v.delay, 0.7f * 2.0f);
        EXPECT_LE(v.speed, s->LargestSpeed());
        // Directions are checked for unit length where there is a speed, since a vertex that
        // stands still need not have a direction. With unit length, speed × time is the distance
        // moved.
        if (v.speed > 0) {
          EXPECT_NEAR(std::hypot(v.dirX, v.dirY), 1.0f, 1e-5f);
        }
      }
  }
}

TEST_F(CrumbleSpriteTest, AMeshPastTheSideLimitIsHeldAndLogged) {
  // The limit counts cells, and a row of n cells has n + 1 vertices.
  constexpr int32_t kSide = static_cast<int32_t>(CrumbleSprite::kMaxMeshSide) + 1;  // vertices along a held side
  struct Case {
    const char* name;
    int width, height;
    float sx, sy;
    int32_t columns, rows;
    bool logged;
  };
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // 4000 / 30 asks for 133 cells and is held. The last case asks for 960 / 30 = 32, which is just
  // allowed and must not be logged. The huge, infinite and NaN scales cannot be converted to a
  // cell count directly, so they have to be settled before the conversion.
  const Case cases[] = {
      {"a long sprite", 4000, 60, 1, 1, kSide, 3, true},
      {"a scale of 1e30", 64, 64, 1e30f, 1, kSide, 3, true},
      {"an infinite scale", 64, 64, 1, inf, 3, kSide, true},
      // Not a size at all: the fewest cells, nothing to report.
      {"a NaN scale", 64, 64, nan, nan, 3, 3, false},
      {"just at the limit", 32 * 30, 60, 1, 1, kSide, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, or a message from an earlier one would satisfy or spoil the check.
    log->Clear();
    const uint32_t id = AddSprite(0, 0, c.width, c.height);
    StrongRef<CrumbleSprite> s(new CrumbleSprite());
    ASSERT_TRUE(s->Init(sheet.Get(), id, 0, 0, 0, c.sx, c.sy, 0xFFFFFFFFu, 1.0f, 0, 0));
    EXPECT_EQ(s->Columns(), c.columns);
    EXPECT_EQ(s->Rows(), c.rows);
    EXPECT_EQ(log->Contains("CrumbleSprite::Init -> sprite"), c.logged);
    if (c.logged) {
      // The message names cells, not vertices, hence one less than columns and rows.
      EXPECT_TRUE(log->Contains("held to " + std::to_string(c.columns - 1) + " x " + std::to_string(c.rows - 1)));
    }
    s->Update(0.5f);
    device->ClearLog();
    s->Draw(0xFFFFFFFFu);
    size_t vertices = 0;
    // A large mesh may be split over several draws, so the vertices are summed. Even with infinite
    // places each cell must still be queued: 32 × 2 cells give 256 vertices.
    for (const d3d9::RecordedCall* draw : FlushedDraws()) vertices += draw->vertices.size();
    EXPECT_EQ(vertices, static_cast<size_t>((c.columns - 1) * (c.rows - 1) * 4));
  }
}

TEST_F(CrumbleSpriteTest, AnInstantCrumbleIsAtItsEndForwardsAndWholeBackwards) {
  const uint32_t id = AddSprite(0, 0, 300, 90);
  // Zero, negative and NaN durations must all end up as 0, since time divided by any of them would
  // give no usable fraction.
  for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(duration);
    StrongRef<CrumbleSprite> ahead(new CrumbleSprite());
    ASSERT_TRUE(ahead->Init(sheet.Get(), id, 0, 0, 0, 1, 1, 0xFFFFFFFFu, duration, 0, 0));
    ahead->fade = true;
    ahead->fadeEnd = 1.0f;
    EXPECT_EQ(ahead->Duration(), 0.0f);
    ahead->Update(0.1f);
    // With no duration to divide by, the fraction is set by the direction: 1 when running
    // forwards, 0 when running backwards. The sprite is therefore gone or whole after the first
    // update.
    EXPECT_EQ(ahead->Fraction(ahead->Time()), 1.0f);
    EXPECT_EQ(ahead->CurrentColor() >> 24, 0u);  // faded out at once

    StrongRef<CrumbleSprite> back(new CrumbleSprite());
    ASSERT_TRUE(back->Init(sheet.Get(), id, 0, 0, 0, 1, 1, 0xFFFFFFFFu, duration, 0, 0));
    const auto rest = Positions(*back);
    back->PrepareBackwards();
    back->Update(0.1f);
    EXPECT_EQ(back->Time(), 0.0f);
    EXPECT_EQ(back->Fraction(back->Time()), 0.0f);
    // Exact equality: a vertex back at its rest place must carry no leftover from the motion.
    EXPECT_EQ(Positions(*back), rest);
  }
}

TEST_F(CrumbleSpriteTest, AStepRateOfABillionCountsItsStepsWithoutWalkingThem) {
  const uint32_t id = AddSprite(0, 0, 64, 64);
  StrongRef<CrumbleSprite> s(new CrumbleSprite());
  ASSERT_TRUE(s->Init(sheet.Get(), id, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 10.0f, 0, 0));
  // A quarter of a second holds 268,435,456 steps at this rate. They have to be counted by
  // arithmetic; a loop over them would stall the frame.
  s->stepRate = 1 << 30;
  s->rotationStepped = true;
  s->rotationSpeed = 1.0f;
  s->Update(0.25f);
  // The tolerance is wide because a step count of this size is near the limits of float precision.
  EXPECT_NEAR(s->SteppedTime(), 0.25f, 1e-3f);
  EXPECT_NEAR(s->angle, 0.25f, 1e-3f);
}

TEST_F(CrumbleSpriteTest, ATurnedSpriteTurnsItsCornerPivotAndMesh) {
  const uint32_t id = AddSprite(0, 0, 64, 64, 10, 20);
  StrongRef<CrumbleSprite> s(new CrumbleSprite());
  ASSERT_TRUE(s->Init(sheet.Get(), id, 100, 100, kQuarterTurn, 1, 1, 0xFFFFFFFFu, 1.0f, 0, 0));
  // A quarter turn takes the hot spot (10, 20) to (-20, 10). For it to land on (100, 100), the
  // corner has to be at (120, 90).
  EXPECT_NEAR(s->GetPosition().x, 120, 1e-4f);
  EXPECT_NEAR(s->GetPosition().y, 90, 1e-4f);
  // The pivot (32, 32) turns to (-32, 32), and the vertex one cell to the right, at (32, 0), turns
  // to (0, 32), straight below the corner.
  EXPECT_NEAR(s->Pivot().x, -32, 1e-4f);
  EXPECT_NEAR(s->Pivot().y, 32, 1e-4f);
  EXPECT_NEAR(s->VertexAt(1, 0).x, 0, 1e-4f);
  EXPECT_NEAR(s->VertexAt(1, 0).y, 32, 1e-4f);
}

TEST_F(CrumbleSpriteTest, WithoutATextureOrOutsideItsTableNothingIsBuiltOrDrawn) {
  StrongRef<CrumbleSprite> s(new CrumbleSprite());
  EXPECT_FALSE(s->Init(nullptr, 0, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 1.0f, 0, 0));
  EXPECT_FALSE(s->Init(sheet.Get(), sheet->GetSpriteCount(), 0, 0, 0, 1, 1, 0xFFFFFFFFu, 1.0f, 0, 0));
  // A refused Init leaves an empty mesh, and Update and Draw must both accept that.
  EXPECT_EQ(s->Columns(), 0);
  EXPECT_EQ(s->Update(0.5f), 1);
  EXPECT_EQ(s->Draw(0xFFFFFFFFu), 1);
  EXPECT_TRUE(FlushedDraws().empty());
}

TEST_F(CrumbleSpriteTest, SteppedPartsAdvanceInWholeFramesOfTheStepRate) {
  const uint32_t id = AddSprite(0, 0, 64, 64);
  // Stepped: at 12 frames per second, 0.06 s frames from an empty accumulator step in the second,
  // third and fifth update.
  StrongRef<CrumbleSprite> s(new CrumbleSprite());
  ASSERT_TRUE(s->Init(sheet.Get(), id, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 10.0f, 0, 0));
  s->rotationStepped = true;
  s->rotationSpeed = 12;  // one radian per step
  // Continuous: the same frames all count.
  StrongRef<CrumbleSprite> smooth(new CrumbleSprite());
  ASSERT_TRUE(smooth->Init(sheet.Get(), id, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 10.0f, 0, 0));
  smooth->rotationSpeed = 1;
  // A step lasts about 0.0833 s. The accumulator reaches 0.06, then 0.12 (one step, 0.0367 left),
  // 0.0967 (one step, 0.0133 left), 0.0733 and 0.1333 (one step). Dropping the remainder after a
  // step would lose the third update's step.
  const int steps[5] = {0, 1, 2, 2, 3};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i + 1);
    s->Update(0.06f);
    smooth->Update(0.06f);
    // The stepped time counts whole steps and lags behind the plain time by what is still in the
    // accumulator.
    EXPECT_NEAR(s->SteppedTime(), steps[i] / 12.0f, 1e-6f);
    EXPECT_NEAR(s->angle, static_cast<float>(steps[i]), 1e-5f);
    EXPECT_NEAR(s->Time(), 0.06f * (i + 1), 1e-6f);
    EXPECT_NEAR(smooth->angle, 0.06f * (i + 1), 1e-6f);
  }
}

TEST_F(CrumbleSpriteTest, AStepRateOfZeroOrLessHoldsTheSteppedParts) {
  const uint32_t id = AddSprite(0, 0, 300, 90);
  // The rate of 12 is the control: the same settings must move the mesh there, which shows that
  // the zeros at the other two rates come from the rate.
  for (int32_t rate : {12, 0, -5}) {
    SCOPED_TRACE(rate);
    StrongRef<CrumbleSprite> s(new CrumbleSprite());
    ASSERT_TRUE(s->Init(sheet.Get(), id, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 1.0f, 0, 0));
    s->SetCrumbleMotion(1.0f, 1.0f, true);
    s->stepRate = rate;
    s->rotationStepped = true;
    s->rotationSpeed = 3;
    s->scaling = true;
    const auto rest = Positions(*s);
    s->Update(0.75f);  // every delay (below 0.7 s) has passed
    EXPECT_FLOAT_EQ(s->Time(), 0.75f);
    // A step length of 1 / 0 would be infinite and could spread through the motion as infinity or
    // NaN, so finiteness is checked before any values.
    EXPECT_TRUE(std::isfinite(s->angle));
    EXPECT_TRUE(std::isfinite(s->scale));
    const auto now = Positions(*s);
    size_t moved = 0;
    for (size_t i = 0; i < now.size(); ++i) {
      ASSERT_TRUE(std::isfinite(now[i].x) && std::isfinite(now[i].y));
      moved += now[i] != rest[i];
    }
    if (rate > 0) {
      EXPECT_GT(s->SteppedTime(), 0.0f);
      EXPECT_GT(moved, 0u);
    } else {
      EXPECT_EQ(s->SteppedTime(), 0.0f);
      EXPECT_EQ(s->angle, 0.0f);
      EXPECT_EQ(s->scale, 1.0f);
      EXPECT_EQ(moved, 0u);
      // The continuous parts go on: every vertex has greyed.
      EXPECT_NE(s->VertexAt(0, 0).color, 0xFFFFFFFFu);
    }
  }
}

TEST_F(CrumbleSpriteTest, PowerScalesHowFarEveryVertexMoves) {
  const uint32_t id = AddSprite(0, 0, 300, 90);
  StrongRef<CrumbleSprite> one(new CrumbleSprite()), two(new CrumbleSprite());
  // Init draws its delays, directions and speeds from the shared visual random engine. Seeding it
  // alike before both calls makes twins that differ only in the power set later.
  Vyr::VisualRandomEngine().seed(5);
  ASSERT_TRUE(one->Init(sheet.Get(), id, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 1.0f, 0, 0));
  Vyr::VisualRandomEngine().seed(5);
  ASSERT_TRUE(two->Init(sheet.Get(), id, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 1.0f, 0, 0));
  // A copy, not a reference, because the same vertex is compared after the motion has been set.
  const CrumbleSprite::Vertex before = one->VertexAt(3, 2);
  one->SetCrumbleMotion(1.0f, 1.0f, false);
  two->SetCrumbleMotion(1.0f, 2.0f, false);
  EXPECT_EQ(one->VertexAt(3, 2).dirX, before.dirX);
  EXPECT_EQ(one->VertexAt(3, 2).dirY, before.dirY);
  // One rest snapshot serves both sprites, as their meshes have the same size and place.
  const auto rest = Positions(*one);
  one->Update(0.8f);
  two->Update(0.8f);
  const auto a = Positions(*one), b = Positions(*two);
  float largest = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    // The displacement is compared, not the place: a vertex moved by 5 in the first must have
    // moved by 10 in the second.
    EXPECT_NEAR(b[i].x - rest[i].x, 2 * (a[i].x - rest[i].x), 1e-3f) << i;
    EXPECT_NEAR(b[i].y - rest[i].y, 2 * (a[i].y - rest[i].y), 1e-3f) << i;
    largest = std::max(largest, std::abs(a[i].x - rest[i].x));
  }
  // Without any motion, 0 = 2 × 0 would pass above, so at least one vertex has to have moved by
  // more than a pixel.
  EXPECT_GT(largest, 1.0f);
}

TEST_F(CrumbleSpriteTest, PastTheCrumbleEndVerticesStopButKeepGreying) {
  const uint32_t id = AddSprite(0, 0, 300, 90);
  StrongRef<CrumbleSprite> s(new CrumbleSprite());
  ASSERT_TRUE(s->Init(sheet.Get(), id, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 1.0f, 0, 0));
  s->SetCrumbleMotion(0.3f, 1.0f, true);
  const auto rest = Positions(*s);
  // 0.2 s × 12 is 2.4, so two steps and a stepped time of about 0.167, below the end at 0.3.
  s->Update(0.2f);  // two steps: the stepped time stays before the end
  const auto early = Positions(*s);
  EXPECT_NE(early, rest);
  // Delays are noted here because Update counts them down in place.
  std::vector<float> delays;
  for (int32_t c = 0; c < s->Columns(); ++c)
    for (int32_t r = 0; r < s->Rows(); ++r) delays.push_back(s->VertexAt(c, r).delay);

  // In all 0.7 s × 12 gives 8 steps, a stepped time of about 0.667. The places must equal the
  // earlier ones exactly: past the end a vertex gets no further motion, not even the part up to
  // 0.3.
  s->Update(0.5f);  // the stepped time passes the end
  EXPECT_EQ(Positions(*s), early);
  size_t i = 0;
  for (int32_t c = 0; c < s->Columns(); ++c)
    for (int32_t r = 0; r < s->Rows(); ++r, ++i) {
      const CrumbleSprite::Vertex& v = s->VertexAt(c, r);
      // Delays run on the plain clock, so they fall by the full 0.5 s although the motion is
      // stepped.
      EXPECT_FLOAT_EQ(v.delay, delays[i] - 0.5f);
      const Color c2(v.color);
      EXPECT_EQ(c2.a(), 255);
      if (v.delay > 0) {
        EXPECT_EQ(v.color, s->CurrentColor());
      } else {
        // Once its delay is over, a vertex greys over one second towards 80 in each channel and
        // then stays there. A delay of -0.25 with a current red of 255 gives 0.25 × 80 + 0.75 ×
        // 255 = 211.25, truncated to 211.
        const float g = std::min(1.0f, -v.delay);
        const Color current(s->CurrentColor());
        EXPECT_EQ(c2.r(), static_cast<int>(g * 80 + (1 - g) * current.r()));
        EXPECT_EQ(c2.g(), c2.r());
        EXPECT_EQ(c2.b(), c2.r());
      }
    }
}

TEST_F(CrumbleSpriteTest, ColourRampFadeAndScaleFollowTheirClocks) {
  const uint32_t id = AddSprite(0, 0, 64, 64);
  struct Case {
    const char* name;
    bool fade, rampStepped, scaling, scalingStepped;
    uint32_t colour;
    float scale;
  };
  // Duration 1 and 4 steps a second: after 0.4 s the time is 0.4 and the stepped time 0.25.
  const Case cases[] = {
      {"ramp", false, false, false, false, 0xFF7F7F7F, 1.0f},             // halfway from 0.2 to 0.6
      {"stepped ramp", false, true, false, false, 0xFF1F1F1F, 1.0f},      // an eighth of it
      {"fade", true, false, false, false, 0x7F7F7F7F, 1.0f},              // half of the fade to 0.8 gone
      {"scaling", false, false, true, false, 0xFF7F7F7F, 0.9f},           // a quarter of 1 to 0.6
      {"stepped scaling", false, false, true, true, 0xFF7F7F7F, 1.0f},    // not yet started
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<CrumbleSprite> s(new CrumbleSprite());
    ASSERT_TRUE(s->Init(sheet.Get(), id, 0, 0, 0, 1, 1, 0xFF000000u, 1.0f, 0, 0));
    s->stepRate = 4;
    s->colorRampStart = 0.2f;
    s->colorRampEnd = 0.6f;
    s->colorRampStepped = c.rampStepped;
    s->fade = c.fade;
    s->fadeEnd = 0.8f;
    s->scaling = c.scaling;
    s->scalingStepped = c.scalingStepped;
    s->Update(0.4f);
    EXPECT_EQ(s->CurrentColor(), c.colour);
    EXPECT_NEAR(s->scale, c.scale, 1e-5f);
  }
}

TEST_F(CrumbleSpriteTest, AFlashTimeOfZeroFlashesForAHundredthOfASecond) {
  const uint32_t id = AddSprite(0, 0, 64, 64);
  StrongRef<CrumbleSprite> s(new CrumbleSprite());
  ASSERT_TRUE(s->Init(sheet.Get(), id, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 1.0f, 0xFFC08040u, 0));
  // A flash time of 0 would mean dividing by zero, so it counts as 0.01 s, which makes a fade
  // speed of 100 a second.
  EXPECT_FLOAT_EQ(s->FlashFadeSpeed(), 100.0f);
  s->Update(0.004f);
  // 0.004 s × 100 takes 0.4 off the full level of 1.
  EXPECT_NEAR(s->FlashLevel(), 0.6f, 1e-5f);
  // The flash fades towards opaque black. As the colour is added to the picture, black adds
  // nothing, so the sprite ends in its own colours without a jump.
  const uint32_t flash = Color::Lerp(Color(0xFFC08040u), Color(0xFF000000u), 1.0f - s->FlashLevel()).argb;
  EXPECT_EQ(s->CurrentFlashColor(), flash);
  s->Draw(0xFFFFFFFFu);
  auto draws = FlushedDraws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->state->StageState(0, d3d9::D3DTSS_COLOROP), static_cast<d3d9::DWORD>(d3d9::D3DTOP_MULTIPLYADD));
  EXPECT_EQ(draws[0]->state->StageState(0, d3d9::D3DTSS_CONSTANT), flash);
  // Draw puts the shared colour operation back, so the flash does not reach what is drawn next.
  EXPECT_EQ(DX8::GraphicsState.colorOperation, 1);

  // This would take the level from 0.6 to -0.4; once below zero it is set to -1, which marks the
  // flash as over.
  s->Update(0.01f);
  EXPECT_EQ(s->FlashLevel(), -1.0f);
  EXPECT_EQ(s->CurrentFlashColor() >> 24, 0u);
  device->ClearLog();
  s->Draw(0xFFFFFFFFu);
  draws = FlushedDraws();
  ASSERT_EQ(draws.size(), 1u);
  // With the flash colour's alpha at 0, Draw goes back to the plain modulate operation.
  EXPECT_EQ(draws[0]->state->StageState(0, d3d9::D3DTSS_COLOROP), static_cast<d3d9::DWORD>(d3d9::D3DTOP_MODULATE));
}

TEST_F(CrumbleSpriteTest, BackwardsTheSpriteAssemblesAtItsRestPlace) {
  const uint32_t id = AddSprite(0, 0, 300, 90);
  StrongRef<CrumbleSprite> s(new CrumbleSprite());
  ASSERT_TRUE(s->Init(sheet.Get(), id, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 2.0f, 0, 0));
  s->rotationSpeed = 0.5f;
  s->scaling = true;
  const auto rest = Positions(*s);
  // Puts both clocks at the full duration and works out the end state at once: an angle of 0.5 × 2
  // = 1, a scale of 0.6 and the grey of 80 (0x50). The sprite can thus be shown crumbled before
  // its first update.
  s->PrepareBackwards();
  EXPECT_TRUE(s->IsBackwards());
  EXPECT_EQ(s->Time(), 2.0f);
  EXPECT_EQ(s->SteppedTime(), 2.0f);
  EXPECT_FLOAT_EQ(s->angle, 1.0f);
  EXPECT_FLOAT_EQ(s->scale, 0.6f);
  EXPECT_EQ(s->CurrentColor(), 0xFF505050u);
  const CrumbleSprite::Vertex& v = s->VertexAt(4, 2);
  EXPECT_FLOAT_EQ(v.x, v.speed * 2.0f * v.dirX);  // the displacement alone
  EXPECT_FLOAT_EQ(v.y, v.speed * 2.0f * v.dirY);

  s->Update(1.0f);
  EXPECT_FLOAT_EQ(s->Time(), 1.0f);
  EXPECT_FLOAT_EQ(s->angle, 0.5f);
  // 1 - 1.5 would be -0.5 and would turn the sprite to -0.25 radians, beyond its upright end;
  // holding the time at 0 prevents that.
  s->Update(1.5f);  // the time stops at 0
  EXPECT_EQ(s->Time(), 0.0f);
  EXPECT_EQ(s->angle, 0.0f);
  EXPECT_EQ(Positions(*s), rest);
}

TEST_F(CrumbleSpriteTest, DrawQueuesOneModulatedQuadPerCellAndRestoresTheTransform) {
  const uint32_t id = AddSprite(100, 0, 64, 64, 10, 20);
  StrongRef<CrumbleSprite> s(new CrumbleSprite());
  ASSERT_TRUE(s->Init(sheet.Get(), id, 100, 100, 0, 1, 1, 0xFF204080u, 1.0f, 0, 0));
  // A copy of the transform in force before the draw. Draw sets its own to place the mesh, and
  // leaving it in place would move everything drawn afterwards.
  const d3d9::D3DXMATRIX kept = DX8::GetTransform();
  const uint32_t tint = 0x80FFFFFFu;
  s->Draw(tint);
  EXPECT_TRUE(DX8::GetTransform() == kept);
  auto draws = FlushedDraws();
  ASSERT_EQ(draws.size(), 1u);
  const d3d9::RecordedCall& draw = *draws[0];
  ASSERT_EQ(draw.vertices.size(), 4u * 4);  // 3 × 3 vertices: 2 × 2 cells
  EXPECT_EQ(draw.state->textures[0], sheet->GetDeviceTexture());
  EXPECT_EQ(draw.state->RenderState(d3d9::D3DRS_DESTBLEND), static_cast<d3d9::DWORD>(d3d9::D3DBLEND_INVSRCALPHA));
  // Corners of a cell as column and row steps, clockwise from the top left, the order in which a
  // quad's vertices are submitted.
  const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int q = 0; q < 4; ++q) {
    // Quads are queued column after column: quad 2 is column 1, row 0.
    const int column = q / 2, row = q % 2;
    for (int k = 0; k < 4; ++k) {
      const CrumbleSprite::Vertex& m = s->VertexAt(column + corners[k][0], row + corners[k][1]);
      const d3d9::RecordedVertex& v = draw.vertices[q * 4 + k];
      // The tint multiplies the colour kept in the mesh at draw time and does not change the mesh,
      // so the next Draw can use another tint.
      EXPECT_EQ(v.color, Color::Modulate(Color(m.color), Color(tint)).argb);
      EXPECT_EQ(v.u, m.u);
      EXPECT_EQ(v.v, m.v);
      // Recorded vertices are compared after the transform of their draw has been applied. The
      // mesh corner is then the position minus the hot spot: 100 - 10 = 90 and 100 - 20 = 80.
      const Vyr::Point2D<float> at = Placed(draw, v);
      EXPECT_NEAR(at.x, 90 + m.x, 1e-3f);
      EXPECT_NEAR(at.y, 80 + m.y, 1e-3f);
    }
  }
}

TEST_F(CrumbleSpriteTest, ItIsAPositionableObjectThatOnlyCodeMakes) {
  Vyr::Class* cls = Vyr::Class::FindClass("CrumbleSprite");
  ASSERT_NE(cls, nullptr);
  EXPECT_FALSE(cls->IsBuildableFromStreams());
  StrongRef<Vyr::Object> made(cls->CreateObjInstance("piece"));
  EXPECT_EQ(made->GetName(), "piece");
  auto* positionable = Vyr::Cast<Vyr::IPositionable>(made.Get());
  ASSERT_NE(positionable, nullptr);
  positionable->SetPosition({1, 2, 3});
  EXPECT_EQ(positionable->GetPosition(), (Vyr::Point3D<float>{1, 2, 3}));
  // Asked through the interface, the object must still report its own class.
  EXPECT_EQ(positionable->GetClass(), cls);
  EXPECT_NE(Vyr::Cast<Vyr::AppObject>(made.Get()), nullptr);
}

}  // namespace
