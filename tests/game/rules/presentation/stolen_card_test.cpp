// The stolen card's fade, frames, shadow and hit box, and the sinking figure's flashes, sink, fires,
// clip, hit box and saved timer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/fx/effect_instance_base.h"
#include "game/rules/presentation/stolen_card_obj.h"
#include "game/rules/presentation/terminator_obj.h"
#include "tests/game/rules/presentation/prop_drawing_fixture.h"

namespace PropTest {
namespace {

using Vyr::StrongRef;

// Supplies a scene sheet with seven card frames of 20 by 30 and a shadow of 10 by 4. The cards are
// made in the tests themselves, since most cases need one with a fresh age.
class StolenCardTest : public PropDrawingTest {
 protected:
  // The highlighted frames are the last ones used, seven from kHoverSprite on, so the sheet has to
  // reach past them.
  uint32_t SceneSpriteCount() const override { return DskStolenCardObj::kHoverSprite + 7; }
  std::map<uint32_t, std::pair<int, int>> SceneSpriteSizes() const override {
    std::map<uint32_t, std::pair<int, int>> sizes;
    for (uint32_t n = 0; n < 7; ++n) sizes[DskStolenCardObj::kCardSprite + n] = {20, 30};
    sizes[DskStolenCardObj::kShadowSprite] = {10, 4};
    return sizes;
  }
};

TEST_F(StolenCardTest, TheCardAndItsShadowFadeInDuringTheHalfSecondAfterItsFirst) {
  scene->verticalScale = 0.5f;
  struct Case {
    float seconds;
    bool drawn;
    uint32_t cardAlpha, shadowAlpha;
  };
  const Case cases[] = {{0.5f, false, 0, 0}, {1.0f, false, 0, 0}, {1.25f, true, 127, 77}, {1.5f, true, 255, 155},
                        {3.0f, true, 255, 155}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    StrongRef<DskStolenCardObj> card(new DskStolenCardObj);
    EXPECT_EQ(card->flags, 0x59E8u);
    EXPECT_EQ(card->radius, 10.0f);
    card->SetPos(600, 600);
    // 0.125 is exact in binary, so the summed age lands precisely on 1.0 or 1.25. A step such as
    // 0.1 could fall just beside the limit at 1.0, where the card must still be hidden.
    for (int i = 0; i < int(std::lround(c.seconds / 0.125f)); ++i) card->UpdateObj(0.125f, scene.Get());
    // The shadow comes from RenderBack and the card from Render, so calling them in this order
    // makes the shadow quads[0] and the card quads[1].
    card->RenderBack(0.0f, scene.Get());
    card->Render(0.0f, scene.Get());
    std::vector<Quad> quads = Drawn();
    if (!c.drawn) {
      EXPECT_TRUE(quads.empty());
      continue;
    }
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].colour, c.shadowAlpha << 24) << "black";
    // The shadow is drawn at 1.4 times its sprite's width of 10.
    EXPECT_NEAR(quads[0].Width(), 14.0f, 1e-3f);
    // Scene y is divided by the vertical scale, giving 1200, and the 10 is added afterwards in
    // screen units.
    EXPECT_NEAR(quads[0].CentreY(), 600 / 0.5f + 10, 1e-3f);
    EXPECT_EQ(quads[1].colour, (c.cardAlpha << 24) | 0xFFFFFF) << "full highlight";
    // Here the 30 is taken off before the division, so it counts double on screen: 570 / 0.5 =
    // 1140.
    EXPECT_NEAR(quads[1].CentreY(), (600 - 30) / 0.5f, 1e-3f);
  }
}

TEST_F(StolenCardTest, TheFrameClockRunsInBothTheUpdateAndTheDraw) {
  StrongRef<DskStolenCardObj> card(new DskStolenCardObj);
  // Skips the first second, in which the card is not drawn.
  card->age = 1.0f;
  // At 0.035 s a frame the clock grows by 0.07 per frame, so the frame turns on most frames.
  const uint8_t frames[] = {0, 1, 2, 2, 3, 4, 4};
  // The sequence fits a frame length of 0.1 s with the rest carried over: the clock reads 0.07
  // (frame 0), 0.14 (frame 1, rest 0.04), 0.11 (frame 2, rest 0.01), 0.08 (still 2), 0.15 (frame
  // 3) and so on. Dropping the rest would delay the third turn.
  for (uint8_t expected : frames) {
    card->UpdateObj(0.035f, scene.Get());
    card->Render(0.035f, scene.Get());
    EXPECT_EQ(card->frame, expected);
  }
  // Called to empty the recorded draws; the quads themselves do not matter here.
  Drawn();
  // Updates alone never turn the frame.
  StrongRef<DskStolenCardObj> idle(new DskStolenCardObj);
  idle->age = 1.0f;
  for (int i = 0; i < 20; ++i) idle->UpdateObj(0.035f, scene.Get());
  EXPECT_EQ(idle->frame, 0);
  // Twenty updates of 0.035 s add up to 0.7, well past one frame, because turning the frame and
  // taking its length off the clock are left to the draw.
  EXPECT_NEAR(idle->frameClock, 0.7f, 1e-5f);
}

