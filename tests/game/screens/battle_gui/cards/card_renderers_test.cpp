// The card renderers and their provider, as drawn on the recording device.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/primitives.h"
#include "engine/render/render_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/text/font_manager.h"
#include "game/screens/battle_gui/cards/card_proto_renderers.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_standard_renderers.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/engine/text/recording_font.h"

namespace {

using Vyr::StrongRef;

// A card font whose measurements the test sets, recording every text it is asked to draw.
class CardFont : public TextTest::RecordingFont {
 public:
  // One curved draw as the font received it. The height arguments that the tests don't look at are
  // left out of the record.
  struct Curved {
    float x, y, radius, scale, letterSpacing, bend;
    uint32_t colour;
    std::string text;
  };
  explicit CardFont(std::string name) : RecordingFont(std::move(name)) {}

  // Unscaled and scaled draws end up in the same inherited list, so a test can check the order and
  // number of draws whichever call the renderer chose.
  void RenderTextInRect(const Vyr::TextRect& rect, float, uint32_t flags, const char* text, uint32_t colour,
                        float lineSpacing, uint32_t spriteCount, const Vyr::SpriteInfo*) override {
    // Drawn unscaled: recorded with scale 0 to tell it from a scaled call at 1.0.
    texts.push_back({rect, flags, text, 0.0f, colour, lineSpacing, spriteCount});
  }
  void RenderCurvedTextScale(float x, float y, float, float radius, const char* text, float scale, uint32_t colour,
                             float letterSpacing, float bend) override {
    curved.push_back({x, y, radius, scale, letterSpacing, bend, colour, text});
  }
  // Pretends that one character is too many as long as the scale is above the limit, which drives
  // the renderer's shrinking loop. The spacing is checked here on each measurement, so it must
  // follow the scale during the search and not just in the final draw.
  int CountCharsBeyondWidth(float width, const char*, float scale, float letterSpacing, uint32_t,
                            const Vyr::SpriteInfo*) override {
    widthLimits.push_back(width);
    EXPECT_FLOAT_EQ(letterSpacing, -scale);
    return overflowAbove < scale ? 1 : 0;
  }
  // The height grows in step with the scale, so a test can work out the step at which a text fits.
  // Measuring is expected at a line spacing of 1.2 even when the text is later drawn at 1.1.
  float GetTextHeightInRectScaled(const Vyr::TextRect&, float, uint32_t, const char*, float scale, float lineSpacing,
                                  uint32_t, const Vyr::SpriteInfo*) override {
    EXPECT_FLOAT_EQ(lineSpacing, 1.2f);
    return heightAtScale1 * scale;
  }
  // The width is whatever the test has set, regardless of the text, so the choice of a plaque
  // background can be tested right at its limits.
  void GetTextRect(Vyr::TextRect& out, float x, float y, const char*, uint32_t, uint32_t,
                   const Vyr::SpriteInfo*) override {
    out = {x, y, x + textWidth, y + 20};
  }

  // The default lies far above the scales used here, so a title fits at once unless a test lowers
  // it.
  float overflowAbove = 100.0f;  // the title overflows at scales above this
  float heightAtScale1 = 10.0f;
  float textWidth = 50.0f;
  std::vector<Curved> curved;
  std::vector<float> widthLimits;
};

// A sheet quad reduced to what the tests compare. The size is measured on the screen, so dividing
// it by kSpriteSize gives the scale it was drawn at.
struct DrawnSprite {
  int32_t sprite;
  float x, y;  // centre on the screen
  float width, height;
  uint32_t colour;
  bool additive;
};

// Sprite ids run from 1 to 199, which covers the highest id expected below (171). The count itself
// is thus the first id the sheet does not hold.
constexpr int32_t kSheetSprites = 200;
constexpr float kSpriteSize = 16.0f;

class CardRendererTest : public TextureTest::RenderFixture {
 protected:
  // The sheet and the fonts are registered under the names the renderers use before any renderer
  // is built. A test that needs another sheet has to swap it and then build its own renderer.
  void SetUp() override {
    RenderFixture::SetUp();
    sheet = MakeSheet(CardStandardRendererBase::kSheet, kSheetSprites);
    for (const char* name :
         {CardStandardRendererBase::kTitleFont, CardStandardRendererBase::kCostFont,
          CardStandardRendererBase::kDescriptionFont, CardStandardRendererBase::kPlaqueFont,
          CardStandardRendererBase::kLargePlaqueFont}) {
      StrongRef<CardFont> font(new CardFont(name));
      Vyr::FontManager::Get()->InsertObject(font.Get());
      fonts.push_back(font);
    }
    normal = std::make_unique<CardFrontStandardRendererNormal>();
    large = std::make_unique<CardFrontStandardRendererLarge>();
    back = std::make_unique<CardBackStandardRenderer>();
    // Called only to empty the device's log, so that a test's first reading holds nothing from the
    // set-up.
    Sprites();
  }
  // Takes things down against the order of SetUp: the renderers go before the fonts and the sheet
  // they draw with, and the base fixture goes last.
  void TearDown() override {
    normal.reset();
    large.reset();
    back.reset();
    fonts.clear();
    sheet.Reset();
    RenderFixture::TearDown();
  }
  // A sheet whose sprite i sits in its own 32-pixel cell, 16 x 16 with the hot spot at its centre.
  static StrongRef<Vyr::Texture> MakeSheet(const char* name, int32_t count) {
    // 1024 pixels hold 32 cells of 32 in each direction, which is where the divisor in the loop
    // comes from.
    StrongRef<Vyr::Texture> texture(new Vyr::Texture(name));
    EXPECT_TRUE(texture->CreateEmpty(1024, 1024));
    // Ids start at 1, so cell 0 stays empty. Sprite 33, for example, gets the cell at (32, 32).
    // The check on the returned id keeps cell and id in step, which the sprite numbers in the
    // tests rely on.
    for (int i = 1; i < count; ++i) {
      int x = (i % 32) * 32, y = (i / 32) * 32;
      EXPECT_EQ(texture->AddSpriteEx(x, y, x + 16, y + 16, 8, 8), i);
    }
    Vyr::TextureManager::Get()->InsertObject(texture.Get());
    return texture;
  }
  // An unknown name fails the test but still has to return a reference, so the first font stands
  // in and the test can run on to its end.
  CardFont& Font(const char* name) {
    for (auto& font : fonts)
      if (font->GetName() == name) return *font;
    ADD_FAILURE() << name;
    return *fonts[0];
  }
  // The sprites of the sheet drawn since the last call, placed through their draw's transform.
  std::vector<DrawnSprite> Sprites() {
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre. Width and height
    // are read along one axis each and so hold for upright quads only. A pass counts as additive
    // when its destination blend factor was ONE at the time of the draw.
    std::vector<DrawnSprite> out;
    for (const SheetQuad& q : DrawnSheetQuads(sheet.Get(), 1))
      out.push_back({q.sprite, (q.x[0] + q.x[2]) / 2, (q.y[0] + q.y[2]) / 2, std::fabs(q.x[1] - q.x[0]),
                     std::fabs(q.y[3] - q.y[0]), q.corners[0].color,
                     q.draw->state->RenderState(d3d9::D3DRS_DESTBLEND) == d3d9::D3DBLEND_ONE});
    device->ClearLog();
    return out;
  }
  // Reads through Sprites and so empties the log as well: a second call in a row returns nothing.
  std::vector<int32_t> SpriteIds() {
    std::vector<int32_t> ids;
    for (const DrawnSprite& s : Sprites()) ids.push_back(s.sprite);
    return ids;
  }
  // A white block over the cost gem's rectangle painted into `cache`: its slot, or -1 when it failed.
  static int32_t CacheCostText(Vyr::DynamicRenderCache& cache) {
    // The block spans 72 by 72 around (-158, -244), the place where the cost gem is drawn, so the
    // cached image sits where a real cost text would.
    Vyr::DynamicRenderCache::CachedImage image(&cache);
    image.AddElement({-194, -280, -122, -208}, [] { Vyr::DrawRect(-194, -280, -122, -208, 0, 0xFFFFFFFFu); });
    auto [index, failed] = image.GetEntry();
    return failed ? -1 : index;
  }
  // The cast gives both branches of the conditional the same type; the two renderer classes are
  // siblings and would not convert to each other.
  CardFrontStandardRendererBase& Front(bool isLarge) {
    return isLarge ? static_cast<CardFrontStandardRendererBase&>(*large) : *normal;
  }

