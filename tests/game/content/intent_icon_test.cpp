// The monster intent icon and its block indicator as drawn on the recording device.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/easing.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/text/font_manager.h"
#include "game/content/monster_intent_icon.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using Vyr::StrongRef;

// Records the scaled rectangle texts it is asked to draw.
class RecordingFont : public Vyr::Font {
 public:
  struct Text {
    Vyr::TextRect rect;
    uint32_t flags;
    std::string text;
    float scale;
    uint32_t colour;
    float lineSpacing;
  };
  using Font::Font;
  // Draws nothing and does not call the base. The text is copied into a string, so a record stays
  // valid after the caller's buffer is gone.
  void RenderTextInRectScaled(const Vyr::TextRect& rect, float, uint32_t flags, const char* text, float scale,
                              uint32_t colour, float lineSpacing, uint32_t, const Vyr::SpriteInfo*) override {
    texts.push_back({rect, flags, text, scale, colour, lineSpacing});
  }
  // Grows with every draw, so a test clears it before drawing again if it wants index 0 to be the
  // newest left number.
  std::vector<Text> texts;
};

// One quad as it reached the device. The sprite is an index into the test texture, or 0 when no
// sprite matched.
struct DrawnSprite {
  uint32_t sprite;
  uint32_t colour;
  float width;   // on screen
  float centreY;
  uint32_t destinationBlend;
};

class IntentIconTest : public TextureTest::RenderFixture {
 protected:
  // The texture and font are registered under the names the block indicator declares before the
  // icon is created, so both can already be found by then.
  void SetUp() override {
    RenderFixture::SetUp();
    gui = new Vyr::Texture(DskBlockIndicator::kTexture);
    ASSERT_TRUE(gui->CreateEmpty(1024, 1024));
    // Sprite i sits in its own 32-pixel cell; its size varies so panel rectangles tell them apart.
    for (int i = 1; i < 800; ++i) {
      // Sprite 235, for example, lies at x 352, y 224 and is 19 by 10. The largest size is 23 by
      // 14, so no sprite leaves its cell. Counting starts at 1 because the texture already has a
      // sprite 0, as the returned index shows.
      int x = (i % 32) * 32, y = (i / 32) * 32;
      int w = 16 + i % 8, h = 10 + i % 5;
      ASSERT_EQ(gui->AddSpriteEx(x, y, x + w, y + h, 0, 0), i);
    }
    Vyr::TextureManager::Get()->InsertObject(gui.Get());
    font = new RecordingFont(DskBlockIndicator::kFont);
    Vyr::FontManager::Get()->InsertObject(font.Get());
    icon = std::make_unique<DskMonsterIntentIcon>();
    Drawn();
    log->lines.clear();
  }
  // Runs against the order of SetUp: the icon goes first and the base last, so the test's own
  // references are dropped before the render fixture is taken down.
  void TearDown() override {
    icon.reset();
    font.Reset();
    gui.Reset();
    RenderFixture::TearDown();
  }
  // The sprites drawn since the last call, by the texture position of their first corner, placed on
  // the screen through the transform of their draw call.
  std::vector<DrawnSprite> Sprites() {
    // Quads are collected in a batch; without the flush the latest ones would not be in the
    // device's log yet.
    DX8::FlushBatch(false);
    std::vector<DrawnSprite> out;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      const auto& v = draw->vertices;
      const d3d9::D3DXMATRIX& m = draw->state->view;
      // The matrix is applied to a row vector, so the translation comes from the fourth row.
      auto screenX = [&](const d3d9::RecordedVertex& p) { return p.x * m._11 + p.y * m._21 + m._41; };
      auto screenY = [&](const d3d9::RecordedVertex& p) { return p.x * m._12 + p.y * m._22 + m._42; };
      // Four vertices make one quad; an incomplete group at the end is ignored.
      for (size_t q = 0; q + 3 < v.size(); q += 4) {
        uint32_t found = 0;
        for (uint32_t i = 0; i < gui->GetSpriteCount(); ++i) {
          const Vyr::SpriteRecord& s = gui->GetSprite(i);
          // The tolerance is far below one texel, which is 1/1024 or about 0.001, so neighbouring
          // sprites cannot be confused.
          if (std::fabs(s.left - v[q].u) < 1e-5f && std::fabs(s.top - v[q].v) < 1e-5f) found = i;
        }
        // Vertex 1 shares the top edge with vertex 0 and vertex 2 lies on the opposite edge, which
        // gives the width and the vertical centre.
        out.push_back({found, v[q].color, screenX(v[q + 1]) - screenX(v[q]), (screenY(v[q]) + screenY(v[q + 2])) / 2,
                       draw->state->RenderState(d3d9::D3DRS_DESTBLEND)});
      }
    }
    // Clearing here is what limits the next call to newer draws.
    device->ClearLog();
    return out;
  }
  std::vector<uint32_t> SpriteIds() {
    std::vector<uint32_t> ids;
    for (const DrawnSprite& s : Sprites()) ids.push_back(s.sprite);
    return ids;
  }
  // The unscaled size in the texture, the measure for the scaled widths found on screen.
  float Width(uint32_t sprite) const { return static_cast<float>(gui->GetSprite(sprite).width); }
  float Height(uint32_t sprite) const { return static_cast<float>(gui->GetSprite(sprite).height); }

  StrongRef<Vyr::Texture> gui;
  StrongRef<RecordingFont> font;
  std::unique_ptr<DskMonsterIntentIcon> icon;
};

