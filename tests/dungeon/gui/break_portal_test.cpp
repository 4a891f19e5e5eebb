// The break widget's timeline, shatter, sounds and saved form, and the portal widget's glow and
// hover area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/gui/widgets/break_widget.h"
#include "dungeon/gui/widgets/portal_widget.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/random_engine.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/dungeon/gui/drawer_fixture.h"
#include "tests/engine/gui/frames_fixture.h"

namespace {

using Vyr::StrongRef;

// The sprites of the lock texture (id 0 is the texture's whole picture).
constexpr int kLock = 1, kSmall = 2, kWide = 3;

// Drives the break widget and the portal widget by hand, with fixed time steps, and reads back
// their state, the vertices drawn, the sounds played and the bytes saved. Both fixtures hold
// references to the effects their widgets use, and the first also holds a lock texture and sounds,
// so these must exist before a widget is made. Time passes for a widget when a test calls
// UpdateWidget, which makes the step counts below exact. Drawn() and Played() hand over what has
// gathered since the last call, so tests also call them to discard earlier output.
class BreakWidgetTest : public DrawerTest::DrawerFixture {
 protected:
  void SetUp() override {
    DrawerFixture::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the code below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    // A fixed seed makes the visual random numbers repeat from run to run.
    Vyr::VisualRandomEngine().seed(7);
    lock = new Vyr::Texture("textures\\lock.tex");
    ASSERT_TRUE(lock->CreateEmpty(1280, 64));
    ASSERT_EQ(lock->AddSprite(0, 0, 60, 45), kLock);    // 4 x 3 pieces
    ASSERT_EQ(lock->AddSprite(0, 0, 10, 10), kSmall);   // too small: the least, 2 x 2
    ASSERT_EQ(lock->AddSprite(0, 0, 1200, 30), kWide);  // 80 columns asked, 64 given
    // A saved widget finds its texture again through this manager, which the loading test relies
    // on.
    Vyr::TextureManager::Get()->InsertObject(lock.Get());
    effects = {DungeonTest::KnownEffect(EmwBreakWidget::kFrontEffect),
               DungeonTest::KnownEffect(EmwBreakWidget::kBackEffect)};
    for (const char* name : {EmwBreakWidget::kLoadSound, EmwBreakWidget::kBreakSound})
      held.push_back(DungeonTest::ManagedSound(name));
    EmwSoundOutput::Set(&sounds);
  }
  // The output is unhooked first, because it points at a member of this fixture. The references go
  // next, and the base fixture is torn down last.
  void TearDown() override {
    EmwSoundOutput::Set(nullptr);
    held.clear();
    effects.clear();
    lock.Reset();
    DrawerFixture::TearDown();
  }
  StrongRef<EmwBreakWidget> Widget(uint32_t sprite = kLock) {
    StrongRef<EmwBreakWidget> widget(new EmwBreakWidget("lock", 1.0f, 100, 100));
    widget->SetTexture(lock.Get());
    widget->spriteId = sprite;
    widget->SetGlowTexture(lock.Get());
    widget->glowSprite = kSmall;
    return widget;
  }
  // Returns the names in the order played and empties the record, so a later call reports new
  // sounds and nothing seen before.
  std::vector<std::string> Played() {
    std::vector<std::string> names;
    for (const DungeonTest::PlayRecord& p : sounds.plays) names.push_back(p.sound->GetName());
    sounds.plays.clear();
    return names;
  }
  // The record of a widget as saved.
  std::vector<uint8_t> Record(EmwBreakWidget* widget) {
    FramesTest::RecordStream out(false);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(widget->Serialize(&out));
    return out.bytes;
  }

