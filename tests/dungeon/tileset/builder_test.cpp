// The tile builder's own operations: point reuse, clipping, tags, batches and the floor test.
#include <gtest/gtest.h>

#include "dungeon/scene/dung_obj.h"
#include "tests/dungeon/tileset/tileset_fixture.h"

namespace {

using TilesetTest::TilesetFixture;
using Rect = EmwDungeonBuilder::Rect;

DX8::Vertex V(float x, float y, float u, float v) { return {x, y, 0, 0xFFFFFFFFu, u, v}; }

// Wraps the array so that a helper can return four vertices by value.
struct Quad {
  DX8::Vertex v[4];
};
// Corners run top left, top right, bottom right, bottom left, with texture coordinates from 0 to 1
// across the quad. The clipping test relies on this order when it reads vertex 1 as the top right
// corner.
Quad RectQuad(float l, float t, float r, float b) {
  return {{V(l, t, 0, 0), V(r, t, 1, 0), V(r, b, 1, 1), V(l, b, 0, 1)}};
}

class BuilderTest : public TilesetFixture {
 protected:
};

// The limit is strict: a point 9 units away reuses the index, one exactly 10 away gets its own.
TEST_F(BuilderTest, PointsCloserThanTenUnitsShareAnIndex) {
  Build b(tileset.Get());
  b.builder.tileX = 100;
  uint16_t a = 0, near = 0, far = 0;
  ASSERT_TRUE(b.builder.AddPoint(0, 0, a));
  ASSERT_TRUE(b.builder.AddPoint(9, 0, near));
  ASSERT_TRUE(b.builder.AddPoint(10, 0, far));
  EXPECT_EQ(a, near);
  EXPECT_NE(a, far);
  ASSERT_EQ(b.builder.points.size(), 2u);
  EXPECT_EQ(b.builder.points[0][0], 100);  // the tile position is added
}

TEST_F(BuilderTest, AddPointFailsLoudlyOnceTheSixteenBitIndicesAreUsedUp) {
  Build b(tileset.Get());
  b.builder.points.resize(EmwDungeonBuilder::kMaxPoints);
  // Points stand 20 units apart, so none lies within the merging distance of another and the index
  // of each can be told from its x.
  for (size_t i = 0; i < b.builder.points.size(); ++i) b.builder.points[i] = {static_cast<int32_t>(i) * 20, 0};
  uint16_t index = 7;
  // This position is far from every stored point, so it needs a new index and is refused; the
  // caller's index keeps its old value of 7.
  EXPECT_FALSE(b.builder.AddPoint(5, 5000, index));
  EXPECT_EQ(index, 7);
  EXPECT_EQ(b.builder.points.size(), EmwDungeonBuilder::kMaxPoints);
  EXPECT_TRUE(log->Contains("EmwDungeonBuilder::AddPoint -> more than 65536 geometry points"));
  // An existing point is still found.
  EXPECT_TRUE(b.builder.AddPoint(40, 0, index));
  // x = 40 is point 2 of the row. The search for a near point has to succeed even when the table
  // is full, so only truly new points fail.
  EXPECT_EQ(index, 2);
}

// A quad wholly outside leaves neither vertices nor a tag, which keeps one tag for every four
// vertices. A straddling quad is cut at x = 100 and its u is interpolated to match: (100 - 50) /
// (150 - 50) = 0.5.
TEST_F(BuilderTest, ClippingCutsQuadsAndDropsThoseOutside) {
  Build b(tileset.Get());
  b.builder.NarrowClip({0, 0, 100, 100}, false);
  Quad outside = RectQuad(200, 0, 300, 50);
  b.builder.AddTileSprite(1, 5, outside.v);
  EXPECT_TRUE(b.builder.layerVertices[1].empty());
  EXPECT_TRUE(b.builder.layerTags[1].empty());
  Quad straddling = RectQuad(50, 0, 150, 50);  // u runs 0..1 over x 50..150
  b.builder.AddTileSprite(1, 5, straddling.v);
  ASSERT_EQ(b.builder.layerVertices[1].size(), 4u);
  EXPECT_FLOAT_EQ(b.builder.layerVertices[1][1].x, 100.0f);
  EXPECT_FLOAT_EQ(b.builder.layerVertices[1][1].u, 0.5f);
  EXPECT_FLOAT_EQ(b.builder.layerVertices[1][0].u, 0.0f);
  EXPECT_EQ(b.builder.layerTags[1], std::vector<uint32_t>{5});
}

// Tags are matched to quads by position. Eight vertices without tags are two untagged quads, so
// two tags of 1 are filled in before the new quad's 9; otherwise 9 would land on the first quad.
TEST_F(BuilderTest, QuadsAddedByOtherMeansGetTagOne) {
  Build b(tileset.Get());
  b.builder.layerVertices[2].resize(8);  // two quads from elsewhere
  Quad q = RectQuad(0, 0, 10, 10);
  b.builder.AddTileSprite(2, 9, q.v);
  EXPECT_EQ(b.builder.layerTags[2], (std::vector<uint32_t>{1, 1, 9}));
  b.builder.AddTileSprite(10, 9, q.v);  // no layer 10
  EXPECT_EQ(b.builder.layerVertices[2].size(), 12u);
}

// Rectangles that do not overlap collapse to all zeros, while an inverted one is ignored and
// leaves the clip as it was.
TEST_F(BuilderTest, NarrowClipIntersects) {
  struct Case {
    Rect narrow;
    Rect expected;
  } cases[] = {{{50, 50, 150, 150}, {50, 50, 100, 100}},
               {{200, 200, 300, 300}, {0, 0, 0, 0}},
               {{10, 0, -10, 20}, {0, 0, 100, 100}}};  // inverted: unchanged
  for (const Case& c : cases) {
    // A fresh builder for each row, because narrowing changes the clip that the next row would
    // start from.
    Build b(tileset.Get());
    b.builder.NarrowClip({0, 0, 100, 100}, true);  // no clip yet: it becomes the rectangle
    b.builder.NarrowClip(c.narrow, true);
    EXPECT_EQ(b.builder.clip.left, c.expected.left);
    EXPECT_EQ(b.builder.clip.top, c.expected.top);
    EXPECT_EQ(b.builder.clip.right, c.expected.right);
    EXPECT_EQ(b.builder.clip.bottom, c.expected.bottom);
  }
}

// Only the outermost pair counts: the inner begin does not replace the bounds, and the inner end
// does not close the batch, so the layer 3 quad added after it is still included. Start and end
// are vertex positions per layer: layer 0 has one quad before the batch and two inside, giving 4
// to 12. The x bounds have the tile position added, 5 + 1 = 6 and 5 + 3 = 8.
TEST_F(BuilderTest, NestedBatchesMakeOneBatch) {
  Build b(tileset.Get());
  b.builder.tileX = 5;
  Quad q = RectQuad(0, 0, 10, 10);
  b.builder.AddTileSprite(0, 1, q.v);
  b.builder.BeginBatch(1, 2, 3, 4);
  b.builder.AddTileSprite(0, 1, q.v);
  b.builder.BeginBatch(0, 0, 0, 0);
  b.builder.AddTileSprite(0, 1, q.v);
  b.builder.EndBatch();
  b.builder.AddTileSprite(3, 1, q.v);
  b.builder.EndBatch();
  ASSERT_EQ(b.builder.batches.size(), 1u);
  const auto& batch = b.builder.batches[0];
  EXPECT_EQ(batch.start[0], 4u);
  EXPECT_EQ(batch.end[0], 12u);
  EXPECT_EQ(batch.start[3], 0u);
  EXPECT_EQ(batch.end[3], 4u);
  EXPECT_EQ(batch.x1, 6);
  EXPECT_EQ(batch.x2, 8);
  // Without the batching switch nothing is recorded.
  Build off(tileset.Get());
  off.builder.batchingSwitch = false;
  off.builder.BeginBatch(0, 0, 0, 0);
  off.builder.EndBatch();
  EXPECT_TRUE(off.builder.batches.empty());
}

TEST_F(BuilderTest, TheFloorTestHonoursTemporaryWalls) {
  Build b(tileset.Get());
  // Adds the four corners and joins each to the next; the modulo joins the last back to the first,
  // so the outline is closed.
  auto square = [&](uint8_t kind, int32_t lo, int32_t hi) {
    uint16_t i[4];
    b.builder.AddPoint(lo, lo, i[0]);
    b.builder.AddPoint(hi, lo, i[1]);
    b.builder.AddPoint(hi, hi, i[2]);
    b.builder.AddPoint(lo, hi, i[3]);
    for (int k = 0; k < 4; ++k) b.builder.AddSegment(kind, i[k], i[(k + 1) % 4]);
  };
  square(0, 0, 100);
  EXPECT_TRUE(b.builder.IsPointOnFloor(50, 50, true));
  EXPECT_FALSE(b.builder.IsPointOnFloor(150, 50, true));
  square(4, 20, 80);
  // The point lies inside the kind 4 square, which blocks it only when the last argument asks for
  // such walls to be considered.
  EXPECT_TRUE(b.builder.IsPointOnFloor(50, 50, false));
  EXPECT_FALSE(b.builder.IsPointOnFloor(50, 50, true));
  b.builder.AddSegment(5, 0, 1);  // no kind 5
  EXPECT_EQ(b.builder.segments[0].size(), 4u);
}

TEST_F(BuilderTest, CreatedObjectsAndLayerNineTexturesAreHeldUntilTheBuilderGoes) {
  Vyr::Texture* texture = AddTexture("t9.png", {});
  // Other holders may already have references, so the test compares against this count instead of
  // a fixed number.
  int32_t before = texture->GetRefCount();
  Vyr::WeakRef object;
  {
    Build b(tileset.Get());
    auto* created = new EmwDungObj;
    object = created;
    // From here the builder holds the object's only lasting reference, since the weak one does not
    // keep it alive. The null passed next is skipped, not stored.
    b.builder.AddCreatedObject(created, tileset.Get());
    b.builder.AddCreatedObject(nullptr, tileset.Get());
    // Setting index 2 in an empty table grows it to three entries, so indices 0 and 1 exist
    // without having been set.
    b.builder.SetLayer9Texture(2, texture, 3);
    ASSERT_EQ(b.builder.layer9Textures.size(), 3u);
    EXPECT_EQ(b.builder.layer9Textures[2].blendMode, 3u);
    EXPECT_EQ(texture->GetRefCount(), before + 1);
    EXPECT_EQ(b.builder.createdObjects.size(), 1u);
    EXPECT_FLOAT_EQ(b.builder.GetStrideRatio(), 2.0f);
  }
  EXPECT_FALSE(object.IsAlive());
  EXPECT_EQ(texture->GetRefCount(), before);
}

}  // namespace
