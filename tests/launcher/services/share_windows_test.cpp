// The share dialog and the share window on the recording device: the dialog's buttons from its
// templates, its choice to every listener still alive, a frame without its second template, the
// window's store pages (configured ones only, opened without tracking) and how both close.
#include "launcher/services/share_dialog.h"
#include "launcher/services/share_windows.h"
#include "launcher/services/window_share.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/vector_file.h"
#include "launcher/core/launcher_utils.h"
#include "platform/win32/open_url.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/storage/memory_package.h"

namespace {

using Vyr::StrongRef;

// Writes down the share choices it hears.
class Listener : public Vyr::Object {
 public:
  Listener() : Object("listener") {}
  // The kind is compared by address, and only then is the event treated as one with a parameter
  // and a sender.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &OrvShareDialogEvent) {
      auto* e = static_cast<Vyr::Event*>(event);
      choices.push_back(e->param);
      senders.push_back(e->sender);
    }
    return 0;
  }
  // Filled together with the senders: the same index in both belongs to one choice.
  std::vector<int32_t> choices;
  std::vector<Vyr::Object*> senders;
};

class ShareWindowsTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    package = new VyrTest::MemoryPackage("frames");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    GetOrvStoreShareSettings() = OrvStoreShareSettings{};
    // Web pages end here. Returning true reports the page as opened, so no other way of opening it
    // is tried.
    OrvUtils::SetOverlayBrowser([this](const std::string& address) {
      opened.push_back(address);
      return true;
    });
  }
  void TearDown() override {
    OrvUtils::SetOverlayBrowser(nullptr);
    GetOrvStoreShareSettings() = OrvStoreShareSettings{};
    // Some tests make a pad on the stack; the input must not point to it afterwards.
    Input().activePad = nullptr;
    GuiFixture::TearDown();
  }
  struct Button {
    std::string name;
    float y;
  };
  // Builds a real frame with named buttons, exports it and stores the bytes under the file name,
  // so the windows load it the way they load an authored one. Has to run before the window is
  // created.
  void AddFrame(const std::string& file, const std::vector<Button>& buttons) {
    StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("authored"));
    frame->SetSize({500, 400});
    for (const Button& b : buttons) {
      auto* button = new Vyr::GUIButton(b.name, {50, b.y, 0});
      button->SetSize({300, 40});
      frame->InsertObject(button, Vyr::GUIWidget::WIDGETS, 1, nullptr);
    }
    StrongRef<Vyr::VectorFile> bytes(new Vyr::VectorFile());
    ASSERT_TRUE(frame->Export(0, bytes.Get()));
    package->files[file] = bytes->Bytes();
  }
  void AddDialogFrame() {
    AddFrame(OrvShareDialog::kFrameFile, {{"btn_template_0", 60}, {"btn_template_1", 130}, {"btn_close", 300}});
  }
  void AddWindowFrame() {
    AddFrame(OrvWindowShare::kFrameFile,
             {{"btn_facebook", 60}, {"btn_twitter", 120}, {"btn_reddit", 180}, {"btn_exit", 300}});
  }
  // Delivers the activation straight to the target, without any button being hit. That also allows
  // ids for which the frame has no button.
  static void Activate(Vyr::Object* target, int32_t id) {
    Vyr::Event event(&Vyr::GUIEventActivated, id, target);
    target->ProcessEvent(&event);
  }
  // Sets the end of the opening directly, so no frames have to be run for the animation.
  static void Open(Vyr::GUIFrame* frame) {
    frame->SetState(Vyr::GUIFrame::OPEN);
    frame->SetProgress(1);
  }

  VyrTest::MemoryPackage* package = nullptr;
  std::vector<std::string> opened;
};