TEST_F(StolenCardTest, AHoveredCardShowsItsHighlightedFrameAndTheCursor) {
  StrongRef<Pointed<DskStolenCardObj>> card(new Pointed<DskStolenCardObj>);
  card->SetPos(600, 600);
  card->age = 1.0f;
  // The hovered object is looked up through the scene, so the card has to be inserted before the
  // pointer is placed.
  ASSERT_TRUE(scene->InsertDungObj(card.Get(), false));
  Hover(true);
  ASSERT_EQ(scene->GetHoveredObject(), card.Get());
  // Besides setting the cursor, this step takes the age from 1.0 to 1.01. At exactly 1.0 the card
  // would not be drawn and the counts below would be 0.
  card->UpdateObj(0.01f, scene.Get());
  EXPECT_EQ(app->GetCursorSprite(), DskStolenCardObj::kHoverCursorSprite);
  card->Render(0.0f, scene.Get());
  // RenderBack is not called, so no shadow adds to the count.
  EXPECT_EQ(Drawn().size(), 2u) << "the card and its highlighted frame";
  Hover(false);
  card->Render(0.0f, scene.Get());
  EXPECT_EQ(Drawn().size(), 1u);
}

// ---- sinking figure ----

class SinkingFigureTest : public PropDrawingTest {
 protected:
  void SetUp() override {
    PropDrawingTest::SetUp();
    if (HasFatalFailure()) return;
    // The body hangs from its hot spot at the top, 40 units down: it reaches below the base line.
    hell = SpriteSheet(DskTerminatorObj::kTexture, DskTerminatorObj::kFlashSprite + 1,
                       {{DskTerminatorObj::kFlashSprite, {30, 30}}});
    // Written by hand because the hot spot matters: part of the body lies below it, which the clip
    // and the hit test have to cut off at the base line.
    hell->GetSprite(DskTerminatorObj::kBodySprite) = Sprite(40, 80, 20, 40);
    hell->GetSprite(DskTerminatorObj::kWaitingSprite) = Sprite(10, 10, 5, 5);
  }
  void TearDown() override {
    // The texture reference goes before the base fixture is taken down.
    hell.Reset();
    PropDrawingTest::TearDown();
  }
  // Builds a sprite record with a chosen hot spot. The texture coordinates just span a small
  // non-empty area, as the tests look at sizes and not at which texels are shown.
  static Vyr::SpriteRecord Sprite(int w, int h, int hx, int hy) {
    Vyr::SpriteRecord s;
    s.width = w;
    s.height = h;
    s.hotX = static_cast<int16_t>(hx);
    s.hotY = static_cast<int16_t>(hy);
    s.left = 0, s.right = 0.1f, s.top = 0, s.bottom = 0.1f;
    return s;
  }
  StrongRef<Vyr::Texture> hell;
};

// Between -1 and 0 the flash peaks at -0.75 and -0.25 and is gone at -1, -0.5 and 0. From 0 on it
// rises over 0.75 s and then stays full, so 0.375 gives half of 255, cut to 127.
TEST_F(SinkingFigureTest, ItFlashesTwiceInTheSecondBeforeItsSinkAndGlowsAsItSinks) {
  StrongRef<DskTerminatorObj> figure(new DskTerminatorObj);
  EXPECT_EQ(figure->flags, 0x2848u);
  EXPECT_EQ(figure->timer, DskTerminatorObj::kWaiting);
  figure->SetPos(600, 600);
  struct Case {
    float timer;
    uint32_t flashAlpha;  // 0: no flash sprite drawn
  };
  const Case cases[] = {{-2.0f, 0}, {-1.0f, 0}, {-0.75f, 255}, {-0.5f, 0}, {-0.25f, 255},
                        {0.0f, 0},  {0.375f, 127}, {0.75f, 255}, {5.0f, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    // The timer is set directly and only Render is called, so the cases do not depend on each
    // other or on Start.
    figure->timer = c.timer;
    figure->tilt = 0.0f;  // upright, so the flash keeps its own size
    figure->Render(0.0f, scene.Get());
    std::vector<Quad> flashes = OfSize(Drawn(), 30, 30);
    if (c.flashAlpha == 0) {
      // At alpha 0 the flash is left out altogether, not drawn as a transparent quad.
      EXPECT_TRUE(flashes.empty());
      continue;
    }
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0].colour >> 24, c.flashAlpha);
  }
  EXPECT_EQ(DX8::GraphicsState.clipX1, 0.0f) << "the clip is put back";
  EXPECT_EQ(DX8::GraphicsState.clipX2, 0.0f);
}

