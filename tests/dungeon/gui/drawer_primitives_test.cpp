// The drawer base's tiled runs and frames, as submitted to the recording device.
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/render_state.h"
#include "tests/dungeon/gui/drawer_fixture.h"

namespace {

using DrawerTest::Quad;
using DrawerTest::SpriteSize;

constexpr int kTile = 200;       // 10 × 6, hot spot (2, 1)
constexpr int kEmptyTile = 201;  // 0 × 6
constexpr int kTallTile = 202;   // 4 × 10, hot spot (1, 3)

// Each sizes entry reads width, height, hot spot x, hot spot y. They are filled in the constructor
// because gtest runs SetUp only afterwards, so the sizes are already in place for anything the
// fixture builds there.
class TiledRunTest : public DrawerTest::DrawerFixture {
 protected:
  TiledRunTest() {
    sizes[kTile] = {10, 6, 2, 1};
    sizes[kEmptyTile] = {0, 6, 0, 0};
    sizes[kTallTile] = {4, 10, 1, 3};
    // The tiled frame's corners are 12 × 12 about their middles, its edges 8 × 8.
    for (int id = 306; id <= 309; ++id) sizes[id] = {12, 12, 6, 6};
    for (int id = 310; id <= 313; ++id) sizes[id] = {8, 8, 0, 4};
    // The corner frame's corners 6 × 4 with hot spot (1, 2); its edges 2 × 3 with hot spot (1, 1).
    for (int id = 319; id <= 322; ++id) sizes[id] = {6, 4, 1, 2};
    for (int id = 323; id <= 326; ++id) sizes[id] = {2, 3, 1, 1};
  }
};

// The run is cut where the pattern, shifted by the offset, meets a tile border. With offset 25 and
// tiles of 10 the pattern begins 25 mod 10 = 5 texels in, so the first piece is 5 wide, then 10,
// then 5 to reach the length of 20. Offset -3 wraps to 7, leaving a first piece of 3.
TEST_F(TiledRunTest, PiecesCutThePatternAtTheOffsetOverlapAndRunEnd) {
  struct Case {
    const char* name;
    int sprite;
    // The overlap shortens the step between pieces, not the pieces themselves: with overlap 1 the
    // step is 9, so a run of 30 starts its last piece at 27 and has 3 left for it. An overlap of
    // 10 would make the step 0, and the run has to end after one piece instead of repeating on the
    // spot.
    float length, offset, overlap;
    std::vector<float> starts, widths;  // along the run, before the hot spot
    float firstTexel;                   // where the first piece starts in the sprite
  };
  const Case cases[] = {
      {"empty run", kTile, 0, 0, 0, {}, {}, 0},
      {"negative run", kTile, -5, 0, 0, {}, {}, 0},
      {"shorter than a tile", kTile, 4, 0, 0, {0}, {4}, 0},
      {"end to end", kTile, 25, 0, 0, {0, 10, 20}, {10, 10, 5}, 0},
      {"offset of 2.5 tiles", kTile, 20, 25, 0, {0, 5, 15}, {5, 10, 5}, 5},
      {"overlap 1", kTile, 30, 0, 1, {0, 9, 18, 27}, {10, 10, 10, 3}, 0},
      {"negative offset wraps", kTile, 12, -3, 0, {0, 3}, {3, 9}, 7},
      {"offset of whole tiles", kTile, 10, 30, 0, {0}, {10}, 0},
      {"zero-wide sprite", kEmptyTile, 20, 0, 0, {}, {}, 0},
      {"overlap of a whole tile stops", kTile, 30, 0, 10, {0}, {10}, 0},
      {"sprite outside the table", DrawerTest::kAtlasSprites, 20, 0, 0, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drawer->DrawTiledSprite(atlas.Get(), c.sprite, 100, 50, c.length, 0.25f, c.offset, c.overlap, 0xFFFFFFFFu,
                            0xFFFFFFFFu);
    // All cases share one device, so the counts only hold if Quads returns what was submitted
    // since it was last called.
    std::vector<Quad> quads = Quads();
    // A fatal check, because the loop below indexes starts and widths by quad number.
    ASSERT_EQ(quads.size(), c.starts.size());
    for (size_t i = 0; i < quads.size(); ++i) {
      const Quad& q = quads[i];
      // The run is placed by the hot spot: x = 100 less 2, and likewise y = 50 less 1 gives a top
      // of 49 and, 6 further down, a bottom of 55.
      EXPECT_FLOAT_EQ(q.Left(), 100 + c.starts[i] - 2) << i;
      EXPECT_FLOAT_EQ(q.Right() - q.Left(), c.widths[i]) << i;
      EXPECT_FLOAT_EQ(q.Top(), 49);
      EXPECT_FLOAT_EQ(q.Bottom(), 55);
      EXPECT_FLOAT_EQ(q.v[0].z, 0.25f);
      // Later pieces start at the sprite's left edge; every piece shows texels one for one.
      EXPECT_NEAR(q.v[0].u, U(kTile, i == 0 ? c.firstTexel : 0), 1e-6) << i;
      // Vertices go round the quad from the top left: v[1] is top right, v[2] bottom right, v[3]
      // bottom left.
      EXPECT_NEAR(q.v[1].u - q.v[0].u, c.widths[i] / DrawerTest::kAtlasSide, 1e-6) << i;
      EXPECT_FLOAT_EQ(q.v[0].v, Sprite(kTile).top);
      EXPECT_FLOAT_EQ(q.v[3].v, Sprite(kTile).bottom);
    }
  }
}

// The colour is worked out at piece borders, so a run of 25 with tiles of 10 has stops at t = 0,
// 0.4, 0.8 and 1.
TEST_F(TiledRunTest, TheGradientIsTakenAtEachPiecesEnd) {
  drawer->DrawTiledSprite(atlas.Get(), kTile, 0, 0, 25, 0, 0, 0, 0x00000000u, 0xFF80FF40u);
  std::vector<Quad> quads = Quads();
  ASSERT_EQ(quads.size(), 3u);
  // Left edges take the colour the piece before ended on; the run ends exactly on the end colour.
  EXPECT_EQ(quads[0].v[0].color, 0x00000000u);
  // v[3] is the bottom left vertex; a horizontal run gives both vertices of a vertical side the
  // same colour.
  EXPECT_EQ(quads[0].v[3].color, 0x00000000u);
  // t = 10 / 25: each byte truncated.
  EXPECT_EQ(quads[0].v[1].color, 0x66336619u);
  EXPECT_EQ(quads[1].v[0].color, 0x66336619u);
  // t = 20 / 25: 0x80 becomes 102.4, kept as 0x66, and 0x40 becomes 51.2, kept as 0x33.
  EXPECT_EQ(quads[1].v[2].color, 0xCC66CC33u);
  EXPECT_EQ(quads[2].v[1].color, 0xFF80FF40u);
  EXPECT_EQ(quads[2].v[2].color, 0xFF80FF40u);
}

TEST_F(TiledRunTest, TheVerticalAndScaledRunsFollowTheirAxis) {
  // Along y: pieces of the sprite's height, its whole width, the colour from top to bottom.
  drawer->DrawTiledSpriteVertical(atlas.Get(), kTallTile, 30, 40, 15, 0, 4, 0, 0xFF000000u, 0xFFFFFFFFu);
  std::vector<Quad> quads = Quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].Left(), 29);
  EXPECT_FLOAT_EQ(quads[0].Right(), 33);
  // Hot spot y of 3 puts the top at 40 - 3 = 37. The offset of 4 leaves 6 of the 10-high sprite
  // for the first piece, down to 43, and the remaining 9 of the 15 go to the second, down to 52.
  EXPECT_FLOAT_EQ(quads[0].Top(), 37);
  EXPECT_FLOAT_EQ(quads[0].Bottom(), 43);
  EXPECT_FLOAT_EQ(quads[1].Top(), 43);
  EXPECT_FLOAT_EQ(quads[1].Bottom(), 52);
  EXPECT_NEAR(quads[0].v[0].v, Sprite(kTallTile).top + 4.0f / DrawerTest::kAtlasSide, 1e-6);
  EXPECT_NEAR(quads[1].v[0].v, Sprite(kTallTile).top, 1e-6);
  EXPECT_FLOAT_EQ(quads[0].v[0].u, Sprite(kTallTile).left);
  EXPECT_FLOAT_EQ(quads[0].v[1].u, Sprite(kTallTile).right);
  // v[1] is on the top side, so here it still has the start colour, where a horizontal run would
  // already have moved on.
  EXPECT_EQ(quads[0].v[1].color, 0xFF000000u);
  EXPECT_EQ(quads[1].v[2].color, 0xFFFFFFFFu);
  EXPECT_EQ(quads[1].v[3].color, 0xFFFFFFFFu);

