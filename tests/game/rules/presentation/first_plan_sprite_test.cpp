// The first-plan sprite element: its quads on layer 9, one texture entry each, and its record.
#include "game/rules/presentation/first_plan_sprite_element.h"

#include <gtest/gtest.h>

#include "tests/dungeon/tileset/tileset_fixture.h"
#include "tests/engine/gui/frames_fixture.h"

namespace {

using TilesetTest::Composite;
using TilesetTest::Sprite;
using TilesetTest::TilesetFixture;

// Both the build tests and the record test start from the same element: sprite 0 of the texture
// below, placed at (30, 40), with whatever scale, colour and window a new element has.
class FirstPlanSpriteTest : public TilesetFixture {
 protected:
  void SetUp() override {
    TilesetFixture::SetUp();
    // Sprite 0 is 10 wide and 20 high with its origin at (5, 20). Sprite 1 is a composite of
    // sprites 2 to 4, whose origins 0, 1 and 2 differ so that the parts can be told apart by their
    // corners.
    texture = AddTexture("textures\\pillars.tex", {Sprite(10, 20, 5, 20, 0.0f, 0.5f, 0.0f, 1.0f), Composite(2, 4),
                                                   Sprite(4, 4, 0, 0, 0.1f, 0.2f, 0.3f, 0.4f), Sprite(4, 4, 1, 1),
                                                   Sprite(4, 4, 2, 2)});
    element = new DskFirstPlanSpriteElement("pillar");
    element->SetTexture(texture);
    element->position = {30, 40};
  }
  void TearDown() override {
    // The element points at a texture made through the base fixture, so it is dropped before the
    // base tears down.
    element.Reset();
    TilesetFixture::TearDown();
  }
  Vyr::Texture* texture = nullptr;
  Vyr::StrongRef<DskFirstPlanSpriteElement> element;
};

// Horizontal scale stretches both the origin offset and the width: with scale 2 the left edge is
// 100 + 30 - 5 * 2 = 120 and the right edge 120 + 10 * 2 = 140.
TEST_F(FirstPlanSpriteTest, EachQuadGoesToLayerNineWithItsOwnTextureEntry) {
  element->scale = {2.0f, 1.0f};
  element->renderMode = 3;
  Build b(tileset.Get());
  b.builder.tileX = 100;
  element->Build(b.builder);
  // This is a reference into the builder, so it also shows the vertices that the second Build
  // below appends.
  const auto& v = b.builder.layerVertices[9];
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[0].x, 100 + 30 - 5 * 2.0f);
  EXPECT_FLOAT_EQ(v[0].y, 40 - 20);
  EXPECT_FLOAT_EQ(v[1].x, 100 + 30 - 10 + 20);
  EXPECT_FLOAT_EQ(v[1].u, 0.5f);
  EXPECT_FLOAT_EQ(v[3].v, 1.0f);
  ASSERT_EQ(b.builder.layer9Textures.size(), 1u);
  EXPECT_EQ(b.builder.layer9Textures[0].texture, texture);
  EXPECT_EQ(b.builder.layer9Textures[0].blendMode, 3u);
  // The quad leaves one tag on the layer, with the same value 3 as the render mode.
  EXPECT_EQ(b.builder.layerTags[9], std::vector<uint32_t>{3});

  element->spriteId = 1;  // three parts, each with its own corner and coordinates
  element->scale = {1.0f, 1.0f};
  // Building again appends: three parts add 12 vertices to the first 4, and three texture entries
  // to the first one. Parts do not share an entry even though their texture is the same.
  element->Build(b.builder);
  ASSERT_EQ(v.size(), 16u);
  ASSERT_EQ(b.builder.layer9Textures.size(), 4u);
  for (const auto& entry : b.builder.layer9Textures) EXPECT_EQ(entry.texture, texture);
  // The first part has origin 0, so its corner is at 100 + 30 = 130; the second has origin 1 and
  // starts at 129.
  EXPECT_FLOAT_EQ(v[4].x, 130.0f);
  EXPECT_FLOAT_EQ(v[4].u, 0.1f);
  EXPECT_FLOAT_EQ(v[8].x, 129.0f);
}

// With scale -1 the origin offset changes sign too: relative to the tile, corner 0 is at 30 + 5 =
// 35 and corner 1 at 35 - 10 = 25.
TEST_F(FirstPlanSpriteTest, NegativeScaleRunsTheQuadTheOtherWayAndMirrorMovesOnlyThePosition) {
  element->scale = {-1.0f, 1.0f};
  Build b(tileset.Get());
  element->Build(b.builder);
  const auto& v = b.builder.layerVertices[9];
  ASSERT_EQ(v.size(), 4u);
  EXPECT_GT(v[0].x, v[1].x);
  // Mirror negates x and leaves the scale alone, so a flipped sprite stays flipped. The Translate
  // below then works on the mirrored position: -30 + 5 = -25.
  element->Mirror();
  EXPECT_EQ(element->position, (Vyr::Point2D<int32_t>{-30, 40}));
  EXPECT_FLOAT_EQ(element->scale.x, -1.0f);
  element->Translate(5, 5);
  EXPECT_EQ(element->position, (Vyr::Point2D<int32_t>{-25, 45}));
}

