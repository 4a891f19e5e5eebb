// The crash sprite: pieces cut from a sprite or from a crumble sprite's mesh, their flight, spin,
// scale and colour over the run, its end, and what it submits to the recording device.
#include "engine/fx/crash_sprite.h"

#include <cmath>

#include "engine/fx/crumble_sprite.h"
#include "tests/engine/fx/sprite_fx_fixture.h"

namespace {

using Vyr::CrashSprite;
using Vyr::StrongRef;

// π/2 in radians. Its float sine and cosine are not exact, so turned corners are compared with a
// tolerance.
constexpr float kQuarterTurn = 1.5707964f;

// Adds a shorthand for starting a sprite whose pieces do not fly, so a test can look at one aspect
// of the run alone.
class CrashSpriteTest : public FxTest::SpriteFxFixture {
 protected:
  // Starts every piece at rest, spinning at `spin`, from white to white at scale 1.
  static void StartStill(CrashSprite& s, float timeSpeed, float duration, float spin = 0) {
    // Start takes its values in pairs: the ends of the x velocity, the y velocity and the spin,
    // then time speed and duration, start and end colour, and the ends of the target scale. The
    // last argument tells whether the velocities from the set-up are kept.
    s.Start(0, 0, 0, 0, spin, spin, timeSpeed, duration, 0xFFFFFFFFu, 0xFFFFFFFFu, 1, 1, false);
  }
};

TEST_F(CrashSpriteTest, OneColumnAndRowGiveOnePieceWithTheSpritesCorners) {
  const uint32_t id = AddSprite(64, 32, 64, 32, 10, 20);
  StrongRef<CrashSprite> s(new CrashSprite());
  ASSERT_TRUE(s->InitFromSprite(sheet.Get(), id, 1, 1, 100, 100, 0, 1, 1, 0xFF123456u, 0, 5, 5));
  // The hot spot (10, 20) is to land on (100, 100), so the top-left corner goes to (90, 80).
  EXPECT_EQ(s->GetPosition(), (Vyr::Point3D<float>{90, 80, 0}));
  EXPECT_EQ(s->GetColor(), 0xFF123456u);
  EXPECT_EQ(s->GetTexture(), sheet.Get());
  ASSERT_EQ(s->Pieces().size(), 1u);
  const CrashSprite::Piece& p = s->Pieces()[0];
  const Vyr::SpriteRecord& r = sheet->GetSprite(id);
  // Corners run clockwise from the top left. A single cell has no inner corners, so nothing is
  // jittered and the values are exact.
  const float x[4] = {0, 64, 64, 0}, y[4] = {0, 0, 32, 32};
  const float u[4] = {r.left, r.right, r.right, r.left}, v[4] = {r.top, r.top, r.bottom, r.bottom};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(p.x[k], x[k]) << k;
    EXPECT_FLOAT_EQ(p.y[k], y[k]) << k;
    EXPECT_FLOAT_EQ(p.u[k], u[k]) << k;
    EXPECT_FLOAT_EQ(p.v[k], v[k]) << k;
  }
  // Out from the centre at the one speed.
  EXPECT_NEAR(p.velocityX, -32 * 5 / std::hypot(32.0f, 16.0f), 1e-4f);
  EXPECT_NEAR(p.velocityY, -16 * 5 / std::hypot(32.0f, 16.0f), 1e-4f);
  EXPECT_EQ(p.scale, 1.0f);
  EXPECT_EQ(p.angle, 0.0f);
  // Set-up alone does not run the sprite; that takes a Start.
  EXPECT_FALSE(s->IsRunning());
}

