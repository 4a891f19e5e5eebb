// The battle error frame: its text for a code, and who closes it after OK.
#include "game/screens/battle_gui/battle/battle_error_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "tests/support/fresh_root.h"

namespace {

// Checks the error frame's text and its closing, with Reader standing in as the observer that
// notes who sent the closed event. The fixture loads a small string table into a fresh root before
// any frame is built, because the frame's text is looked up there. OK is then simulated by handing
// an activation event straight to the frame, which either tells its observer or starts to
// disappear.
class Reader : public Vyr::Object {
 public:
  using Vyr::Object::Object;
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // The kind is compared by address, and the event is cast only after it matches. The senders
    // are plain pointers and keep no frame alive.
    if (event->kind == &DskEventBattleErrorClosed::kKind) senders.push_back(static_cast<Vyr::Event*>(event)->sender);
    return 1;
  }
  std::vector<Vyr::Object*> senders;
};

class BattleErrorFrameTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // The file text holds \1 where the code goes: for 217 the second line becomes "Error 217: "
    // followed by the entry battle_error_217.
    const std::string strings =
        "msgbox_battle_error_msg = \"The battle could not go on.\"\n"
        "battle_error_message = \"Error \\1: \"\n"
        "battle_error_217 = \"A player lost the connection.\"\n";
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    file->Bytes().assign(strings.begin(), strings.end());
    ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
  }
};

TEST_F(BattleErrorFrameTest, TheTextNamesTheCodeAndItsOwnLine) {
  struct Case {
    int32_t code;
    std::string text;
  };
  // Code 0 has no entry in the table, so the lookup's own "String not found" text takes the place
  // of the line.
  const Case cases[] = {
      {217, "The battle could not go on.\nError 217: A player lost the connection."},
      {0, "The battle could not go on.\nError 0: String not found:battle_error_0"},
  };
  for (const Case& c : cases) {
    Vyr::StrongRef<DskBattleErrorFrame> frame(new DskBattleErrorFrame("Error", c.code));
    EXPECT_EQ(frame->GetLabel()->GetLabel(), c.text);
    EXPECT_NE(frame->GetOkButton(), nullptr);
  }
  Vyr::StrongRef<DskBattleErrorFrame> unnamed(
      Vyr::Cast<DskBattleErrorFrame>(DskBattleErrorFrame::StaticClass()->CreateObjInstance("unnamed")));
  ASSERT_TRUE(unnamed);
  EXPECT_EQ(unnamed->GetLabel()->GetLabel(), cases[1].text) << "the factories make code 0";
  // No layout is loaded in this test, yet the frame still has an OK button; the log names the one
  // it looked for.
  EXPECT_TRUE(log->Contains("wnd_btn_ok")) << "the missing layout's button is reported";
}

TEST_F(BattleErrorFrameTest, AnObserverDecidesWhenTheFrameGoesWithoutOneItClosesItself) {
  Vyr::StrongRef<DskBattleErrorFrame> observed(new DskBattleErrorFrame("Error", 217));
  Vyr::StrongRef<Reader> reader(new Reader("reader"));
  observed->AddObserver(reader.Get());
  Vyr::Event ok(&Vyr::GUIEventActivated, 0, observed->GetOkButton());
  EXPECT_EQ(observed->ProcessEvent(&ok), 1);
  // The observer gets the frame as sender, not the button that was pressed.
  EXPECT_EQ(reader->senders, std::vector<Vyr::Object*>{observed.Get()});
  // With an observer listening, the frame stays open after OK and leaves the closing to it.
  EXPECT_NE(observed->GetState(), Vyr::GUIFrame::DISAPPEARING);

  Vyr::Event other(&Vyr::GUIEventRightClicked, 0, nullptr);
  EXPECT_EQ(observed->ProcessEvent(&other), 1);
  EXPECT_EQ(reader->senders.size(), 1u) << "other events are ignored";

  Vyr::StrongRef<DskBattleErrorFrame> alone(new DskBattleErrorFrame("Error", 217));
  // The event still carries the first frame's button, so the frame acts on the kind of event and
  // not on its sender.
  EXPECT_EQ(alone->ProcessEvent(&ok), 1);
  EXPECT_EQ(alone->GetState(), Vyr::GUIFrame::DISAPPEARING);

  // An observer that is gone does not keep the frame.
  Vyr::StrongRef<DskBattleErrorFrame> forgotten(new DskBattleErrorFrame("Error", 217));
  {
    // The reader dies at the end of this block. If the frame owned its observers, the reader would
    // live on and the frame would wait for it instead of closing.
    Vyr::StrongRef<Reader> gone(new Reader("gone"));
    forgotten->AddObserver(gone.Get());
  }
  forgotten->ProcessEvent(&ok);
  EXPECT_EQ(forgotten->GetState(), Vyr::GUIFrame::DISAPPEARING);
}

}  // namespace