TEST_F(FirstPlanSpriteTest, WindowColourSlotAndMissingPiecesBuildNothingOrTint) {
  // The setup changes a new element and a new tileset, so no case inherits a window or build mod
  // from the one before. A window that starts and ends at 100 matches build mod 0.5 and not 0.6.
  struct Case {
    const char* what;
    std::function<void(DskFirstPlanSpriteElement&, EmwTileset&)> setup;
    size_t quads;
  } cases[] = {
      {"whole window", [](auto&, auto& t) { t.SetBuildMod(0.3f); }, 1},
      {"point window at 0.5", [](auto& e, auto& t) { e.windowStart = e.windowEnd = 100; t.SetBuildMod(0.5f); }, 1},
      {"point window elsewhere", [](auto& e, auto& t) { e.windowStart = e.windowEnd = 100; t.SetBuildMod(0.6f); }, 0},
      {"no texture", [](auto& e, auto&) { e.SetTexture(nullptr); }, 0},
      {"sprite beyond the table", [](auto& e, auto&) { e.spriteId = 5; }, 0},
      {"colour slot 6", [](auto& e, auto&) { e.colorSlot = 6; }, 0},
  };
  for (const Case& c : cases) {
    Vyr::StrongRef<DskFirstPlanSpriteElement> e(new DskFirstPlanSpriteElement);
    e->SetTexture(texture);
    Vyr::StrongRef<EmwTileset> t(new EmwTileset("t"));
    c.setup(*e, *t);
    Build b(t.Get());
    e->Build(b.builder);
    EXPECT_EQ(b.builder.QuadCount(9), c.quads) << c.what;
    // Quads and texture entries must stay equal in number, also when nothing is drawn, because the
    // entries are matched one to one with the layer's quads.
    EXPECT_EQ(b.builder.layer9Textures.size(), c.quads) << c.what;
  }
  element->color = Vyr::Color(0xFF80FF40u);
  element->colorSlot = 4;
  Build b(tileset.Get());
  // The slot's filter colour multiplies the element's colour channel by channel: alpha FF by 80
  // gives 80, and red, green and blue times FF stay 80, FF and 40.
  b.builder.filterColours[4] = 0x80FFFFFFu;
  element->Build(b.builder);
  ASSERT_EQ(b.builder.QuadCount(9), 1u);
  EXPECT_EQ(b.builder.layerVertices[9][0].color, 0x8080FF40u);
}

TEST_F(FirstPlanSpriteTest, TheRecordKeepsEveryFieldAndOnlyVersionOneLoads) {
  element->spriteId = 2;
  element->scale = {0.5f, 1.5f};
  element->color = Vyr::Color(0x11223344u);
  element->renderMode = 7;
  element->colorSlot = 3;
  element->weight = 0.5f;
  FramesTest::RecordStream out(false);
  ASSERT_TRUE(element->Serialize(&out));
  Vyr::StrongRef<DskFirstPlanSpriteElement> read(new DskFirstPlanSpriteElement);
  FramesTest::RecordStream in(true, out.bytes);
  ASSERT_TRUE(read->Serialize(&in));
  // Reading must find the very same texture object again, not an equal copy.
  EXPECT_EQ(read->GetTexture(), texture);
  EXPECT_EQ(read->spriteId, 2u);
  EXPECT_EQ(read->position, element->position);
  EXPECT_EQ(read->scale, element->scale);
  EXPECT_EQ(read->color.argb, 0x11223344u);
  EXPECT_EQ(read->renderMode, 7);
  EXPECT_EQ(read->colorSlot, 3);
  EXPECT_FLOAT_EQ(read->weight, 0.5f);

  // The versions on either side of the accepted one are tried. Just the version byte differs from
  // the record that loaded above, so a refusal can have no other cause.
  for (uint8_t version : {0, 2}) {
    std::vector<uint8_t> bytes = out.bytes;
    bytes[7] = version;  // right after the element base record
    FramesTest::RecordStream bad(true, bytes);
    Vyr::StrongRef<DskFirstPlanSpriteElement> refused(new DskFirstPlanSpriteElement);
    EXPECT_FALSE(refused->Serialize(&bad)) << int(version);
  }
}

}  // namespace