TEST_F(CrashSpriteTest, SetUpIsRefusedWithoutATextureAKnownSpriteOrCells) {
  const uint32_t id = AddSprite(0, 0, 64, 64);
  struct Case {
    const char* name;
    Vyr::Texture* texture;
    uint32_t id;
    int32_t columns, rows;
  };
  const Case cases[] = {
      {"no texture", nullptr, id, 2, 2},
      {"id outside the table", sheet.Get(), sheet->GetSpriteCount(), 2, 2},
      {"no columns", sheet.Get(), id, 0, 2},
      {"no rows", sheet.Get(), id, 2, 0},
      {"negative columns", sheet.Get(), id, -3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<CrashSprite> s(new CrashSprite());
    EXPECT_FALSE(s->InitFromSprite(c.texture, c.id, c.columns, c.rows, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 0, 1, 2));
    EXPECT_TRUE(s->Pieces().empty());
    // Start on a sprite without pieces must leave it stopped, and Render must then submit nothing,
    // which is checked once after all the cases.
    StartStill(*s, 1, 1);
    EXPECT_FALSE(s->IsRunning());
    EXPECT_EQ(s->Render(0), 1);
  }
  EXPECT_TRUE(FlushedDraws().empty());
  StrongRef<CrashSprite> s(new CrashSprite());
  // A crumble sprite that was not initialised has no mesh to take pieces from, and is refused just
  // as a null one is.
  StrongRef<Vyr::CrumbleSprite> unbuilt(new Vyr::CrumbleSprite());
  EXPECT_FALSE(s->InitFromCrumble(sheet.Get(), 0xFFFFFFFFu, unbuilt.Get(), 0));
  EXPECT_FALSE(s->InitFromCrumble(sheet.Get(), 0xFFFFFFFFu, nullptr, 0));
  EXPECT_TRUE(s->Pieces().empty());
}

TEST_F(CrashSpriteTest, PiecesTileTheScaledSpriteWithJitteredInnerCorners) {
  const uint32_t id = AddSprite(0, 0, 90, 60);
  const Vyr::SpriteRecord& r = sheet->GetSprite(id);
  StrongRef<CrashSprite> s(new CrashSprite());
  // The scale is 2 across and 1 down, so the 90 × 60 sprite covers 180 × 60 in cells of 60 × 30.
  ASSERT_TRUE(s->InitFromSprite(sheet.Get(), id, 3, 2, 0, 0, 0, 2, 1, 0xFFFFFFFFu, 0, 1, 1));
  ASSERT_EQ(s->Pieces().size(), 6u);
  // Pieces are stored column after column: with two rows, column 2, row 1 is piece 5.
  auto piece = [&](int column, int row) -> const CrashSprite::Piece& { return s->Pieces()[column * 2 + row]; };
  // Set once an inner corner is seen off its lattice place. Without this check a mesh with no
  // jitter at all would pass the range tests.
  bool jittered = false;
  for (int i = 0; i < 3; ++i)
    for (int l = 0; l < 2; ++l) {
      SCOPED_TRACE(testing::Message() << i << ", " << l);
      const CrashSprite::Piece& p = piece(i, l);
      // Shared corners with the right and lower neighbours.
      if (i + 1 < 3) {
        // Neighbours must use the same jittered corner, or gaps and overlaps would show before the
        // pieces part. The right side of one piece (corners 1 and 2) is the left side (corners 0
        // and 3) of the next.
        EXPECT_EQ(p.x[1], piece(i + 1, l).x[0]);
        EXPECT_EQ(p.y[2], piece(i + 1, l).y[3]);
      }
      if (l + 1 < 2) {
        EXPECT_EQ(p.x[3], piece(i, l + 1).x[0]);
        EXPECT_EQ(p.v[2], piece(i, l + 1).v[1]);
      }
      for (int k = 0; k < 4; ++k) {
        // The picture goes with the corner: u and v follow the unscaled place.
        EXPECT_NEAR(p.u[k], r.left + p.x[k] / 2 / 90 * (r.right - r.left), 1e-5f);
        EXPECT_NEAR(p.v[k], r.top + p.y[k] / 60 * (r.bottom - r.top), 1e-5f);
        // Turns a corner number into its lattice place: corner 2 of piece (1, 0) is column 2, row
        // 1.
        const int column = i + (k == 1 || k == 2), row = l + (k >= 2);
        const float cellX = 60, cellY = 30;  // 90 / 3 scaled by 2; 60 / 2
        // Corners on the outline stay exactly in place so that the sprite keeps its shape. An
        // inner one may move by up to half a cell: column 1, at 60, may land between 30 and 90.
        if (column == 0 || column == 3) {
          EXPECT_EQ(p.x[k], column * cellX);
        } else {
          EXPECT_GE(p.x[k], (column - 0.5f) * cellX);
          EXPECT_LE(p.x[k], (column + 0.5f) * cellX);
          jittered |= p.x[k] != column * cellX;
        }
        if (row == 0 || row == 2) {
          EXPECT_EQ(p.y[k], row * cellY);
        }
      }
    }
  EXPECT_TRUE(jittered);
}

TEST_F(CrashSpriteTest, KeptVelocitiesFlyOutFromTheCentreAtTheSetUpSpeed) {
  const uint32_t id = AddSprite(0, 0, 80, 40);
  StrongRef<CrashSprite> s(new CrashSprite());
  ASSERT_TRUE(s->InitFromSprite(sheet.Get(), id, 2, 2, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 0, 10, 10));
  // The last argument keeps the velocities from the set-up, so the ranges of 40 to 50 passed here
  // must have no effect on the speed of 10.
  s->Start(50, 40, 50, 40, 0, 0, 1, 1, 0xFFFFFFFFu, 0xFFFFFFFFu, 1, 1, true);
  for (const CrashSprite::Piece& p : s->Pieces()) {
    // The arm from the sprite's centre (40, 20) to the piece's first corner, the point it also
    // turns and shrinks about.
    const float dx = p.x[0] - 40, dy = p.y[0] - 20;
    EXPECT_NEAR(std::hypot(p.velocityX, p.velocityY), 10, 1e-4f);
    // A cross product of zero means that velocity and arm are parallel; the dot product below then
    // tells outwards from inwards.
    EXPECT_NEAR(p.velocityX * dy - p.velocityY * dx, 0, 1e-3f);  // along the arm from the centre
    EXPECT_GE(p.velocityX * dx + p.velocityY * dy, 0);
  }
  // Without keeping them, they come from the ranges.
  s->Start(50, 40, -40, -50, 0, 0, 1, 1, 0xFFFFFFFFu, 0xFFFFFFFFu, 1, 1, false);
  for (const CrashSprite::Piece& p : s->Pieces()) {
    EXPECT_GE(p.velocityX, 40);
    EXPECT_LE(p.velocityX, 50);
    EXPECT_GE(p.velocityY, -50);
    EXPECT_LE(p.velocityY, -40);
  }
}

TEST_F(CrashSpriteTest, PiecesReachTheirTargetScaleWhenTheTimeRunsOut) {
  const uint32_t id = AddSprite(0, 0, 64, 64);
  // A target of 1 must leave the scale alone, while 0.5 must give 0.75 after half of the two
  // seconds.
  for (float target : {1.0f, 0.5f}) {
    SCOPED_TRACE(target);
    StrongRef<CrashSprite> s(new CrashSprite());
    s->removeWhenDone = false;
    ASSERT_TRUE(s->InitFromSprite(sheet.Get(), id, 2, 2, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 0, 0, 0));
    s->Start(0, 0, 0, 0, 0, 0, 1, 2, 0xFFFFFFFFu, 0xFFFFFFFFu, target, target, false);
    s->Update(1.0f);
    for (const CrashSprite::Piece& p : s->Pieces()) EXPECT_NEAR(p.scale, 1 + (target - 1) * 0.5f, 1e-6f);
    s->Render(0);
    auto draws = FlushedDraws();
    // Four pieces of four corners go out in one draw, so the last piece starts at vertex 12.
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0]->vertices.size(), 16u);
    // Each piece shrinks about its first corner.
    const CrashSprite::Piece& p = s->Pieces()[3];
    const d3d9::RecordedVertex* v = &draws[0]->vertices[12];
    EXPECT_FLOAT_EQ(v[0].x, p.x[0]);
    EXPECT_NEAR(v[2].x - v[0].x, (p.x[2] - p.x[0]) * p.scale, 1e-4f);
    EXPECT_NEAR(v[2].y - v[0].y, (p.y[2] - p.y[0]) * p.scale, 1e-4f);
    // This stops at 1.999 of 2 seconds, because the update that finishes the run no longer moves
    // the pieces. The scale is then 0.50025 for a target of 0.5, within the tolerance.
    s->Update(0.999f);
    for (const CrashSprite::Piece& q : s->Pieces()) EXPECT_NEAR(q.scale, target, 1e-3f);
    // The device outlives the loop pass, so its log is emptied for the next target's draw count.
    device->ClearLog();
  }
}

