// The influence tile: its layout at different sizes, fades, the fly-in, the glow effect, hover
// events, the icon and its placeholder, and the one-time tutorial hint.
#include "game/screens/battle_gui/battle/influence_widget.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/screens/common/tutorial_class.h"
#include "game/screens/common/tutorial_manager.h"
#include "engine/gui/gui_sprite_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/game_common_gui.h"
#include "tests/engine/fx/fx_fixture.h"
#include "tests/game/screens/battle_gui/battle/influence_fixture.h"

namespace InfluenceTest {
namespace {

// Each test gets a fresh tile named "Burn" and drives it by hand: it sets state, calls Step, then
// reads the tile back or looks at what the recording device was given. The package, the log, the
// gui sheet, the effects and the device come from the base fixture, which is why the base is set
// up first and torn down last.
class InfluenceWidgetTest : public InfluenceFixture {
 protected:
  void SetUp() override {
    InfluenceFixture::SetUp();
    // An ASSERT that fails in the base SetUp leaves just that function, so without this check the
    // tile would be built on a half-made fixture.
    if (HasFatalFailure()) return;
    widget = new DskInfluenceWidget("Burn");
  }
  void TearDown() override {
    // The tile goes before the base fixture does, in the reverse of the order in SetUp.
    widget.Reset();
    InfluenceFixture::TearDown();
  }
  void Step(float dt, int times = 1) {
    // Each pass is an update of its own, so Step(0.1f, 3) is three frames of 0.1 and not one of
    // 0.3. That matters where a test counts events per frame.
    for (int i = 0; i < times; ++i) widget->UpdateWidget(dt, {});
  }
  // The quads of the icon sprite drawn since the last call.
  std::vector<SheetQuad> IconQuads(uint32_t sprite) {
    std::vector<SheetQuad> out;
    for (const SheetQuad& q : DrawnSheetQuads(gui.Get()))
      if (q.sprite == int32_t(sprite)) out.push_back(q);
    return out;
  }
  // The mask drops the alpha byte, so the placeholder is recognised at whatever alpha the fade has
  // left it.
  static bool IsPlaceholder(const d3d9::RecordedVertex& v) { return (v.color & 0x00FFFFFFu) == 0x00FF80FFu; }