  StrongRef<Vyr::Texture> lock;
  std::vector<StrongRef<Vyr::ParticleEffect>> effects;
  std::vector<StrongRef<Vyr::Sound>> held;
  DungeonTest::RecordingSoundOutput sounds;
};

TEST_F(BreakWidgetTest, TheBreakRunsItsTimeline) {
  StrongRef<EmwBreakWidget> widget = Widget();
  ASSERT_TRUE(widget->GetFrontEffect() && widget->GetBackEffect());
  EXPECT_TRUE(widget->GetFrontEffect()->IsStopped() && widget->GetBackEffect()->IsStopped())
      << "both effects wait, ended, until the break reaches them";
  widget->Break();
  EXPECT_EQ(Played(), std::vector<std::string>{EmwBreakWidget::kLoadSound});
  struct Step {
    // Counted from the break and not from the row before: 16 means 2 s in all.
    int steps;  // of 1/8 s since the break
    bool back, front, shattered, backStopped, finished;
    float glow;
  };
  // The back effect starts at 0.5 s, the shatter comes at 2 s and the end at 3.75 s. The glow is
  // still full at step 15, then loses half on each of two steps, so it fades in a quarter of a
  // second.
  const Step steps[] = {
      {3, false, false, false, false, false, 0.0f},  {4, true, false, false, false, false, 0.0f},
      {8, true, false, false, false, false, 0.5f},   {14, true, true, false, false, false, 1.0f},
      {15, true, true, false, false, false, 1.0f},   {16, true, true, true, false, false, 0.5f},
      {17, true, true, true, false, false, 0.0f},    {21, true, true, true, true, false, 0.0f},
      {29, true, true, true, true, false, 0.0f},     {30, true, true, true, true, true, 0.0f},
  };
  int done = 0;
  for (const Step& s : steps) {
    // The counter runs on from row to row, so one widget goes through the whole timeline: from row
    // 4 to row 8 it takes four steps. A return of 1 means that the widget stays.
    for (; done < s.steps; ++done) ASSERT_EQ(widget->UpdateWidget(0.125f, {0, 0, 0}), 1);
    SCOPED_TRACE(s.steps);
    EXPECT_EQ(widget->IsBackStarted(), s.back);
    EXPECT_EQ(widget->IsFrontStarted(), s.front);
    EXPECT_EQ(widget->IsShattered(), s.shattered);
    // An effect that has not begun also counts as stopped. At step 3 it is stopped because it has
    // not started, at step 4 it runs, and at step 21 it has stopped again.
    EXPECT_EQ(widget->GetBackEffect()->IsStopped(), !s.back || s.backStopped);
    EXPECT_EQ(widget->IsFinished(), s.finished);
    EXPECT_NEAR(widget->GetGlowAlpha(), s.glow, 1e-5f);
    if (s.steps == 16) {
      ASSERT_TRUE(widget->GetShatter());
      // Reading the sounds here also clears them, so the empty check after the loop proves that
      // the break sound came once.
      EXPECT_EQ(Played(), std::vector<std::string>{EmwBreakWidget::kBreakSound});
    }
  }
  EXPECT_FALSE(widget->GetShatter()) << "the pieces are let go once their second is over";
  EXPECT_TRUE(Played().empty());
  EXPECT_FLOAT_EQ(widget->GetShakeInterval(), 0.0f) << "after a second the shake comes every frame";
  // Finished: nothing is drawn, and without AutoRelease the widget stays.
  Drawn();
  widget->DrawSelf({0, 0, 0}, 0);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(widget->UpdateWidget(0.125f, {0, 0, 0}), 1);
}

TEST_F(BreakWidgetTest, ShattersAreCutIntoBoundedPieces) {
  struct Case {
    uint32_t sprite;
    size_t pieces;
  };
  // The counts fit one piece for every 15 units, held between 2 and 64 on a side: 60 / 15 = 4 by
  // 45 / 15 = 3, then 10 / 15 raised to 2, then 1200 / 15 = 80 cut to 64 by 30 / 15 = 2.
  const Case cases[] = {{kLock, 4 * 3}, {kSmall, 2 * 2}, {kWide, 64 * 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    StrongRef<EmwBreakWidget> widget = Widget(c.sprite);
    widget->Break();
    // Sixteen steps make 2 s, the moment of the shatter. Many more would let the pieces go before
    // they are counted.
    for (int i = 0; i < 16; ++i) widget->UpdateWidget(0.125f, {0, 0, 0});
    ASSERT_TRUE(widget->GetShatter());
    EXPECT_EQ(widget->GetShatter()->Pieces().size(), c.pieces);
  }
  // A sprite id outside the texture's table neither draws nor shatters.
  StrongRef<EmwBreakWidget> widget = Widget(99);
  Drawn();
  widget->DrawSelf({0, 0, 0}, 0);
  EXPECT_TRUE(Drawn().empty());
  widget->Break();
  for (int i = 0; i < 16; ++i) widget->UpdateWidget(0.125f, {0, 0, 0});
  // The timeline reaches its shatter even when there is nothing to cut, so IsShattered() does not
  // promise that GetShatter() is set.
  EXPECT_TRUE(widget->IsShattered());
  EXPECT_FALSE(widget->GetShatter());
}

TEST_F(BreakWidgetTest, ResetShowsTheLockedSpriteAgainAndKeepsTheGlow) {
  StrongRef<EmwBreakWidget> widget = Widget();
  widget->Break();
  // One step past the shatter, so Reset has pieces to drop and a break to undo that has not
  // finished.
  for (int i = 0; i < 17; ++i) widget->UpdateWidget(0.125f, {0, 0, 0});
  const float glow = widget->GetGlowAlpha();
  widget->Reset();
  EXPECT_FALSE(widget->IsStarted() || widget->IsShattered() || widget->IsFinished());
  EXPECT_FALSE(widget->GetShatter());
  EXPECT_FLOAT_EQ(widget->GetGlowAlpha(), glow);
  EXPECT_FLOAT_EQ(widget->GetShakeInterval(), 0.2f);
  Drawn();
  widget->DrawSelf({0, 0, 0}, 0);
  // Four vertices are one quad, so neither glow nor pieces are drawn after the reset.
  EXPECT_EQ(Drawn().size(), 4u) << "the locked sprite alone";
}

TEST_F(BreakWidgetTest, TheSavedFormCarriesTheSoundSwitchAndAStartedWidgetLoadsFinished) {
  StrongRef<EmwBreakWidget> saved = Widget();
  saved->playShatterSound = false;
  // This switch must survive two saves: the widget loaded from the second record removes itself
  // because of it.
  saved->autoRelease = true;
  std::vector<uint8_t> silent = Record(saved.Get());
  StrongRef<EmwBreakWidget> loaded(new EmwBreakWidget("loaded"));
  FramesTest::RecordStream in(true, silent);
  ASSERT_TRUE(loaded->Serialize(&in));
  EXPECT_EQ(loaded->GetTexture(), lock.Get()) << "the texture comes back through the texture manager";
  EXPECT_FALSE(loaded->playShatterSound);
  loaded->Break();
  // Twenty steps are 2.5 s, after the shatter at 2 s but before the pieces are released, so the
  // widget is then saved in the middle of its break.
  for (int i = 0; i < 20; ++i) loaded->UpdateWidget(0.125f, {0, 0, 0});
  EXPECT_TRUE(loaded->GetShatter());
  EXPECT_EQ(Played(), std::vector<std::string>{EmwBreakWidget::kLoadSound}) << "the shatter is silent";

  // Saved while breaking: loaded finished, drawing nothing, and gone from its parent on its first update.
  std::vector<uint8_t> started = Record(loaded.Get());
  StrongRef<Vyr::GUIWidget> parent(new Vyr::GUIWidget("parent"));
  // The test keeps no reference of its own. Once the update below has taken the widget out of its
  // parent, this pointer must not be used, which is why the last check looks it up by name.
  auto* again = new EmwBreakWidget("again");
  parent->InsertObject(again);
  FramesTest::RecordStream in2(true, started);
  ASSERT_TRUE(again->Serialize(&in2));
  EXPECT_TRUE(again->IsFinished());
  Drawn();
  again->DrawSelf({0, 0, 0}, 0);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(again->UpdateWidget(0.125f, {0, 0, 0}), 0);
  EXPECT_EQ(parent->FindObject("again"), nullptr);

  // Version 0 is refused before anything of the widget's own is read.
  std::vector<uint8_t> bad = silent;
  FramesTest::RecordStream plain(false);
  // A plain widget with the same name as the saved one writes the same leading part, so the length
  // of its record is where the break widget's own data begins, with the version.
  StrongRef<Vyr::GUIWidget> base(new Vyr::GUIWidget("lock"));
  ASSERT_TRUE(base->Serialize(&plain));
  bad[plain.bytes.size()] = 0;
  StrongRef<EmwBreakWidget> refused(new EmwBreakWidget("refused"));
  FramesTest::RecordStream in3(true, bad);
  EXPECT_FALSE(refused->Serialize(&in3));
  EXPECT_EQ(refused->GetTexture(), nullptr);
}

TEST_F(BreakWidgetTest, InsideAFrameTheDungeonDrawerDrawsTheWidgetWithTheFramesTopLayers) {
  StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("frame"));
  StrongRef<EmwBreakWidget> widget = Widget();
  frame->InsertObject(widget.Get());
  Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  widget->RenderWidget(0, {0, 0, 0}, 0);
  // Rendering inside a frame only queues the widget. Its quad appears when DrawDeferred runs.
  EXPECT_EQ(drawer->GetDeferredCount(), 1u);
  EXPECT_TRUE(Drawn().empty());
  drawer->DrawDeferred(0, 0);
  EXPECT_EQ(Drawn().size(), 4u);
}

class PortalWidgetTest : public DrawerTest::DrawerFixture {
 protected:
  void SetUp() override {
    DrawerFixture::SetUp();
    if (HasFatalFailure()) return;
    effect = DungeonTest::KnownEffect(EmwPortalWidget::kEffect);
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  }
  void TearDown() override {
    effect.Reset();
    DrawerFixture::TearDown();
  }
  // Writes the input state directly. The portal notices the new place at its next UpdateWidget.
  void Cursor(int x, int y) {
    root->GetInputState().cursorX = x;
    root->GetInputState().cursorY = y;
  }
  StrongRef<Vyr::ParticleEffect> effect;
};

TEST_F(PortalWidgetTest, TheGlowRisesInAnEighthOfASecondAndFallsInAQuarter) {
  StrongRef<EmwPortalWidget> portal(new EmwPortalWidget("portal", {100, 200, 0}));
  ASSERT_TRUE(portal->GetEffect());
  EXPECT_EQ(portal->GetEffect()->GetName(), "portal");
  struct Step {
    bool over;
    float dt, glow;
  };
  // Rising, 0.0625 s is half of an eighth, hence 0.5. Falling, 0.125 s is half of a quarter. The
  // two steps of 0.5 s show that the glow stops at 1 and at 0.
  const Step steps[] = {{true, 0.0625f, 0.5f}, {true, 0.0625f, 1.0f}, {true, 0.5f, 1.0f},
                        {false, 0.125f, 0.5f}, {false, 0.125f, 0.0f}, {false, 0.5f, 0.0f}};
  for (const Step& s : steps) {
    Cursor(s.over ? 100 : 400, 150);
    portal->UpdateWidget(s.dt, {0, 0, 0});
    EXPECT_EQ(portal->IsHovered(), s.over);
    EXPECT_FLOAT_EQ(portal->GetGlow(), s.glow);
  }
}

TEST_F(PortalWidgetTest, TheHoverAreaStandsOnThePortalsPosition) {
  StrongRef<EmwPortalWidget> portal(new EmwPortalWidget("portal", {100, 200, 0}));
  // The offset is added to the portal's position: 100 + 10 = 110 and 200 + 20 = 220. The area is
  // 129 wide and reaches 149 above that point but 10 below it.
  const Vyr::GUIRect r = portal->GetRect({10, 20, 0});
  EXPECT_FLOAT_EQ(r.left, 110 - 64.5f);
  EXPECT_FLOAT_EQ(r.right, 110 + 64.5f);
  EXPECT_FLOAT_EQ(r.top, 220 - 149.0f);
  EXPECT_FLOAT_EQ(r.bottom, 220 + 10.0f);
  struct Case {
    int x, y;
    bool over;
  };
  // The cases lie on either side of each edge. The sides are at 45.5 and 174.5, so 46 and 174 are
  // inside; the top at 71 and the bottom at 230 belong to the area themselves.
  const Case cases[] = {{110, 71, true}, {110, 70, false}, {110, 230, true}, {110, 231, false},
                        {46, 150, true}, {45, 150, false}, {174, 150, true}, {175, 150, false}};
  for (const Case& c : cases) {
    Cursor(c.x, c.y);
    // A step of zero still refreshes the hover state.
    portal->UpdateWidget(0, {10, 20, 0});
    EXPECT_EQ(portal->IsHovered(), c.over) << c.x << ", " << c.y;
  }
}

TEST_F(PortalWidgetTest, GlowCopiesDoNotAdvanceTheEffect) {
  // Two portals stepped alike, one glowing: their effects end the frame at the same time.
  StrongRef<EmwPortalWidget> lit(new EmwPortalWidget("lit", {100, 200, 0}));
  // Far enough from the cursor at x = 100 to stay unlit, while the time steps match those of the
  // other portal.
  StrongRef<EmwPortalWidget> dark(new EmwPortalWidget("dark", {600, 200, 0}));
  Cursor(100, 150);
  for (int i = 0; i < 3; ++i) {
    lit->UpdateWidget(0.125f, {0, 0, 0});
    dark->UpdateWidget(0.125f, {0, 0, 0});
    lit->RenderWidget(0.125f, {0, 0, 0}, 0);
    dark->RenderWidget(0.125f, {0, 0, 0}, 0);
  }
  // Without this pair of checks the comparison could pass with neither portal glowing.
  ASSERT_GT(lit->GetGlow(), 0.0f);
  ASSERT_EQ(dark->GetGlow(), 0.0f);
  EXPECT_FLOAT_EQ(lit->GetEffect()->effectTime, dark->GetEffect()->effectTime);
  EXPECT_FLOAT_EQ(lit->GetEffect()->pendingStep, 0.0f) << "the final render spends the frame's step";
  // The power must read 1 after the glow copies are drawn, or their strength would carry over into
  // the next frame.
  EXPECT_FLOAT_EQ(lit->GetEffect()->power, 1.0f);
}

}  // namespace