  // Stretched: the height about the hot spot; widths, offsets and overlap as they are.
  drawer->DrawTiledSpriteScaled(atlas.Get(), kTile, 0, 100, 15, 0, 0, 1, 3, 0xFF123456u);
  quads = Quads();
  ASSERT_EQ(quads.size(), 2u);
  // The hot spot is scaled along with the height: 100 - 1 × 3 = 97, and 6 × 3 = 18 further down is
  // 115.
  EXPECT_FLOAT_EQ(quads[0].Top(), 97);
  EXPECT_FLOAT_EQ(quads[0].Bottom(), 115);
  // The overlap of 1 stays unscaled: the second piece starts at 9, less the hot spot's 2, and
  // takes the 6 left of 15.
  EXPECT_FLOAT_EQ(quads[1].Left(), 7);
  EXPECT_FLOAT_EQ(quads[1].Right(), 13);
  for (const Quad& q : quads)
    for (const auto& v : q.v) EXPECT_EQ(v.color, 0xFF123456u);
}

// The fillers must come out whole in a draw of their own, with both pieces of the run together in
// the next, so no quad is lost or split at the border.
TEST_F(TiledRunTest, AFullBatchIsFlushedBeforeTheRunsNextPiece) {
  DX8::Quad filler{};
  for (int i = 0; i < 999; ++i) DX8::AddQuad(filler);
  drawer->DrawTiledSprite(atlas.Get(), kTile, 0, 0, 20, 0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu);
  // Quads wait in the batch until it is flushed; without this the run's pieces would not be in the
  // device's log yet.
  DX8::FlushBatch(false);
  std::vector<const d3d9::RecordedCall*> draws = device->Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0]->vertices.size(), 999u * 4);
  EXPECT_EQ(draws[1]->vertices.size(), 2u * 4);
}

