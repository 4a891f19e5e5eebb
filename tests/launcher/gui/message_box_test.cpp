/*
 * Checks two kinds of message box: one laid out by a frame file and one that builds its own
 * controls. In both, Setup gives the box its listener, text and buttons, and an answer reaches the
 * listener as a GUIEventActivated event carrying the answer's id, with the box as sender. The
 * fixture owns a recording listener and has helpers for writing the frame, pressing keys and
 * imitating clicks. The frame file has to be written before a box of the first kind is
 * constructed, and the controls can be looked up once Setup has run.
 */
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/message_box2.h"
#include "tests/launcher/gui/gui_fixture.h"

namespace LauncherGuiTest {
namespace {

// Records the widget events it receives.
class Listener : public Vyr::Object {
 public:
  Listener() : Object("listener") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    auto* e = static_cast<Vyr::Event*>(event);
    // The fields are copied because the event may be gone when the test looks. The sender is kept
    // as a bare pointer and serves for comparing addresses.
    received.push_back({e->kind, e->param, e->sender});
    return 0;
  }
  struct Received {
    const void* kind;
    int32_t id;
    Vyr::Object* sender;
  };
  std::vector<Received> received;
};

class MessageBoxTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    listener = new Listener;
    // This reference belongs to the fixture and is given back in TearDown. A box does not keep its
    // listener alive, so without it nothing would.
    listener->AddRef();
  }
  void TearDown() override {
    listener->Release();
    GuiTest::TearDown();
  }

  // "data\frames\msgbox.proto_frm" with a label and two buttons, mounted as a folder package.
  void WriteMessageBoxFrame(bool withCancel = true) {
    fs::create_directories(dir / "data" / "frames");
    Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("msgbox", {0, 0, 0}));
    frame->SetSize({500, 300});
    frame->InsertObject(new Vyr::GUITextWidget("lblMsg", "", false, nullptr, {20, 40, 0}));
    frame->InsertObject(new Vyr::GUIButton("btnOk", {300, 240, 0}));
    if (withCancel) frame->InsertObject(new Vyr::GUIButton("btnCancel", {40, 240, 0}));
    ASSERT_TRUE(frame->Export(0, (dir / "data" / "frames" / "msgbox.proto_frm").string()));
    ASSERT_NE(root->LoadPackage("data", false, false), nullptr);
  }
  void Press(int key) {
    // Blocked input is lifted first, so that the key can count. The key then stays pressed until
    // ClearKeys is called.
    root->GetInputState().blocked = 0;
    root->GetInputState().keys[key] = Vyr::KEY_PRESSED;
  }
  void ClearKeys() {
    for (auto& key : root->GetInputState().keys) key = 0;
  }
  static void Click(Vyr::GUIFrame& box, int32_t id) {
    // Stands for a button press: the box gets the button's event id, 1 for OK or 2 for Cancel. The
    // sender can be null because the box goes by the id.
    Vyr::Event event(&Vyr::GUIEventActivated, id, nullptr);
    box.ProcessEvent(&event);
  }

  Listener* listener = nullptr;
};

TEST_F(MessageBoxTest, SetupFillsTheFileControls) {
  WriteMessageBoxFrame();
  Vyr::StrongRef<OrvMessageBox> box(new OrvMessageBox("wnd_title"));
  EXPECT_EQ(box->GetLabel(), "wnd_title");
  EXPECT_EQ(box->GetOkButton(), nullptr);  // found only by Setup
  box->Setup(listener, "msg_text", ORV_MSGBOX_BTN_OK | ORV_MSGBOX_BTN_CANCEL, true, false);
  ASSERT_NE(box->GetMessageLabel(), nullptr);
  EXPECT_EQ(box->GetMessage(), "msg_text");
  // The arguments true, false split the two texts: the box's own label goes through the string
  // table, while the message is shown as given.
  EXPECT_FALSE(box->GetMessageLabel()->GetUseTable());
  EXPECT_TRUE(box->GetUseTable());
  ASSERT_NE(box->GetOkButton(), nullptr);
  ASSERT_NE(box->GetCancelButton(), nullptr);
  EXPECT_EQ(box->GetOkButton()->GetEventId(), 1);
  EXPECT_EQ(box->GetOkButton()->GetLabel(), "wnd_btn_ok");
  EXPECT_EQ(box->GetCancelButton()->GetEventId(), 2);
  EXPECT_EQ(box->GetCancelButton()->GetLabel(), "wnd_btn_cancel");
  // Both buttons keep the file's layout.
  EXPECT_EQ(box->GetOkButton()->GetPosition().x, 300);
  EXPECT_EQ(box->GetCancelButton()->GetPosition().x, 40);
}

