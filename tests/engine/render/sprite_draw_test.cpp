// Sprite drawing into the quad batch, hit tests and clip scopes.
#include <cmath>

#include "engine/render/sprite_clip_scope.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using d3d9::RecordedVertex;
using TextureTest::MakeTga;
using Vyr::SpriteRecord;
using Vyr::StrongRef;
using Vyr::Texture;

// A 64 × 64 texture with two sprites: plain is 10 × 10 with its hot spot in the middle, offset is
// 20 × 30 with the hot spot at (10, 20). Index 0 is already taken after CreateEmpty, so they get 1
// and 2.
class SpriteDrawTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    texture = new Texture("sprites");
    // The fixture holds one reference from here to TearDown, which gives it up before the base
    // fixture is torn down.
    texture->AddRef();
    ASSERT_TRUE(texture->CreateEmpty(64, 64));
    plain = static_cast<uint32_t>(texture->AddSpriteEx(0, 0, 10, 10, 5, 5));     // 1
    offset = static_cast<uint32_t>(texture->AddSpriteEx(16, 0, 36, 30, 10, 20));  // 2
    device->ClearLog();
  }
  void TearDown() override {
    texture->Release();
    RenderFixture::TearDown();
  }
  // A composite is a record that names an inclusive index range of parts, firstPart to lastPart.
  // It is pushed into the table directly, so the new index is the count minus one.
  uint32_t AddComposite(uint32_t first, uint32_t last) {
    SpriteRecord c;
    c.composite = 1;
    c.width = 40;
    c.height = 30;
    c.hotX = 20;
    c.hotY = 15;
    c.firstPart = first;
    c.lastPart = last;
    texture->Sprites().push_back(c);
    return texture->GetSpriteCount() - 1;
  }
  static void ExpectAt(const RecordedVertex& v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-4);
    EXPECT_NEAR(v.y, y, 1e-4);
  }

  Texture* texture = nullptr;
  uint32_t plain = 0, offset = 0;
};

TEST_F(SpriteDrawTest, DrawPlacesTheHotSpotOnThePosition) {
  texture->Draw(offset, 100, 100, 0.5f, 0x80FF0000u);
  std::vector<RecordedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 4u);
  // The corners run clockwise from the top left: 100 - 10 = 90 and 100 - 20 = 80, then adding the
  // size 20 × 30 gives 110 and 110.
  ExpectAt(v[0], 90, 80);
  ExpectAt(v[1], 110, 80);
  ExpectAt(v[2], 110, 110);
  ExpectAt(v[3], 90, 110);
  const SpriteRecord& s = texture->GetSprite(offset);
  EXPECT_FLOAT_EQ(v[0].u, s.left);
  EXPECT_FLOAT_EQ(v[0].v, s.top);
  EXPECT_FLOAT_EQ(v[2].u, s.right);
  EXPECT_FLOAT_EQ(v[2].v, s.bottom);
  EXPECT_FLOAT_EQ(v[1].u, s.right);
  EXPECT_FLOAT_EQ(v[3].v, s.bottom);
  for (const RecordedVertex& x : v) {
    EXPECT_FLOAT_EQ(x.z, 0.5f);
    EXPECT_EQ(x.color, 0x80FF0000u);
  }
}

TEST_F(SpriteDrawTest, DrawExScalesAndRotatesAboutTheHotSpot) {
  texture->DrawEx(plain, 0, 0, 0, 2, 2, 0, 0xFFFFFFFFu);
  std::vector<RecordedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 4u);
  ExpectAt(v[0], -10, -10);
  ExpectAt(v[2], 10, 10);

  // A quarter turn maps (x, y) about the hot spot to (-y, x), so the top left corner (-5, -5) goes
  // to (5, -5). On a screen with y down this is clockwise, the opposite sense to DX8::Rotate.
  texture->DrawEx(plain, 0, 0, static_cast<float>(M_PI / 2), 1, 1, 0, 0xFFFFFFFFu);
  v = Drawn();
  ASSERT_EQ(v.size(), 4u);
  ExpectAt(v[0], 5, -5);
  ExpectAt(v[1], 5, 5);
  ExpectAt(v[2], -5, 5);
  ExpectAt(v[3], -5, -5);

  // The scale applies to the hot spot too: left is 50 - 10 * 0.5 = 45 and top is 50 - 20 * 2 = 10.
  texture->DrawRotatedScaled(offset, 50, 50, 0, 0.5f, 2, 0, 0xFFFFFFFFu);
  v = Drawn();
  ASSERT_EQ(v.size(), 4u);
  ExpectAt(v[0], 45, 10);
  ExpectAt(v[2], 55, 70);
}