  Vyr::StrongRef<DskInfluenceWidget> widget;
};

TEST_F(InfluenceWidgetTest, ChildrenComeFromTheirFilesAndTheTileIsSquare) {
  ASSERT_NE(widget->GetPaper(), nullptr);
  ASSERT_NE(widget->GetCounterText(), nullptr);
  EXPECT_EQ(widget->GetFrame()->GetSpriteId(), DskInfluenceWidget::kFrameSprite);
  // White with zero alpha: the highlight exists from the start but cannot be seen until the cursor
  // is over the tile.
  EXPECT_EQ(widget->GetHighlight()->GetColor().argb, 0x00FFFFFFu);
  EXPECT_EQ(widget->GetSize().x, widget->GetSize().y);
  EXPECT_FALSE(log->Contains("not open"));
}

TEST_F(InfluenceWidgetTest, ChildFilesOfAnotherRootClassAreRefusedBeforeAnythingIsMade) {
  // A text widget where the paper belongs, and a paper where the text belongs.
  Vyr::StrongRef<Vyr::GUITextWidget> text(new Vyr::GUITextWidget("not paper"));
  Vyr::StrongRef<DskPaperWidget> paper(new DskPaperWidget("not text"));
  package->files[DskInfluenceWidget::kPaperFile] = TreeBytes(text.Get());
  package->files[DskInfluenceWidget::kCounterFile] = TreeBytes(paper.Get());
  // The fixture's own tile was made in SetUp from the good files, so a second tile is needed to
  // read the swapped ones.
  Vyr::StrongRef<DskInfluenceWidget> other(new DskInfluenceWidget("other"));
  EXPECT_EQ(other->GetPaper(), nullptr);
  EXPECT_EQ(other->GetCounter(), nullptr);
  // Still a working tile.
  other->SetSize({40, 40});
  // Sizing and updating both have to cope with a null paper and a null counter here.
  other->UpdateWidget(0.1f, {});
  EXPECT_EQ(other->GetSize().x, 40.0f);
}

TEST_F(InfluenceWidgetTest, SizeScalesFrameHighlightAndCounter) {
  struct Case {
    float width;
    float fontScale;
    bool unscaled;
  };
  // Below 16 the counter's scale stays at 0.5; a negative width counts as none.
  const Case cases[] = {{56, std::sqrt(56.0f / 64.0f), false}, {64, 1.0f, true}, {15, 0.5f, false},
                        {-20, 0.5f, false}};
  // The expected scale is the square root of width / 64. At 56 that is about 0.935, so the counter
  // is 56 - 8 * 0.935, or about 48.5, wide. At 15 the root would be 0.484, which is under the
  // floor of 0.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    widget->SetSize({c.width, c.width});
    Vyr::GUITextWidget* counter = widget->GetCounterText();
    EXPECT_FLOAT_EQ(counter->GetFontScale(), c.fontScale);
    EXPECT_EQ(counter->IsUnscaled(), c.unscaled);
    EXPECT_FLOAT_EQ(counter->GetSize().x, c.width - 8 * c.fontScale);
    EXPECT_FLOAT_EQ(counter->GetSize().y, c.width - 5 * c.fontScale);
    // The size of the frame and the highlight is a factor and not a length: a tile 56 wide gives
    // 1, one 64 wide about 1.14. The paper below takes the width itself.
    EXPECT_FLOAT_EQ(widget->GetFrame()->GetSize().x, c.width / 56.0f);
    EXPECT_FLOAT_EQ(widget->GetHighlight()->GetSize().x, c.width / 56.0f);
    EXPECT_FLOAT_EQ(widget->GetFrame()->GetPosition().x, c.width / 2);
    EXPECT_FLOAT_EQ(widget->GetPaper()->GetSize().x, c.width);
  }
  widget->paperStyle = true;
  widget->SetSize({66, 66});
  EXPECT_FLOAT_EQ(widget->GetHighlight()->GetSize().x, 1.0f) << "the paper highlight is made for 66 units";
}

TEST_F(InfluenceWidgetTest, FadeWithoutDurationIsImmediateButARunningFadeWins) {
  widget->FadeTo(0.3f, 0);
  EXPECT_FLOAT_EQ(widget->GetAlpha(), 0.3f);
  widget->FadeTo(4.0f, 0);
  EXPECT_FLOAT_EQ(widget->GetAlpha(), 1.0f) << "alpha is kept within 0..1";

  // The fade starts from the 1.0 that the clamped call above left behind. The immediate call that
  // follows shows its 0.8 at once but does not cancel the fade, so the next update overwrites it.
  widget->FadeTo(0, 1.0f);
  widget->FadeTo(0.8f, 0);
  EXPECT_FLOAT_EQ(widget->GetAlpha(), 0.8f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(widget->GetAlpha(), 0.5f) << "the fade from 1 to 0 goes on, half way, eased";
  Step(0.5f);
  EXPECT_FLOAT_EQ(widget->GetAlpha(), 0.0f);
}

TEST_F(InfluenceWidgetTest, FlightArcsToItsEndAndFollowsAMovedTarget) {
  EXPECT_EQ(DskInfluenceWidget::GetArcPoint(10, 20, 300, 40, 0).x, 10.0f);
  EXPECT_EQ(DskInfluenceWidget::GetArcPoint(10, 20, 300, 40, 1).y, 40.0f);
  // The middle of the straight line would be (50, 0). The arc point is (200, -100), so the bend
  // adds 150 sideways and 100 upwards, while t = 0 and t = 1 still give the exact ends.
  EXPECT_FLOAT_EQ(DskInfluenceWidget::GetArcPoint(0, 0, 100, 0, 0.5f).y, -100.0f) << "short hops arc upwards";
  EXPECT_FLOAT_EQ(DskInfluenceWidget::GetArcPoint(0, 0, 100, 0, 0.5f).x, 200.0f) << "and sideways";

  // The position set before the flight is its target. StartFlight puts the tile at the given start
  // at once, which is why x reads 0 before any update.
  widget->SetPosition({200, 100, 0});
  widget->StartFlight({0, 0}, 1.0f);
  EXPECT_EQ(widget->GetPosition().x, 0.0f);
  Step(0.5f);
  EXPECT_TRUE(widget->GetFlyTween().active);
  EXPECT_TRUE(widget->FrontEffects().empty());
  // While the tile flies, SetPosition moves the target, so the second half of the flight ends at
  // (300, 40) and not at the old (200, 100).
  widget->SetPosition({300, 40, 0});
  Step(0.5f);
  EXPECT_FALSE(widget->GetFlyTween().active);
  EXPECT_FLOAT_EQ(widget->GetPosition().x, 300.0f);
  EXPECT_FLOAT_EQ(widget->GetPosition().y, 40.0f);
  ASSERT_EQ(widget->FrontEffects().size(), 1u) << "the arrival plays the add effect";
  EXPECT_EQ(widget->FrontEffects()[0]->GetEffect()->GetName(), DskInfluenceWidget::kAddEffect);

  // Once landed, moves are plain moves.
  widget->SetPosition({10, 10, 0});
  // An update after landing must not pull the tile back to the end of the finished flight.
  Step(0.1f);
  EXPECT_EQ(widget->GetPosition().x, 10.0f);
}

TEST_F(InfluenceWidgetTest, GlowMakesOneEffectAndLetsItDieOut) {
  // The glow holds particles while its probe says so.
  auto* probe = new FxTest::ProbeElement();
  effects[0]->InsertObject(probe, Vyr::ParticleEffect::ELEMENTS, 1);
  // The count stands in for living particles: while it is above zero the stopped effect has to
  // stay in the list.
  probe->particles = 3;
  widget->glowing = true;
  Step(0.1f);
  // Setting the flag again on a tile that already glows must not add a second effect.
  widget->glowing = true;
  Step(0.1f);
  ASSERT_EQ(widget->BackEffects().size(), 1u);
  Vyr::EffectInstObj* glow = widget->GetGlowEffect();
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->GetEffect()->GetName(), DskInfluenceWidget::kGlowEffect);
  EXPECT_FLOAT_EQ(widget->GetGlowLevel(), 1.0f);

  widget->glowing = false;
  Step(0.1f);
  EXPECT_EQ(widget->GetGlowEffect(), nullptr);
  // The raw glow pointer is used on the next line although the tile has already let go of it as
  // its current glow. This ASSERT makes sure the list still holds the instance.
  ASSERT_EQ(widget->BackEffects().size(), 1u) << "the instance stays while it has particles";
  EXPECT_TRUE(glow->IsStopped());
  // One step of 0.1 without the glow takes the level from 1 down to 0.4, so the light fades over a
  // few frames instead of vanishing.
  EXPECT_NEAR(widget->GetGlowLevel(), 0.4f, 1e-5f);
  Step(0.1f);
  EXPECT_EQ(widget->BackEffects().size(), 1u);
  probe->particles = 0;
  // With no particles left the stopped instance may be dropped, and two updates are allowed for
  // that.
  Step(0.1f, 2);
  EXPECT_TRUE(widget->BackEffects().empty());

  // Glowing again starts a new glow.
  widget->glowing = true;
  Step(0.1f);
  EXPECT_NE(widget->GetGlowEffect(), nullptr);
}

TEST_F(InfluenceWidgetTest, HoverSendsOneEnterAndOneLeave) {
  Vyr::StrongRef<Listener> listener(new Listener);
  widget->AddObserver(listener.Get());
  // The index comes back as the parameter of both events, which lets a listener tell tiles apart.
  widget->index = 7;
  widget->SetPosition({100, 100, 0});
  widget->SetSize({56, 56});
  // The tile covers 100 to 156 on both axes, so (120, 120) is inside it and (10, 10), used further
  // down, is outside.
  MoveCursor(120, 120);
  // Three updates with the cursor resting inside may send one event between them. The same holds
  // for the three after it has left.
  Step(0.1f, 3);
  EXPECT_TRUE(widget->IsHovered());
  EXPECT_GT(widget->GetHighlight()->GetColor().argb >> 24, 0u);
  MoveCursor(10, 10);
  Step(0.1f, 3);
  EXPECT_FALSE(widget->IsHovered());
  // Events are told apart by the address of their kind object, so the list checks both the order
  // and the number of them.
  EXPECT_EQ(listener->kinds, (std::vector<const void*>{&InfluenceHoverBegin, &InfluenceHoverEnd}));
  EXPECT_EQ(listener->params, (std::vector<int32_t>{7, 7}));
}

TEST_F(InfluenceWidgetTest, IconDrawsScaledOrAsAPlaceholder) {
  widget->SetPosition({40, 30, 0});
  widget->SetSize({64, 32});
  struct Case {
    const char* what;
    bool texture;
    uint32_t sprite;
    bool icon;
  };
  // A sprite without area would be scaled by a division by zero: it counts as missing.
  const Case cases[] = {{"usable", true, kIconSprite, true},
                        {"no width", true, kNoWidthSprite, false},
                        {"no height", true, kNoHeightSprite, false},
                        {"beyond the table", true, 5000, false},
                        {"no texture", false, kIconSprite, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    widget->SetIconTexture(c.texture ? gui.Get() : nullptr);
    widget->iconSprite = c.sprite;
    widget->FadeTo(0.5f, 0);
    // The log is emptied for each case, so the quads of an earlier case cannot be counted again.
    device->ClearLog();
    widget->RenderWidget(0, {10, 20, 0}, 0);
    // The draws are read straight from the device below, so quads still waiting in the batch have
    // to be sent out first.
    DX8::FlushBatch(false);
    std::vector<d3d9::RecordedVertex> placeholder;
    for (const d3d9::RecordedCall* draw : device->Draws())
      for (const auto& v : draw->vertices)
        if (IsPlaceholder(v)) placeholder.push_back(v);
    const std::vector<SheetQuad> icons = IconQuads(c.sprite);
    if (c.icon) {
      EXPECT_TRUE(placeholder.empty());
      ASSERT_EQ(icons.size(), 1u);
      // The tile's position plus the render offset gives the first corner, 40 + 10 and 30 + 20.
      // Corner 2 lies opposite, further by the tile size: 50 + 64 = 114 and 50 + 32 = 82.
      EXPECT_FLOAT_EQ(icons[0].x[0], 50.0f);
      EXPECT_FLOAT_EQ(icons[0].y[0], 50.0f);
      EXPECT_FLOAT_EQ(icons[0].x[2], 114.0f);
      EXPECT_FLOAT_EQ(icons[0].y[2], 82.0f);
      // Half of 255 is 127.5, and the fraction is cut off.
      EXPECT_EQ(icons[0].corners->color >> 24, 127u);
    } else {
      ASSERT_EQ(placeholder.size(), 4u);
      EXPECT_EQ(placeholder[0].color >> 24, 64u) << "half of the alpha times 128";
    }
  }
}

TEST_F(InfluenceWidgetTest, AGlowingIconDrawsASecondAdditivePass) {
  widget->SetIconTexture(gui.Get());
  widget->iconSprite = kIconSprite;
  widget->glowing = true;
  // The flag alone does not light the icon; an update has to raise the glow level before the
  // render can show it.
  Step(0.2f);
  device->ClearLog();
  widget->RenderWidget(0, {}, 0);
  const std::vector<SheetQuad> icons = IconQuads(kIconSprite);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].corners->color >> 24, 255u);
  // At full glow the second pass has half the alpha of the first.
  EXPECT_EQ(icons[1].corners->color >> 24, 127u);
  // A destination factor of one keeps what is already on screen and adds the icon to it. The first
  // pass must not do this, or the icon would not cover its background.
  EXPECT_EQ(icons[1].draw->state->RenderState(d3d9::D3DRS_DESTBLEND), d3d9::DWORD(d3d9::D3DBLEND_ONE));
  EXPECT_NE(icons[0].draw->state->RenderState(d3d9::D3DRS_DESTBLEND), d3d9::DWORD(d3d9::D3DBLEND_ONE));
}