// The number of pieces has to be bounded before it becomes an integer: 1e30 / 10 fits no 32-bit
// type, and converting such a float is undefined in C++.
TEST_F(TiledRunTest, ARunPastThePieceLimitIsCutThereAndLoggedOnce) {
  constexpr int kLimit = EmwGUIDrawerBase::kMaxTiledPieces;
  struct Case {
    const char* name;
    float length;
    size_t pieces;
  };
  // Tiles of 10: the limit's worth of length still draws whole; a frame file's huge size is cut.
  const Case cases[] = {
      {"at the limit", 10.0f * kLimit, static_cast<size_t>(kLimit)},
      {"a million tiles", 1e7f, static_cast<size_t>(kLimit)},
      {"past 32 bits", 1e30f, static_cast<size_t>(kLimit)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drawer->DrawTiledSprite(atlas.Get(), kTile, 0, 0, c.length, 0, 0, 0, ~0u, ~0u);
    EXPECT_EQ(Quads().size(), c.pieces);
    // Both test sprites measure 10 along their run, the tall one in height, so one length gives
    // the same piece count in both directions.
    drawer->DrawTiledSpriteVertical(atlas.Get(), kTallTile, 0, 0, c.length, 0, 0, 0, ~0u, ~0u);
    EXPECT_EQ(Quads().size(), c.pieces);
  }
  // Four runs here go past the limit, two lengths in two directions, yet the message appears once
  // and carries the first such length, 1e7.
  EXPECT_EQ(log->Count("EmwGUIDrawerBase::DrawTiledSprite -> a run of"), 1u);
  EXPECT_TRUE(log->Contains("a run of 1e+07 held to 4096 pieces"));
}

TEST_F(TiledRunTest, TheTiledFrameFadesItsEdgesAndDrawsFlaggedCorners) {
  struct Case {
    const char* name;
    // The factor enters the alpha squared: 0.5 × 0.5 × 255 = 63.75, truncated to 63. The colour
    // bytes stay as passed.
    float width, height, factor;
    // Bit n stands for corner sprite 306 + n, so 5 asks for 306 and 308 only.
    int corners;
    bool horizontal, vertical;
    uint32_t alpha;  // of edges and corners
  };
  const Case cases[] = {
      {"all edges, factor 1", 100, 40, 1, 15, true, true, 0xFF},
      {"factor 0.5 gives a quarter", 100, 40, 0.5f, 15, true, true, 63},
      {"no room across: no top or bottom", 0, 40, 1, 5, false, true, 0xFF},
      {"no room at all, corners still drawn", 0, 0, 1, 15, false, false, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drawer->DrawTiledFrame(c.width, c.height, 0xFF8090A0u, c.factor, c.corners);
    std::vector<Quad> quads = Quads();
    for (int corner = 0; corner < 4; ++corner) {
      std::vector<Quad> drawn = QuadsOf(quads, 306 + corner);
      ASSERT_EQ(drawn.size(), (c.corners >> corner) & 1 ? 1u : 0u) << corner;
      if (drawn.empty()) continue;
      EXPECT_EQ(drawn[0].v[0].color, (c.alpha << 24) | 0x8090A0u);
    }
    // Sprites 310 and 312 run across, 311 and 313 down; each pair depends on its own dimension. At
    // width 0 the outset span would still be 4, from -2 to 2, but no top or bottom edge is
    // expected.
    EXPECT_EQ(QuadsOf(quads, 310).empty(), !c.horizontal);
    EXPECT_EQ(QuadsOf(quads, 312).empty(), !c.horizontal);
    EXPECT_EQ(QuadsOf(quads, 311).empty(), !c.vertical);
    EXPECT_EQ(QuadsOf(quads, 313).empty(), !c.vertical);
    // Without horizontal edges the list below is empty, and front and back on an empty vector are
    // undefined.
    if (!c.horizontal) continue;
    // The top edge, outset by the gap of 8: from half a corner in, fading in over half a corner,
    // out over the other half, between exactly transparent and the edge colour.
    std::vector<Quad> top = QuadsOf(quads, 310);
    EXPECT_FLOAT_EQ(top.front().Left(), -8 + 6);
    // The second term is the edge sprite's hot spot y of 4.
    EXPECT_FLOAT_EQ(top.front().Top(), -8 - 4);
    EXPECT_FLOAT_EQ(top.back().Right(), c.width + 8 - 6);
    EXPECT_EQ(top.front().v[0].color >> 24, 0u);
    // The first quad covers the whole fade in, from transparent on its left side to full alpha on
    // its right.
    EXPECT_EQ(top.front().v[1].color >> 24, c.alpha);
    EXPECT_EQ(top.back().v[2].color >> 24, 0u);
    for (const Quad& q : top)
      for (const auto& v : q.v) EXPECT_LE(v.color >> 24, c.alpha);
  }
}

TEST_F(TiledRunTest, TheCornerFrameStretchesItsEdgesOnlyWhereThereIsRoom) {
  const uint32_t c1 = 0xFF000001u, c2 = 0xFF000002u, c3 = 0xFF000003u, c4 = 0xFF000004u;
  drawer->DrawCornerFrame(10, 20, 110, 80, 0.5f, 2, c1, c2, c3, c4);
  std::vector<Quad> quads = Quads();
  // Corners scaled about their hot spots, the left ones a half scale further left.
  std::vector<Quad> topLeft = QuadsOf(quads, 319);
  ASSERT_EQ(topLeft.size(), 1u);
  // Half the scale of 2 moves the left corners from 10 to 9; the hot spot of 1, doubled, takes off
  // 2 more.
  EXPECT_FLOAT_EQ(topLeft[0].Left(), 9 - 2);
  EXPECT_FLOAT_EQ(topLeft[0].Top(), 20 - 4);
  EXPECT_FLOAT_EQ(topLeft[0].Right() - topLeft[0].Left(), 12);
  std::vector<Quad> top = QuadsOf(quads, 323);
  ASSERT_EQ(top.size(), 1u);
  // The edge fills the gap between the corners: the left one ends at 7 + 12 = 19, and the right
  // one begins at 110 - 2 = 108.
  EXPECT_FLOAT_EQ(top[0].Left(), 9 + 10);
  EXPECT_FLOAT_EQ(top[0].Right(), 110 - 2);
  EXPECT_FLOAT_EQ(top[0].Top(), 18);
  EXPECT_FLOAT_EQ(top[0].Bottom(), 24);
  // The four colours belong to the box's corners clockwise from the top left, and each edge blends
  // between the two it joins: c1 to c2 on top, c1 down to c4 on the left.
  EXPECT_EQ(top[0].v[0].color, c1);
  EXPECT_EQ(top[0].v[1].color, c2);
  std::vector<Quad> left = QuadsOf(quads, 326);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_FLOAT_EQ(left[0].Top(), 20 + 4);
  EXPECT_FLOAT_EQ(left[0].Bottom(), 80 - 4);
  EXPECT_EQ(left[0].v[0].color, c1);
  EXPECT_EQ(left[0].v[3].color, c4);
  EXPECT_EQ(QuadsOf(quads, 324)[0].v[2].color, c3);
  EXPECT_EQ(QuadsOf(quads, 325)[0].v[0].color, c4);
  for (const Quad& q : quads) EXPECT_FLOAT_EQ(q.v[0].z, 0.5f);

  // A box no wider and higher than its corners: corners only.
  drawer->DrawCornerFrame(10, 20, 20, 24, 0, 2, c1, c2, c3, c4);
  // The box is 10 × 4 against scaled corners of 12 × 8, so the gaps come out negative: across from
  // 19 to 18, down from 24 to 20.
  quads = Quads();
  EXPECT_EQ(quads.size(), 4u);
  for (int edge = 323; edge <= 326; ++edge) EXPECT_TRUE(QuadsOf(quads, edge).empty()) << edge;
}

TEST_F(TiledRunTest, ThePaperTreatmentMultipliesTheWrappedPaperOverTheOutsetBox) {
  drawer->DrawPaperTreatment(100, 50, 0xC0FFFFFFu, 0.5f);
  // The comma makes the flush happen before the log is read.
  std::vector<const d3d9::RecordedCall*> draws = (DX8::FlushBatch(false), device->Draws());
  ASSERT_EQ(draws.size(), 1u);
  // Source times destination colour plus nothing of the destination is a multiply. This state is
  // the one recorded with the draw, whereas the blendMode check below reads the live state, which
  // has to be back at 1.
  EXPECT_EQ(draws[0]->state->RenderState(d3d9::D3DRS_SRCBLEND), static_cast<d3d9::DWORD>(d3d9::D3DBLEND_DESTCOLOR));
  EXPECT_EQ(draws[0]->state->RenderState(d3d9::D3DRS_DESTBLEND), static_cast<d3d9::DWORD>(d3d9::D3DBLEND_ZERO));
  EXPECT_EQ(draws[0]->state->textures[0], paper->GetDeviceTexture());
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  const std::vector<d3d9::RecordedVertex>& v = draws[0]->vertices;
  ASSERT_EQ(v.size(), 4u);
  // The box is outset by 8 on all sides, making 100 × 50 into 116 × 66.
  EXPECT_FLOAT_EQ(v[0].x, -8);
  EXPECT_FLOAT_EQ(v[0].y, -8);
  EXPECT_FLOAT_EQ(v[2].x, 108);
  EXPECT_FLOAT_EQ(v[2].y, 58);
  // The factor scales alpha only: 0xC0 is 192, and half of it is 96, or 0x60.
  EXPECT_EQ(v[0].color, 0x60FFFFFFu);
  // One texel per unit from the box's corner.
  EXPECT_FLOAT_EQ(v[0].u, 0);
  EXPECT_FLOAT_EQ(v[2].u, 116.0f / 64);
  EXPECT_FLOAT_EQ(v[2].v, 66.0f / 32);

  // The vertices above are references into the log, so they are read before it is cleared.
  device->ClearLog();
  drawer->DrawTexturePattern(10, 20, 74, 52, 0, paper.Get(), 0xFFFFFFFFu, 16, 8);
  std::vector<Quad> quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  // The pattern shift is subtracted, in texels of the 64 × 32 paper: -16 / 64 and -8 / 32 are both
  // -0.25. The box is exactly one paper wide and high, which adds 1 at the far corner.
  EXPECT_FLOAT_EQ(quads[0].v[0].u, -0.25f);
  EXPECT_FLOAT_EQ(quads[0].v[0].v, -0.25f);
  EXPECT_FLOAT_EQ(quads[0].v[2].u, 0.75f);
  EXPECT_FLOAT_EQ(quads[0].v[2].v, 0.75f);
}

// An atlas whose table ends before the ids an operation reads: nothing is drawn.
class ShortAtlasTest : public TextureTest::RenderFixture {};

TEST_F(ShortAtlasTest, OperationsOnAShortAtlasDrawNothing) {
  Vyr::StrongRef<Vyr::Texture> shortAtlas(new Vyr::Texture(EmwGUIDrawerBase::kGuiTexture));
  ASSERT_TRUE(shortAtlas->CreateEmpty(64, 64));
  for (int id = 1; id <= 20; ++id) shortAtlas->AddSpriteEx(0, 0, 10, 10, 0, 0);
  // The drawer is never handed this texture; it is registered under the GUI texture's name before
  // the drawer exists.
  Vyr::TextureManager::Get()->InsertObject(shortAtlas.Get());
  Vyr::StrongRef<EmwGUIDrawerBase> drawer(new EmwGUIDrawerBase);
  drawer->DrawTiledFrame(100, 40, 0xFFFFFFFFu, 1, 15);
  drawer->DrawCornerFrame(0, 0, 100, 100, 0, 1, ~0u, ~0u, ~0u, ~0u);
  // Sprite 25 is also past the table's end, here as an id passed in by the caller and not one
  // built into the operation.
  drawer->DrawTiledSprite(shortAtlas.Get(), 25, 0, 0, 100, 0, 0, 0, ~0u, ~0u);
  drawer->DrawPaperBorder(0, 0, 200, 200, 0, ~0u, 15);
  drawer->DrawOrnateFrame(0, 0, 200, 200, 0, ~0u);
  drawer->DrawButtonFrame(0, 0, 100, 30, 0, ~0u, 15);
  drawer->DrawButtonBanner(0, 0, 100, 30, 0, 2, ~0u, 0, 0);
  drawer->DrawButtonCaps(0, 0, 100, 30, 0, 3, ~0u, 0, 0);
  drawer->DrawButtonGlowLine(0, 0, 100, 30, 0, 0, 2, ~0u, 0, 0);
  drawer->DrawFadedRun(40, 0, 0, 5, 5, 50, 0, 0, ~0u);
  // One check covers all the calls above, so a failure does not tell which of them drew.
  EXPECT_TRUE(Drawn().empty());
  drawer.Reset();
  shortAtlas.Reset();
}

}  // namespace
