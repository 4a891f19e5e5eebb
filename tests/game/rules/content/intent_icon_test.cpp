// The monster intent icon and its block indicator as drawn on the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "dungeon/scene/part_fx_obj.h"
#include "engine/anim/easing.h"
#include "engine/fx/rect_emitter.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/text/font_manager.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_intent_icon.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/engine/text/recording_font.h"

namespace {

using Vyr::StrongRef;

using TextTest::RecordingFont;

struct DrawnSprite {
  uint32_t sprite;
  uint32_t colour;
  float width;   // on screen
  float centreY;
  uint32_t destinationBlend;
};

class IntentIconTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    gui = new Vyr::Texture(DskBlockIndicator::kTexture);
    ASSERT_TRUE(gui->CreateEmpty(1024, 1024));
    // Sprite i sits in its own 32-pixel cell; its size varies so panel rectangles tell them apart.
    for (int i = 1; i < 800; ++i) {
      int x = (i % 32) * 32, y = (i / 32) * 32;
      int w = 16 + i % 8, h = 10 + i % 5;
      ASSERT_EQ(gui->AddSpriteEx(x, y, x + w, y + h, 0, 0), i);
    }
    Vyr::TextureManager::Get()->InsertObject(gui.Get());
    font = new RecordingFont(DskBlockIndicator::kFont);
    Vyr::FontManager::Get()->InsertObject(font.Get());
    icon = std::make_unique<DskMonsterIntentIcon>();
    Drawn();
    log->Clear();
  }
  void TearDown() override {
    icon.reset();
    effects.clear();
    font.Reset();
    gui.Reset();
    RenderFixture::TearDown();
  }
  // The sprites drawn since the last call, by the texture position of their first corner, placed on
  // the screen through the transform of their draw call.
  std::vector<DrawnSprite> Sprites() {
    std::vector<DrawnSprite> out;
    for (const SheetQuad& q : DrawnSheetQuads(gui.Get()))
      out.push_back({uint32_t(std::max(q.sprite, 0)), q.corners[0].color, q.x[1] - q.x[0], (q.y[0] + q.y[2]) / 2,
                     q.draw->state->RenderState(d3d9::D3DRS_DESTBLEND)});
    device->ClearLog();
    return out;
  }
  std::vector<uint32_t> SpriteIds() {
    std::vector<uint32_t> ids;
    for (const DrawnSprite& s : Sprites()) ids.push_back(s.sprite);
    return ids;
  }
  // A known effect that emits 40 particles a second, each living a second, drawn with `sprite`; the
  // fixture holds it, as the manager does not.
  void EmittingEffect(const char* name, uint32_t sprite) {
    Vyr::StrongRef<Vyr::ParticleEffect> effect = DungeonTest::KnownEffect(name);
    auto* emitter = new Vyr::RectEmitter("emitter");
    emitter->SetRectSize({0, 0});
    emitter->speed = {0, 0};
    emitter->emitRate = 40;
    emitter->partLife = {1.0f, 1.0f};
    emitter->spriteId = {sprite, sprite};
    emitter->SetTexture(gui.Get());
    effect->InsertObject(emitter);
    effects.push_back(effect);
  }
  float Width(uint32_t sprite) const { return static_cast<float>(gui->GetSprite(sprite).width); }
  float Height(uint32_t sprite) const { return static_cast<float>(gui->GetSprite(sprite).height); }

  StrongRef<Vyr::Texture> gui;
  StrongRef<RecordingFont> font;
  std::unique_ptr<DskMonsterIntentIcon> icon;
  std::vector<StrongRef<Vyr::ParticleEffect>> effects;
};

TEST_F(IntentIconTest, PanelSpritesFollowTheDigitClassAndKind) {
  using I = DskMonsterIntentIcon;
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
  const Case cases[] = {{99, 0, 224, 235}, {100, 0, 237, 238}, {1000, 0, 240, 241}, {5000000, 0, 240, 247},
                        {99, 1, 224, 236}, {100, 2, 420, 423}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " kind " << c.kind);
    icon->kind = c.kind;
    icon->leftValue = icon->leftPreviousValue = c.value;
    icon->rightValue = icon->rightPreviousValue = c.value;
    icon->Draw(200, 300, 0);
    EXPECT_EQ(SpriteIds(), (std::vector<uint32_t>{c.left, c.right}));
  }
}