  StrongRef<Vyr::Texture> sheet;
  std::vector<StrongRef<CardFont>> fonts;
  std::unique_ptr<CardFrontStandardRendererNormal> normal;
  std::unique_ptr<CardFrontStandardRendererLarge> large;
  std::unique_ptr<CardBackStandardRenderer> back;
  CardPartIdentityTransform identity;
};

// A transform that sets one placement for every part, or only for `only` when it is not 0.
class FixedTransform : public CardPartTransform {
 public:
  // Replaces the placement outright instead of combining with it, so the expected values follow
  // from the given placement alone.
  explicit FixedTransform(CardPartPlacement p, int32_t onlyPart = 0) : placement(p), only(onlyPart) {}
  void Apply(float x, float y, int32_t part, int32_t index, CardPartPlacement& p) override {
    // The call is noted before the part is compared, so the record also holds queries for parts
    // the transform leaves alone.
    calls.push_back({x, y, part, index});
    if (only == 0 || only == part) p = placement;
  }
  struct Call {
    float x, y;
    int32_t part, index;
  };
  CardPartPlacement placement;
  int32_t only;
  std::vector<Call> calls;
};

// The tolerance of a hundredth of a pixel absorbs the rounding of the transform from card to
// screen coordinates.
void ExpectSpriteAt(const DrawnSprite& s, int32_t sprite, float x, float y) {
  EXPECT_EQ(s.sprite, sprite);
  EXPECT_NEAR(s.x, x, 0.01f) << "sprite " << sprite;
  EXPECT_NEAR(s.y, y, 0.01f) << "sprite " << sprite;
}

// Draws a whole card of each kind and reads the sprites back in drawing order: frame, cost gem,
// three badges, corners, banner. The positions in the list therefore depend on the order of the
// calls below.
TEST_F(CardRendererTest, FrontSpritesAndTheirPlacesFollowKindAndSize) {
  struct Case {
    int32_t kind;
    bool large;
    int32_t frame, banner;
    std::vector<int32_t> corners;  // top-right, bottom-right, bottom-left
  };
  // An empty list means that the kind has no corner sprites. Kinds listed in both sizes share
  // corners and banner, and kinds 15 and 16 share even the frame; the others change the frame with
  // the size.
  const Case cases[] = {
      {0, false, 20, 1, {}},           {1, false, 20, 87, {11, 10, 9}},  {3, false, 21, 3, {17, 16, 15}},
      {4, false, 71, 82, {86, 85, 84}}, {5, false, 18, 1, {}},           {8, false, 19, 3, {17, 16, 15}},
      {9, false, 61, 82, {86, 85, 84}}, {10, false, 22, 1, {}},          {12, false, 22, 2, {14, 13, 12}},
      {13, false, 23, 3, {17, 16, 15}}, {14, false, 77, 82, {86, 85, 84}}, {15, false, 66, 81, {90, 89, 88}},
      {16, false, 24, 4, {}},          {0, true, 116, 1, {}},           {3, true, 117, 3, {17, 16, 15}},
      {4, true, 121, 82, {86, 85, 84}}, {7, true, 114, 2, {14, 13, 12}}, {8, true, 115, 3, {17, 16, 15}},
      {9, true, 120, 82, {86, 85, 84}}, {11, true, 118, 87, {11, 10, 9}}, {13, true, 119, 3, {17, 16, 15}},
      {14, true, 122, 82, {86, 85, 84}}, {15, true, 66, 81, {90, 89, 88}}, {16, true, 24, 4, {}},
  };
  // The corners stand at half the card size of 346 by 512. There is none at the top left, where
  // the cost gem sits.
  const float cornerX[3] = {173, 173, -173}, cornerY[3] = {-256, 256, 256};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.large ? " large" : " normal"));
    CardFrontStandardRendererBase& r = Front(c.large);
    r.DrawFrame(c.kind, identity);
    r.DrawCostGem(c.kind, identity);
    // The second number of the code is the badge's place, at -84 + 66 * place: -84, -18 and 48.
    // The first number chooses the sprite: 0 gives 65, 3 gives 70 and 2 gives 171.
    r.DrawStatBadge(MakeCardCode(0, 0), c.kind, identity);
    r.DrawStatBadge(MakeCardCode(3, 1), c.kind, identity);
    r.DrawStatBadge(MakeCardCode(2, 2), c.kind, identity);
    r.DrawCorners(c.kind, identity);
    r.DrawTitleBanner(c.kind, identity);
    std::vector<DrawnSprite> drawn = Sprites();
    // Five sprites come before the corners and the banner after them. The count must stop the test
    // when it is wrong, because the lines below index into the list.
    ASSERT_EQ(drawn.size(), 5 + c.corners.size() + 1);
    ExpectSpriteAt(drawn[0], c.frame, 0, 0);
    ExpectSpriteAt(drawn[1], 8, -158, -244);
    ExpectSpriteAt(drawn[2], 65, -84, -258);
    ExpectSpriteAt(drawn[3], 70, -18, -258);
    ExpectSpriteAt(drawn[4], 171, 48, -258);
    for (size_t i = 0; i < c.corners.size(); ++i) ExpectSpriteAt(drawn[5 + i], c.corners[i], cornerX[i], cornerY[i]);
    const DrawnSprite& banner = drawn.back();
    ExpectSpriteAt(banner, c.banner, 0, c.large ? -210 : -200);
    // The large front squeezes the banner in height only, to 16 * 0.8 = 12.8, and sets it 10
    // higher.
    EXPECT_NEAR(banner.height, kSpriteSize * (c.large ? 0.8f : 1.0f), 0.01f);
    EXPECT_NEAR(banner.width, kSpriteSize, 0.01f);
  }
}