TEST_F(SpriteDrawTest, CornerColoursAndTheQuadCallback) {
  const uint32_t colours[4] = {1, 2, 3, 4};
  texture->DrawRotatedScaledColors(plain, 0, 0, 0, 1, 1, 0, colours);
  std::vector<RecordedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i].color, colours[i]);

  int calls = 0;
  // The callback gets the finished quad before it is drawn, so its change to x reaches the device.
  // The user pointer carries the counter because the lambda captures nothing.
  texture->DrawExCallback(
      plain, 0, 0, 0, 1, 1, 0, 0xFFFFFFFFu,
      [](DX8::Vertex* quad, void* user) {
        ++*static_cast<int*>(user);
        quad[0].x = 1000;
      },
      &calls);
  v = Drawn();
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[0].x, 1000);
}

TEST_F(SpriteDrawTest, CompositesDrawTheirPartsAtOneAnchor) {
  uint32_t composite = AddComposite(plain, offset);
  texture->DrawEx(composite, 100, 100, 0, 1, 1, 0, 0xFFFFFFFFu);
  std::vector<RecordedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 8u);
  // Each part is placed by its own hot spot, 100 - 5 = 95 and 100 - 10 = 90; the composite's own
  // hot spot (20, 15) has no influence.
  ExpectAt(v[0], 95, 95);
  ExpectAt(v[4], 90, 80);

  // DrawSingle and DrawRotatedScaled take the composite as a plain record.
  texture->DrawSingle(composite, 0, 0, 0, 0xFFFFFFFFu);
  EXPECT_EQ(Drawn().size(), 4u);

  // With firstPart above lastPart the range counts as empty; the bounds are not swapped.
  uint32_t backwards = AddComposite(offset, plain);
  texture->Draw(backwards, 0, 0, 0, 0xFFFFFFFFu);
  texture->DrawEx(backwards, 0, 0, 0, 1, 1, 0, 0xFFFFFFFFu);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(SpriteDrawTest, IndicesOutsideTheTableDrawNothing) {
  uint32_t count = texture->GetSpriteCount();
  texture->Draw(count, 0, 0, 0, 0xFFFFFFFFu);
  texture->DrawEx(count + 100, 0, 0, 0, 1, 1, 0, 0xFFFFFFFFu);
  texture->DrawSingle(0xFFFFFFFFu, 0, 0, 0, 0xFFFFFFFFu);
  EXPECT_TRUE(Drawn().empty());
  // A composite whose parts run past the table draws only the parts that exist.
  uint32_t overlong = AddComposite(offset, 5000);
  texture->Draw(overlong, 0, 0, 0, 0xFFFFFFFFu);
  // The table now has four records and the parts start at 2, so two quads come out. The second is
  // the composite itself, index 3, drawn as a plain record; expanding it again would recurse.
  EXPECT_EQ(Drawn().size(), 4u * (texture->GetSpriteCount() - offset));
}

TEST_F(SpriteDrawTest, BindsTheTextureOncePerCallAndNoneWithoutAnImage) {
  texture->DrawEx(AddComposite(plain, offset), 0, 0, 0, 1, 1, 0, 0xFFFFFFFFu);
  texture->Draw(plain, 0, 0, 0, 0xFFFFFFFFu);
  Drawn();
  EXPECT_EQ(DX8::GraphicsState.currentTexture, texture->GetDeviceTexture());
  // A new texture has a record at index 0 even without an image. It still produces a draw, and
  // that draw must not keep the texture bound by the previous one.
  StrongRef<Texture> blank(new Texture("blank"));
  blank->Draw(0, 0, 0, 0, 0xFFFFFFFFu);
  std::vector<const d3d9::RecordedCall*> draws;
  DX8::FlushBatch(false);
  draws = device->Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->state->textures[0], nullptr);
}