TEST_F(InfluenceWidgetTest, PaperStyleShowsTheCardUnderTheIconAndHidesTheFrame) {
  widget->SetIconTexture(gui.Get());
  widget->iconSprite = kIconSprite;
  widget->SetSize({56, 56});
  struct Case {
    bool paperStyle;
    bool paperShown;
    uint32_t frameAlpha;
  };
  const Case cases[] = {{true, true, 0}, {false, false, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paperStyle);
    widget->paperStyle = c.paperStyle;
    // An update of zero seconds passes the new style on to the frame without moving any animation
    // forward.
    Step(0);
    EXPECT_EQ(widget->GetFrame()->GetColor().argb >> 24, c.frameAlpha);
    device->ClearLog();
    widget->RenderWidget(0, {}, 0);
    const std::vector<SheetQuad> quads = DrawnSheetQuads(gui.Get());
    // Both hold the place in drawing order of the first match, and -1 means that nothing matched.
    // The paper is found by its colour and the icon by its sprite number.
    int paperAt = -1, iconAt = -1;
    for (size_t i = 0; i < quads.size(); ++i) {
      if (paperAt < 0 && quads[i].corners->color == kPaperColour) paperAt = int(i);
      if (iconAt < 0 && quads[i].sprite == int32_t(kIconSprite)) iconAt = int(i);
    }
    ASSERT_GE(iconAt, 0);
    EXPECT_EQ(paperAt >= 0, c.paperShown);
    if (c.paperShown) { EXPECT_LT(paperAt, iconAt) << "an opaque card drawn later would hide the icon"; }
  }
}

