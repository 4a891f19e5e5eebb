// The game's message box: its layout, the buttons it shows, the keys that answer it and what its
// observers hear.
#include "game/screens/battle_gui/widgets/message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/app/app.h"
#include "platform/xinput/xinput.h"
#include "tests/engine/app/xinput_pad.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

using Vyr::StrongRef;

// Enter and Escape by their key codes, used as indexes into the input state's keys array by Press.
constexpr int kEnter = 13;
constexpr int kEscape = 27;
// The same role for a pad: indexes into a controller's buttons array.
constexpr int kPadY = Vyr::VyrController::BUTTON_Y, kPadB = Vyr::VyrController::BUTTON_B;

// What the observers of a box hear, in order.
class Answers : public Vyr::Object {
 public:
  Answers() : Vyr::Object("answers") {}
  // An event kind is told by the address of its global object, not by its contents, so anything
  // that is neither of the two box events is recorded as "other". The cast is unchecked and relies
  // on the observed box sending nothing but Vyr::Event.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    auto* e = static_cast<Vyr::Event*>(event);
    const char* kind = event->kind == &DskMessageBoxAcceptedEvent    ? "accepted"
                       : event->kind == &DskMessageBoxCancelledEvent ? "cancelled"
                                                                     : "other";
    // One line per event: kind, param, and a suffix when a sender is set. Param 7 with a sender
    // reads "accepted 7 from box"; param 0 without one reads "cancelled 0".
    heard.push_back(std::string(kind) + " " + std::to_string(e->param) + (e->sender ? " from box" : ""));
    return 1;
  }
  std::vector<std::string> heard;
};

class MessageBoxTest : public VyrTest::FreshRootTest {
 protected:
  // The base class goes first because root is used right after it. The package and the layout must
  // both be in place before a test makes its first box, since a box looks for its layout while it
  // is being constructed.
  void SetUp() override {
    FreshRootTest::SetUp();
    folder = VyrTest::MakeScratchFolder("message_box");
    root->InsertObject(new Vyr::FolderPackage(folder.string()), Vyr::Root::PACKAGES);
    WriteLayout();
    answers = new Answers;
  }
  void TearDown() override {
    answers.Reset();
    // Keys, pad mode and the active pad set by a test live in root's input state, so they are put
    // back to rest here.
    root->GetInputState().Reset();
    FreshRootTest::TearDown();
  }
  // The plain layout is 500 wide; the one for the large text ("_big") is 700.
  void WriteLayout(float width = 500, const char* fileName = "message_box.proto_frm") {
    StrongRef<Vyr::GUIFrame> layout(new Vyr::GUIFrame("message box"));
    layout->SetSize({width, 300});
    auto* bottom = new Vyr::GUIWidget("Bottom");
    layout->InsertObject(bottom);
    auto* ok = new Vyr::GUIButton("Ok");
    // The two buttons differ in width so that centring one cannot pass for centring the other: in
    // a 500 wide box Ok lands at x 200 and Cancel at 190.
    ok->SetSize({100, 40});
    ok->SetPosition({60, 240, 0});
    bottom->InsertObject(ok);
    auto* cancel = new Vyr::GUIButton("Cancel");
    cancel->SetSize({120, 40});
    cancel->SetPosition({320, 240, 0});
    bottom->InsertObject(cancel);
    layout->InsertObject(new Vyr::GUITextWidget("Description"));
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    // A failed ASSERT returns from this helper alone, not from the test that called it; the file
    // is then not written.
    ASSERT_TRUE(layout->Export(0, file.Get()));
    std::filesystem::create_directories(folder / "frames");
    // Binary mode keeps the exported bytes unchanged. The stream is a temporary, so the file is
    // flushed and closed at the end of this statement, before a box can read it.
    std::ofstream(folder / "frames" / fileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(file->Bytes().data()), static_cast<std::streamsize>(file->Bytes().size()));
  }
  std::filesystem::path LayoutPath() const { return folder / "frames" / "message_box.proto_frm"; }
  // Returns a bare pointer that callers put straight into a StrongRef. The state is forced to OPEN
  // because a box that is still appearing does not answer keys; tests that need that state set it
  // afterwards.
  DskMessageBox* NewBox(bool accept, bool cancel) {
    auto* box = new DskMessageBox("Message box");
    box->AddObserver(answers.Get());
    box->SetButtons(accept, cancel);
    box->SetState(Vyr::GUIFrame::OPEN);
    return box;
  }
  // Starts from a reset, so keys of an earlier call do not linger and Press({}) means nothing is
  // held. Because the whole input state is reset, activePad and padMode have to be set after this
  // call, not before.
  void Press(std::initializer_list<int> keys) {
    Vyr::InputState& input = root->GetInputState();
    input.Reset();
    for (int key : keys) input.keys[key] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  }