TEST_F(SpriteDrawTest, HitTestsFollowTheDrawnTransform) {
  EXPECT_TRUE(texture->HitTest(plain, 104, 104, 100, 100, 0, 1, 1, false, 0));
  EXPECT_FALSE(texture->HitTest(plain, 105, 100, 100, 100, 0, 1, 1, false, 0));
  EXPECT_TRUE(texture->HitTest(plain, 109, 100, 100, 100, 0, 2, 2, false, 0));
  // A zero scale leaves no area and cannot be inverted, so even the hot spot misses.
  EXPECT_FALSE(texture->HitTest(plain, 100, 100, 100, 100, 0, 0, 1, false, 0));
  // Rotated by a quarter turn the sprite 2 wide and 30 high lies across.
  EXPECT_TRUE(texture->HitTest(offset, 115, 95, 100, 100, static_cast<float>(M_PI / 2), 1, 1, false, 0));
  EXPECT_FALSE(texture->HitTest(offset, 100, 70, 100, 100, static_cast<float>(M_PI / 2), 1, 1, false, 0));
  EXPECT_FALSE(texture->HitTest(texture->GetSpriteCount(), 100, 100, 100, 100, 0, 1, 1, false, 0));
  uint32_t composite = AddComposite(plain, offset);
  // Without pixel precision a composite is tested by its own box, 100 - 20 = 80 up to but not
  // including 120, and not by its parts.
  EXPECT_TRUE(texture->HitTest(composite, 119, 100, 100, 100, 0, 1, 1, false, 0));
  EXPECT_FALSE(texture->HitTest(composite, 120, 100, 100, 100, 0, 1, 1, false, 0));
}

TEST_F(SpriteDrawTest, PixelPreciseHitTestsReadTheKeptPixels) {
  // A texture whose left half is transparent, whose right half has alpha 1, and a solid corner.
  package->files["hit.tga"] = MakeTga(16, 16, [](int x, int y) {
    if (x >= 12 && y >= 12) return 0xFFFFFFFFu;
    return x < 8 ? 0x00FFFFFFu : 0x01FFFFFFu;
  });
  Texture* t = Vyr::TextureManager::Get()->GetTexture("hit.tga", true);
  ASSERT_NE(t->GetDeviceTexture(), nullptr);
  uint32_t whole = 0;  // 16 × 16 with hot spot (8, 8), drawn at (0, 0)
  EXPECT_TRUE(t->HitTest(whole, -6, 0, 0, 0, 0, 1, 1, false, 0));
  // Alpha must be greater than the threshold, not equal to it. x = -6 is texel column 2 with alpha
  // 0, which fails at 0; x = 2 is column 10 with alpha 1, which passes at 0 and fails at 1. A
  // threshold of 255 therefore rejects even solid pixels.
  EXPECT_FALSE(t->HitTest(whole, -6, 0, 0, 0, 0, 1, 1, true, 0));
  EXPECT_TRUE(t->HitTest(whole, 2, 0, 0, 0, 0, 1, 1, true, 0));
  EXPECT_FALSE(t->HitTest(whole, 2, 0, 0, 0, 0, 1, 1, true, 1));
  EXPECT_TRUE(t->HitTest(whole, 6, 6, 0, 0, 0, 1, 1, true, 254));
  EXPECT_FALSE(t->HitTest(whole, 6, 6, 0, 0, 0, 1, 1, true, 255));
  // A sprite of the right half: the texel is found through its own coordinates.
  uint32_t right = static_cast<uint32_t>(t->AddSpriteEx(8, 0, 16, 16, 0, 0));
  // Point (5, 13) in the sprite is texel (13, 13) of the image, inside the solid corner; (1, 1) is
  // texel (9, 1) with alpha 1.
  EXPECT_TRUE(t->HitTest(right, 5, 13, 0, 0, 0, 1, 1, true, 200));
  EXPECT_FALSE(t->HitTest(right, 1, 1, 0, 0, 0, 1, 1, true, 200));
  // A composite tests its parts pixel by pixel.
  SpriteRecord c;
  c.composite = 1;
  c.width = 16;
  c.height = 16;
  c.firstPart = right;
  c.lastPart = right;
  t->Sprites().push_back(c);
  uint32_t composite = t->GetSpriteCount() - 1;
  EXPECT_TRUE(t->HitTest(composite, 5, 13, 0, 0, 0, 1, 1, true, 200));
  // x = 12 is inside the composite's 16 wide box but beyond its 8 wide part, so the two modes
  // disagree.
  EXPECT_FALSE(t->HitTest(composite, 12, 1, 0, 0, 0, 1, 1, true, 200));
  EXPECT_TRUE(t->HitTest(composite, 12, 1, 0, 0, 0, 1, 1, false, 200));
  t->Release();
}