TEST_F(CrashSpriteTest, TimeSpeedRunsTheMotionFasterOverTheSameSeconds) {
  const uint32_t id = AddSprite(0, 0, 64, 64);
  StrongRef<CrashSprite> s(new CrashSprite());
  ASSERT_TRUE(s->InitFromSprite(sheet.Get(), id, 1, 1, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 0, 0, 0));
  s->gravity = {0, 8};
  s->Start(6, 6, -4, -4, 0, 0, 2.0f, 1.0f, 0xFF000000u, 0x00FFFFFFu, 1, 1, false);
  // Time left is counted in time units: a duration of 1 second at speed 2 is 2 units.
  EXPECT_FLOAT_EQ(s->TimeLeft(), 2.0f);
  EXPECT_EQ(s->GetColor(), 0xFF000000u);
  s->Update(0.25f);  // half a time unit
  // A reference into the piece list, so the checks below see later updates without fetching the
  // piece again.
  const CrashSprite::Piece& p = s->Pieces()[0];
  EXPECT_FLOAT_EQ(s->TimeLeft(), 1.5f);
  EXPECT_FLOAT_EQ(p.x[0], 3);
  EXPECT_FLOAT_EQ(p.y[0], -2);
  // The move uses the old velocity: -4 × 0.5 = -2, and then 8 × 0.5 raises the velocity to 0. With
  // gravity first, the piece would not have moved in y at all.
  EXPECT_FLOAT_EQ(p.velocityY, 0);  // gravity after the move
  // A quarter of the run is over: alpha 255 × 0.75 = 191 (0xBF) and the other channels 255 × 0.25
  // = 63 (0x3F), truncated.
  EXPECT_EQ(s->GetColor(), 0xBF3F3F3Fu);
  s->Update(0.25f);
  EXPECT_EQ(s->GetColor(), 0x7F7F7F7Fu);
  // The velocity was 0 when this step moved the piece, so y stays at -2.
  EXPECT_FLOAT_EQ(p.y[0], -2);

  // With "remove when done" the sprite drops its own reference once, however often it is updated.
  s->AddRef();
  const int32_t held = s->GetRefCount();
  s->Update(0.5f);
  EXPECT_FLOAT_EQ(s->TimeLeft(), 0.0f);
  EXPECT_EQ(s->GetRefCount(), held - 1);
  s->Update(0.5f);
  s->Update(0.5f);
  EXPECT_EQ(s->GetRefCount(), held - 1);
  EXPECT_EQ(s->GetColor(), 0x7F7F7F7Fu);  // the finishing update moves nothing

  StrongRef<CrashSprite> kept(new CrashSprite());
  kept->removeWhenDone = false;
  ASSERT_TRUE(kept->InitFromSprite(sheet.Get(), id, 1, 1, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 0, 0, 0));
  StartStill(*kept, 1, 0.5f);
  // Well past the end with removal off, the StrongRef's reference must still be there.
  kept->Update(1.0f);
  EXPECT_EQ(kept->GetRefCount(), 1);
}

