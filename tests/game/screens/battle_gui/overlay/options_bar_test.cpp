/*
 * Runs a real options bar in 1/64 s frames and checks how its three buttons slide, which events
 * its keys and buttons send, and what its hints, tooltips and glows show. Each test calls Make,
 * which puts the bar under an EventSink that records and consumes what it receives. Most then call
 * ShowBar and Step, and the slide tests' expected numbers follow from the time stepped since the
 * last show or hide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/particle_effect.h"
#include "game/screens/battle_gui/overlay/game_options_bar.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "launcher/app/app.h"
#include "tests/game/screens/battle_gui/overlay/overlay_bars_fixture.h"

namespace {

using OverlayBarsTest::EventSink;
using OverlayBarsTest::OverlayBarsFixture;
using Vyr::StrongRef;

class OptionsBarTest : public OverlayBarsFixture {
 protected:
  void SetUp() override {
    OverlayBarsFixture::SetUp();
    if (HasFatalFailure()) return;
    sink = new EventSink();
  }
  // GoogleTest runs this even after a failed SetUp, when both references may be empty. The bar and
  // the sink go before the base unregisters the drawers.
  void TearDown() override {
    bar.Reset();
    sink.Reset();
    OverlayBarsFixture::TearDown();
  }
  void Make() {
    bar = new DskGameOptionsBar("Options Bar");
    sink->InsertObject(bar.Get(), Vyr::GUIWidget::WIDGETS, 0);
  }
  // What the overlay does to show the bar.
  void ShowBar() {
    bar->SetButtonsShown();
    bar->Show();
  }
  // Runs whole frames: the bar sees the input first and EndFrame updates the input state
  // afterwards, so a key set by Press is fresh in the first frame. The 1e-6 keeps rounding from
  // adding a frame: 0.25 s gives 16 updates, kStep exactly one.
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-6f; t += kStep) {
      bar->UpdateWidget(kStep, {0, 0, 0});
      EndFrame();
    }
  }
  float Y(size_t i) { return bar->GetButton(i).button->GetPosition().y; }
  // Button positions are relative to the bar: y 0 is in place, and a hidden button sits the bar's
  // height plus 20 above that.
  float Hidden() { return -(bar->GetSize().y + 20); }
  std::string Hint(size_t i) { return bar->GetButton(i).shortcutHint->GetLabel(); }
  std::vector<const void*> SentKinds() {
    std::vector<const void*> kinds;
    for (const EventSink::Seen& seen : sink->events) kinds.push_back(seen.kind);
    return kinds;
  }

  StrongRef<EventSink> sink;
  StrongRef<DskGameOptionsBar> bar;
};

TEST_F(OptionsBarTest, BindsTheLayoutsButtonsAndStartsHiddenAtTheTopRight) {
  Make();
  EXPECT_FALSE(Logged("not found, creating"));
  const float width = 3 * Vyr::Content::kBarButtonSize + 2 * Vyr::Content::kBarButtonGap;
  EXPECT_EQ(bar->GetSize(), (Vyr::Point2D<float>{width, Vyr::Content::kBarButtonSize}));
  EXPECT_EQ(bar->GetPosition(),
            (Vyr::Point3D<float>{static_cast<float>(OrvUtils::GetScreenWidth()) - 10 - width, 0, 0}));
  const struct {
    const char* name;
    int32_t id;
  } expected[] = {{"cards_btn", 301}, {"almanac_btn", 302}, {"menu_btn", 303}};
  for (size_t i = 0; i < 3; ++i) {
    const OptionsBarButton& b = bar->GetButton(i);
    EXPECT_EQ(b.button->GetName(), expected[i].name);
    EXPECT_EQ(b.button->GetEventId(), expected[i].id);
    EXPECT_EQ(b.glow->GetName(), "glow");
    EXPECT_EQ(b.iconGlow->GetName(), "icon_glow");
    EXPECT_EQ(b.shortcutHint->GetLabel(), "");
    EXPECT_FALSE(b.shown);
    EXPECT_EQ(b.slideTimer, -1);
  }
  EXPECT_EQ(bar->GetShortcutCount(), 0u);
  EXPECT_EQ(bar->GetCardsShortcutText(), "");
  Step(kStep);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Y(i), Hidden()) << i;
}

TEST_F(OptionsBarTest, ABrokenLayoutLeavesEmptyButtonsThatStillSlide) {
  // A ParticleEffect is a valid object but no GUIWidget, so it tests a file with the wrong root,
  // while erasing the file tests a missing one. Both must end in created parts.
  StrongRef<Vyr::ParticleEffect> notAWidget(new Vyr::ParticleEffect("impostor"));
  for (Vyr::Object* tree : {static_cast<Vyr::Object*>(notAWidget.Get()), static_cast<Vyr::Object*>(nullptr)}) {
    SCOPED_TRACE(tree ? "another root class" : "no file");
    if (tree)
      PutWidgetFile(DskGameOptionsBar::kLayoutFile, tree);
    else
      package->files.erase(DskGameOptionsBar::kLayoutFile);
    log->Clear();
    bar.Reset();
    Make();
    EXPECT_TRUE(Logged("not found, creating"));
    if (tree) {
      EXPECT_TRUE(Logged("is not a GUIWidget"));
    }
    ShowBar();
    Step(1.0f);
    // The timer gains 2 per second, so one second from -0.25 would give 1.75. Reading 1.5 shows
    // that it stops there, even for empty buttons.
    EXPECT_EQ(bar->GetButton(DskGameOptionsBar::MENU).slideTimer, 1.5f);
    bar->Hide(false);
    Step(1.0f);
  }
}

TEST_F(OptionsBarTest, ButtonsArriveMenuFirstAndLeaveCardsFirst) {
  Make();
  ShowBar();
  // A timer below 0 is waiting, from 0 to 1 it is sliding in, and from 1 on the button is in
  // place. At 2 per second the menu button's -0.25 gives its 0.125 s wait.
  EXPECT_EQ(bar->GetButton(0).slideTimer, -0.75f);
  EXPECT_EQ(bar->GetButton(1).slideTimer, -0.5f);
  EXPECT_EQ(bar->GetButton(2).slideTimer, -0.25f);
  // The menu button starts after 0.125 s, the others after about 0.25 s; each slide takes 0.5 s.
  Step(0.25f);
  EXPECT_EQ(Y(0), Hidden());
  EXPECT_EQ(Y(1), Hidden());
  EXPECT_GT(Y(2), Hidden());
  // This makes 0.625 s: the menu button's 0.125 s wait plus its 0.5 s slide. The other two start
  // near 0.25 s and need until about 0.75 s.
  Step(0.375f);
  EXPECT_EQ(Y(2), 0) << "the menu button has arrived";
  EXPECT_LT(Y(0), 0);
  EXPECT_LT(Y(1), 0);
  EXPECT_LE(Y(0), Y(1)) << "the cards button starts with the almanac button or one frame later";
  Step(0.25f);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Y(i), 0) << i;

  // Fully shown, the timers rest at 1.5; a hide lowers them to 1.0, 1.25 and 1.5.
  Step(0.5f);
  bar->Hide(false);
  EXPECT_EQ(bar->GetButton(0).slideTimer, 1.0f);
  EXPECT_EQ(bar->GetButton(1).slideTimer, 1.25f);
  EXPECT_EQ(bar->GetButton(2).slideTimer, 1.5f);
  // Takes 0.125 off each timer: cards falls to 0.875 and moves, while almanac at 1.125 and menu at
  // 1.375 are still above 1 and stay. The next 0.125 s brings almanac to 0.875 and menu to 1.125.
  Step(0.0625f);
  EXPECT_LT(Y(0), 0) << "the cards button leaves at once";
  EXPECT_EQ(Y(1), 0);
  EXPECT_EQ(Y(2), 0);
  Step(0.125f);
  EXPECT_LT(Y(1), 0);
  EXPECT_EQ(Y(2), 0);
  // Together 0.75 s since the hide, which takes the menu timer, the last to leave, from 1.5 to 0.
  Step(0.5625f);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Y(i), Hidden()) << i;
}

TEST_F(OptionsBarTest, AHideRightAfterAShowSendsTheButtonsBackFromWhereTheyAre) {
  Make();
  ShowBar();
  Step(0.375f);
  // After 0.375 s the menu button has slid for 0.25 s, so its timer is about 0.5. The asserts make
  // sure the hide catches it on its way, not waiting or in place.
  const float menuTimer = bar->GetButton(2).slideTimer;
  ASSERT_GT(menuTimer, 0);
  ASSERT_LT(menuTimer, 1);
  bar->Hide(false);
  EXPECT_EQ(bar->GetButton(2).slideTimer, menuTimer) << "a button on its way keeps its place";
  const float menuY = Y(2);
  Step(kStep);
  EXPECT_LT(Y(2), menuY) << "and turns back up";
  Step(1.0f);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Y(i), Hidden()) << i;

  ShowBar();
  Step(1.0f);
  bar->Hide(true);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(bar->GetButton(i).slideTimer, -1) << i;
  Step(kStep);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Y(i), Hidden()) << "an immediate hide takes every button out " << i;
}

TEST_F(OptionsBarTest, AControllerGlyphShowsOnceAButtonHasArrivedAndGoesWithTheController) {
  Make();
  SetPad(true);
  ShowBar();
  // 0.6875 s lies between the menu button's arrival at 0.625 s and the cards button's at about
  // 0.75 s.
  Step(0.6875f);
  ASSERT_LT(bar->GetButton(0).slideTimer, 1.0f);
  ASSERT_GE(bar->GetButton(2).slideTimer, 1.0f);
  EXPECT_EQ(Hint(0), "") << "the cards button is still on its way";
  EXPECT_EQ(Hint(2), "\\szL");
  Step(0.5f);
  const char* glyphs[] = {"\\szN", "\\szD", "\\szL"};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Hint(i), glyphs[i]) << i;
  SetPad(false);
  Step(kStep);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Hint(i), "") << i;
  SetPad(true);
  Step(kStep);
  bar->Hide(false);
  // The hide sets the cards timer to 1.0 and this frame takes it to 0.96875, below the 1 that a
  // glyph needs. The menu timer only falls to 1.46875, so its glyph stays.
  Step(kStep);
  EXPECT_EQ(Hint(0), "") << "a leaving button drops its glyph";
  EXPECT_EQ(Hint(2), "\\szL");
}

TEST_F(OptionsBarTest, QAndIWorkOnlyWhileTheBarIsShown) {
  Make();
  const struct {
    int key;
    const void* sent;
  } keys[] = {{DskGameOptionsBar::kKeyQ, &DskEventOpenDeck}, {DskGameOptionsBar::kKeyI, &DskEventOpenAlmanac}};
  for (const auto& k : keys) {
    Press(k.key);
    Step(kStep);
  }
  EXPECT_TRUE(sink->events.empty()) << "never shown";
  ShowBar();
  EXPECT_EQ(bar->GetCardsShortcutText(), "Q");
  EXPECT_EQ(bar->GetAlmanacShortcutText(), "I");
  for (const auto& k : keys) {
    sink->events.clear();
    Press(k.key);
    Step(kStep);
    ASSERT_EQ(sink->events.size(), 1u) << k.key;
    EXPECT_EQ(sink->events[0].kind, k.sent);
    EXPECT_EQ(sink->events[0].param, 0);
    EXPECT_EQ(sink->events[0].sender, nullptr);
  }
  Step(kStep);
  sink->events.clear();
  Press(DskGameOptionsBar::kKeyQ);
  Input().keys[0x10] = Vyr::KEY_HELD;
  Step(kStep);
  EXPECT_TRUE(sink->events.empty()) << "shift+Q is not Q";
  bar->Hide(false);
  for (const auto& k : keys) {
    Press(k.key);
    Step(kStep);
  }
  EXPECT_TRUE(sink->events.empty()) << "hidden again";
}

// A parent that hides the bar when the deck opens, as a screen change would.
class HidingSink : public EventSink {
 public:
  // Hides the bar while the bar is still sending the event of its own shortcut, so the shortcuts
  // go away in the middle of their handling. The base then records the event and consumes it.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskEventOpenDeck)
      if (auto* bar = Vyr::Cast<DskGameOptionsBar>(FindObject("Options Bar"))) bar->Hide(true);
    return EventSink::ProcessEvent(event);
  }
};

TEST_F(OptionsBarTest, AKeyWhoseActionHidesTheBarEndsCleanly) {
  StrongRef<HidingSink> hiding(new HidingSink());
  Make();
  sink->RemoveObject(bar.Get());
  hiding->InsertObject(bar.Get(), Vyr::GUIWidget::WIDGETS, 0);
  ShowBar();
  Press(DskGameOptionsBar::kKeyQ);
  Step(kStep);
  ASSERT_EQ(hiding->events.size(), 1u);
  EXPECT_EQ(bar->GetShortcutCount(), 0u);
  Press(DskGameOptionsBar::kKeyQ);
  Step(kStep);
  EXPECT_EQ(hiding->events.size(), 1u) << "hidden by the first press";
  hiding->RemoveObject(bar.Get());
}

TEST_F(OptionsBarTest, ButtonsOpenTheirViewersThroughTheParents) {
  Make();
  // Result 0 means the bar handled the id, 1 that it did not. 303 is handled without telling the
  // parents, and 304 belongs to no button. The sender is the cards button in every row, so the id
  // alone decides.
  const struct {
    int32_t id;
    const void* sent;
    int result;
  } cases[] = {{301, &DskEventOpenDeck, 0}, {302, &DskEventOpenAlmanac, 0}, {303, nullptr, 0}, {304, nullptr, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    sink->events.clear();
    Vyr::Event activated(&Vyr::GUIEventActivated, c.id, bar->GetButton(0).button.Get());
    EXPECT_EQ(bar->ProcessEvent(&activated), c.result);
    if (c.sent)
      EXPECT_EQ(SentKinds(), std::vector<const void*>{c.sent});
    else
      EXPECT_TRUE(sink->events.empty());
  }
}

TEST_F(OptionsBarTest, BarEventsGoToTheParentsUntilOneTakesIt) {
  Make();
  // The bar now has three parents: the fixture's sink, this plain widget and a second sink. Either
  // sink returns 0 and ends the round, so they hold one event between them whichever is asked
  // first.
  StrongRef<Vyr::GUIWidget> first(new Vyr::GUIWidget("passes", {0, 0, 0}));
  StrongRef<EventSink> second(new EventSink());
  first->InsertObject(bar.Get(), Vyr::GUIWidget::WIDGETS, 0);
  second->InsertObject(bar.Get(), Vyr::GUIWidget::WIDGETS, 0);
  Vyr::Event activated(&Vyr::GUIEventActivated, 301, nullptr);
  bar->ProcessEvent(&activated);
  EXPECT_EQ(sink->events.size() + second->events.size(), 1u) << "the first parent that takes it ends the round";
  first->RemoveObject(bar.Get());
  second->RemoveObject(bar.Get());
}

TEST_F(OptionsBarTest, TooltipsNameTheKeyOrTheControllerGlyph) {
  Make();
  ShowBar();
  // Tooltips use other glyph codes than the button hints: cards has \szP here but \szN on its
  // button.
  const struct {
    size_t button;
    bool pad;
    std::vector<std::string> texts;
  } cases[] = {
      {DskGameOptionsBar::ALMANAC, false, {"Almanac", "Press I"}},
      {DskGameOptionsBar::ALMANAC, true, {"Almanac", "Press \\szO"}},
      {DskGameOptionsBar::CARDS, false, {"Your deck", "Press Q"}},
      {DskGameOptionsBar::CARDS, true, {"Your deck", "Press \\szP"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.texts[1]);
    SetPad(c.pad);
    // A new system for each row, so the texts of the row before cannot pass for this one's.
    tooltips = std::make_unique<Vyr::TooltipSystem>();
    Vyr::GUIButton* button = bar->GetButton(c.button).button.Get();
    Vyr::Event request(&Vyr::GUIEventTooltipRequest, button->GetEventId(), button);
    EXPECT_EQ(bar->ProcessEvent(&request), 0);
    EXPECT_EQ(TooltipTexts(), c.texts);
    const Vyr::Point3D<float> at = button->GetAbsolutePosition();
    EXPECT_EQ(tooltips->anchorX, static_cast<int>(at.x - 10));
    EXPECT_EQ(tooltips->anchorY, static_cast<int>(at.y + 10));
  }
  tooltips = std::make_unique<Vyr::TooltipSystem>();
  Vyr::GUIButton* menu = bar->GetButton(DskGameOptionsBar::MENU).button.Get();
  Vyr::Event request(&Vyr::GUIEventTooltipRequest, menu->GetEventId(), menu);
  bar->ProcessEvent(&request);
  EXPECT_TRUE(TooltipTexts().empty()) << "the menu button has no tooltip of its own";
}

TEST_F(OptionsBarTest, GlowsFollowTheButtonsHover) {
  Make();
  ShowBar();
  Step(1.0f);
  Vyr::GUIButton* menu = bar->GetButton(DskGameOptionsBar::MENU).button.Get();
  const Vyr::GUIRect rect = menu->GetRect(bar->GetPosition());
  MoveCursor(static_cast<int>(rect.left + 5), static_cast<int>(rect.top + 5));
  // Three frames leave the highlight between 0 and 1, where a glow that merely switched on and off
  // would not match.
  Step(3 * kStep);
  const float highlight = menu->GetHighlight();
  ASSERT_GT(highlight, 0);
  ASSERT_LT(highlight, 1);
  // The glow is set from the highlight before the button updates it again.
  bar->UpdateWidget(0, {0, 0, 0});
  // Cut to a whole number, not rounded: a highlight of 0.5 gives 127 and a glow of 0x7FFFFFFF.
  const uint32_t alpha = static_cast<uint32_t>(static_cast<int32_t>(menu->GetHighlight() * 255)) & 0xFFu;
  const OptionsBarButton& b = bar->GetButton(DskGameOptionsBar::MENU);
  EXPECT_EQ(b.glow->GetColor().argb, alpha << 24 | 0x00FFFFFFu);
  EXPECT_EQ(b.iconGlow->GetColor().argb, alpha << 24 | 0x00FFFFFFu);
  EXPECT_EQ(bar->GetButton(DskGameOptionsBar::CARDS).glow->GetColor().argb, 0x00FFFFFFu);
}

}  // namespace