TEST_F(MessageBoxTest, ASingleButtonIsCentred) {
  WriteMessageBoxFrame();
  for (int flags : {ORV_MSGBOX_BTN_OK, ORV_MSGBOX_BTN_CANCEL}) {
    Vyr::StrongRef<OrvMessageBox> box(new OrvMessageBox("t"));
    box->Setup(listener, "m", flags);
    Vyr::GUIButton* shown = flags == ORV_MSGBOX_BTN_OK ? box->GetOkButton() : box->GetCancelButton();
    Vyr::GUIButton* hidden = flags == ORV_MSGBOX_BTN_OK ? box->GetCancelButton() : box->GetOkButton();
    ASSERT_NE(shown, nullptr);
    // The button that the flags leave out is removed from the box, not just made invisible, so its
    // getter and FindObject both return null.
    EXPECT_EQ(hidden, nullptr);
    // The button is 200 wide in a frame of 500, so it stands at x = 150; its y stays as in the
    // file.
    EXPECT_FLOAT_EQ(shown->GetPosition().x, (500 - 200) * 0.5f);
    EXPECT_EQ(shown->GetPosition().y, 240);
    EXPECT_EQ(box->FindObject(flags == ORV_MSGBOX_BTN_OK ? "btnCancel" : "btnOk"), nullptr);
  }
}