TEST_F(IntentIconTest, PanelSpritesFollowTheDigitClassAndKind) {
  using I = DskMonsterIntentIcon;
  // The class rises by one with each digit from three digits on: 100 is class 1, 1000 class 2 and
  // 5000000 class 5. Everything tested below 100 is class 0.
  EXPECT_EQ(I::GetDigitClass(99), 0);
  EXPECT_EQ(I::GetDigitClass(100), 1);
  EXPECT_EQ(I::GetDigitClass(1000), 2);
  EXPECT_EQ(I::GetDigitClass(99999), 3);
  EXPECT_EQ(I::GetDigitClass(999999), 4);
  EXPECT_EQ(I::GetDigitClass(5000000), 5);
  EXPECT_EQ(I::GetPanelSprite(I::LEFT, 5, 2), 421u);
  EXPECT_EQ(I::GetPanelSprite(I::RIGHT, 3, 2), 425u);
  EXPECT_EQ(I::GetPanelSprite(I::RIGHT, 3, 1), 244u);
  EXPECT_EQ(I::GetPanelSprite(I::RIGHT, 5, 0), 247u);

  struct Case {
    int32_t value;
    int32_t kind;
    uint32_t left;
    uint32_t right;
  };
  // The left panel of kind 0 stays at 240 from 1000 to 5000000 while the right one goes on from
  // 241 to 247. Kind 1 shares the left panel 224 with kind 0 and differs on the right.
  const Case cases[] = {{99, 0, 224, 235}, {100, 0, 237, 238}, {1000, 0, 240, 241}, {5000000, 0, 240, 247},
                        {99, 1, 224, 236}, {100, 2, 420, 423}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " kind " << c.kind);
    icon->kind = c.kind;
    // Equal previous and current values mean no change to show, so the rows differ in value and
    // kind alone.
    icon->leftValue = icon->leftPreviousValue = c.value;
    icon->rightValue = icon->rightPreviousValue = c.value;
    icon->Draw(200, 300, 0);
    EXPECT_EQ(SpriteIds(), (std::vector<uint32_t>{c.left, c.right}));
  }
}

