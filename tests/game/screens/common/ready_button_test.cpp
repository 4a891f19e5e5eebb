// The run map's ready button: what each state shows, the unknown state, and the pad's label.
#include "game/screens/common/ready_button.h"

#include <gtest/gtest.h>

#include <string>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "tests/support/fresh_root.h"
#include "tools/content_builder/dsk_menu_frames.h"

namespace {

using Vyr::StrongRef;

// Checks the ready button directly, without the map around it, by setting a state and reading back
// the label, the style and the log. The string table loaded in SetUp matters to the outcome,
// because a pad label is taken only if the table has it. Pad mode lives in the root's input state
// and is read when the state is set, so a test switches it on first.
class ReadyButtonTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // Only the play label gets a pad variant, which leaves the cancel label to show the case
    // without one.
    const std::string text = Vyr::Content::DskMenuTexts() + "ready_btn_play_pad = \"(A) Play\"\n";
    StrongRef<Vyr::File> file(new Vyr::MemoryFile(text.data(), static_cast<int>(text.size()), nullptr));
    ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
  }
  void TearDown() override {
    // Reset here so that it is also done when a test stops at an assertion.
    root->GetInputState().padMode = 0;
    FreshRootTest::TearDown();
  }
};

TEST_F(ReadyButtonTest, ItStartsAtTheMapsFootWithAStyleThatFitsItsCaption) {
  StrongRef<DskReadyButton> button(new DskReadyButton("Ready Button"));
  EXPECT_EQ(button->GetPosition().x, 10.0f);
  EXPECT_EQ(button->GetPosition().y, 10.0f);
  EXPECT_EQ(button->GetSize().x, 400.0f);
  EXPECT_EQ(button->GetSize().y, 40.0f);
  EXPECT_EQ(button->GetState(), DskReadyButton::NOT_SELECTED);
  ASSERT_NE(button->GetStyle(), nullptr);
  EXPECT_EQ(EmwGUIButtonParam::Of(button.Get()), button->GetStyle()) << "the drawer finds the style in the button";
  EXPECT_EQ(button->GetStyle()->GetName(), "EmwGUIButtonParam");
  EXPECT_TRUE(button->GetStyle()->autoSelectFontSize);
}

TEST_F(ReadyButtonTest, EachStateShowsItsLabelAndBackground) {
  struct Case {
    uint8_t state;
    bool enabled;
    const char* label;
    uint32_t colour;
  };
  // State 1 appears twice: the label stays the same, but the background is 0xff004000 when enabled
  // and 0xff202020 when disabled.
  const Case cases[] = {
      {0, true, "ready_btn_not_selected", 0xff202020u}, {1, true, "ready_btn_ready", 0xff004000u},
      {1, false, "ready_btn_ready", 0xff202020u},       {2, true, "ready_btn_endless_not_selected", 0xff202020u},
      {3, true, "ready_btn_cancel", 0xff400000u},       {4, true, "ready_btn_play", 0xff004000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StrongRef<DskReadyButton> button(new DskReadyButton("Ready Button"));
    // Enabled is set before the state, so that it is already known when the background is chosen.
    button->SetEnabled(c.enabled);
    button->SetButtonStatus(c.state);
    EXPECT_EQ(button->GetState(), c.state);
    EXPECT_EQ(button->GetLabel(), c.label);
    // The label is a key into the string table, not the text itself.
    EXPECT_TRUE(button->GetUseTable());
    EXPECT_TRUE(root->GetStringTable().HasString(c.label)) << "the sample texts have every label";
    EXPECT_EQ(button->GetStyle()->activeBackground, c.colour);
  }
}

TEST_F(ReadyButtonTest, AnUnknownStateOnlyLogs) {
  StrongRef<DskReadyButton> button(new DskReadyButton("Ready Button"));
  button->SetButtonStatus(DskReadyButton::CANCEL);
  // The table of states above ends at 4, so 5 is the first unknown value. The cancel state set
  // before it gives a label and a colour that must survive.
  button->SetButtonStatus(5);
  EXPECT_TRUE(log->Contains("DskReadyButton::SetButtonStatus -> Unexpected State"));
  EXPECT_EQ(button->GetLabel(), "ready_btn_cancel");
  EXPECT_EQ(button->GetStyle()->activeBackground, 0xff400000u);
}

TEST_F(ReadyButtonTest, WithThePadTheLabelTakesItsPadVariant) {
  StrongRef<DskReadyButton> button(new DskReadyButton("Ready Button"));
  root->GetInputState().padMode = 1;
  button->SetButtonStatus(DskReadyButton::PLAY);
  // The key is the plain label with "_pad" added: "ready_btn_play" becomes "ready_btn_play_pad".
  EXPECT_EQ(button->GetLabel(), "ready_btn_play_pad");
  button->SetButtonStatus(DskReadyButton::CANCEL);
  EXPECT_EQ(button->GetLabel(), "ready_btn_cancel") << "a label without a pad variant stays";
}

}  // namespace