// Checks the position queries first and then that drawing agrees with them, so a caller may use a
// query to place something of its own over a drawn image.
TEST_F(CardRendererTest, ImagePlacesFollowKindAndSize) {
  struct Case {
    int32_t kind;
    bool large;
    CardPoint art, gem, icon0of3, icon2of3;
    CardRect description;
  };
  // With three icons the first and the last stand 92 apart in each row, two steps of 46. The kind
  // moves the art and the gem on both fronts, but the icons' height only for kind 10 on the large
  // one.
  const Case cases[] = {
      {0, false, {0, -70}, {0, 68}, {20, 19}, {112, 19}, {-134, 86, 142, 224}},
      {6, false, {0, -50}, {0, 64}, {20, 19}, {112, 19}, {-134, 90, 142, 226}},
      {12, false, {0, -50}, {0, 80}, {20, 19}, {112, 19}, {-134, 96, 142, 224}},
      {15, false, {0, -50}, {0, 62}, {20, 19}, {112, 19}, {-134, 90, 142, 224}},
      {2, true, {0, -94}, {0, -8}, {20, -53}, {112, -53}, {-150, -10, 156, 240}},
      {9, true, {0, -90}, {0, -12}, {20, -53}, {112, -53}, {-150, -6, 156, 240}},
      {10, true, {0, -90}, {0, -8}, {20, -63}, {112, -63}, {-150, -4, 156, 240}},
      {16, true, {2, -50}, {0, 0}, {20, -53}, {112, -53}, {-150, 90, 156, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.large ? " large" : " normal"));
    CardFrontStandardRendererBase& r = Front(c.large);
    EXPECT_EQ(r.GetArtPosition(c.kind, identity), c.art);
    EXPECT_EQ(r.GetRarityGemPosition(c.kind, identity), c.gem);
    EXPECT_EQ(r.GetMarkerPosition(c.kind, identity), (CardPoint{90, -260}));
    EXPECT_EQ(r.GetIconPosition(0, 3, c.kind, identity), c.icon0of3);
    EXPECT_EQ(r.GetIconPosition(2, 3, c.kind, identity), c.icon2of3);
    EXPECT_EQ(r.GetDescriptionRect(c.kind, identity), c.description);
    EXPECT_EQ(r.GetTitleRect(c.kind, identity),
              c.large ? (CardRect{-150, -250, 150, -170}) : (CardRect{-150, -240, 150, -160}));

    // The images are drawn where the queries place them.
    r.DrawArt(c.kind, CardSpriteImage{sheet.Get(), 30}, identity);
    r.DrawRarityGem(c.kind, CardSpriteImage{sheet.Get(), 31}, identity);
    // The image brings an offset of (4, 6) with it, which turns the marker's place (90, -260) into
    // (94, -254). The query above leaves this offset out, as it knows nothing of the image.
    r.DrawMarker(c.kind, CardSpriteImage{sheet.Get(), 32, 1, 1, 4, 6}, identity);
    // The code for an icon packs its index and the count, here the first of three, matching the
    // query with 0 and 3.
    r.DrawIcon(c.kind, sheet.Get(), 33, MakeCardCode(0, 3), identity);
    std::vector<DrawnSprite> drawn = Sprites();
    ASSERT_EQ(drawn.size(), 4u);
    ExpectSpriteAt(drawn[0], 30, c.art.x, c.art.y);
    ExpectSpriteAt(drawn[1], 31, c.gem.x, c.gem.y);
    ExpectSpriteAt(drawn[2], 32, 94, -254);  // the image's own offset added
    ExpectSpriteAt(drawn[3], 33, c.icon0of3.x, c.icon0of3.y);
  }
}

// A card back accepts the same calls as a front, so callers need no special case. Everything but
// the frame draws nothing, and the title and art queries return empty values, while the cost and
// plaque rectangles equal those of the normal front.
TEST_F(CardRendererTest, TheBackDrawsItsSpriteAloneAndKeepsTheFixedRectangles) {
  back->DrawFrame(3, identity);
  back->DrawArt(3, CardSpriteImage{sheet.Get(), 30}, identity);
  back->DrawCorners(3, identity);
  back->DrawTitleBanner(3, identity);
  back->DrawCostGem(3, identity);
  back->RenderPlaqueText(3, "Plaque", 0xFFFFFFFFu, {});
  std::vector<DrawnSprite> drawn = Sprites();
  ASSERT_EQ(drawn.size(), 1u);
  ExpectSpriteAt(drawn[0], 72, 0, 0);
  EXPECT_EQ(back->GetCardSize(), (CardPoint{346, 512}));
  EXPECT_EQ(back->GetCostRect(3, identity), normal->GetCostRect(3, identity));
  EXPECT_EQ(back->GetPlaqueRect(3, identity), normal->GetPlaqueRect(3, identity));
  EXPECT_EQ(back->GetTitleRect(3, identity), CardRect{});
  EXPECT_EQ(back->GetArtPosition(3, identity), CardPoint{});
}