TEST_F(ShareWindowsTest, TheDialogMakesAButtonPerNetworkFromItsTemplates) {
  AddDialogFrame();
  StrongRef<OrvShareDialog> dialog(OrvShareDialog::Create("wnd_share_avatar", nullptr));
  EXPECT_EQ(dialog->GetName(), "share_dialog");
  EXPECT_EQ(dialog->GetLabel(), "wnd_share_avatar");
  EXPECT_TRUE(dialog->GetUseTable());
  // Entry 0 is a filler, because networks are numbered from 1.
  const char* labels[3] = {nullptr, "share_facebook", "share_twitter"};
  for (int32_t n = 1; n <= 2; ++n) {
    Vyr::GUIButton* button = dialog->GetShareButton(n);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetName(), n == 1 ? "share_01" : "share_02");
    EXPECT_EQ(button->GetEventId(), n);
    EXPECT_EQ(button->GetLabel(), labels[n]);
    // The first template gives the start and its distance to the second gives the step: 60 and 130
    // lead to buttons at 60 and 130.
    EXPECT_FLOAT_EQ(button->GetPosition().y, 60 + 70.0f * static_cast<float>(n - 1));
  }
  EXPECT_EQ(dialog->GetShareButton(0), nullptr);
  EXPECT_EQ(dialog->FindObject("btn_template_0"), nullptr) << "the templates are gone";
  EXPECT_EQ(dialog->FindObject("btn_template_1"), nullptr);
  ASSERT_NE(dialog->GetCloseButton(), nullptr);
  EXPECT_EQ(dialog->GetCloseButton()->GetEventId(), OrvShareDialog::ID_CLOSE);
  EXPECT_FLOAT_EQ(dialog->GetSize().x, 500);
  // The pad starts on the close button, then reaches the two networks.
  Vyr::PadNavigationList* navigation = dialog->GetNavigation();
  ASSERT_NE(navigation, nullptr);
  ASSERT_EQ(navigation->targets.size(), 3u);
  EXPECT_EQ(navigation->selected, 0);
  EXPECT_EQ(navigation->targets[0].frame, dialog->GetCloseButton());
  // The target is narrower than the button, which is 300 px wide in the frame.
  EXPECT_FLOAT_EQ(navigation->targets[0].right - navigation->targets[0].left, 200);
}

TEST_F(ShareWindowsTest, TheChoiceReachesEveryListenerStillAliveThenTheDialogCloses) {
  AddDialogFrame();
  StrongRef<Listener> first(new Listener()), second(new Listener());
  auto* gone = new Listener();
  // Held by a counted reference of its own, so that the Release below destroys it at a chosen
  // moment. The dialog must neither keep it alive nor send to it afterwards.
  gone->AddRef();
  StrongRef<OrvShareDialog> dialog(OrvShareDialog::Create("wnd_share_avatar", first.Get()));
  dialog->AddListener(gone);
  dialog->AddListener(second.Get());
  gone->Release();  // destroyed before the choice
  Open(dialog.Get());
  Activate(dialog.Get(), OrvShareDialog::CHOICE_TWITTER);
  EXPECT_EQ(first->choices, std::vector<int32_t>{2});
  EXPECT_EQ(second->choices, std::vector<int32_t>{2});
  EXPECT_EQ(first->senders[0], dialog.Get());
  EXPECT_EQ(dialog->GetState(), Vyr::GUIFrame::DISAPPEARING);

  // Two dialogs of the same caller: each choice arrives on its own.
  first->choices.clear();
  first->senders.clear();
  StrongRef<OrvShareDialog> one(OrvShareDialog::Create("a", first.Get()));
  StrongRef<OrvShareDialog> two(OrvShareDialog::Create("b", first.Get()));
  Open(one.Get());
  Open(two.Get());
  Activate(one.Get(), OrvShareDialog::CHOICE_FACEBOOK);
  Activate(two.Get(), OrvShareDialog::CHOICE_TWITTER);
  EXPECT_EQ(first->choices, (std::vector<int32_t>{1, 2}));
  // The sender tells the caller which of its dialogs was answered, since both report to the same
  // listener.
  EXPECT_EQ(first->senders, (std::vector<Vyr::Object*>{one.Get(), two.Get()}));

  // The close button closes without a choice; other ids are ignored.
  StrongRef<OrvShareDialog> three(OrvShareDialog::Create("c", first.Get()));
  Open(three.Get());
  // An id that is neither a choice nor the close button leaves the dialog open.
  Activate(three.Get(), 55);
  EXPECT_EQ(three->GetState(), Vyr::GUIFrame::OPEN);
  Activate(three.Get(), OrvShareDialog::ID_CLOSE);
  EXPECT_EQ(three->GetState(), Vyr::GUIFrame::DISAPPEARING);
  EXPECT_EQ(first->choices.size(), 2u);
}

TEST_F(ShareWindowsTest, WithoutItsSecondTemplateTheDialogHasOnlyItsCloseButton) {
  // One template gives no step between buttons, so no network button is made at all, not even the
  // first.
  AddFrame(OrvShareDialog::kFrameFile, {{"btn_template_0", 60}, {"btn_close", 300}});
  StrongRef<Listener> listener(new Listener());
  StrongRef<OrvShareDialog> dialog(OrvShareDialog::Create("x", listener.Get()));
  EXPECT_EQ(log->Count("ShareDialog: missing buttons"), 1u);
  EXPECT_EQ(dialog->GetShareButton(1), nullptr);
  EXPECT_EQ(dialog->GetShareButton(2), nullptr);
  Open(dialog.Get());
  Activate(dialog.Get(), OrvShareDialog::ID_CLOSE);
  EXPECT_EQ(dialog->GetState(), Vyr::GUIFrame::DISAPPEARING);
  EXPECT_TRUE(listener->choices.empty());

  package->files.clear();
  // Even without any frame file a dialog is returned, and each missing piece is reported in the
  // log.
  StrongRef<OrvShareDialog> empty(OrvShareDialog::Create("x", nullptr));
  EXPECT_TRUE(log->Contains("Could not open file frames\\share_dialog.proto_frm in any package"));
  EXPECT_TRUE(log->Contains("ShareDialog: missing close button"));
}