TEST_F(SinkingFigureTest, APointBelowTheBaseLineNeverHitsTheFigure) {
  StrongRef<DskTerminatorObj> figure(new DskTerminatorObj);
  figure->SetPos(600, 600);
  struct Case {
    float dx, dy;
    bool hit;
  };
  // The base line is the figure's own y. A point on it still hits, while 10 below misses although
  // the body sprite reaches that far. Sideways, 25 is inside and 45 outside.
  const Case cases[] = {{0, -10, true}, {0, 0, true}, {0, 10, false}, {0, 30, false}, {25, -10, true}, {45, -10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    EXPECT_EQ(figure->HitTest(scene.Get(), 600 + c.dx, 600 + c.dy, true, false), c.hit);
  }
}

// After Start the steps add up to 1.0, 2.0, 2.1, 3.1, 4.7 and 9.7 s. The body fire ends within the
// short third step, and the same update must light the arm fire.
TEST_F(SinkingFigureTest, TheArmFireBurnsFromTheBodyFiresEndUntilThreePointSix) {
  // Both effects have to be known before the figure is made, because its constructor already
  // creates the two instances.
  StrongRef<Vyr::ParticleEffect> body = LastingEffect(DskTerminatorObj::kBodyFire);
  StrongRef<Vyr::ParticleEffect> arm = LastingEffect(DskTerminatorObj::kArmFire);
  StrongRef<DskTerminatorObj> figure(new DskTerminatorObj);
  ASSERT_NE(figure->GetBodyFire(), nullptr);
  ASSERT_NE(figure->GetArmFire(), nullptr);
  EXPECT_FALSE(figure->GetBodyFire()->IsStopped());
  // The arm fire exists from the start but is held stopped, to be set burning later by the
  // updates.
  EXPECT_TRUE(figure->GetArmFire()->IsStopped());
  figure->UpdateObj(0.5f, scene.Get());
  EXPECT_EQ(figure->timer, DskTerminatorObj::kWaiting) << "waits until started";
  figure->Start();
  struct Step {
    float dt;
    bool bodyStopped, armStopped;
  };
  const Step steps[] = {{1.0f, false, true}, {1.0f, false, true}, {0.1f, true, false},
                        {1.0f, true, false}, {1.6f, true, true},  {5.0f, true, true}};
  for (const Step& s : steps) {
    figure->UpdateObj(s.dt, scene.Get());
    SCOPED_TRACE(figure->timer);
    EXPECT_EQ(figure->GetBodyFire()->IsStopped(), s.bodyStopped);
    EXPECT_EQ(figure->GetArmFire()->IsStopped(), s.armStopped);
  }
  // The last step overshoots by far, so this also shows that the timer is held at its end value.
  EXPECT_EQ(figure->timer, DskTerminatorObj::kSinkEnd);
}

TEST_F(SinkingFigureTest, ALoadedFigureThatWasSinkingStartsItsSinkAgain) {
  struct Case {
    float saved, loaded;
  };
  // A timer of 0 or more comes back as 0, so 4.0 and 6.0 both restart the sink. Negative timers,
  // before the sink, are kept as they are.
  for (const Case& c : {Case{4.0f, 0.0f}, Case{6.0f, 0.0f}, Case{0.0f, 0.0f}, Case{-0.5f, -0.5f}, Case{-2.0f, -2.0f}}) {
    SCOPED_TRACE(c.saved);
    StrongRef<DskTerminatorObj> figure(new DskTerminatorObj);
    figure->timer = c.saved;
    DungeonTest::RecordStream out(false);
    ASSERT_TRUE(figure->Serialize(&out, scene.Get()));
    StrongRef<DskTerminatorObj> loaded(new DskTerminatorObj);
    DungeonTest::RecordStream in(true, out.bytes);
    ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
    // The whole record has to be read, even when the timer it holds is replaced by 0.
    EXPECT_EQ(in.position, out.bytes.size());
    EXPECT_EQ(loaded->timer, c.loaded);
  }
}

}  // namespace
}  // namespace PropTest