// The scale starts at 1 and drops by 1/64 until no character is beyond the width. For a limit of
// 0.8, 12 steps give 0.8125, still too large, and 13 give 0.797. A title that never fits is drawn
// at one half all the same.
TEST_F(CardRendererTest, TheTitleShrinksBySixtyFourthsAndStopsAtOneHalf) {
  struct Case {
    float overflowAbove;
    float scale;
  };
  const Case cases[] = {{2.0f, 1.0f}, {0.8f, 1.0f - 13.0f / 64.0f}, {0.0f, 0.5f}};
  CardFont& font = Font(CardStandardRendererBase::kTitleFont);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overflowAbove);
    font.overflowAbove = c.overflowAbove;
    font.curved.clear();
    font.widthLimits.clear();
    normal->RenderTitleText(0, "A Title", 0xFF102030u, {});
    ASSERT_EQ(font.curved.size(), 1u);
    const CardFont::Curved& t = font.curved[0];
    EXPECT_FLOAT_EQ(t.scale, c.scale);
    EXPECT_FLOAT_EQ(t.letterSpacing, -c.scale);
    EXPECT_FLOAT_EQ(t.x, 0);
    // The text's anchor follows the scale, so a smaller title moves up a little: y is -190 at full
    // size and -195 at one half.
    EXPECT_FLOAT_EQ(t.y, -200 + 10 * c.scale);
    EXPECT_FLOAT_EQ(t.radius, 375);
    EXPECT_FLOAT_EQ(t.bend, 30);
    EXPECT_EQ(t.colour, 0xFF102030u);
    ASSERT_FALSE(font.widthLimits.empty());
    // The title rectangle is 300 wide, but the text may use only 85 percent of it, which is 255.
    EXPECT_FLOAT_EQ(font.widthLimits[0], 0.85f * 300);
  }
}

TEST_F(CardRendererTest, AShrunkDescriptionIsSetAtOnePointOneEvenWhenItFitsOnlyAtTheLastStep) {
  // Kind 0 on the normal front: a rectangle 138 high.
  struct Case {
    // The text scale is where the search starts, not a factor applied to its result: the second
    // row fits at 1.25 and is drawn at exactly that.
    float textScale;
    float heightAtScale1;
    float scale;    // 0: drawn unscaled
    float spacing;
  };
  // The steps are 1/32. In the third row the text is about 152.3 high at full size, 142.8 after
  // two steps and 138 after three, so a height equal to the rectangle's counts as fitting. In the
  // last row it is still 250 high at a quarter and is drawn nevertheless.
  const Case cases[] = {
      {1.0f, 138.0f, 0.0f, 1.2f},                           // fits as it is
      {1.25f, 100.0f, 1.25f, 1.2f},                         // fits at the larger start scale
      {1.0f, 138.0f / (1.0f - 3.0f / 32.0f), 1.0f - 3.0f / 32.0f, 1.1f},  // fits exactly at the third step
      {1.0f, 1000.0f, 0.25f, 1.1f},                         // never fits: stops at a quarter
  };
  CardFont& font = Font(CardStandardRendererBase::kDescriptionFont);
  // Just a pointer that is not null, to go with the count of 3. CardFont's own overrides ignore
  // the table, and the test checks only that the count arrives.
  const Vyr::SpriteInfo* table = reinterpret_cast<const Vyr::SpriteInfo*>(&font);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heightAtScale1);
    font.texts.clear();
    font.heightAtScale1 = c.heightAtScale1;
    normal->SetTextScale(c.textScale);
    normal->RenderDescriptionText(0, "Deal 6 damage.", 0xFF000000u, {table, 3});
    ASSERT_EQ(font.texts.size(), 1u);
    const auto& t = font.texts[0];
    EXPECT_FLOAT_EQ(t.scale, c.scale);
    // The tighter spacing goes with shrinking and not with scaling: a text that fits at a start
    // scale of 1.25 keeps 1.2.
    EXPECT_FLOAT_EQ(t.lineSpacing, c.spacing);
    EXPECT_EQ(t.flags, 22u);
    EXPECT_EQ(t.spriteCount, 3u);
    EXPECT_FLOAT_EQ(t.rect.top, 86);
    EXPECT_FLOAT_EQ(t.rect.bottom, 224);
  }
}

// Each group of kinds has three backgrounds, for text widths up to 100, up to 150 and beyond. Both
// limits belong to the smaller one: 100 gives sprite 78 and 100.5 gives 79, 150 still gives 79 and
// 151 gives 80.
TEST_F(CardRendererTest, PlaqueBackgroundFollowsTheTextWidthAndKind) {
  struct Case {
    int32_t kind;
    float width;
    bool largeText;
    int32_t sprite;
  };
  const Case cases[] = {{0, 100.0f, false, 78},  {0, 100.5f, false, 79}, {2, 150.0f, false, 79},
                        {3, 151.0f, false, 80},  {6, 10.0f, false, 67},  {8, 200.0f, false, 69},
                        {11, 120.0f, false, 74}, {15, 100.0f, false, 62}, {16, 160.0f, false, 64},
                        {4, 100.0f, false, 105}, {9, 120.0f, false, 106}, {14, 300.0f, false, 107},
                        {0, 100.5f, true, 79}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " width " << c.width << (c.largeText ? " large" : ""));
    CardFont& small = Font(CardStandardRendererBase::kPlaqueFont);
    CardFont& big = Font(CardStandardRendererBase::kLargePlaqueFont);
    small.texts.clear();
    big.texts.clear();
    (c.largeText ? big : small).textWidth = c.width;
    (c.largeText ? small : big).textWidth = 1000;  // the other font is not the one measured
    // Large text switches the font for both measuring and drawing. The other font's width of 1000
    // would force the widest background if it were measured by mistake.
    normal->SetLargeText(c.largeText);
    normal->RenderPlaqueText(c.kind, "Ancient", 0xFF80C0E0u, {});
    std::vector<DrawnSprite> drawn = Sprites();
    ASSERT_EQ(drawn.size(), 1u);
    ExpectSpriteAt(drawn[0], c.sprite, -5, c.largeText ? 241 : 243);
    // The background takes the colour passed for the text, so the plaque is tinted even though
    // only a text is asked for.
    EXPECT_EQ(drawn[0].colour, 0xFF80C0E0u);
    // For large text the background is stretched more in height than in width, to 16.8 by 20 here,
    // and it moves up by 2.
    EXPECT_NEAR(drawn[0].width, kSpriteSize * (c.largeText ? 1.05f : 1.0f), 0.01f);
    EXPECT_NEAR(drawn[0].height, kSpriteSize * (c.largeText ? 1.25f : 1.0f), 0.01f);
    CardFont& used = c.largeText ? big : small;
    ASSERT_EQ(used.texts.size(), 1u);
    EXPECT_TRUE((c.largeText ? small : big).texts.empty());
    EXPECT_EQ(used.texts[0].flags, 6u);
    EXPECT_FLOAT_EQ(used.texts[0].rect.left, -173);
    EXPECT_FLOAT_EQ(used.texts[0].rect.bottom, 278);
  }
  normal->SetLargeText(false);
}