TEST_F(CrashSpriteTest, PiecesOfACrumbleSpriteStartWhereItsMeshIsDrawn) {
  const uint32_t id = AddSprite(0, 0, 90, 64, 10, 20);
  StrongRef<Vyr::CrumbleSprite> crumble(new Vyr::CrumbleSprite());
  ASSERT_TRUE(crumble->Init(sheet.Get(), id, 100, 100, 0.3f, 1, 1, 0xFFFFFFFFu, 1.0f, 0, 0));
  crumble->Update(0.5f);  // some vertices have moved
  // Angle and scale are changed after the set-up, so the drawn place differs from the raw mesh.
  // Pieces copied without that transform would fail the comparison.
  crumble->angle = 0.7f;
  crumble->scale = 0.8f;
  crumble->Draw(0xFFFFFFFFu);
  auto draws = FlushedDraws();
  ASSERT_EQ(draws.size(), 1u);
  const d3d9::RecordedCall& draw = *draws[0];

  StrongRef<CrashSprite> s(new CrashSprite());
  ASSERT_TRUE(s->InitFromCrumble(sheet.Get(), 0xFF808080u, crumble.Get(), 0));
  // One piece for each cell between the mesh vertices: 90 × 64 pixels make 3 × 2 cells, so 6
  // pieces.
  ASSERT_EQ(s->Pieces().size(), static_cast<size_t>((crumble->Columns() - 1) * (crumble->Rows() - 1)));
  ASSERT_EQ(draw.vertices.size(), s->Pieces().size() * 4);
  // The piece corners already hold final places, so the sprite itself stays at the origin; a
  // position here would shift them twice.
  EXPECT_EQ(s->GetPosition(), (Vyr::Point3D<float>{0, 0, 0}));
  for (size_t i = 0; i < s->Pieces().size(); ++i) {
    const CrashSprite::Piece& p = s->Pieces()[i];
    for (int k = 0; k < 4; ++k) {
      // Pieces follow the order in which the crumble sprite queues its quads, so piece i matches
      // vertices 4i to 4i + 3.
      const d3d9::RecordedVertex& v = draw.vertices[i * 4 + k];
      const Vyr::Point2D<float> at = Placed(draw, v);
      EXPECT_NEAR(p.x[k], at.x, 1e-3f) << i << " " << k;
      EXPECT_NEAR(p.y[k], at.y, 1e-3f) << i << " " << k;
      // Texture coordinates must match exactly, unlike the corners, which go through the
      // transform.
      EXPECT_EQ(p.u[k], v.u);
      EXPECT_EQ(p.v[k], v.v);
    }
  }
}

