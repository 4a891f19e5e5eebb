// The cloak sprite: its grid set-up, the glide between offsets and colours, the alpha pulse, the
// noise wobble and its end, as submitted to the recording device.
#include "engine/fx/cloak_sprite.h"

#include <cmath>

#include "tests/engine/fx/sprite_fx_fixture.h"

namespace {

using Vyr::CloakSprite;
using Vyr::StrongRef;

// Adds one helper to the shared fixture. The sheet, the recording device, AddSprite and
// FlushedDraws come from the base, so a test builds its sprite, updates it and reads back the
// vertices it submitted.
class CloakSpriteTest : public FxTest::SpriteFxFixture {
 protected:
  // Clears the log before rendering so that earlier draws are not counted, then joins the vertices
  // of the flushed draws in order. Tests can therefore index quad × 4 + corner even if the quads
  // were split over several draws.
  std::vector<d3d9::RecordedVertex> RenderedVertices(CloakSprite& s) {
    device->ClearLog();
    s.Render(0);
    std::vector<d3d9::RecordedVertex> out;
    for (const d3d9::RecordedCall* draw : FlushedDraws())
      out.insert(out.end(), draw->vertices.begin(), draw->vertices.end());
    return out;
  }
};

TEST_F(CloakSpriteTest, SetUpSizesTheOffsetsToTheGridAndRefusesWhatItCannotShow) {
  const uint32_t id = AddSprite(0, 0, 60, 40);
  StrongRef<CloakSprite> s(new CloakSprite());
  // Nothing is shown or moved before a set-up.
  EXPECT_EQ(s->Update(0.1f), 1);
  EXPECT_EQ(s->Render(0), 1);
  EXPECT_EQ(s->Time(), 0.0f);
  EXPECT_TRUE(FlushedDraws().empty());
  EXPECT_FALSE(s->Setup(nullptr, id, 4, 3));
  // The sprite count is the first id past the table, so this tests the upper bound exactly.
  EXPECT_FALSE(s->Setup(sheet.Get(), sheet->GetSpriteCount(), 4, 3));
  EXPECT_FALSE(s->Setup(sheet.Get(), id, 0, 3));
  EXPECT_FALSE(s->Setup(sheet.Get(), id, 4, 0));
  // A refused set-up must leave no texture behind.
  EXPECT_EQ(s->GetTexture(), nullptr);

  ASSERT_TRUE(s->Setup(sheet.Get(), id, 4, 3));
  EXPECT_EQ(s->VertexOffsets().size(), 12u);
  // Equal start and end amplitudes keep the amplitude at 10 for the whole run, so the bounds below
  // do not depend on the glide.
  s->startAmplitude = s->endAmplitude = 10;
  s->noiseExtent = 3;
  s->duration = 4;
  s->Update(1.3f);
  ASSERT_EQ(s->VertexOffsets().size(), 12u);
  float largest = 0;
  for (const Vyr::Point2D<float>& o : s->VertexOffsets()) {
    // The bound allows half as much again as the amplitude of 10. The lower bound after the loop
    // rules out offsets that are all still zero.
    EXPECT_LE(std::abs(o.x), 15.0f);
    EXPECT_LE(std::abs(o.y), 15.0f);
    largest = std::max({largest, std::abs(o.x), std::abs(o.y)});
  }
  EXPECT_GT(largest, 0.5f);
  // The wobble is where the vertices are drawn: 3 × 2 cells of 20 × 20.
  const std::vector<d3d9::RecordedVertex> v = RenderedVertices(*s);
  ASSERT_EQ(v.size(), 6u * 4);
  // Offsets lie row after row, so column 3 of row 2 in a grid four wide is 2 × 4 + 3 = 11, the
  // last of twelve. The matching drawn vertex is the third corner of the last quad, at rest at
  // (60, 40).
  const Vyr::Point2D<float>& last = s->VertexOffsets()[2 * 4 + 3];  // column 3, row 2
  EXPECT_FLOAT_EQ(v[5 * 4 + 2].x, 60 + last.x);
  EXPECT_FLOAT_EQ(v[5 * 4 + 2].y, 40 + last.y);
}

TEST_F(CloakSpriteTest, HalfwayTheSpriteStandsBetweenItsOffsetsInTheMeanColour) {
  const uint32_t id = AddSprite(0, 0, 60, 20, 5, 10);
  StrongRef<CloakSprite> s(new CloakSprite());
  ASSERT_TRUE(s->Setup(sheet.Get(), id, 3, 2));
  s->SetPosition({100, 200, 0.25f});
  s->startOffset = {0, 0, 0};
  s->endOffset = {100, 40, 0.5f};
  s->startColor = 0xFF000000u;
  s->endColor = 0x80FFFFFFu;
  s->duration = 2;
  s->blendMode = 2;
  s->Update(1.0f);
  const std::vector<d3d9::RecordedVertex> v = RenderedVertices(*s);
  ASSERT_EQ(v.size(), 2u * 4);
  const Vyr::SpriteRecord& r = sheet->GetSprite(id);
  // Quad 1 is the cell of columns 1 and 2: (1, 0), (2, 0), (2, 1), (1, 1).
  const int grid[4][2] = {{1, 0}, {2, 0}, {2, 1}, {1, 1}};
  for (int k = 0; k < 4; ++k) {
    const d3d9::RecordedVertex& q = v[4 + k];
    // Position plus half the end offset minus the hot spot: 100 + 50 - 5 = 145 for column 0, then
    // 30 pixels a column. Depth glides too: 0.25 + 0.5 × 0.5 = 0.5.
    EXPECT_FLOAT_EQ(q.x, 100 + 50 - 5 + grid[k][0] * 30.0f) << k;
    EXPECT_FLOAT_EQ(q.y, 200 + 20 - 10 + grid[k][1] * 20.0f) << k;
    EXPECT_FLOAT_EQ(q.z, 0.5f);
    // Channels are truncated: alpha (255 + 128) / 2 = 191.5 gives 0xBF, and 127.5 gives 0x7F.
    EXPECT_EQ(q.color, 0xBF7F7F7Fu);  // the mean of the two colours
    EXPECT_FLOAT_EQ(q.u, r.left + grid[k][0] * (r.right - r.left) / 2);
    EXPECT_FLOAT_EQ(q.v, r.top + grid[k][1] * (r.bottom - r.top));
  }
  auto draws = device->Draws();
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws[0]->state->RenderState(d3d9::D3DRS_DESTBLEND), static_cast<d3d9::DWORD>(d3d9::D3DBLEND_ONE));
  EXPECT_EQ(draws[0]->state->textures[0], sheet->GetDeviceTexture());