// The gem's rectangle is 72 by 72 around (-158, -244) and so starts at (-194, -280). The text's
// rectangle is shifted 1 left and 5 up from there.
TEST_F(CardRendererTest, CostAndBadgeTextsAreSetInTheirMovedRectangles) {
  CardFont& cost = Font(CardStandardRendererBase::kCostFont);
  normal->RenderCostText(0, "3", 0xFFFFFFFFu, {});
  normal->RenderStatBadgeText(MakeCardCode(1, 2), 0, "12", 0xFF00FF00u, {});
  ASSERT_EQ(cost.texts.size(), 2u);
  EXPECT_FLOAT_EQ(cost.texts[0].rect.left, -195);
  EXPECT_FLOAT_EQ(cost.texts[0].rect.top, -285);
  EXPECT_FLOAT_EQ(cost.texts[0].scale, 0);  // unscaled
  EXPECT_FLOAT_EQ(cost.texts[0].lineSpacing, 1.2f);
  // Badge ordinal 2: x = 48, moved 1 right and 4 up, at three quarters.
  EXPECT_FLOAT_EQ(cost.texts[1].rect.left, 48 - 33 + 1);
  // The badge's rectangle reaches 33 above its centre at -258, which gives -291, and the 4 up make
  // it -295.
  EXPECT_FLOAT_EQ(cost.texts[1].rect.top, -295);
  EXPECT_FLOAT_EQ(cost.texts[1].scale, 0.75f);
  EXPECT_EQ(cost.texts[1].flags, 6u);
}

TEST_F(CardRendererTest, AnAddColourWithRedGreenOrBlueAddsAnAdditivePass) {
  struct Case {
    uint32_t add;
    bool additivePass;
  };
  // Alpha alone does not trigger the second pass, as the first row shows, while a single step of
  // one colour channel does, even with alpha 0.
  const Case cases[] = {{0xFF000000u, false}, {0x00010000u, true}, {0x00000001u, true}, {0x80FFFFFFu, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.add);
    CardPartPlacement p;
    p.addColour = c.add;
    p.multiplyColour = 0x80FF8040u;
    FixedTransform transform(p);
    normal->DrawFrame(0, transform);
    std::vector<DrawnSprite> drawn = Sprites();
    ASSERT_EQ(drawn.size(), c.additivePass ? 2u : 1u);
    EXPECT_FALSE(drawn[0].additive);
    EXPECT_EQ(drawn[0].colour, 0x80FF8040u);
    if (c.additivePass) {
      EXPECT_TRUE(drawn[1].additive);
      // The second pass is tinted too: its colour is the add colour multiplied channel by channel
      // with the multiply colour, so a faded part also fades its glow.
      EXPECT_EQ(drawn[1].colour, Vyr::Color::Modulate(Vyr::Color(c.add), Vyr::Color(0x80FF8040u)).argb);
    }
    // The blend mode must be back at 1 after either kind of draw, or whatever is drawn next would
    // be added to the screen as well.
    EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  }
}