  std::filesystem::path folder;
  StrongRef<Answers> answers;
};

TEST_F(MessageBoxTest, TheLayoutIsBoundAndTheButtonsCarryTheirIds) {
  StrongRef<DskMessageBox> box(new DskMessageBox("Message box"));
  EXPECT_FALSE(log->Contains("not found, creating"));
  EXPECT_EQ(box->GetName(), "Message box") << "its openers find it by the name it was made with, not the layout's";
  EXPECT_EQ(box->GetAcceptButton()->GetEventId(), DskMessageBox::kAcceptButtonId);
  EXPECT_EQ(box->GetCancelButton()->GetEventId(), DskMessageBox::kCancelButtonId);
  EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
  EXPECT_TRUE(box->IsShown(box->GetCancelButton()));
  // With true the text is a string table key: the label keeps the key itself, which is what the
  // next line reads back.
  box->SetDescription("connection_lost_sdr", true);
  EXPECT_EQ(box->GetDescription()->GetLabel(), "connection_lost_sdr");
  // The layout's own position is its corner of the screen: the box stands in the middle instead.
  Vyr::GraphicsSettings screen;
  // The screen size has to be known before the box is made. For 1280 by 720 and a 500 by 300
  // layout the corner comes out at 390, 210.
  screen.width = 1280;
  screen.height = 720;
  ASSERT_TRUE(root->VyrInit(screen));
  StrongRef<DskMessageBox> centred(new DskMessageBox("Message box"));
  EXPECT_EQ(centred->GetPosition().x, (1280 - 500) / 2);
  EXPECT_EQ(centred->GetPosition().y, (720 - 300) / 2);

  // A layout that is missing leaves placeholders, so the box still works.
  std::filesystem::remove(LayoutPath());
  StrongRef<DskMessageBox> bare(new DskMessageBox("bare"));
  EXPECT_TRUE(log->Contains("not found, creating"));
  bare->SetButtons(true, false);
  EXPECT_TRUE(bare->IsShown(bare->GetAcceptButton()));
}

// The game's text size picks the layout, and a change of the interface settings rebuilds the box on
// the other one with its texts and its single button kept.
TEST_F(MessageBoxTest, TheGamesTextSizePicksTheLayoutAndASettingsChangeRebuildsIt) {
  // Only the width differs from the plain layout, so the box's width alone tells which file was
  // loaded.
  WriteLayout(700, "message_box_big.proto_frm");
  StrongRef<DuskvaneGame> game(new DuskvaneGame(DuskvaneGame::kInstanceName));
  // A reference into the game's settings: writing through it changes the setting without telling
  // the box, so the loop below sends the event itself. The game must stay alive as long as this is
  // used.
  uint8_t& textSize = game->GetDuskvaneData().settings.CurrentProfile().textUiSize;
  textSize = 1;
  StrongRef<DskMessageBox> box(NewBox(true, false));
  EXPECT_EQ(box->GetSize().x, 500);
  box->SetLabel("connection_lost_title");
  box->SetUseTable(true);
  box->SetDescription("connection_lost_sdr", true);
  box->GetAcceptButton()->SetLabel("connection_lost_ok");
  // Kept for its address alone; the rebuild drops the old controls, so it must not be dereferenced
  // afterwards.
  Vyr::GUIButton* oldAccept = box->GetAcceptButton();

  // The box starts at size 1, so going to 2 and then back to 1 makes both rounds a real change of
  // layout: 500 to 700 to 500.
  for (uint8_t size : {uint8_t{2}, uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(size));
    textSize = size;
    Vyr::Event changed(&OrvEventUISettingsChanged, 0, nullptr);
    box->ProcessEvent(&changed);
    const float width = size == 2 ? 700 : 500;
    EXPECT_EQ(box->GetSize().x, width);
    EXPECT_EQ(box->GetName(), "Message box");
    EXPECT_EQ(box->GetLabel(), "connection_lost_title");
    EXPECT_TRUE(box->GetUseTable());
    EXPECT_EQ(box->GetDescription()->GetLabel(), "connection_lost_sdr");
    EXPECT_TRUE(box->GetDescription()->GetUseTable());
    EXPECT_EQ(box->GetAcceptButton()->GetLabel(), "connection_lost_ok");
    EXPECT_NE(box->GetAcceptButton(), oldAccept) << "bound to the new layout";
    EXPECT_EQ(box->GetAcceptButton()->GetEventId(), DskMessageBox::kAcceptButtonId);
    EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
    EXPECT_FALSE(box->IsShown(box->GetCancelButton())) << "the hidden button stays hidden";
    // The rebuild must centre the single button anew for the new width: 300 in the big layout, 200
    // in the plain one.
    EXPECT_EQ(box->GetAcceptButton()->GetPosition().x, (width - 100) / 2);
    std::vector<Vyr::Object*> children;
    box->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
    // The two are the bottom row and the description. Old controls left in place beside the new
    // ones would raise the count.
    EXPECT_EQ(children.size(), 2u) << "the old controls went";
  }
  // Still answered as before.
  Press({kEnter});
  box->UpdateWidget(0, {0, 0, 0});
  EXPECT_EQ(answers->heard, (std::vector<std::string>{"accepted 0 from box"}));
}