TEST_F(IntentIconTest, NumbersAreTintedByTheirChangeAndPop) {
  icon->leftPreviousValue = 10;
  icon->leftValue = 7;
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
  icon->Update(0.25f, nullptr, 200, 300);
  EXPECT_FALSE(icon->fadeFinished);
  font->texts.clear();
  icon->Draw(200, 300, 0);
  for (const DrawnSprite& s : Sprites()) EXPECT_EQ(s.colour, 0x7FFFFFFFu);
  EXPECT_EQ(font->texts[0].colour, 0x7FFFFFFFu);
  icon->Update(0.25f, nullptr, 200, 300);
  EXPECT_TRUE(icon->fadeFinished);
  icon->Update(0.25f, nullptr, 200, 300);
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
  const DrawnSprite& glow = drawn[2];
  const DrawnSprite& intent = drawn[3];
  EXPECT_EQ(glow.sprite, DskMonsterIntentIcon::kGlowSprite);
  EXPECT_EQ(intent.sprite, 500u);
  float f = Vyr::EaseElastic(0.5f);
  float e = std::min(1.0f, 2 * f);
  EXPECT_NEAR(glow.width, 1.2f * f * Width(77), 1e-3f);
  EXPECT_NEAR(intent.width, f * Width(500), 1e-3f);
  EXPECT_EQ(glow.colour & 0xFFFFFFu, 0xB43C1Eu);
  EXPECT_EQ(glow.destinationBlend, uint32_t(d3d9::D3DBLEND_ONE));             // added
  EXPECT_EQ(intent.destinationBlend, uint32_t(d3d9::D3DBLEND_INVSRCALPHA));  // blended
  EXPECT_EQ(glow.colour >> 24, uint32_t(128.0f * e * (std::cos(0.5f * 3.14159265f - 3.14159265f) + 1) / 2));
  EXPECT_EQ(intent.colour, 0xFFFFFFFFu);
  EXPECT_NEAR(intent.centreY, 300 - 36 + f * Height(500) / 2, 1e-3f);
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  EXPECT_EQ(DX8::GraphicsState.colorOperation, 1);

  // Hidden again, the icon shrinks with the back ease and then nothing shows.
  icon->appearFrom = 1;
  icon->appearTo = 0;
  icon->appearProgress = 1;
  icon->Draw(200, 300, 0);
  drawn = Sprites();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[3].colour >> 24, 0u);
  icon->intentSprite = 0;
  icon->Draw(200, 300, 0);
  EXPECT_EQ(SpriteIds(), (std::vector<uint32_t>{224, 235}));
}