TEST_F(InfluenceWidgetTest, EndAnimationShrinksToTheCentreAndFadesOut) {
  widget->SetPosition({100, 100, 0});
  widget->SetSize({56, 56});
  widget->glowing = true;
  widget->PlayEndAnimation();
  // The end animation switches the glow off by itself, and its effect is there before the first
  // update.
  EXPECT_FALSE(widget->glowing);
  ASSERT_EQ(widget->FrontEffects().size(), 1u);
  EXPECT_EQ(widget->FrontEffects()[0]->GetEffect()->GetName(), DskInfluenceWidget::kEndEffect);
  // Shrinking takes 0.25 seconds and fading 0.5, so at this point the size is already zero while
  // the alpha is half way. The position moves to the old centre, 100 + 56 / 2 = 128, so that the
  // tile closes in on its middle.
  Step(0.25f);
  EXPECT_FLOAT_EQ(widget->GetSize().x, 0.0f);
  EXPECT_FLOAT_EQ(widget->GetPosition().x, 128.0f);
  EXPECT_FLOAT_EQ(widget->GetAlpha(), 0.5f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(widget->GetAlpha(), 0.0f);
}

// Adds what the hint needs beyond the tile itself: the game with its tutorial setting, a manager
// that knows the hint, and the overlay whose queue receives it. They are released in the reverse
// order, before the tile and the base fixture.
class InfluenceTutorialTest : public InfluenceWidgetTest {
 protected:
  void SetUp() override {
    InfluenceWidgetTest::SetUp();
    if (HasFatalFailure()) return;
    game = new DuskvaneGame("game");
    tutorials = new DskTutorialManager("Tutorials");
    Vyr::StrongRef<DskTutorialClass> hint(new DskTutorialClass(DskInfluenceWidget::kTutorialName));
    tutorials->InsertObject(hint.Get(), DskTutorialManager::CONTEXTUAL, 1);
    overlay = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  }
  void TearDown() override {
    overlay.Reset();
    tutorials.Reset();
    game.Reset();
    InfluenceWidgetTest::TearDown();
  }
  Vyr::StrongRef<DuskvaneGame> game;
  Vyr::StrongRef<DskTutorialManager> tutorials;
  Vyr::StrongRef<DskGameCommonGUI> overlay;
};

TEST_F(InfluenceTutorialTest, TheHintIsQueuedOnceASecondAfterArming) {
  // Checks the precondition first: with the hint not registered, an empty queue further down would
  // prove nothing.
  ASSERT_NE(tutorials->FindTutorial(DskInfluenceWidget::kTutorialName, DskTutorialManager::CONTEXTUAL), nullptr);
  widget->SetPosition({300, 500, 0});
  widget->SetSize({56, 56});
  widget->ArmTutorial();
  Step(0.5f);
  // 0.5 and 0.49 make 0.99 seconds, just short of the one second the hint waits. The 0.01 after
  // that completes it.
  Step(0.49f);
  EXPECT_TRUE(overlay->GetTutorialQueue().empty());
  Step(0.01f);
  ASSERT_EQ(overlay->GetTutorialQueue().size(), 1u);
  const TutorialQueueEntry& entry = overlay->GetTutorialQueue().front();
  EXPECT_EQ(entry.kind, 1);
  EXPECT_TRUE(entry.hasPosition);
  EXPECT_FLOAT_EQ(entry.position.x, 380.0f);
  // The tile's lower edge, 500 + 56, less 400 gives 156. The x above is the tile's 300 plus 80.
  EXPECT_FLOAT_EQ(entry.position.y, 500.0f + 56.0f - 400.0f);
  // Three more seconds must not queue the hint again.
  Step(1.0f, 3);
  EXPECT_EQ(overlay->GetTutorialQueue().size(), 1u);
}

TEST_F(InfluenceTutorialTest, NoHintWhileTutorialsAreOff) {
  game->GetDuskvaneData().tutorialsOn = false;
  widget->ArmTutorial();
  Step(1.5f);
  // The pending flag is cleared as well, so the hint is dropped and does not wait for tutorials to
  // be switched on again.
  EXPECT_FALSE(widget->tutorialPending);
  EXPECT_TRUE(overlay->GetTutorialQueue().empty());
}

}  // namespace
}  // namespace InfluenceTest