// A rectangle is scaled about its own centre and then moved. The cost rectangle has half sizes of
// 36, which become 72 and 18, around a centre moved from (-158, -244) to (-148, -248).
TEST_F(CardRendererTest, PlacementsMoveAndScaleSpritesAndRectanglesIgnoreRotation) {
  CardPartPlacement p;
  p.offsetX = 10;
  p.offsetY = -4;
  p.scaleX = 2;
  p.scaleY = 0.5f;
  CardPartPlacement turned = p;
  turned.rotation = 0.7f;
  // The two transforms differ in rotation only, and both are held to the same expected rectangle,
  // which stays parallel to the axes.
  FixedTransform plain(p), rotated(turned);
  using Query = std::function<CardRect(CardRenderer&, CardPartTransform&)>;
  struct Case {
    const char* name;
    Query query;
    CardRect expected;
  };
  const Case cases[] = {
      {"cost", [](CardRenderer& r, CardPartTransform& t) { return r.GetCostRect(0, t); },
       {-158 - 72 + 10, -244 - 18 - 4, -158 + 72 + 10, -244 + 18 - 4}},
      {"badge", [](CardRenderer& r, CardPartTransform& t) { return r.GetStatBadgeRect(MakeCardCode(0, 1), 0, t); },
       {-18 - 66 + 10, -258 - 16.5f - 4, -18 + 66 + 10, -258 + 16.5f - 4}},
      {"title", [](CardRenderer& r, CardPartTransform& t) { return r.GetTitleRect(0, t); },
       {-300 + 10, -200 - 20 - 4, 300 + 10, -200 + 20 - 4}},
      {"description", [](CardRenderer& r, CardPartTransform& t) { return r.GetDescriptionRect(0, t); },
       {4 - 276 + 10, 155 - 34.5f - 4, 4 + 276 + 10, 155 + 34.5f - 4}},
      {"plaque", [](CardRenderer& r, CardPartTransform& t) { return r.GetPlaqueRect(0, t); },
       {-346 + 10, 248 - 15 - 4, 346 + 10, 248 + 15 - 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.query(*normal, plain), c.expected);
    EXPECT_EQ(c.query(*normal, rotated), c.expected);
  }
  // Each query asks for its part at the rectangle's centre.
  plain.calls.clear();
  // The transform gets the untransformed centre of the plaque, y = 248, and is asked once. An
  // effect that depends on the position, such as an explosion, needs that point to find its
  // direction.
  normal->GetPlaqueRect(0, plain);
  ASSERT_EQ(plain.calls.size(), 1u);
  EXPECT_EQ(plain.calls[0].part, CARD_PART_PLAQUE);
  EXPECT_FLOAT_EQ(plain.calls[0].y, 248);

  // A sprite takes the offset and the scale.
  normal->DrawCostGem(0, plain);
  std::vector<DrawnSprite> drawn = Sprites();
  ASSERT_EQ(drawn.size(), 1u);
  ExpectSpriteAt(drawn[0], 8, -148, -248);
  EXPECT_NEAR(drawn[0].width, 32, 0.01f);
  EXPECT_NEAR(drawn[0].height, 8, 0.01f);
}

// The three corners are one part, so the index is all a transform has to tell them apart. They are
// asked for and drawn in the same order.
TEST_F(CardRendererTest, CornersAskForTheirOwnIndex) {
  FixedTransform transform(CardPartPlacement{});
  normal->DrawCorners(2, transform);
  ASSERT_EQ(transform.calls.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(transform.calls[size_t(i)].part, CARD_PART_CORNERS);
    EXPECT_EQ(transform.calls[size_t(i)].index, i);
  }
  EXPECT_EQ(SpriteIds(), (std::vector<int32_t>{14, 13, 12}));
}

// Bad input must be skipped and not read out of bounds: ids below and above the sheet, no texture
// at all, and images left at their defaults.
TEST_F(CardRendererTest, SpritesOutsideTheSheetAndKindsOutsideTheTableDrawNothingOrTheOtherLook) {
  // Icons name their sprite from content: ids the icon sheet does not hold are skipped.
  for (int32_t id : {-1, kSheetSprites, 1 << 30}) normal->DrawIcon(0, sheet.Get(), id, MakeCardCode(0, 1), identity);
  normal->DrawIcon(0, nullptr, 5, MakeCardCode(0, 1), identity);
  normal->DrawArt(0, CardSpriteImage{nullptr, 5}, identity);
  normal->DrawArt(0, CardEffectImage{}, identity);
  normal->DrawTitleText(0, CardCachedImage{}, identity);
  EXPECT_TRUE(Sprites().empty());
  // A kind out of range looks like "any other type".
  normal->DrawFrame(99, identity);
  normal->DrawFrame(-3, identity);
  normal->DrawCorners(40, identity);
  // Two sprites from three calls: both frames fall back to 24, and the corners draw nothing
  // because the fallback look has none.
  EXPECT_EQ(SpriteIds(), (std::vector<int32_t>{24, 24}));
  // A sheet too short for the frame and corner ids draws only what it holds.
  Vyr::TextureManager::Get()->RemoveObject(sheet.Get());
  // The replacement has the same name but holds only ids 1 to 9. The old sheet is removed first so
  // that the name leads to the new one, and the renderer is built after the swap.
  StrongRef<Vyr::Texture> shortSheet = MakeSheet(CardStandardRendererBase::kSheet, 10);
  CardFrontStandardRendererNormal shortFront;
  shortFront.DrawFrame(3, identity);
  shortFront.DrawCorners(3, identity);
  shortFront.DrawCostGem(3, identity);
  shortFront.DrawStatBadge(MakeCardCode(2, 0), 3, identity);
  // For kind 3 the frame needs 21, the corners need 17, 16 and 15, and the badge needs 171, none
  // of which exist here. Only the cost gem's 8 is left, so one missing sprite does not stop the
  // others.
  EXPECT_EQ(SpriteIds(), (std::vector<int32_t>{8}));
}

// A cached text is drawn with its own render mode and post-process flags. The renderer has to put
// both back, as they are global and would change everything drawn later.
TEST_F(CardRendererTest, CachedTextsAreDrawnSharpenedAndTheStateComesBack) {
  Vyr::DynamicRenderCache cache(256, 256);
  const int32_t slot = CacheCostText(cache);
  ASSERT_GE(slot, 0);
  // Painting the block into the cache is itself a draw, so the log is emptied before the part
  // under test.
  Sprites();
  const int32_t mode = DX8::GraphicsState.renderMode;
  const uint32_t flags = DX8::GraphicsState.postProcessFlags;
  CardPartPlacement p;
  p.addColour = 0x00202020u;
  FixedTransform transform(p);
  normal->DrawCostText(0, CardCachedImage{&cache, slot}, transform);
  // Draws are batched, and the last batch reaches the device only when it is flushed. Without this
  // the log would lack the end of the text.
  DX8::FlushBatch(false);
  std::vector<const d3d9::RecordedCall*> draws = device->Draws();
  ASSERT_EQ(draws.size(), 2u);  // the text and its additive pass
  for (const d3d9::RecordedCall* draw : draws) EXPECT_EQ(draw->state->technique, "ZBiasWithSuperSampling");
  EXPECT_EQ(draws[1]->state->RenderState(d3d9::D3DRS_DESTBLEND), d3d9::DWORD(d3d9::D3DBLEND_ONE));
  EXPECT_EQ(DX8::GraphicsState.renderMode, mode);
  EXPECT_EQ(DX8::GraphicsState.postProcessFlags, flags);
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  ASSERT_EQ(transform.calls.size(), 1u);
  // Texts have a part of their own, separate from the cost gem, but the position passed along is
  // the gem's centre.
  EXPECT_EQ(transform.calls[0].part, CARD_PART_TEXTS);
  EXPECT_FLOAT_EQ(transform.calls[0].x, -158);
}

// The text's filter follows the device's caps: level 2 on a device that filters anisotropically (a GPU),
// none on one that reports a single level (a software rasteriser), through the effect and through the
// fixed pipeline alike.
TEST_F(CardRendererTest, CachedTextsAskForAnisotropyTwoOnAGpuAndNoneOnASoftwareRasteriser) {
  Vyr::DynamicRenderCache cache(256, 256);
  const int32_t slot = CacheCostText(cache);
  ASSERT_GE(slot, 0);
  Sprites();
  FixedTransform transform(CardPartPlacement{});
  // The levels the text's draws ran with and the anisotropy levels set on sampler 0 while drawing it.
  struct Drawn {
    std::vector<d3d9::DWORD> drawLevels, setLevels;
    std::vector<std::string> techniques;
  };
  // Sets the device's caps, flushes what is pending and clears the log, so the result holds only
  // what the text itself caused. Shader version 3 leads through the effect and version 1 through
  // the fixed pipeline, where the technique's name is empty.
  auto drawText = [&](d3d9::DWORD maxAnisotropy, d3d9::DWORD shaderVersion) {
    d3d9::RecordingConfig().maxAnisotropy = maxAnisotropy;
    d3d9::RecordingConfig().shaderVersionMajor = shaderVersion;
    DX8::FlushBatch(false);
    device->ClearLog();
    normal->DrawCostText(0, CardCachedImage{&cache, slot}, transform);
    DX8::FlushBatch(false);
    Drawn drawn;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      drawn.drawLevels.push_back(draw->state->samplerStates[0][d3d9::D3DSAMP_MAXANISOTROPY]);
      drawn.techniques.push_back(draw->state->technique);
    }
    // Looks at the calls as well as the state at each draw, because the calls also show whether a
    // level was set needlessly or put back afterwards.
    for (const d3d9::RecordedCall* set : device->CallsOf(d3d9::CallKind::SetSamplerState))
      if (set->stage == 0 && set->type == d3d9::D3DSAMP_MAXANISOTROPY) drawn.setLevels.push_back(set->value);
    return drawn;
  };
  const Drawn gpu = drawText(16, 3);
  EXPECT_EQ(gpu.techniques, (std::vector<std::string>{"ZBiasWithSuperSampling"}));
  EXPECT_EQ(gpu.drawLevels, (std::vector<d3d9::DWORD>{2}));
  EXPECT_EQ(gpu.setLevels, (std::vector<d3d9::DWORD>{2}));

  // The runs share the device's state, so their order matters. The GPU run left level 2 behind,
  // and the software run must therefore set 1 explicitly.
  const Drawn software = drawText(1, 3);
  EXPECT_EQ(software.techniques, (std::vector<std::string>{"ZBiasWithSuperSampling"}));
  EXPECT_EQ(software.drawLevels, (std::vector<d3d9::DWORD>{1}));
  EXPECT_EQ(software.setLevels, (std::vector<d3d9::DWORD>{1}));

  // Gives the fixed pipeline a known filter to start from, which is the one it has to restore
  // after the text.
  DX8::SetTextureFilter(0);
  const Drawn fixedGpu = drawText(16, 1);
  EXPECT_EQ(fixedGpu.techniques, (std::vector<std::string>{""}));
  EXPECT_EQ(fixedGpu.drawLevels, (std::vector<d3d9::DWORD>{2}));
  EXPECT_EQ(fixedGpu.setLevels, (std::vector<d3d9::DWORD>{2, 1}));  // sharpened, then back to the filter before

  const Drawn fixedSoftware = drawText(1, 1);
  EXPECT_EQ(fixedSoftware.techniques, (std::vector<std::string>{""}));
  EXPECT_EQ(fixedSoftware.drawLevels, (std::vector<d3d9::DWORD>{1}));
  // The level is already 1 from the restore in the run before, and the text wants 1 as well, so no
  // call is made.
  EXPECT_TRUE(fixedSoftware.setLevels.empty());
  // The recording configuration is global and would carry over into later tests. The checks above
  // do not end the test when they fail, so this line is still reached.
  d3d9::ResetRecordingConfig();
}