TEST_F(ShareWindowsTest, AClickOutsideOrTheBackButtonClosesTheDialog) {
  AddDialogFrame();
  for (bool click : {true, false}) {
    SCOPED_TRACE(click ? "click outside" : "back button");
    StrongRef<OrvShareDialog> dialog(OrvShareDialog::Create("x", nullptr));
    Open(dialog.Get());
    Vyr::VyrController pad;
    if (click) {
      MoveCursor(1, 1);
      Press(1);
    } else {
      pad.buttons[Vyr::VyrController::BUTTON_B] = Vyr::KEY_HELD;
      Input().activePad = &pad;
    }
    // One update sees the press or the held button. Release and EndFrame follow it, so the second
    // round starts without input from the first.
    dialog->UpdateWidget(0.1f, {});
    if (click) Release(1);
    Input().activePad = nullptr;
    EndFrame();
    EXPECT_EQ(dialog->GetState(), Vyr::GUIFrame::DISAPPEARING);
  }
}

TEST_F(ShareWindowsTest, TheWindowOpensTheConfiguredStorePagesOnlyAndCloses) {
  AddWindowFrame();
  // In the order Facebook, Twitter, Reddit; the empty one in the middle has no page.
  GetOrvStoreShareSettings() = {"https://store.example/fb", "", "https://store.example/reddit"};
  StrongRef<OrvWindowShare> window(new OrvWindowShare("share"));
  EXPECT_EQ(window->GetName(), "share");
  EXPECT_EQ(window->FindObject("btn_twitter"), nullptr) << "a network without a page is not offered";
  auto* reddit = Vyr::Cast<Vyr::GUIButton>(window->FindObject("btn_reddit"));
  ASSERT_NE(reddit, nullptr);
  EXPECT_EQ(reddit->GetEventId(), OrvWindowShare::ID_REDDIT);
  Open(window.Get());
  Activate(window.Get(), OrvWindowShare::ID_REDDIT);
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/reddit"}) << "no tracking added";
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);

  StrongRef<OrvWindowShare> again(new OrvWindowShare("share"));
  Open(again.Get());
  // There is no such button in this window, but the id still closes it and opens nothing.
  Activate(again.Get(), OrvWindowShare::ID_TWITTER);
  EXPECT_EQ(opened.size(), 1u) << "nothing to open for Twitter";
  EXPECT_EQ(again->GetState(), Vyr::GUIFrame::DISAPPEARING);

  StrongRef<OrvWindowShare> third(new OrvWindowShare("share"));
  Open(third.Get());
  MoveCursor(1, 1);
  Press(1);
  // The window belongs to no application here, so it is updated by hand while the button is down.
  third->UpdateWidget(0.1f, {});
  Release(1);
  EndFrame();
  EXPECT_EQ(third->GetState(), Vyr::GUIFrame::DISAPPEARING) << "a click outside closes it";
}

TEST_F(ShareWindowsTest, AStorePageIsStartedAsAnArgumentOnlyWhenItIsAWebAddress) {
  AddWindowFrame();
  // The overlay browser would take the page, so it is removed to let the address reach the program
  // starter.
  OrvUtils::SetOverlayBrowser(nullptr);
  std::vector<std::vector<std::string>> started;
  Win32::SetProgramStarter([&](const std::vector<std::string>& arguments) {
    started.push_back(arguments);
    return true;
  });
  GetOrvStoreShareSettings() = {"file:///etc/passwd", "https://store.example/tw?a=1;b", ""};
  // Both windows close, the one with the refused address as well.
  for (int32_t id : {OrvWindowShare::ID_FACEBOOK, OrvWindowShare::ID_TWITTER}) {
    StrongRef<OrvWindowShare> window(new OrvWindowShare("share"));
    Open(window.Get());
    Activate(window.Get(), id);
    EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  }
  // The starter refers to a local list, so it is taken out before the check below, which can leave
  // the test early.
  Win32::SetProgramStarter(nullptr);
  ASSERT_EQ(started.size(), 1u) << "the file address is refused";
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://store.example/tw?a=1;b"}))
      << "handed over whole as one argument, no shell between";
}

}  // namespace
