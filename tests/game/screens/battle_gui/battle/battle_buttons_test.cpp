/*
 * Tests the end-turn button and the card pile widgets by building small frame widgets in memory,
 * storing them under the file names the widgets load, and then creating the real widget from them.
 * Frames are advanced by hand: a test moves the cursor or writes into the shared input state,
 * calls UpdateWidget with a fixed step, and ends the input frame. Results are read back from child
 * colours and labels, the log, the tooltip recorder, the render device's draw list or a parent
 * that records events. A frame file has to be stored before the widget is constructed, because
 * construction is when it is looked up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/render/graphics.h"
#include "engine/storage/input_state.h"
#include "game/screens/battle_gui/battle/card_pile_widget.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "tests/game/screens/battle_gui/battle/round_widgets_fixture.h"

namespace {

using RoundWidgetsTest::RoundWidgetsFixture;
using Vyr::StrongRef;

constexpr float kStep = 1.0f / 64;

// A parent that keeps the widget events its children send.
class EventSink : public Vyr::GUIWidget {
 public:
  EventSink() : Vyr::GUIWidget("sink", {0, 0, 0}) { SetSize({1280, 720}); }
  // The cast is unchecked, so whatever reaches this parent must really be a Vyr::Event. The sender
  // is kept as a plain pointer without a reference; compare it only while the sending widget is
  // alive.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    auto* e = static_cast<Vyr::Event*>(event);
    events.push_back({event->kind, e->param, e->sender});
    return 0;
  }
  struct Seen {
    // Event kinds are identified by the address of their descriptor object, so tests compare this
    // with, for example, &Vyr::GUIEventActivated.
    const void* kind;
    int32_t param;
    Vyr::Object* sender;
  };
  std::vector<Seen> events;
};

class BattleButtonsTest : public RoundWidgetsFixture {
 protected:
  void SetUp() override {
    RoundWidgetsFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so each derived SetUp has to
    // check for it before using what the base should have prepared.
    if (HasFatalFailure()) return;
    drawer = new Vyr::GUIProtoDrawer(0.5f);
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  }
  void TearDown() override {
    // The registry is emptied while the drawer is still referenced here, so the next test does not
    // start with this one as the current drawer.
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    RoundWidgetsFixture::TearDown();
  }
  Vyr::InputState& Input() { return root->GetInputState(); }
  // Sets the pressed and held bits together, as on the first frame of a click. The state stays
  // until EndFrame advances the input, so a widget must be updated between the two calls to see
  // the press.
  void PressLeft() { Input().keys[1] = Vyr::KEY_PRESSED | Vyr::KEY_HELD; }
  void EndFrame() { Input().Update(0); }
  void SetPad(bool on) { Input().padMode = on ? 1 : 0; }
  bool Logged(const std::string& part) { return log->Contains(part); }

  StrongRef<Vyr::GUIProtoDrawer> drawer;
};

// ---- end-turn button

class EndTurnButtonTest : public BattleButtonsTest {
 protected:
  void SetUp() override {
    BattleButtonsTest::SetUp();
    if (HasFatalFailure()) return;
    StrongRef<Vyr::GUIWidget> frame(new Vyr::GUIWidget("end_turn", {1040, 600, 0}));
    auto* inner = new Vyr::GUIButton("Button", {0, 0, 0}, 0, 1.0f, true, false, {200, 60});
    // An unusual tint, so a test can tell that the button came from this frame and was not created
    // with a default colour.
    inner->SetFilterColor(Vyr::Color(0xFFD0E0F0u));
    frame->InsertObject(inner, 0);
    frame->InsertObject(new Vyr::GUISpriteWidget("Glow", nullptr, 0, {-10, 14, 0}), 0);
    PutWidgetFile(DskEndTurnButton::kFrameFile, frame.Get());
    // Drops what the setup logged, so later log checks see only messages from creating the widget
    // under test.
    log->Clear();
  }
  void TearDown() override {
    // The button is released before the base removes the drawer and the rest of the environment it
    // was built in.
    button.Reset();
    BattleButtonsTest::TearDown();
  }
  void Make() { button = new DskEndTurnButton("End turn"); }
  // Colours are packed as ARGB, so the top eight bits are the alpha, 0 to 255.
  uint32_t GlowAlpha() { return button->GetGlow()->GetColor().argb >> 24; }
  void Step(float seconds) {
    // The small margin prevents an extra update if the sum lands a hair below the target.
    // Step(0.25f) runs 16 updates and Step(1.0f) runs 64.
    for (float t = 0; t < seconds - 1e-6f; t += kStep) button->UpdateWidget(kStep, {0, 0, 0});
  }
  StrongRef<DskEndTurnButton> button;
};

TEST_F(EndTurnButtonTest, TakesTheFramesPlaceAndChildren) {
  Make();
  EXPECT_EQ(button->GetPosition(), (Vyr::Point3D<float>{1040, 600, 0}));
  EXPECT_FALSE(Logged("not found, creating"));
  ASSERT_EQ(button->Widgets().Size(), 2u);
  EXPECT_EQ(button->FindObject("Button"), button->GetButton()) << "the file's button, moved in";
  EXPECT_EQ(button->GetButton()->GetFilterColor().argb, 0xFFD0E0F0u) << "the frame's tint stays, so the label shows";
  EXPECT_TRUE(button->GetButton()->GetUseTable()) << "the label is a string id";
  ASSERT_NE(button->GetEffect(), nullptr);
  EXPECT_TRUE(button->GetEffect()->IsStopped()) << "the effect waits for a highlight";
  button->UpdateWidget(kStep, {0, 0, 0});
  EXPECT_EQ(GlowAlpha(), 0u);
}

// The battle screen fades the button out through its filter colour after the battle: faded to nothing
// it draws nothing, not even the outline the drawer gives every button.
TEST_F(EndTurnButtonTest, FadedOutItDrawsNothing) {
  Make();
  // The opaque case must draw something and the transparent one nothing. Without the first, the
  // test would also pass for a button that never draws.
  for (const uint32_t alpha : {0xFFu, 0x00u}) {
    SCOPED_TRACE(alpha);
    button->GetButton()->SetFilterColor(Vyr::Color((alpha << 24) | 0xFFFFFFu));
    device->ClearLog();
    button->RenderWidget(0, {0, 0, 0}, 0);
    // Flushes draws still waiting in the batch, so that they are counted in the device log below.
    DX8::FlushBatch(false);
    EXPECT_EQ(device->Draws().empty(), alpha == 0);
  }
}

// The stored object replaces the frame from SetUp under the same name. A root of the wrong class
// is treated like a missing file: the position falls back to the origin and the parts are created.
// Highlighting, updating and rendering afterwards show that the created parts can be used, with
// the glow still becoming visible.
TEST_F(EndTurnButtonTest, AFrameFileOfAnotherRootClassIsRefusedAndThePartsAreMadeEmpty) {
  StrongRef<Vyr::ParticleEffect> notAWidget(new Vyr::ParticleEffect("impostor"));
  PutWidgetFile(DskEndTurnButton::kFrameFile, notAWidget.Get());
  log->Clear();
  Make();
  EXPECT_TRUE(Logged("Class <ParticleEffect> defined in stream is not a GUIWidget"));
  EXPECT_TRUE(Logged("not found, creating"));
  EXPECT_EQ(button->GetPosition(), (Vyr::Point3D<float>{0, 0, 0}));
  button->SetHighlighted(true);
  Step(1.0f);
  button->RenderWidget(kStep, {0, 0, 0}, 0);
  EXPECT_GT(GlowAlpha(), 0u);
}

// A highlight request made while disabled is dropped, not remembered: enabling the button later
// leaves the highlight off, the glow at zero and the effect stopped.
TEST_F(EndTurnButtonTest, ADisabledButtonIsNeverHighlighted) {
  Make();
  button->SetEnabled(false);
  button->SetHighlighted(true);
  EXPECT_FALSE(button->IsHighlighted());
  Step(1.0f);
  EXPECT_EQ(GlowAlpha(), 0u);
  button->SetEnabled(true);
  Step(1.0f);
  EXPECT_FALSE(button->IsHighlighted()) << "enabling does not highlight by itself";
  EXPECT_EQ(GlowAlpha(), 0u);
  EXPECT_TRUE(button->GetEffect()->IsStopped());
}

// The level rises from 0 to 0.5 in 0.25 s. Switching off then starts from that 0.5 and halves it
// to 0.25 in the next 0.25 s. The fade-out lasts half a second from whatever level it starts at,
// so a highlight built up for 0.5 s is also gone 0.5 s later. The effect stops at once and does
// not wait for the fade.
TEST_F(EndTurnButtonTest, SwitchingOffMidFadeFadesFromTheCurrentLevel) {
  Make();
  button->SetHighlighted(true);
  EXPECT_FALSE(button->GetEffect()->IsStopped());
  Step(0.25f);
  EXPECT_NEAR(button->GetGlowLevel(), 0.5f, 1e-4f);
  button->SetHighlighted(false);
  EXPECT_TRUE(button->GetEffect()->IsStopped());
  EXPECT_NEAR(button->GetGlowLevel(), 0.5f, 1e-4f) << "no jump";
  Step(0.25f);
  EXPECT_NEAR(button->GetGlowLevel(), 0.25f, 1e-4f) << "0.5 s from full to nothing";
  Step(0.5f);
  EXPECT_EQ(button->GetGlowLevel(), 0.0f);
  EXPECT_EQ(GlowAlpha(), 0u);
  // A change of "Enabled" while highlighted ends the highlight with the same fade.
  button->SetHighlighted(true);
  Step(0.5f);
  button->SetEnabled(false);
  EXPECT_FALSE(button->IsHighlighted());
  EXPECT_FALSE(button->GetButton()->IsEnabled());
  Step(0.5f);
  EXPECT_EQ(GlowAlpha(), 0u);
}

TEST_F(EndTurnButtonTest, AFullHighlightPulsesBetween195And255) {
  Make();
  button->SetHighlighted(true);
  // Lets the fade-in finish first; its low alpha values would otherwise be taken for the bottom of
  // the pulse.
  Step(0.5f);
  uint32_t low = 255, high = 0;
  // Samples five seconds, 320 updates. The pulse is seen only at step times and may miss its exact
  // extremes, hence the tolerance of two alpha levels at either end.
  for (int i = 0; i < 64 * 5; ++i) {
    button->UpdateWidget(kStep, {0, 0, 0});
    low = std::min(low, GlowAlpha());
    high = std::max(high, GlowAlpha());
  }
  EXPECT_GE(low, 195u);
  EXPECT_LE(low, 197u);
  EXPECT_LE(high, 255u);
  EXPECT_GE(high, 253u);
}

TEST_F(EndTurnButtonTest, TheGlowSitsFivePixelsLowerWhileTheButtonIsHeld) {
  Make();
  EventSink sink;
  // The sink lives on the stack. This extra reference keeps the count from reaching zero when
  // others release theirs, which would delete an object that was not allocated with new.
  sink.AddRef();
  sink.InsertObject(button.Get(), 0);
  // Inside the button, which covers x 1040 to 1240 and y 600 to 660.
  MoveCursor(1100, 620);
  button->UpdateWidget(kStep, {0, 0, 0});
  EXPECT_EQ(button->GetGlow()->GetPosition().y, DskEndTurnButton::kGlowY);
  EXPECT_EQ(button->GetGlow()->GetPosition().x, -10) << "only the height changes";
  PressLeft();
  button->UpdateWidget(kStep, {0, 0, 0});
  EndFrame();
  ASSERT_TRUE(button->GetButton()->down);
  // The glow is checked one update after the button's state has changed, here and after the
  // release, so the test does not depend on whether the glow is moved before or after the inner
  // button handles its input.
  button->UpdateWidget(kStep, {0, 0, 0});
  EXPECT_EQ(button->GetGlow()->GetPosition().y, DskEndTurnButton::kGlowHeldY);
  Input().keys[1] = Vyr::KEY_RELEASED;
  button->UpdateWidget(kStep, {0, 0, 0});
  EndFrame();
  button->UpdateWidget(kStep, {0, 0, 0});
  EXPECT_EQ(button->GetGlow()->GetPosition().y, DskEndTurnButton::kGlowY);
  // The button belongs to the fixture and outlives the local sink, so it must leave this parent
  // before the sink is destroyed.
  sink.RemoveObject(button.Get());
}

// The anchor comes from the frame position: 1040 - 10 = 1030 across and 600 + 60 = 660 down, the
// button's lower edge. Sending the same request again after the pad is switched on gives a new
// title, so the text is built per request and not cached.
TEST_F(EndTurnButtonTest, TheTooltipNamesTheShortcutOrTheGamepadGlyph) {
  Make();
  button->SetShortcutString("E");
  Vyr::Event request(&Vyr::GUIEventTooltipRequest, 0, button->GetButton());
  EXPECT_EQ(button->ProcessEvent(&request), 0) << "the request is answered here";
  EXPECT_EQ(TooltipTexts(), (std::vector<std::string>{"End turn [E]", "Ends your turn"}));
  EXPECT_EQ(tooltips->anchorX, 1040 - 10);
  EXPECT_EQ(tooltips->anchorY, 600 + 60);
  EXPECT_EQ(tooltips->placement, 6);
  SetPad(true);
  button->ProcessEvent(&request);
  EXPECT_EQ(TooltipTexts().front(), "End turn [\\sz1]");
}

// SetLabel picks the wording for the current device at once, while a later change of device is
// noticed in the next update. The pad wording is the id with "_pad" added, used only if the string
// table has it; otherwise the plain id stays.
TEST_F(EndTurnButtonTest, TheLabelTakesItsGamepadWordingWhileThePadIsUsed) {
  Make();
  SetPad(true);
  button->SetLabel("battle_gui_end_turn");
  EXPECT_EQ(button->GetLabel(), "battle_gui_end_turn_pad");
  SetPad(false);
  button->UpdateWidget(kStep, {0, 0, 0});
  EXPECT_EQ(button->GetLabel(), "battle_gui_end_turn");
  SetPad(true);
  button->SetLabel("battle_gui_unend_turn");
  button->UpdateWidget(kStep, {0, 0, 0});
  EXPECT_EQ(button->GetLabel(), "battle_gui_unend_turn") << "no gamepad wording in the table";
}

// ---- pile buttons

class CardPileWidgetTest : public BattleButtonsTest {
 protected:
  void SetUp() override {
    BattleButtonsTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* file : {DskCardPileWidget::kDrawPileFile, DskCardPileWidget::kDiscardPileFile}) {
      // Both piles get the same frame with x at 0, so a different x in a test was computed by the
      // widget, while y 560 is taken from here.
      StrongRef<Vyr::GUIWidget> frame(new Vyr::GUIWidget("pile", {0, 560, 0}));
      frame->SetSize({120, 140});
      frame->InsertObject(new Vyr::GUISpriteWidget("picture", nullptr, 0, {0, 0, 0}), 0);
      // A text colour other than white, so the fade test can see that only the alpha changes.
      frame->InsertObject(new Vyr::GUITextWidget("counter", "0", false, nullptr, {40, 100, 0}, Vyr::Color(0xFF203040u)), 0);
      frame->InsertObject(new Vyr::GUITextWidget("shortcut_hint", "", false, nullptr, {80, 10, 0}), 0);
      frame->InsertObject(new Vyr::GUISpriteWidget("glow", nullptr, 0, {-10, -10, 0}), 0);
      PutWidgetFile(file, frame.Get());
    }
    sink = new EventSink();
    log->Clear();
  }
  void TearDown() override {
    sink.Reset();
    pile.Reset();
    BattleButtonsTest::TearDown();
  }
  // Puts the new pile under the sink, which then receives its events; the id, 11 or 12, arrives as
  // the event's parameter. A test that makes a second pile first removes the old one from the
  // sink.
  void Make(int32_t kind) {
    pile = new DskCardPileWidget(kind == DskCardPileWidget::DRAW_PILE ? "Draw pile" : "Discard pile", kind);
    pile->SetEventId(kind == DskCardPileWidget::DRAW_PILE ? 11 : 12);
    sink->InsertObject(pile.Get(), 0);
  }
  // Updates and then ends the input frame, so a press is seen by one update only. Tests that
  // inspect the input state right after a click call UpdateWidget directly.
  int Update() {
    const int result = pile->UpdateWidget(kStep, {0, 0, 0});
    EndFrame();
    return result;
  }
  // Returns seconds, not a number of steps: 0 if the condition already holds, and 2 if it is never
  // met, so a broken fade fails the comparison and does not hang the test.
  float StepsUntil(const std::function<bool()>& done) {
    float t = 0;
    while (!done() && t < 2) {
      Update();
      t += kStep;
    }
    return t;
  }
  uint32_t GlowAlpha() { return pile->GetGlow()->GetColor().argb >> 24; }
  StrongRef<EventSink> sink;
  StrongRef<DskCardPileWidget> pile;
};

// The draw pile stands 15 from the left edge. The discard pile mirrors it on the 1280 wide screen:
// 1280 - 15 - 120 = 1145.
TEST_F(CardPileWidgetTest, ThePilesSitAtTheBottomCornersWithTheirParts) {
  Make(DskCardPileWidget::DRAW_PILE);
  EXPECT_EQ(pile->GetPosition(), (Vyr::Point3D<float>{15, 560, 0}));
  EXPECT_EQ(pile->GetSize(), (Vyr::Point2D<float>{120, 140}));
  EXPECT_FALSE(Logged("not found, creating"));
  EXPECT_EQ(pile->GetGlow()->GetColor().argb, 0x00FFFFFFu);
  pile->SetCount(12);
  EXPECT_EQ(pile->GetCounter()->GetLabel(), "12");
  sink->RemoveObject(pile.Get());
  Make(DskCardPileWidget::DISCARD_PILE);
  EXPECT_EQ(pile->GetPosition(), (Vyr::Point3D<float>{1280 - 15 - 120, 560, 0}));
}

TEST_F(CardPileWidgetTest, AMissingFrameGivesEmptyPartsAtTheComputedPlace) {
  package->files.erase(DskCardPileWidget::kDiscardPileFile);
  Make(DskCardPileWidget::DISCARD_PILE);
  for (const char* part : {"<GUITextWidget>('Discard pile', 'counter')", "<GUITextWidget>('Discard pile', 'shortcut_hint')",
                           "<GUISpriteWidget>('Discard pile', 'glow')"})
    EXPECT_TRUE(Logged(std::string("GetWidgetOrCreate") + part + " -> not found, creating")) << part;
  // Without a frame the size is not the 120 by 140 from SetUp, so the expected place is worked out
  // from whatever size the pile reports.
  EXPECT_EQ(pile->GetPosition().x, 1280 - 15 - pile->GetSize().x);
  pile->SetCount(3);
  pile->SetAlpha(0.5f);
  MoveCursor(1200, 650);
  Update();
}

TEST_F(CardPileWidgetTest, AlphaFadesPicturesAndTextsButNotTheGlow) {
  Make(DskCardPileWidget::DRAW_PILE);
  pile->SetAlpha(0.5f);
  auto* picture = Vyr::Cast<Vyr::GUISpriteWidget>(pile->FindObject("picture"));
  ASSERT_NE(picture, nullptr);
  // 0.5 * 255 is 127.5, which is cut to 127, or 0x7F; rounding up would give 0x80.
  EXPECT_EQ(picture->GetColor().argb, 0x7FFFFFFFu);
  EXPECT_EQ(pile->GetCounter()->GetColor().argb, 0x7F203040u) << "texts keep their colour";
  EXPECT_EQ(pile->GetGlow()->GetColor().argb, 0x00FFFFFFu);
}

TEST_F(CardPileWidgetTest, TheHoverGlowFollowsTheCursorAndThePilesAlpha) {
  Make(DskCardPileWidget::DRAW_PILE);
  MoveCursor(60, 600);
  // Time passes in whole steps, so one step of tolerance is needed: 0.11 s is just over 7 steps,
  // so 8 updates, or 0.125 s, may go by.
  EXPECT_NEAR(StepsUntil([&] { return pile->GetGlowFade() >= 1.0f; }), 0.11f, kStep);
  EXPECT_EQ(GlowAlpha(), 255u);
  MoveCursor(600, 300);
  EXPECT_NEAR(StepsUntil([&] { return pile->GetGlowFade() <= 0.0f; }), 0.17f, kStep);
  EXPECT_EQ(GlowAlpha(), 0u);

  struct Case {
    float alpha;
    uint32_t most;
  };
  // At alpha 0.5 the limit is 40, far below the 127 that plain halving would give, so the glow has
  // to fade faster than the pile itself.
  for (const Case& c : {Case{0.0f, 0u}, Case{0.5f, 40u}}) {
    SCOPED_TRACE(c.alpha);
    pile->SetAlpha(c.alpha);
    MoveCursor(60, 600);
    uint32_t most = 0;
    // 64 updates are one second, well beyond the 0.11 s fade-in, so the brightest glow is
    // included.
    for (int i = 0; i < 64; ++i) {
      Update();
      most = std::max(most, GlowAlpha());
    }
    EXPECT_LE(most, c.most) << "a faded pile keeps its glow faint";
    // Leaves the pile and waits for the glow to go out, so the next case starts from zero again.
    MoveCursor(600, 300);
    StepsUntil([&] { return pile->GetGlowFade() <= 0.0f; });
  }
}

// UpdateWidget returns 1 when the pile leaves the press alone and 0 when it takes it. A press
// already blocked sends no event; a free one over the pile sends exactly one and sets the blocked
// flag itself.
TEST_F(CardPileWidgetTest, AClickAsksToOpenThePileUnlessTheMouseWasTaken) {
  Make(DskCardPileWidget::DRAW_PILE);
  MoveCursor(60, 600);
  PressLeft();
  Input().blocked = 1;  // another widget took this press
  EXPECT_EQ(pile->UpdateWidget(kStep, {0, 0, 0}), 1);
  EXPECT_TRUE(sink->events.empty());
  Input().blocked = 0;
  EndFrame();
  PressLeft();
  EXPECT_EQ(pile->UpdateWidget(kStep, {0, 0, 0}), 0) << "the children wait for the next frame";
  // Fatal on purpose, because the lines below index the first event.
  ASSERT_EQ(sink->events.size(), 1u);
  EXPECT_EQ(sink->events[0].kind, &Vyr::GUIEventActivated);
  EXPECT_EQ(sink->events[0].param, 11);
  EXPECT_EQ(sink->events[0].sender, pile.Get());
  EXPECT_TRUE(Input().blocked) << "the press is taken for the rest of the frame";
  EndFrame();
  // Off the pile a press does nothing.
  MoveCursor(600, 300);
  PressLeft();
  Update();
  EXPECT_EQ(sink->events.size(), 1u);
}

TEST_F(CardPileWidgetTest, HintAndTooltipFollowTheInputDevice) {
  struct Case {
    int32_t kind;
    const char* hint;
    const char* title;
    const char* padTitle;
    const char* footer;
    const char* padFooter;
    uint8_t placement;
    // Expected tooltip anchor: 15 + 120 + 5 = 140, just right of the draw pile, and 1145 - 10 =
    // 1135, just left of the discard pile.
    int x;
  };
  const Case cases[] = {
      {DskCardPileWidget::DRAW_PILE, "\\szB", "Draw pile [Z]", "Draw pile [\\sz2]", "Cards you will draw",
       "Cards you will draw (pad)", 0, 15 + 120 + 5},
      {DskCardPileWidget::DISCARD_PILE, "\\szC", "Discard pile [X]", "Discard pile [\\sz8]", "Cards you played",
       "Cards you played (pad)", 2, 1145 - 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Make(c.kind);
    pile->SetShortcutString(c.kind == DskCardPileWidget::DRAW_PILE ? "Z" : "X");
    // Built anew for each case, because its sender is a child of the pile just made. The pile
    // answers for its children, so the request comes from the counter.
    Vyr::Event request(&Vyr::GUIEventTooltipRequest, 0, pile->GetCounter());
    EXPECT_EQ(pile->ProcessEvent(&request), 0);
    EXPECT_EQ(TooltipTexts(), (std::vector<std::string>{c.title, c.footer}));
    EXPECT_EQ(tooltips->placement, c.placement);
    EXPECT_EQ(tooltips->anchorX, c.x);
    EXPECT_EQ(tooltips->anchorY, 560);
    Update();
    EXPECT_EQ(pile->GetShortcutHint()->GetLabel(), "");
    SetPad(true);
    // The hint label changes only during an update, while the tooltip reads the device when it is
    // requested.
    Update();
    EXPECT_EQ(pile->GetShortcutHint()->GetLabel(), c.hint);
    pile->ProcessEvent(&request);
    EXPECT_EQ(TooltipTexts(), (std::vector<std::string>{c.padTitle, c.padFooter}));
    // Back to mouse and keyboard, with the sink emptied, so the next pile starts from the same
    // state.
    SetPad(false);
    sink->RemoveObject(pile.Get());
  }
}

}  // namespace