TEST_F(MessageBoxTest, ButtonsAndKeysAnswerTheListenerOnce) {
  WriteMessageBoxFrame();
  Vyr::StrongRef<OrvMessageBox> box(new OrvMessageBox("t"));
  box->Setup(listener, "m", ORV_MSGBOX_BTN_OK | ORV_MSGBOX_BTN_CANCEL);
  Click(*box, 1);
  ASSERT_EQ(listener->received.size(), 1u);
  EXPECT_EQ(listener->received[0].kind, &Vyr::GUIEventActivated);
  EXPECT_EQ(listener->received[0].id, ORV_MSGBOX_EVENT_OK);
  EXPECT_EQ(listener->received[0].sender, box.Get());
  EXPECT_EQ(box->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // The box has already answered, so Cancel is swallowed and the listener still has one event.
  Click(*box, 2);
  EXPECT_EQ(listener->received.size(), 1u);

  // Flags 0: no button, yet Escape answers Cancel (and Enter in the same frame adds nothing).
  Vyr::StrongRef<OrvMessageBox> keys(new OrvMessageBox("t"));
  keys->Setup(listener, "m", 0);
  EXPECT_EQ(keys->GetOkButton(), nullptr);
  Press(27);
  Press(13);
  keys->UpdateWidget(0.01f, {});
  ClearKeys();
  ASSERT_EQ(listener->received.size(), 2u);
  EXPECT_EQ(listener->received[1].id, ORV_MSGBOX_EVENT_CANCEL);
}

TEST_F(MessageBoxTest, OwnEventsAndResolutionChanges) {
  WriteMessageBoxFrame();
  Vyr::StrongRef<OrvMessageBox> box(new OrvMessageBox("t"));
  box->Setup(listener, "m", 3);
  // An activation that the box itself sent counts as handled and reaches nobody, whether its id is
  // an answer's or a button's. Otherwise a box that received its own answer could answer again.
  Vyr::Event own(&Vyr::GUIEventActivated, ORV_MSGBOX_EVENT_OK, box.Get());
  EXPECT_EQ(box->ProcessEvent(&own), 0);
  Vyr::Event ownButton(&Vyr::GUIEventActivated, 1, box.Get());
  EXPECT_EQ(box->ProcessEvent(&ownButton), 0);
  EXPECT_TRUE(listener->received.empty());
  // Moved to the corner, so the resolution event has something to put right. CenterOnScreen then
  // gives the value to compare with.
  box->SetPosition({0, 0, 0});
  Vyr::Event resized(&OrvResolutionChangedEvent, 0, nullptr);
  EXPECT_EQ(box->ProcessEvent(&resized), 0);
  Vyr::Point3D<float> centred = box->GetPosition();
  box->CenterOnScreen();
  EXPECT_EQ(box->GetPosition().x, centred.x);
  // Id 7 belongs to neither button, so the event is not taken and the result is not 0.
  Vyr::Event other(&Vyr::GUIEventActivated, 7, nullptr);
  EXPECT_NE(box->ProcessEvent(&other), 0);
}

TEST_F(MessageBoxTest, MissingFrameFileLeavesAnEmptyBoxThatStillAnswers) {
  Vyr::StrongRef<OrvMessageBox> box(new OrvMessageBox("t"));
  // The log entry is there before Setup, because the frame file is opened by the constructor.
  // Further down Enter still answers OK, although the box has no button.
  EXPECT_TRUE(log->Contains("Could not open file frames\\msgbox.proto_frm in any package"));
  box->Setup(listener, "m", 3);
  EXPECT_EQ(box->GetMessageLabel(), nullptr);
  EXPECT_EQ(box->GetMessage(), "");
  Press(13);
  box->UpdateWidget(0.01f, {});
  ClearKeys();
  ASSERT_EQ(listener->received.size(), 1u);
  EXPECT_EQ(listener->received[0].id, ORV_MSGBOX_EVENT_OK);
}

TEST_F(MessageBoxTest, DestroyedListenerIsSkipped) {
  Listener* gone = new Listener;
  gone->AddRef();
  Vyr::StrongRef<OrvMessageBox2> box(new OrvMessageBox2("title"));
  box->Setup(gone, "m", 3, true, false, true);
  // Drops the last reference and so destroys the listener. The box holds no reference of its own:
  // its pointer turns null, and the click marks the box as answered with nobody to tell.
  gone->Release();
  EXPECT_EQ(box->GetListener(), nullptr);
  Click(*box, 2);
  EXPECT_TRUE(box->IsAnswered());
}

TEST_F(MessageBoxTest, SecondBoxLayout) {
  Vyr::StrongRef<OrvMessageBox2> box(new OrvMessageBox2("wnd_title"));
  EXPECT_FALSE(box->IsModal());
  box->Setup(listener, "short", 3, true, false, true);
  EXPECT_TRUE(box->IsModal());
  EXPECT_TRUE(box->GetUseTable());
  EXPECT_EQ(box->GetSize().x, 700);
  EXPECT_EQ(box->GetSize().y, 400);
  ASSERT_NE(box->GetCancelButton(), nullptr);
  ASSERT_NE(box->GetOkButton(), nullptr);
  // Two buttons of 220 stand symmetrically in a width of 700: 100 + 220 leaves a gap of 60 before
  // 380, and 380 + 220 leaves 100 at the right.
  EXPECT_EQ(box->GetCancelButton()->GetPosition().x, 100);
  EXPECT_EQ(box->GetOkButton()->GetPosition().x, 380);
  EXPECT_EQ(box->GetOkButton()->GetPosition().y, 320);
  EXPECT_EQ(box->GetOkButton()->GetSize().x, 220);
  EXPECT_EQ(box->GetOkButton()->GetEventId(), 1);
  EXPECT_EQ(box->GetCancelButton()->GetEventId(), 2);
  EXPECT_EQ(box->GetMessageLabel()->GetName(), "lbl");
  EXPECT_EQ(box->GetMessageLabel()->GetPosition().y, 90);
  EXPECT_EQ(box->UpdateWidget(0.01f, {}), 0);  // modal: the owner's loop stops here

  // The height falls to 400 - 150 = 250 and OK moves up with it from 320 to 170, staying 80 above
  // the bottom edge. The label ends at 0, where 90 - 150 would give -60.
  box->Shrink(150);
  EXPECT_EQ(box->GetSize().y, 250);
  EXPECT_EQ(box->GetOkButton()->GetPosition().y, 170);
  EXPECT_EQ(box->GetMessageLabel()->GetPosition().y, 0);

  Vyr::StrongRef<OrvMessageBox2> single(new OrvMessageBox2("t"));
  single->Setup(listener, "m", ORV_MSGBOX_BTN_OK, true, false, true);
  EXPECT_EQ(single->GetCancelButton(), nullptr);
  // A single button is centred: (700 - 220) / 2 = 240.
  EXPECT_EQ(single->GetOkButton()->GetPosition().x, 240);

  Click(*box, 1);
  ASSERT_EQ(listener->received.size(), 1u);
  EXPECT_EQ(listener->received[0].id, ORV_MSGBOX_EVENT_OK);
  EXPECT_EQ(listener->received[0].sender, box.Get());
}

TEST_F(MessageBoxTest, MessagePropertyReachesTheLabel) {
  WriteMessageBoxFrame();
  Vyr::StrongRef<OrvMessageBox> box(new OrvMessageBox("t"));
  Vyr::ValueProperty* message = OrvMessageBox::StaticClass()->FindValueProperty("Message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetText(box.Get()), "");  // no label before Setup
  // Setting the text before Setup reports success although there is no label to hold it. The text
  // is not kept for later: Setup brings its own.
  EXPECT_TRUE(message->SetText(box.Get(), "ignored"));
  box->Setup(nullptr, "first", 1);
  EXPECT_TRUE(message->SetText(box.Get(), "second"));
  EXPECT_EQ(box->GetMessage(), "second");
  EXPECT_EQ(message->GetText(box.Get()), "second");
}

}  // namespace
}  // namespace LauncherGuiTest