TEST_F(IntentIconTest, NumbersAreTintedByTheirChangeAndPop) {
  icon->leftPreviousValue = 10;
  icon->leftValue = 7;
  // Starts the pop of the left number only. It lasts 0.25 s, going from 0.75 up to 1 and back, so
  // the right number at rest has the same scale as the left one at its start.
  icon->leftPop = 0;
  icon->rightPreviousValue = 5;
  icon->rightValue = 5;
  icon->Draw(200, 300, 0);
  ASSERT_EQ(font->texts.size(), 2u);
  EXPECT_EQ(font->texts[0].text, "7");
  EXPECT_EQ(font->texts[0].colour, 0xFFFF5E46u);  // shrank: orange-red
  EXPECT_FLOAT_EQ(font->texts[0].scale, 0.75f);   // the pop starts small
  EXPECT_EQ(font->texts[0].flags, 6u);
  EXPECT_FLOAT_EQ(font->texts[0].lineSpacing, 1.2f);
  EXPECT_EQ(font->texts[1].text, "5");
  EXPECT_EQ(font->texts[1].colour, 0xFFFFFFFFu);  // unchanged: white
  EXPECT_FLOAT_EQ(font->texts[1].scale, 0.75f);

  // Half way the number is at full size, at the end back to three quarters.
  icon->Update(0.125f, nullptr, 200, 300);
  // Only the current value is changed; the tint comes from comparing it with the previous value of
  // 5 at the time of drawing.
  icon->rightValue = 9;
  font->texts.clear();
  icon->Draw(200, 300, 0);
  EXPECT_NEAR(font->texts[0].scale, 1.0f, 1e-5f);
  EXPECT_EQ(font->texts[1].colour, 0xFF63F627u);  // grew: green
  icon->Update(0.125f, nullptr, 200, 300);
  font->texts.clear();
  icon->Draw(200, 300, 0);
  EXPECT_FLOAT_EQ(font->texts[0].scale, 0.75f);

  // The text rectangle is the panel's, one lower for kind 2.
  Vyr::TextRect left = icon->GetLeftPanelRect(199, 300);
  EXPECT_FLOAT_EQ(font->texts[0].rect.left, left.left);
  EXPECT_FLOAT_EQ(font->texts[0].rect.top, left.top);
  icon->kind = 2;
  font->texts.clear();
  icon->Draw(200, 300, 0);
  EXPECT_FLOAT_EQ(font->texts[0].rect.top, icon->GetLeftPanelRect(199, 300).top + 1);
  EXPECT_FLOAT_EQ(font->texts[0].rect.bottom, 301);
}

TEST_F(IntentIconTest, FadeSetsTheAlphaOfPanelsAndNumbers) {
  icon->fadeFrom = 0;
  icon->fadeTo = 1;
  icon->fadeProgress = 0;
  icon->Draw(200, 300, 0);
  for (const DrawnSprite& s : Sprites()) EXPECT_EQ(s.colour >> 24, 0u);
  EXPECT_EQ(font->texts[0].colour >> 24, 0u);
  // Half of the 0.5 s fade: 0.5 times 255 is 127.5, cut down to 127, which is the 0x7F expected
  // below for panels and numbers alike.
  icon->Update(0.25f, nullptr, 200, 300);
  EXPECT_FALSE(icon->fadeFinished);
  font->texts.clear();
  icon->Draw(200, 300, 0);
  for (const DrawnSprite& s : Sprites()) EXPECT_EQ(s.colour, 0x7FFFFFFFu);
  EXPECT_EQ(font->texts[0].colour, 0x7FFFFFFFu);
  icon->Update(0.25f, nullptr, 200, 300);
  EXPECT_TRUE(icon->fadeFinished);
  icon->Update(0.25f, nullptr, 200, 300);
  // The flag marks the one update in which the fade ends and is cleared by the next, so a caller
  // has to read it in between.
  EXPECT_FALSE(icon->fadeFinished);
}