TEST_F(MessageBoxTest, ASingleButtonIsCentredAndStaysSingle) {
  StrongRef<DskMessageBox> box(NewBox(true, false));
  // NewBox has already hidden Cancel; asking for the same again must neither bring it back nor
  // shift Ok.
  box->SetButtons(true, false);
  EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
  EXPECT_FALSE(box->IsShown(box->GetCancelButton()));
  // Hiding takes the button out of its row rather than flagging it. The box still hands it out,
  // which is how a later SetButtons can show it again.
  EXPECT_EQ(box->GetCancelButton()->GetParentCount(), 0u);
  // Centring moves x alone, from 60 to 200; y keeps the layout's 240.
  EXPECT_FLOAT_EQ(box->GetAcceptButton()->GetPosition().x, (500.0f - 100.0f) / 2.0f);
  EXPECT_FLOAT_EQ(box->GetAcceptButton()->GetPosition().y, 240.0f);
  std::vector<Vyr::Object*> row;
  box->GetBottomRow()->EnumObjects(Vyr::GUIWidget::WIDGETS, row);
  EXPECT_EQ(row.size(), 1u);

  box->SetButtons(false, true);
  EXPECT_FALSE(box->IsShown(box->GetAcceptButton()));
  EXPECT_FLOAT_EQ(box->GetCancelButton()->GetPosition().x, (500.0f - 120.0f) / 2.0f);
  box->SetButtons(true, true);
  EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
  EXPECT_TRUE(box->IsShown(box->GetCancelButton()));
  box->SetButtons(false, false);  // nothing changes
  EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
  EXPECT_TRUE(box->IsShown(box->GetCancelButton()));
}