TEST_F(SpriteDrawTest, ClipScopesNestAndRestore) {
  DX8::SetClipRect(0, 0, 0, 0);
  DX8::SetClipping(false);
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  {
    Vyr::ClipRect outer{0, 0, 100, 100};
    Vyr::ClipRectScope a(&outer);
    EXPECT_EQ(g.clipInScreenSpace, 1);
    EXPECT_FLOAT_EQ(g.clipX2, 100);
    {
      Vyr::ClipRect inner{50, 50, 200, 200};
      // A nested rectangle is intersected with the one in force: the larger of the minimums, 50,
      // and the smaller of the maximums, 100.
      Vyr::ClipRectScope b(&inner);
      EXPECT_FLOAT_EQ(g.clipX1, 50);
      EXPECT_FLOAT_EQ(g.clipY1, 50);
      EXPECT_FLOAT_EQ(g.clipX2, 100);
      EXPECT_FLOAT_EQ(g.clipY2, 100);
      {
        // A rectangle without width sets x1 and x2 to 0 instead of being intersected, which would
        // give 50 and 10.
        Vyr::ClipRect empty{10, 10, 10, 20};
        Vyr::ClipRectScope c(&empty);
        EXPECT_FLOAT_EQ(g.clipX1, 0);
        EXPECT_FLOAT_EQ(g.clipX2, 0);
      }
      EXPECT_FLOAT_EQ(g.clipX1, 50);
      {
        Vyr::ClipRect apart{300, 300, 400, 400};
        Vyr::ClipRectScope d(&apart);
        EXPECT_FLOAT_EQ(g.clipX1, 300);
        EXPECT_FLOAT_EQ(g.clipX2, 100);  // disjoint rectangles are stored as they come out
      }
    }
    EXPECT_FLOAT_EQ(g.clipX1, 0);
    EXPECT_FLOAT_EQ(g.clipX2, 100);
  }
  EXPECT_FLOAT_EQ(g.clipX1, 0);
  EXPECT_FLOAT_EQ(g.clipX2, 0);
  EXPECT_EQ(g.clipInScreenSpace, 0);
  {
    // A null rectangle leaves the stored one alone but still switches to screen space until the
    // scope ends.
    Vyr::ClipRectScope none(nullptr);
    EXPECT_FLOAT_EQ(g.clipX2, 0);
    EXPECT_EQ(g.clipInScreenSpace, 1);
  }
  EXPECT_EQ(g.clipInScreenSpace, 0);
}

// A widget drawn through a scaled transform narrows in its own drawing space, within a clip in force
// in drawing space; the whole saved clip, rectangle and switch, comes back.
TEST_F(SpriteDrawTest, ClipScopesNarrowInDrawingSpaceAndPutTheSwitchBack) {
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  DX8::ResetTransform();
  DX8::Scale(2, 2);
  DX8::SetClipping(false);
  DX8::SetClipRect(0, 0, 50, 50);
  {
    Vyr::ClipRectScope scope;
    // Narrow takes drawing coordinates and stores screen ones: (10, 20)-(100, 100) doubles to (20,
    // 40)-(200, 200), and the clip in force, 0 to 50, becomes 0 to 100. The intersection (20,
    // 40)-(100, 100) is returned halved, back in drawing space.
    const Vyr::ClipRect shown = scope.Narrow({10, 20, 100, 100});
    EXPECT_EQ(g.clipInScreenSpace, 1);
    EXPECT_FLOAT_EQ(g.clipX1, 20);
    EXPECT_FLOAT_EQ(g.clipY1, 40);
    EXPECT_FLOAT_EQ(g.clipX2, 100);  // the outer clip, carried to the screen
    EXPECT_FLOAT_EQ(g.clipY2, 100);
    EXPECT_NEAR(shown.x1, 10, 1e-4);
    EXPECT_NEAR(shown.y1, 20, 1e-4);
    EXPECT_NEAR(shown.x2, 50, 1e-4);
    EXPECT_NEAR(shown.y2, 50, 1e-4);
    scope.Restore();
    EXPECT_EQ(g.clipInScreenSpace, 0);
    EXPECT_FLOAT_EQ(g.clipX2, 50);
    // Narrowed again, the scope's end restores it.
    scope.Narrow({0, 0, 10, 10});
    EXPECT_FLOAT_EQ(g.clipX2, 20);
  }
  EXPECT_EQ(g.clipInScreenSpace, 0);
  EXPECT_FLOAT_EQ(g.clipX2, 50);
  {
    // A clip set by hand after Restore is the caller's and outlives the scope.
    Vyr::ClipRectScope scope;
    scope.Replace({5, 5, 30, 30}, true);
    EXPECT_EQ(g.clipInScreenSpace, 1);
    EXPECT_FLOAT_EQ(g.clipX2, 30);
    scope.Restore();
    DX8::SetClipRect(0, 0, 40, 40);
  }
  // Restore has already handed the clip back, so the destructor must not do it again; x2 would
  // then be 50.
  EXPECT_FLOAT_EQ(g.clipX2, 40);
  DX8::ResetTransform();
  DX8::SetClipRect(0, 0, 0, 0);
}

}  // namespace