TEST_F(IntentIconTest, TheIntentGlowsAndGrowsAboveTheAnchor) {
  icon->intentSprite = 500;
  icon->appearFrom = 0;
  icon->appearTo = 1;
  icon->appearProgress = 0;
  icon->Update(0.25f, nullptr, 200, 300);  // appear value 0.5
  icon->Draw(200, 300, 0);
  std::vector<DrawnSprite> drawn = Sprites();
  ASSERT_EQ(drawn.size(), 4u);
  // The drawing order is left panel, right panel, glow, intent; the glow has to come before the
  // intent to lie behind it.
  const DrawnSprite& glow = drawn[2];
  const DrawnSprite& intent = drawn[3];
  EXPECT_EQ(glow.sprite, DskMonsterIntentIcon::kGlowSprite);
  EXPECT_EQ(intent.sprite, 500u);
  float f = Vyr::EaseElastic(0.5f);
  // The opacity factor runs twice as fast as the scale and is capped at 1, as the elastic ease can
  // overshoot.
  float e = std::min(1.0f, 2 * f);
  EXPECT_NEAR(glow.width, 1.2f * f * Width(77), 1e-3f);
  EXPECT_NEAR(intent.width, f * Width(500), 1e-3f);
  EXPECT_EQ(glow.colour & 0xFFFFFFu, 0xB43C1Eu);
  EXPECT_EQ(glow.destinationBlend, uint32_t(d3d9::D3DBLEND_ONE));             // added
  EXPECT_EQ(intent.destinationBlend, uint32_t(d3d9::D3DBLEND_INVSRCALPHA));  // blended
  // At the half-way point the cosine is about 0, so the alpha is about 64 times e before it is cut
  // to an integer.
  EXPECT_EQ(glow.colour >> 24, uint32_t(128.0f * e * (std::cos(0.5f * 3.14159265f - 3.14159265f) + 1) / 2));
  EXPECT_EQ(intent.colour, 0xFFFFFFFFu);
  // The centre moves down by half the scaled height, so the top edge stays at 264 and the sprite
  // grows downwards from there.
  EXPECT_NEAR(intent.centreY, 300 - 36 + f * Height(500) / 2, 1e-3f);
  // The glow switches to additive blending in shared graphics state. It has to be put back, or
  // whatever is drawn next would be added too.
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  EXPECT_EQ(DX8::GraphicsState.colorOperation, 1);

  // Hidden again, the icon shrinks with the back ease and then nothing shows.
  icon->appearFrom = 1;
  icon->appearTo = 0;
  icon->appearProgress = 1;
  icon->Draw(200, 300, 0);
  drawn = Sprites();
  // At the end of shrinking the glow and the intent are still submitted, with the intent at alpha
  // 0. Only an intent sprite of 0 leaves the two panels alone.
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[3].colour >> 24, 0u);
  icon->intentSprite = 0;
  icon->Draw(200, 300, 0);
  EXPECT_EQ(SpriteIds(), (std::vector<uint32_t>{224, 235}));
}

TEST_F(IntentIconTest, TheBlockIndicatorSpreadsThePanelsAndShowsItsSprite) {
  Vyr::TextRect bounds = icon->GetBounds(200, 300);
  EXPECT_FLOAT_EQ(bounds.left, 199 - Width(224) + 21);
  // Sprite 224 is 14 high, so the top is 300 - 14 + 6 = 292.
  EXPECT_FLOAT_EQ(bounds.top, 300 - Height(224) + 6);
  EXPECT_FLOAT_EQ(bounds.right, 201 + Width(235) - 20);
  EXPECT_FLOAT_EQ(bounds.bottom, 300);

  DskBlockIndicator& block = icon->GetBlockIndicator();
  EXPECT_EQ(block.spriteA, 312u);
  block.SetBlock(5, 0);
  // One second in four steps lets both the indicator's appearance and the spreading of the panels
  // finish.
  for (int i = 0; i < 4; ++i) icon->Update(0.25f, nullptr, 200, 300);
  EXPECT_FLOAT_EQ(icon->GetPanelSpread(), 11.0f);
  bounds = icon->GetBounds(200, 300);
  // The spread is measured from the anchor: the panels stand at 200 - 11 = 189 and 200 + 11 = 211,
  // against 199 and 201 without a block.
  EXPECT_FLOAT_EQ(bounds.left, 189 - Width(224) + 21);
  EXPECT_FLOAT_EQ(bounds.right, 211 + Width(235) - 20);
  font->texts.clear();
  icon->Draw(200, 300, 0);
  EXPECT_EQ(SpriteIds(), (std::vector<uint32_t>{224, 235, 312}));
  ASSERT_EQ(font->texts.size(), 3u);
  EXPECT_EQ(font->texts[2].text, "5");
  EXPECT_FLOAT_EQ(font->texts[2].rect.left, 186);

  // The marks pick the immunity icon, shown as the alternative look.
  icon->stunMark = true;
  // RefreshMarks turns the marks and the kind into sprites, so it is called after each change of
  // those fields.
  icon->RefreshMarks();
  EXPECT_EQ(block.spriteB, 428u);
  EXPECT_EQ(block.GetKind(), 1);
  for (int i = 0; i < 4; ++i) icon->Update(0.25f, nullptr, 200, 300);
  icon->Draw(200, 300, 0);
  // The block of 5 is still set, but the alternative look replaces the block sprite instead of
  // joining it.
  EXPECT_EQ(SpriteIds(), (std::vector<uint32_t>{224, 235, 428}));
  icon->freezeMark = true;
  icon->kind = 2;
  icon->RefreshMarks();
  EXPECT_EQ(block.spriteA, 446u);
  EXPECT_EQ(block.spriteB, 768u);
}