TEST_F(IntentIconTest, TheBlockIndicatorSpreadsThePanelsAndShowsItsSprite) {
  Vyr::TextRect bounds = icon->GetBounds(200, 300);
  EXPECT_FLOAT_EQ(bounds.left, 199 - Width(224) + 21);
  EXPECT_FLOAT_EQ(bounds.top, 300 - Height(224) + 6);
  EXPECT_FLOAT_EQ(bounds.right, 201 + Width(235) - 20);
  EXPECT_FLOAT_EQ(bounds.bottom, 300);

  DskBlockIndicator& block = icon->GetBlockIndicator();
  EXPECT_EQ(block.spriteA, 312u);
  block.SetBlock(5, 0);
  for (int i = 0; i < 4; ++i) icon->Update(0.25f, nullptr, 200, 300);
  EXPECT_FLOAT_EQ(icon->GetPanelSpread(), 11.0f);
  bounds = icon->GetBounds(200, 300);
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
  icon->RefreshMarks();
  EXPECT_EQ(block.spriteB, 428u);
  EXPECT_EQ(block.GetKind(), 1);
  for (int i = 0; i < 4; ++i) icon->Update(0.25f, nullptr, 200, 300);
  icon->Draw(200, 300, 0);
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
  block.SetBlock(0, 1);
  block.Update(0.5f);
  font->texts.clear();
  block.Draw(0xFFFFFFFFu, 100, 100);
  EXPECT_EQ(SpriteIds(), (std::vector<uint32_t>{428}));
  EXPECT_TRUE(font->texts.empty());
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

// A block that breaks shatters: the crush plays only when a block of 1 or more falls to 0, and its
// particles show over the place of the shield while the shield itself has shrunk away.
TEST_F(IntentIconTest, ABrokenBlockPlaysTheCrush) {
  EmittingEffect(DskBlockIndicator::kCrushEffect, 700);
  struct Case {
    const char* change;
    int32_t from, to;
    bool crush;
  };
  const Case cases[] = {{"broken", 5, 0, true}, {"lowered", 5, 3, false}, {"raised", 0, 5, false},
                        {"kind only", 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    DskBlockIndicator block;
    block.Init();
    block.spriteA = 312;
    ASSERT_NE(block.GetCrushEffect(), nullptr);
    EXPECT_TRUE(block.GetCrushEffect()->IsStopped()) << "the crush waits for a broken block";
    block.SetBlock(c.from, 0);
    for (int i = 0; i < 4; ++i) block.Update(0.25f);
    EXPECT_EQ(block.GetCrushEffect()->particleCount, 0u);
    block.SetBlock(c.to, c.to == c.from ? 1 : 0);
    for (int i = 0; i < 4; ++i) block.Update(0.0625f);  // 0.25 s: the shield has shrunk away
    font->texts.clear();
    block.Draw(0xFFFFFFFFu, 100, 100);
    std::vector<uint32_t> drawn = SpriteIds();
    EXPECT_EQ(!block.GetCrushEffect()->IsStopped(), c.crush);
    EXPECT_EQ(block.GetCrushEffect()->particleCount > 0, c.crush);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 700u) > 0, c.crush);
    if (c.crush) {
      EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 312u), 0) << "the shield is gone";
      EXPECT_TRUE(font->texts.empty());
    }
  }
}

// An icon coming up bursts an effect on the board above it and tells the arena's observers, once
// per showing, on the update that passes 0.3; hiding it or an icon without a figure bursts nothing.
class IntentAppearTest : public IntentIconTest {
 protected:
  // Records the figures of the appear events it observes.
  class Observer : public Vyr::Object {
   public:
    int ProcessEvent(Vyr::VyrEvent* event) override {
      if (event->kind == &DskIntentAppearedEvent::kKind) figures.push_back(static_cast<DskIntentAppearedEvent*>(event)->figure);
      return 1;
    }
    std::vector<DskMonsterObj*> figures;
  };
  void SetUp() override {
    IntentIconTest::SetUp();
    arena = new DskDungeon();
    arena->AllocateGrid(4, 4);
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy) arena->GetCell(cx, cy)->floor = arena->GetCell(cx, cy)->savedFloor = 1;
    arena->viewLeft = 0;
    arena->viewTop = 0;
    arena->viewRight = 1000;
    arena->viewBottom = 500;
    arena->cameraX = 600;
    arena->cameraY = 600;
    arena->verticalScale = 0.5f;
    observer = new Observer();
    arena->AddObserver(observer.Get());
    effects.push_back(DungeonTest::KnownEffect(DskMonsterIntentIcon::kAppearEffect));
    monster = new DskMonsterObj();
  }
  void TearDown() override {
    monster.Reset();
    observer.Reset();
    arena.Reset();
    IntentIconTest::TearDown();
  }
  // Updates in steps of 1/16 s, with or without the figure, and gives the appear effects placed so far.
  std::vector<EmwPartFXObj*> Run(int steps, bool withFigure = true) {
    for (int i = 0; i < steps; ++i) icon->Update(0.0625f, withFigure ? monster.Get() : nullptr, 200, 300);
    return DungeonTest::ObjectsIn<EmwPartFXObj>(arena.Get());
  }
  void Show() {
    icon->appearFrom = 0;
    icon->appearTo = 1;
    icon->appearProgress = 0;
  }

  Vyr::StrongRef<DskDungeon> arena;
  Vyr::StrongRef<Observer> observer;
  Vyr::StrongRef<DskMonsterObj> monster;
};

