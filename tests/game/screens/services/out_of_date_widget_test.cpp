// The out-of-date prompt on the frame the content builder writes: its two buttons by their ids and
// the pad's Y and B, and what reaches the screen it sits on.
#include "game/screens/services/out_of_date_widget.h"

#include <gtest/gtest.h>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/string_table.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tools/content_builder/dsk_character_select_multi_content.h"

namespace {

using Vyr::StrongRef;

// A pad without behaviour of its own: the tests write its button states directly and make it the
// active pad.
class Pad : public Vyr::VyrController {
 public:
  Pad() : Vyr::VyrController("pad") {}
};

// The screen the prompt sits on: counts the close requests it hears.
class Host : public Vyr::GUIWidget {
 public:
  Host() : Vyr::GUIWidget("host", {0, 0, 0}, "") {}
  // The close request is consumed with 0 and anything else goes to the base widget. The sender is
  // kept as a plain pointer, only to be compared.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskOutOfDateCloseEvent) {
      ++closes;
      sender = static_cast<Vyr::Event*>(event)->sender;
      return 0;
    }
    return Vyr::GUIWidget::ProcessEvent(event);
  }
  int closes = 0;
  Vyr::Object* sender = nullptr;
};

class OutOfDateWidgetTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // An ASSERT in the base SetUp returns from that function only, so this one has to stop by
    // itself before it uses what the base failed to prepare.
    if (HasFatalFailure()) return;
    std::vector<uint8_t> frame;
    ASSERT_TRUE(Vyr::Content::BuildOutOfDateFrame(false, frame));
    package->Put(DskOutOfDateWidget::kLayoutFile, frame);
    host = new Host();
    // The layout is already in the package at this point, under the file name the widget defines.
    prompt = new DskOutOfDateWidget("Out of date prompt");
    host->InsertObject(prompt.Get(), Vyr::GUIWidget::WIDGETS);
    // The prompt is put straight into its open state with full progress, so no test has to tick
    // through the opening.
    prompt->SetState(Vyr::GUIFrame::OPEN);
    prompt->SetProgress(1);
    log->Clear();
  }
  void TearDown() override {
    // The input state holds a plain pointer to the fixture's pad, so it is cleared before the root
    // is torn down.
    root->GetInputState().activePad = nullptr;
    prompt.Reset();
    host.Reset();
    RenderFixture::TearDown();
  }
  // Holds the button down for exactly one update. Without the release at the end, a later Press
  // would deliver this button again: B followed by Y would ask the host to close twice.
  void Press(int button) {
    pad.buttons[button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    root->GetInputState().activePad = &pad;
    prompt->UpdateWidget(0.016f, {0, 0, 0});
    pad.buttons[button] = 0;
  }

  StrongRef<Host> host;
  StrongRef<DskOutOfDateWidget> prompt;
  Pad pad;
};

TEST_F(OutOfDateWidgetTest, TheFramesButtonsQuitOrGoBack) {
  EXPECT_EQ(prompt->GetName(), "Out of date prompt");
  EXPECT_FALSE(log->Contains("not found, creating")) << "the built frame holds Bottom/Quit and Bottom/Back";
  EXPECT_EQ(prompt->GetQuitButton()->GetEventId(), DskOutOfDateWidget::QUIT);
  EXPECT_EQ(prompt->GetBackButton()->GetEventId(), DskOutOfDateWidget::BACK);
  // The plain numbers pin the constants: renumbering them could pass the two checks above but
  // fails here.
  EXPECT_EQ(prompt->GetQuitButton()->GetEventId(), 100);
  EXPECT_EQ(prompt->GetBackButton()->GetEventId(), 101);

  // The event goes directly to the prompt, as if its button had sent it. The host then hears a
  // close request whose sender is the prompt, not the button.
  Vyr::Event back(&Vyr::GUIEventActivated, DskOutOfDateWidget::BACK, prompt->GetBackButton());
  EXPECT_EQ(prompt->ProcessEvent(&back), 0);
  EXPECT_EQ(host->closes, 1);
  EXPECT_EQ(host->sender, prompt.Get());
  EXPECT_FALSE(root->IsClosing());

  // An unknown id is passed on with 1, and so is the right id under another event kind below. Kind
  // and id both have to match before anything happens.
  Vyr::Event other(&Vyr::GUIEventActivated, 7, prompt->GetBackButton());
  EXPECT_EQ(prompt->ProcessEvent(&other), 1);
  Vyr::Event notActivated(&Vyr::GUIEventRightClicked, DskOutOfDateWidget::QUIT, prompt->GetQuitButton());
  EXPECT_EQ(prompt->ProcessEvent(&notActivated), 1);
  EXPECT_FALSE(root->IsClosing());

  // Quit comes last because the closing flag stays set, and the earlier checks need it clear.
  Vyr::Event quit(&Vyr::GUIEventActivated, DskOutOfDateWidget::QUIT, prompt->GetQuitButton());
  EXPECT_EQ(prompt->ProcessEvent(&quit), 0);
  EXPECT_TRUE(root->IsClosing());
  EXPECT_EQ(host->closes, 1);
}

TEST_F(OutOfDateWidgetTest, ThePadsBGoesBackAndItsYQuits) {
  // A goes first as the button without a meaning here: it neither closes the prompt nor quits.
  Press(Vyr::VyrController::BUTTON_A);
  EXPECT_EQ(host->closes, 0);
  EXPECT_FALSE(root->IsClosing());
  Press(Vyr::VyrController::BUTTON_B);
  EXPECT_EQ(host->closes, 1);
  EXPECT_GT(prompt->GetBackButton()->pressHighlight, 0) << "shown pressed";
  EXPECT_FALSE(root->IsClosing());
  // Y quits through the root and sends the host nothing, so the count stays at the 1 that B left.
  Press(Vyr::VyrController::BUTTON_Y);
  EXPECT_TRUE(root->IsClosing());
  EXPECT_EQ(host->closes, 1);
}

TEST_F(OutOfDateWidgetTest, TheButtonsShowThePadsButtonsWhileThePadIsUsed) {
  ContentTest::LoadStrings(root, Vyr::Content::DskCoopSelectTexts());
  // The mode is only a flag. The labels follow at the next UpdateWidget, which is why each change
  // of it is followed by an update.
  root->GetInputState().padMode = 1;
  prompt->UpdateWidget(0.016f, {0, 0, 0});
  EXPECT_EQ(prompt->GetQuitButton()->GetLabel(), "game_out_of_date_quit_pad");
  EXPECT_EQ(prompt->GetBackButton()->GetLabel(), "game_out_of_date_back_pad");
  root->GetInputState().padMode = 0;
  prompt->UpdateWidget(0.016f, {0, 0, 0});
  EXPECT_EQ(prompt->GetQuitButton()->GetLabel(), "game_out_of_date_quit");
}

}  // namespace