// An unknown style such as 7 gives the normal front. Renderers are kept by style number and not by
// class, so styles 3 and 7 are two objects of the same class, and asking again for 7 returns the
// same one.
TEST_F(CardRendererTest, ProviderHandsOutOneRendererPerStyle) {
  CardRendererProvider provider;
  // The provider makes itself the global instance when it is constructed, even as a local variable
  // here.
  EXPECT_EQ(CardRendererProvider::Instance(), &provider);
  EXPECT_EQ(provider.GetFrontStyle(), 3);
  std::shared_ptr<CardRenderer> seven = provider.GetRenderer(7);
  EXPECT_NE(dynamic_cast<CardFrontStandardRendererNormal*>(seven.get()), nullptr);
  EXPECT_EQ(provider.GetRenderer(7), seven);
  EXPECT_NE(provider.GetRenderer(3), seven);
  EXPECT_NE(dynamic_cast<CardBackProtoRenderer*>(provider.GetRenderer(0).get()), nullptr);
  EXPECT_NE(dynamic_cast<CardFrontProtoRenderer*>(provider.GetRenderer(1).get()), nullptr);
  EXPECT_NE(dynamic_cast<CardBackStandardRenderer*>(provider.GetRenderer(2).get()), nullptr);
  EXPECT_NE(dynamic_cast<CardFrontStandardRendererNormal*>(provider.GetRenderer(3).get()), nullptr);
  EXPECT_NE(dynamic_cast<CardFrontStandardRendererLarge*>(provider.GetRenderer(4).get()), nullptr);

  // Large cards: style 4 and large text, passed to every renderer made so far and to new ones.
  provider.ApplyCardUiSize(2, 1.25f);
  EXPECT_EQ(provider.GetFrontStyle(), 4);
  EXPECT_TRUE(provider.IsLargeText());
  EXPECT_FLOAT_EQ(seven->GetTextScale(), 1.25f);
  EXPECT_TRUE(seven->IsLargeText());
  // Style 9 was not asked for before the change, so its renderer must pick up the stored settings
  // when it is made.
  std::shared_ptr<CardRenderer> nine = provider.GetRenderer(9);
  EXPECT_FLOAT_EQ(nine->GetTextScale(), 1.25f);
  EXPECT_TRUE(nine->IsLargeText());
  // The prototype keeps its fixed scale.
  EXPECT_FLOAT_EQ(provider.GetRenderer(1)->GetTextScale(), 1.5f);
  EXPECT_FALSE(provider.GetRenderer(1)->IsLargeText());

  // Going back to a smaller size must reach the renderers already handed out too, since callers
  // such as this test keep their pointers.
  provider.ApplyCardUiSize(1, 1.0f);
  EXPECT_EQ(provider.GetFrontStyle(), 3);
  EXPECT_FALSE(seven->IsLargeText());
  EXPECT_FLOAT_EQ(seven->GetTextScale(), 1.0f);
}