TEST_F(CrashSpriteTest, RenderTurnsEachPieceAboutItsFirstCornerWithTheFlashAdded) {
  const uint32_t id = AddSprite(0, 0, 40, 20);
  StrongRef<CrashSprite> s(new CrashSprite());
  ASSERT_TRUE(s->InitFromSprite(sheet.Get(), id, 1, 1, 30, 50, 0, 1, 1, 0xFFFFFFFFu, 0x80FFFFFFu, 0, 0));
  s->blendMode = 2;
  s->Start(0, 0, 0, 0, kQuarterTurn, kQuarterTurn, 1, 2, 0xFF112233u, 0xFF112233u, 1, 1, false);
  // One second at time speed 1 turns the piece by one quarter, and the duration of 2 keeps the run
  // from finishing.
  s->Update(1.0f);
  s->Render(0);
  // The shared colour operation must be back at 1 once Render returns, or whatever is drawn next
  // would get the flash as well. The queued draw still has to carry the multiply-add and its
  // constant, as checked below.
  EXPECT_EQ(DX8::GraphicsState.colorOperation, 1);
  auto draws = FlushedDraws();
  ASSERT_EQ(draws.size(), 1u);
  const d3d9::RecordedCall& draw = *draws[0];
  EXPECT_EQ(draw.state->textures[0], sheet->GetDeviceTexture());
  EXPECT_EQ(draw.state->RenderState(d3d9::D3DRS_DESTBLEND), static_cast<d3d9::DWORD>(d3d9::D3DBLEND_ONE));
  EXPECT_EQ(draw.state->StageState(0, d3d9::D3DTSS_COLOROP), static_cast<d3d9::DWORD>(d3d9::D3DTOP_MULTIPLYADD));
  EXPECT_EQ(draw.state->StageState(0, d3d9::D3DTSS_CONSTANT), 0x80FFFFFFu);
  ASSERT_EQ(draw.vertices.size(), 4u);
  // With y pointing down, 40 to the right becomes 40 down and 20 down becomes 20 to the left:
  // corner 1 goes from (70, 50) to (30, 90), corner 3 from (30, 70) to (10, 50).
  const float x[4] = {30, 30, 10, 10}, y[4] = {50, 90, 90, 50};  // a quarter turn of 40 × 20 at (30, 50)
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(draw.vertices[k].x, x[k], 1e-4f) << k;
    EXPECT_NEAR(draw.vertices[k].y, y[k], 1e-4f) << k;
    EXPECT_EQ(draw.vertices[k].z, 0.0f);
    EXPECT_EQ(draw.vertices[k].color, 0xFF112233u);
  }
}

TEST_F(CrashSpriteTest, ItIsAPositionableObjectThatOnlyCodeMakes) {
  Vyr::Class* cls = Vyr::Class::FindClass("CrashSprite");
  ASSERT_NE(cls, nullptr);
  EXPECT_FALSE(cls->IsBuildableFromStreams());
  // Made without a name, the object reports "unnamed".
  StrongRef<Vyr::RefObj> made(cls->CreateRefInstance());
  auto* sprite = Vyr::Cast<CrashSprite>(made.Get());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetName(), "unnamed");
  EXPECT_TRUE(sprite->removeWhenDone);
  EXPECT_EQ(sprite->blendMode, 1);
  EXPECT_EQ(sprite->TimeSpeed(), 1.0f);
  Vyr::IPositionable* positionable = Vyr::Cast<Vyr::IPositionable>(made.Get());
  ASSERT_NE(positionable, nullptr);
  // Set through the interface and read through the sprite, so both must reach the same position.
  positionable->SetPosition({4, 5, 6});
  EXPECT_EQ(sprite->GetPosition(), (Vyr::Point3D<float>{4, 5, 6}));
}

}  // namespace