TEST_F(IntentIconTest, BlockIndicatorPopsInCrushesOutAndShortensLargeNumbers) {
  DskBlockIndicator block;
  block.Init();
  block.spriteA = 312;
  block.SetBlock(5, 0);
  // The change takes 0.5 s. Half way the sprite is wider than its final 16 pixels, and the second
  // quarter settles it at exactly that size.
  block.Update(0.25f);  // half way: overshoot above 1
  block.Draw(0xFFFFFFFFu, 100, 100);
  std::vector<DrawnSprite> drawn = Sprites();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_GT(drawn[0].width, Width(312) * 1.0f);
  block.Update(0.25f);
  EXPECT_TRUE(block.justShown);
  block.Draw(0xFFFFFFFFu, 100, 100);
  EXPECT_NEAR(Sprites()[0].width, Width(312), 1e-3f);
  // Dropping to 0 hides it; by the middle of the fade nothing is drawn.
  block.SetBlock(0, 0);
  block.Update(0.25f);
  block.Draw(0xFFFFFFFFu, 100, 100);
  EXPECT_TRUE(Sprites().empty());
  // Only the kind turning to 1 shows the other icon, without a number.
  block.spriteB = 428;
  // The block stays 0 here, so the change of kind alone has to start the appearance.
  block.SetBlock(0, 1);
  block.Update(0.5f);
  font->texts.clear();
  block.Draw(0xFFFFFFFFu, 100, 100);
  EXPECT_EQ(SpriteIds(), (std::vector<uint32_t>{428}));
  EXPECT_TRUE(font->texts.empty());
  // Four digits are still written in full; the five-digit number is shortened to thousands and the
  // seven-digit one to millions.
  EXPECT_EQ(DskBlockIndicator::ShortNumberText(9999), "9999");
  EXPECT_EQ(DskBlockIndicator::ShortNumberText(12345), "12k");
  EXPECT_EQ(DskBlockIndicator::ShortNumberText(3400000), "3M");
}

TEST_F(IntentIconTest, MarksChooseTheFrameAndTheImmunityIcon) {
  struct Case {
    int32_t kind;
    bool freeze, stun;
    uint32_t frame, icon;
    int32_t shown;
  };
  // Each row starts from a fresh bar whose icon sprite is 1, so "kept" shows as 1.
  const Case cases[] = {
      {0, true, true, 312, 766, 1},  {2, true, true, 446, 768, 1},  {0, true, false, 312, 765, 1},
      {2, true, false, 446, 767, 1}, {0, false, true, 312, 428, 1}, {2, false, true, 446, 429, 1},
      {1, false, true, 312, 428, 1}, {1, true, true, 312, 766, 1},  {2, false, false, 446, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << c.freeze << c.stun);
    // Hides the fixture's icon of the same name, so no sprite or mark carries over from the row
    // before.
    DskMonsterIntentIcon icon;
    icon.GetBlockIndicator().spriteB = 1;
    icon.kind = c.kind;
    icon.freezeMark = c.freeze;
    icon.stunMark = c.stun;
    icon.RefreshMarks();
    EXPECT_EQ(icon.GetBlockIndicator().spriteA, c.frame);
    EXPECT_EQ(icon.GetBlockIndicator().spriteB, c.icon);
    EXPECT_EQ(icon.GetBlockIndicator().GetKind(), c.shown);
  }
  // Clearing both marks hides the icon and keeps its sprite.
  DskMonsterIntentIcon icon;
  icon.kind = 2;
  icon.stunMark = true;
  icon.RefreshMarks();
  icon.stunMark = false;
  icon.RefreshMarks();
  EXPECT_EQ(icon.GetBlockIndicator().spriteB, 429u);
  EXPECT_EQ(icon.GetBlockIndicator().GetKind(), 0);
}

}  // namespace