TEST_F(MessageBoxTest, KeysAnswerOnlyAnOpenBoxAndEscapeWins) {
  struct Case {
    const char* label;
    bool accept, cancel;
    std::initializer_list<int> keys;
    // False puts the box back to APPEARING before the keys are pressed.
    bool open;
    const char* heard;  // empty: no answer
  };
  // A key answers only for a button that is shown, so Escape does nothing on an accept-only box,
  // nor Enter on a cancel-only one. With both keys down on a two-button box there is a single
  // answer, the cancel.
  const Case cases[] = {
      {"accept only, Escape", true, false, {kEscape}, true, ""},
      {"accept only, Enter", true, false, {kEnter}, true, "accepted 7 from box"},
      {"both, Escape and Enter", true, true, {kEscape, kEnter}, true, "cancelled 7 from box"},
      {"both, Enter", true, true, {kEnter}, true, "accepted 7 from box"},
      {"cancel only, Enter", false, true, {kEnter}, true, ""},
      {"still appearing, Enter", true, false, {kEnter}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Cleared at the start of each round because the previous round's box is destroyed after its
    // check and reports one more cancel as it goes.
    answers->heard.clear();
    StrongRef<DskMessageBox> box(NewBox(c.accept, c.cancel));
    // The box hands its eventId back as the param of its answer, which lets an opener tell its
    // boxes apart. Seven differs from the 0 that an untouched box reports.
    box->eventId = 7;
    if (!c.open) box->SetState(Vyr::GUIFrame::APPEARING);
    Press(c.keys);
    box->UpdateWidget(0.016f, {0, 0, 0});
    box->UpdateWidget(0.016f, {0, 0, 0});  // one answer only, however long the keys stay
    const std::string expected = c.heard;
    EXPECT_EQ(answers->heard, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
  }
}

// The pad's Y accepts and B cancels, as Enter and Escape do (A only clicks at the pointer); an open box shows its buttons' "_pad"
// labels while the pad is in use.
TEST_F(MessageBoxTest, PadButtonsAnswerAndPadLabelsShow) {
  // Cancel is left without a "_pad" entry on purpose of the check below: a label with no pad
  // variant has to stay as it is.
  const std::string strings = "msgbox_ok = \"OK\"\nmsgbox_ok_pad = \"OK (Y)\"\nmsgbox_cancel = \"Cancel\"\n";
  StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
  ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
  struct Pad : Vyr::VyrController {
    Pad() : Vyr::VyrController("pad") {}
  } pad;
  struct Case {
    const char* label;
    bool accept, cancel;
    std::initializer_list<int> buttons;
    const char* heard;
  };
  const Case cases[] = {
      {"accept only, B", true, false, {kPadB}, ""},
      {"accept only, Y", true, false, {kPadY}, "accepted 0 from box"},
      {"both, Y and B", true, true, {kPadY, kPadB}, "cancelled 0 from box"},
      {"cancel only, Y", false, true, {kPadY}, ""},
      {"both, A", true, true, {Vyr::VyrController::BUTTON_A}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    answers->heard.clear();
    StrongRef<DskMessageBox> box(NewBox(c.accept, c.cancel));
    Press({});
    // The pad outlives the rounds, so the last case's buttons are released before this one's are
    // pressed.
    for (uint8_t& state : pad.buttons) state = 0;
    for (int b : c.buttons) pad.buttons[b] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    // Set after Press({}), whose reset would otherwise undo it.
    root->GetInputState().activePad = &pad;
    box->UpdateWidget(0.016f, {0, 0, 0});
    const std::string expected = c.heard;
    EXPECT_EQ(answers->heard, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
  }
  // The pad is a local object, so the input state must let go of its address before the test ends.
  root->GetInputState().activePad = nullptr;

  StrongRef<DskMessageBox> box(NewBox(true, true));
  // The labels have to be table keys for the pad variant to be found: "msgbox_ok" plus "_pad"
  // gives "msgbox_ok_pad".
  box->GetAcceptButton()->SetUseTable(true);
  box->GetAcceptButton()->SetLabel("msgbox_ok");
  box->GetCancelButton()->SetUseTable(true);
  box->GetCancelButton()->SetLabel("msgbox_cancel");
  Press({});
  root->GetInputState().padMode = 1;
  box->SetState(Vyr::GUIFrame::APPEARING);
  box->UpdateWidget(0.016f, {0, 0, 0});
  EXPECT_EQ(box->GetAcceptButton()->GetLabel(), "msgbox_ok") << "not yet shown";
  box->SetState(Vyr::GUIFrame::OPEN);
  box->UpdateWidget(0.016f, {0, 0, 0});
  EXPECT_EQ(box->GetAcceptButton()->GetLabel(), "msgbox_ok_pad");
  EXPECT_EQ(box->GetCancelButton()->GetLabel(), "msgbox_cancel") << "no pad variant in the tables";
  // Leaving pad mode has to restore the plain key on the next update, not keep the suffixed one.
  root->GetInputState().padMode = 0;
  box->UpdateWidget(0.016f, {0, 0, 0});
  EXPECT_EQ(box->GetAcceptButton()->GetLabel(), "msgbox_ok");
}

// The stick moves a pad's pointer between the box's buttons, which sit inside its bottom row: the
// box's first update makes both of them its navigation targets, where the buttons stand.
TEST_F(MessageBoxTest, ThePadsPointerReachesBothButtonsInTheBottomRow) {
  StrongRef<DskMessageBox> box(NewBox(true, true));
  Press({});
  box->UpdateWidget(0.016f, {0, 0, 0});
  Vyr::PadNavigationList* navigation = box->GetNavigation();
  ASSERT_NE(navigation, nullptr);
  ASSERT_EQ(navigation->targets.size(), 2u);
  auto* bottom = Vyr::Cast<Vyr::GUIWidget>(box->FindObject("Bottom", nullptr, Vyr::VYR_GROUP_MULTIPLE));
  ASSERT_NE(bottom, nullptr);
  // A button's position is relative to its row and the row's to the box, so the three are added to
  // get screen coordinates.
  const Vyr::Point3D<float> at = box->GetPosition() + bottom->GetPosition();
  for (Vyr::GUIButton* button : {box->GetAcceptButton(), box->GetCancelButton()}) {
    SCOPED_TRACE(button->GetName());
    const Vyr::Point3D<float> p = at + button->GetPosition();
    // The target's centre must fall strictly inside the button. Ok spans 60 to 160 and Cancel 320
    // to 420 within the row, so one target cannot satisfy both; with exactly two targets, each
    // button has its own.
    const auto target = std::find_if(navigation->targets.begin(), navigation->targets.end(), [&](const auto& t) {
      return t.centreX > p.x && t.centreX < p.x + button->GetSize().x && t.centreY > p.y &&
             t.centreY < p.y + button->GetSize().y;
    });
    EXPECT_NE(target, navigation->targets.end());
  }
}

// A yes-or-no box answered from pad states that only the XInput stand-in sees: the first frame of the
// pad shows the buttons' pad labels and presses the button as a click would, and the answer is the
// click's.
TEST_F(MessageBoxTest, AMessageBoxIsAnsweredWithThePad) {
  const std::string strings =
      "t = \"Leave?\"\nd = \"Really?\"\ncomp_retire_confirm_yes = \"Yes\"\ncomp_retire_confirm_yes_pad = \"Yes (Y)\"\n"
      "comp_retire_confirm_no = \"No\"\ncomp_retire_confirm_no_pad = \"No (B)\"\n";
  StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
  ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
  VyrTest::XInputPad pad(root);
  Vyr::InputState& input = root->GetInputState();
  // The box is updated inside the pad's frame, so it sees the state that the given button mask
  // produced.
  auto frame = [&](DskMessageBox* box, uint16_t buttons) {
    pad.Frame(buttons, [box] { box->UpdateWidget(0.016f, {0, 0, 0}); });
  };
  struct Case {
    uint16_t button;
    const char* heard;
  };
  for (const Case& c : {Case{XInput::XINPUT_GAMEPAD_Y, "accepted 4 from box"},
                        Case{XInput::XINPUT_GAMEPAD_B, "cancelled 4 from box"}}) {
    SCOPED_TRACE(c.heard);
    answers->heard.clear();
    // Unlike NewBox, this factory leaves the observer and the open state to the caller, and it
    // supplies the button labels itself.
    StrongRef<DskMessageBox> box = DskMessageBox::CreateYesNo("Question", "t", "d");
    box->AddObserver(answers.Get());
    box->SetState(Vyr::GUIFrame::OPEN);
    box->eventId = 4;
    // A frame at rest comes first, so the next one is a change from released to pressed.
    frame(box.Get(), 0);
    EXPECT_TRUE(answers->heard.empty()) << "a pad at rest answers nothing";
    // One frame has to do it all: switch to pad mode, swap the labels, answer and highlight the
    // button.
    frame(box.Get(), c.button);
    EXPECT_EQ(input.padMode, 1);
    EXPECT_EQ(box->GetAcceptButton()->GetLabel(), "comp_retire_confirm_yes_pad");
    EXPECT_EQ(box->GetCancelButton()->GetLabel(), "comp_retire_confirm_no_pad");
    EXPECT_EQ(answers->heard, std::vector<std::string>{c.heard});
    Vyr::GUIButton* pressed = c.button == XInput::XINPUT_GAMEPAD_Y ? box->GetAcceptButton() : box->GetCancelButton();
    EXPECT_GT(pressed->pressHighlight, 0.0f) << "shown pressed";
    frame(box.Get(), c.button);  // held: no second answer
    EXPECT_EQ(answers->heard.size(), 1u);
    // Releases the button so that the next case does not begin with it held.
    frame(box.Get(), 0);
  }
}

TEST_F(MessageBoxTest, ClicksAnswerAndTheDestroyedBoxSaysCancelledOnceMore) {
  for (int id : {DskMessageBox::kAcceptButtonId, DskMessageBox::kCancelButtonId}) {
    answers->heard.clear();
    {
      // The inner scope destroys the box before the check, so what it sends on its way out is
      // already in the list.
      StrongRef<DskMessageBox> box(NewBox(true, true));
      // The sender is the accept button for both ids, which shows that the id decides the answer
      // and not the sender.
      Vyr::Event click(&Vyr::GUIEventActivated, id, box->GetAcceptButton());
      EXPECT_EQ(box->ProcessEvent(&click), 0) << "the click is consumed";
    }
    const std::string answer = id == DskMessageBox::kAcceptButtonId ? "accepted 0 from box" : "cancelled 0 from box";
    // The farewell cancel comes even after an accept, and without a sender. An observer therefore
    // has to cope with a second event, and with a null sender in it.
    EXPECT_EQ(answers->heard, (std::vector<std::string>{answer, "cancelled 0"}));
  }
  StrongRef<DskMessageBox> box(NewBox(true, true));
  Vyr::Event other(&Vyr::GUIEventActivated, 55, nullptr);
  box->ProcessEvent(&other);
  // The list is deliberately not cleared after the loop: its last round left two entries, so a
  // third would mean that id 55 was taken as an answer.
  EXPECT_TRUE(answers->heard.size() == 2u) << "another id is no answer";
}

}  // namespace