// The prototype card: untextured shapes in the kind's colours.
struct DrawnShape {
  // The bounding box of one quad or triangle together with the colour of its first vertex, so a
  // shape is assumed to be of one colour.
  size_t vertices;
  uint32_t colour;
  float left, top, right, bottom;
};

class CardProtoRendererTest : public CardRendererTest {
 protected:
  std::vector<DrawnShape> Shapes() {
    // Flushes first so that shapes still waiting in the batch are counted, and clears the log at
    // the end so that the next call starts empty.
    DX8::FlushBatch(false);
    std::vector<DrawnShape> out;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      const auto& v = draw->vertices;
      // Quads come as two primitives over four vertices, triangles as one over three.
      const size_t per = draw->value && v.size() == 3 * size_t(draw->value) ? 3 : 4;
      // Draws may hold several shapes in one batch. Two quads are 8 vertices and 4 primitives, and
      // as 3 * 4 is not 8 they are read in fours. Writing the limit as a sum keeps an empty draw
      // from wrapping below zero.
      for (size_t q = 0; q + per - 1 < v.size(); q += per) {
        DrawnShape s{per, v[q].color, v[q].x, v[q].y, v[q].x, v[q].y};
        for (size_t i = q; i < q + per; ++i) {
          s.left = std::min(s.left, v[i].x);
          s.right = std::max(s.right, v[i].x);
          s.top = std::min(s.top, v[i].y);
          s.bottom = std::max(s.bottom, v[i].y);
        }
        out.push_back(s);
      }
    }
    device->ClearLog();
    return out;
  }
  CardFrontProtoRenderer front;
  CardBackProtoRenderer protoBack;
};

// The front is a frame of four bands that leaves the middle open for the art: of 640 in height,
// 120 and 240 are taken by the top and bottom. The back is a single rectangle over the whole 480
// by 640, in a colour of its own for each kind.
TEST_F(CardProtoRendererTest, FrameBandsAndBackTakeTheKindsColours) {
  struct Case {
    int32_t kind;
    uint32_t front, back;
  };
  const Case cases[] = {{0, 0xFFC82828u, 0xFFA02828u}, {4, 0xFFC80000u, 0xFFA00000u}, {7, 0xFF28C828u, 0xFF28A028u},
                        {9, 0xFF00C800u, 0xFF00A000u}, {13, 0xFF2828C8u, 0xFF2828A0u}, {14, 0xFF0000C8u, 0xFF0000A0u},
                        {15, 0xFFC8C8C8u, 0xFFA0A0A0u}, {16, 0xFF141414u, 0xFF282828u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    front.DrawFrame(c.kind, identity);
    std::vector<DrawnShape> bands = Shapes();
    ASSERT_EQ(bands.size(), 4u);
    for (const DrawnShape& b : bands) EXPECT_EQ(b.colour, c.front);
    EXPECT_FLOAT_EQ(bands[0].right - bands[0].left, 100);  // left band
    EXPECT_FLOAT_EQ(bands[2].bottom - bands[2].top, 120);  // top band
    EXPECT_FLOAT_EQ(bands[3].bottom - bands[3].top, 240);  // bottom band
    protoBack.DrawFrame(c.kind, identity);
    std::vector<DrawnShape> whole = Shapes();
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].colour, c.back);
    EXPECT_FLOAT_EQ(whole[0].left, -240);
    EXPECT_FLOAT_EQ(whole[0].bottom, 320);
  }
}

TEST_F(CardProtoRendererTest, TheFrontHasThreeCornersAndTheBackFour) {
  front.DrawCorners(0, identity);
  std::vector<DrawnShape> corners = Shapes();
  ASSERT_EQ(corners.size(), 3u);
  for (const DrawnShape& c : corners) {
    EXPECT_EQ(c.vertices, 3u);
    EXPECT_EQ(c.colour, 0xFF404040u);
    EXPECT_FLOAT_EQ(c.right - c.left, 80);
  }
  // The corner runs from 170 to 250 and so sticks out 10 beyond the card's edge at 240, just as
  // its top at -330 lies 10 above the card's -320.
  EXPECT_FLOAT_EQ(corners[0].left, 170);
  EXPECT_FLOAT_EQ(corners[0].top, -330);
  protoBack.DrawCorners(0, identity);
  corners = Shapes();
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_EQ(corners[3].colour, 0xFF222222u);
  // The fourth triangle is the top-left one, the corner that the front fills with its cost gem.
  EXPECT_FLOAT_EQ(corners[3].left, -250);
  EXPECT_FLOAT_EQ(corners[3].top, -330);
  // The back draws nothing else.
  protoBack.DrawCostGem(0, identity);
  protoBack.DrawArt(0, CardSpriteImage{}, identity);
  EXPECT_TRUE(Shapes().empty());
}

// The prototype takes the calls for text scale and large text but ignores them, so a provider can
// pass its settings to all renderers without asking for their type.
TEST_F(CardProtoRendererTest, GeometryIsFixedAndTheTextScaleStaysOneAndAHalf) {
  front.SetTextScale(3.0f);
  front.SetLargeText(true);
  EXPECT_FLOAT_EQ(front.GetTextScale(), 1.5f);
  EXPECT_FALSE(front.IsLargeText());
  EXPECT_EQ(front.GetCardSize(), (CardPoint{480, 640}));
  EXPECT_EQ(front.GetIconPosition(2, 4, 0, identity), (CardPoint{-140, 0}));
  EXPECT_EQ(front.GetMarkerPosition(0, identity), (CardPoint{150, -324}));
  // The badge is 40 by 40 and straddles the top edge at -320, reaching 20 to either side of it.
  EXPECT_EQ(front.GetStatBadgeRect(MakeCardCode(0, 1), 0, identity), (CardRect{-152, -340, -112, -300}));
  front.DrawCostGem(0, identity);
  std::vector<DrawnShape> gem = Shapes();
  ASSERT_EQ(gem.size(), 1u);
  EXPECT_EQ(gem[0].colour, 0xFF604040u);
  EXPECT_FLOAT_EQ(gem[0].left, -260);
  EXPECT_FLOAT_EQ(gem[0].bottom, -280);
}

}  // namespace