  // At the end it rests in the end state.
  s->Update(5.0f);
  EXPECT_EQ(s->Time(), 2.0f);
  EXPECT_EQ(RenderedVertices(*s)[0].color, 0x80FFFFFFu);
}

TEST_F(CloakSpriteTest, ThePulsedAlphaIsHeldAtZeroPastTheEndOfThePulse) {
  const uint32_t id = AddSprite(0, 0, 40, 40);
  struct Case {
    float time;
    uint32_t alpha;
  };
  // The pulse factor over a duration of 1: 0.5 at 0.25, 1 at 0.5, negative from about 0.854.
  const Case cases[] = {{0.25f, 127}, {0.5f, 255}, {0.9f, 0}, {1.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // A new sprite for each case, since Update adds to the time already run.
    StrongRef<CloakSprite> s(new CloakSprite());
    ASSERT_TRUE(s->Setup(sheet.Get(), id, 2, 2));
    s->alphaPulse = true;
    s->Update(c.time);
    const std::vector<d3d9::RecordedVertex> v = RenderedVertices(*s);
    ASSERT_EQ(v.size(), 4u);
    // Half of 255 truncates to 127. A negative factor has to be held at 0 before it becomes an
    // unsigned channel, which cannot represent it.
    EXPECT_EQ(v[0].color >> 24, c.alpha);
  }
}

TEST_F(CloakSpriteTest, OneRowDrawsNothing) {
  const uint32_t id = AddSprite(0, 0, 40, 40);
  StrongRef<CloakSprite> s(new CloakSprite());
  // One row is accepted by the set-up, but cells lie between rows, so 4 × 0 quads remain.
  ASSERT_TRUE(s->Setup(sheet.Get(), id, 5, 1));
  s->Update(0.5f);
  EXPECT_TRUE(RenderedVertices(*s).empty());
}

TEST_F(CloakSpriteTest, RemoveWhenDoneDropsTheOwnReferenceOnce) {
  const uint32_t id = AddSprite(0, 0, 40, 40);
  StrongRef<CloakSprite> s(new CloakSprite());
  ASSERT_TRUE(s->Setup(sheet.Get(), id, 2, 2));
  s->removeWhenDone = true;
  // This extra reference is the one the sprite gives up at its end. The StrongRef keeps its own,
  // so the object can still be inspected afterwards.
  s->AddRef();
  const int32_t held = s->GetRefCount();
  s->Update(0.6f);
  EXPECT_EQ(s->GetRefCount(), held);
  s->Update(0.6f);
  EXPECT_EQ(s->Time(), 1.0f);
  EXPECT_EQ(s->GetRefCount(), held - 1);
  // The third update comes after the end. A second release here would take the reference that the
  // StrongRef still counts on.
  s->Update(0.6f);
  EXPECT_EQ(s->GetRefCount(), held - 1);
}

TEST_F(CloakSpriteTest, ItIsAPositionableObjectThatOnlyCodeMakes) {
  Vyr::Class* cls = Vyr::Class::FindClass("CloakSprite");
  ASSERT_NE(cls, nullptr);
  EXPECT_FALSE(cls->IsBuildableFromStreams());
  StrongRef<Vyr::Object> made(cls->CreateObjInstance("cloak"));
  auto* sprite = Vyr::Cast<CloakSprite>(made.Get());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetName(), "cloak");
  EXPECT_EQ(sprite->blendMode, 1);
  EXPECT_FALSE(sprite->alphaPulse);
  EXPECT_EQ(sprite->GetPosition(), (Vyr::Point3D<float>{0, 0, 0}));
  EXPECT_NE(Vyr::Cast<Vyr::IPositionable>(made.Get()), nullptr);
}

}  // namespace