TEST_F(IntentAppearTest, TheIconBurstsOncePerShowing) {
  Show();
  EXPECT_TRUE(Run(2).empty()) << "appear value 0.25";
  std::vector<EmwPartFXObj*> bursts = Run(1);  // 0.375: passed 0.3
  ASSERT_EQ(bursts.size(), 1u);
  const Vyr::Point2D<float> at = arena->ScreenToWorld(200, 300 - 36);
  EXPECT_FLOAT_EQ(bursts[0]->x, at.x);
  EXPECT_FLOAT_EQ(bursts[0]->y, at.y);
  EXPECT_EQ(bursts[0]->GetEffectInstance()->GetEffect()->GetName(), DskMonsterIntentIcon::kAppearEffect);
  EXPECT_EQ(observer->figures, (std::vector<DskMonsterObj*>{monster.Get()}));
  EXPECT_EQ(Run(16).size(), 1u) << "the rest of the showing";

  // Hiding passes 0.3 the other way: nothing.
  icon->appearFrom = 1;
  icon->appearTo = 0;
  icon->appearProgress = 0;
  EXPECT_EQ(Run(16).size(), 1u);
  // Shown again, it bursts again; shown without a figure, it does not.
  Show();
  EXPECT_EQ(Run(16).size(), 2u);
  Show();
  EXPECT_EQ(Run(16, false).size(), 2u);
  EXPECT_EQ(observer->figures.size(), 2u);
}

// The attached effect: shown again under its own name, replaced under another, hidden (and kept)
// by an empty name; drawn over the icon only while shown and while there is an intent.
TEST_F(IntentIconTest, TheAttachedEffectIsShownReplacedAndHidden) {
  EmittingEffect("effects\\intent_fire.vyr", 701);
  EmittingEffect("effects\\intent_ice.vyr", 702);
  icon->intentSprite = 500;
  icon->SetEffect("effects\\intent_fire.vyr");
  Vyr::StrongRef<Vyr::EffectInstObj> fire(icon->GetEffect());
  ASSERT_NE(fire.Get(), nullptr);
  EXPECT_FALSE(icon->IsEffectHidden());
  icon->Update(0.25f, nullptr, 200, 300);
  icon->Update(0.25f, nullptr, 200, 300);
  ASSERT_GT(fire->particleCount, 0u) << "the icon's update advances the effect";
  icon->Draw(200, 300, 0);
  std::vector<DrawnSprite> drawn = Sprites();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().sprite, 701u) << "over the icon";
  EXPECT_NEAR(drawn.back().centreY, 300 - 36, Height(701)) << "at the icon's point";
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1) << "normal blending is left set";

  icon->SetEffect("");
  EXPECT_EQ(icon->GetEffect(), fire.Get()) << "hidden, not released";
  EXPECT_TRUE(icon->IsEffectHidden());
  icon->Draw(200, 300, 0);
  EXPECT_EQ(SpriteIds(), (std::vector<uint32_t>{224, 235, 77, 500}));
  icon->SetEffect("effects\\intent_fire.vyr");
  EXPECT_EQ(icon->GetEffect(), fire.Get()) << "the same name shows the same instance";
  EXPECT_FALSE(icon->IsEffectHidden());

  icon->SetEffect("effects\\intent_ice.vyr");
  ASSERT_NE(icon->GetEffect(), fire.Get());
  EXPECT_EQ(icon->GetEffect()->GetEffect()->GetName(), "effects\\intent_ice.vyr");
  EXPECT_EQ(fire->GetRefCount(), 1) << "the old instance is let go";
  // Without an intent nothing of it is drawn.
  icon->Update(0.25f, nullptr, 200, 300);
  icon->intentSprite = 0;
  icon->Draw(200, 300, 0);
  EXPECT_EQ(SpriteIds(), (std::vector<uint32_t>{224, 235}));
}

}  // namespace
