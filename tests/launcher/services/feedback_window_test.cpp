/*
 * Exercises the feedback window from its slide in to its removal from the application. Tests open
 * it through the side button's own entry point, fill the form by events or by simulated mouse,
 * keyboard and pad input, and then submit it. A passing form gives way to an upload frame, whose
 * request goes to a local HTTP server; the answer sets a result text and starts a one-second
 * countdown to closing. Time moves only with the frames the tests run, so most timing checks count
 * steps of 0.05 s. Settings, input state and the profile are shared with the fixture and set up
 * before the step that reads them.
 */
#include "launcher/services/feedback_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/input_box.h"
#include "engine/gui/pad_keyboard.h"
#include "engine/online/internet.h"
#include "launcher/app/wiring.h"
#include "launcher/gui/version.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/side_button.h"
#include "platform/win32/clipboard.h"
#include "tests/launcher/services/service_windows_fixture.h"
#include "tests/support/steam_standin.h"

namespace ServiceWindowsTest {
namespace {

constexpr int kEscape = 27, kControl = 17, kV = 86;

class FeedbackWindowTest : public ServiceWindowsFixture {
 protected:
  void SetUp() override {
    ServiceWindowsFixture::SetUp();
    pad = new Vyr::VyrController("pad");
  }
  void TearDown() override {
    // Cleared before the fixture drops its reference, so the input state does not go on pointing
    // at a released controller.
    Input().activePad = nullptr;
    pad.Reset();
    ServiceWindowsFixture::TearDown();
  }

  // Opened as the feedback side button opens it, and slid in.
  OrvFeedbackWindow* Open(bool slideIn = true) {
    // The argument picks the window to open; the feedback tab below is built with the same 1.
    OrvSideButton::OpenWindow(1);
    std::vector<OrvFeedbackWindow*> windows = AppWindows<OrvFeedbackWindow>();
    if (windows.size() != 1) return nullptr;
    // Fourteen frames make 0.7 s, just past the two thirds of a second the slide takes. Tests that
    // call Submit directly or need exact timing skip this.
    if (slideIn)
      for (int i = 0; i < 14; ++i) Frame(0.05f);
    return windows.front();
  }
  // Sends the activation events straight to the window, so neither the cursor nor an open topic
  // list is needed. The event id is the first id of the group plus the index, which is how the
  // window tells the rows and faces apart.
  static void Choose(OrvFeedbackWindow* window, int topic, int mood) {
    Vyr::Event chooseTopic(&Vyr::GUIEventActivated, OrvFeedbackWindow::FIRST_TOPIC + topic, window->GetTopicRow(topic));
    window->ProcessEvent(&chooseTopic);
    Vyr::Event chooseMood(&Vyr::GUIEventActivated, OrvFeedbackWindow::FIRST_MOOD + mood, window->GetMoodIcon(mood));
    window->ProcessEvent(&chooseMood);
  }
  // Gives a form that passes every check: topic 2, mood 4, some text, and an empty address, which
  // is allowed. In the sent form these choices appear as "report" and "thinking".
  static void Fill(OrvFeedbackWindow* window, const std::string& message = "It froze on floor 3",
                   const std::string& email = "") {
    Choose(window, 2, 4);
    window->GetDescriptionBox()->SetLabel(message);
    window->GetEmailBox()->SetLabel(email);
  }
  // An error label is always there and is shown or hidden by its alpha, 0xFF or 0. Checks 0 to 2
  // stand for the topic, text and mood, and 3 for the address.
  static uint8_t ErrorAlpha(OrvFeedbackWindow* window, int check) {
    return window->GetErrorLabel(check)->GetColor().a();
  }
  // Presses the pad button for one frame.
  void PadPress(int button) {
    Input().activePad = pad.Get();
    // Both flags are set, as for a button that went down in this very frame; clearing them
    // afterwards lets a later call count as a new press.
    pad->buttons[button] = Vyr::KEY_HELD | Vyr::KEY_PRESSED;
    Frame(0.05f);
    pad->buttons[button] = 0;
  }
  // Frames until the window has left the application.
  bool ClosesWithin(float seconds) {
    // Looks before each frame and once more after the last. After true the window has left the
    // application, so a plain pointer from Open must not be used unless the test holds its own
    // reference.
    for (float t = 0; t < seconds; t += 0.05f) {
      if (AppWindows<OrvFeedbackWindow>().empty()) return true;
      Frame(0.05f);
    }
    return AppWindows<OrvFeedbackWindow>().empty();
  }

  Vyr::StrongRef<Vyr::VyrController> pad;
};

TEST_F(FeedbackWindowTest, ItSlidesInFromTheLeftEdgeWithItsFormBound) {
  Profile()->SetEmail("kept@mail.org");
  OrvFeedbackWindow* window = Open(false);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetName(), "feedback");
  EXPECT_EQ(OrvFeedbackWindow::Instance(), window);
  EXPECT_EQ(window->GetLabel(), "feedback");
  EXPECT_FALSE(window->GetCloseOnEscape());
  EXPECT_FLOAT_EQ(window->GetAppearSpeed(), 10.0f);
  for (int i = 0; i < OrvFeedbackWindow::kChoiceCount; ++i) {
    EXPECT_NE(window->GetTopicRow(i), nullptr) << i;
    ASSERT_NE(window->GetMoodIcon(i), nullptr) << i;
    EXPECT_NE(window->GetMoodBox(i), nullptr) << i;
    // Transparent white, read before any frame has run; the first update replaces it with plain
    // zero for faces neither hovered nor chosen.
    EXPECT_EQ(window->GetMoodIcon(i)->GetColor().argb, 0x00FFFFFFu);
  }
  for (int check = 0; check < 4; ++check) EXPECT_NE(window->GetErrorLabel(check), nullptr) << check;
  EXPECT_FALSE(window->IsTopicListOpen());
  EXPECT_EQ(window->GetEmailBox()->GetLabel(), "kept@mail.org");
  // Every character may be described; the e-mail box takes the address characters only.
  EXPECT_EQ(window->GetDescriptionBox()->GetAllowedChars(), std::vector<uint32_t>{0});
  EXPECT_EQ(window->GetDescriptionBox()->GetGamepadInputDescription(),
            root->GetStringTable().GetString("feedback_describe_hint"));
  EXPECT_EQ(window->GetEmailBox()->GetGamepadInputDescription(), root->GetStringTable().GetString("feedback_email"));
  EXPECT_FALSE(window->GetEmailBox()->GetAllowedChars().empty());

  // 200 px beyond the left edge at first, in place after two thirds of a second.
  Frame(0.0f);
  EXPECT_LT(window->GetPosition().x + window->GetSize().x, 0.0f);
  // Thirteen frames make 0.65 s, just short of two thirds of a second; the next one makes 0.70 s
  // and ends the slide.
  for (int i = 0; i < 13; ++i) Frame(0.05f);
  EXPECT_LT(window->GetSlide(), 1.0f);
  Frame(0.05f);
  EXPECT_FLOAT_EQ(window->GetSlide(), 1.0f);
  // Centred on a 1920 by 1080 screen, an 820 by 740 window lands at 550, 170.
  EXPECT_EQ(window->GetPosition().x, static_cast<float>((1920 - 820) / 2));
  EXPECT_EQ(window->GetPosition().y, static_cast<float>((1080 - 740) / 2));
  // In place, the pad reaches the topic box (anchored 10 px above its bottom), the six faces and
  // both text boxes.
  Vyr::PadNavigationList* navigation = window->GetNavigation();
  ASSERT_NE(navigation, nullptr);
  // GetRect is given the origin the box is placed from, here the window's position plus 40, 56.
  const Vyr::GUIRect topic = window->GetTopicBox()->GetRect(window->GetPosition() + Vyr::Point3D<float>{40, 56, 0});
  size_t faces = 0;
  bool topicTarget = false;
  for (const Vyr::PadNavigationTarget& target : navigation->targets) {
    // Each comparison adds 0 or 1, so the total counts the faces found without depending on the
    // order of the targets.
    for (int i = 0; i < 6; ++i) faces += target.frame == window->GetMoodBox(i);
    if (target.frame == window->GetTopicBox()) {
      topicTarget = true;
      EXPECT_FLOAT_EQ(target.centreY, topic.bottom - 10);
    }
  }
  EXPECT_EQ(faces, 6u);
  EXPECT_TRUE(topicTarget);
}

TEST_F(FeedbackWindowTest, AnUntouchedFormShowsTheTopicTextAndMoodErrorsAndSendsNothing) {
  LocalService service;
  // The address is configured and the server is listening, so an empty request list shows that the
  // form was held back and not that it had nowhere to go.
  GetOrvServicesSettings().feedbackUploadUrl = service.Url("/feedback");
  OrvFeedbackWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Click(Vyr::Cast<Vyr::GUIWidget>(window->FindObject("btnSubmit", nullptr, Vyr::VYR_GROUP_MULTIPLE)));
  Frame();
  EXPECT_EQ(ErrorAlpha(window, 0), 0xFF);
  EXPECT_EQ(ErrorAlpha(window, 1), 0xFF);
  EXPECT_EQ(ErrorAlpha(window, 2), 0xFF);
  EXPECT_EQ(ErrorAlpha(window, 3), 0x00);
  EXPECT_FALSE(window->IsUploading());
  EXPECT_TRUE(service.server.Requests().empty());
}

TEST_F(FeedbackWindowTest, TheAddressCheckLetAnEmptyOrPlausibleAddressThrough) {
  struct Case {
    const char* email;
    bool passes;
  };
  // Of the refused ones, the first has no @ and the second has two. The last three lack a dot
  // after the @, a name before the dot, and an ending after it.
  const Case cases[] = {{"", true},         {"ann@mail.org", true}, {"ann.mail.org", false}, {"a@b@mail.org", false},
                        {"ann@mailorg", false}, {"ann@.org", false},  {"ann@mail.", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email);
    OrvFeedbackWindow* window = Open(false);
    ASSERT_NE(window, nullptr);
    Choose(window, 0, 0);
    window->GetDescriptionBox()->SetLabel("text");
    window->GetEmailBox()->SetLabel(c.email);
    // No upload address is set here. IsUploading still turns true for an accepted form, so it
    // reports the outcome of the checks without a request being made.
    window->Submit();
    // A form that passes is replaced by the upload frame.
    EXPECT_EQ(window->IsUploading(), c.passes);
    if (!c.passes) { EXPECT_EQ(ErrorAlpha(window, 3), 0xFF); }
    // Removed by hand, because the next Open accepts only a single feedback window in the
    // application.
    app->RemoveObject(window);
  }
}

TEST_F(FeedbackWindowTest, TheRememberedAddressIsStoredOnlyWhenItChanges) {
  Profile()->SetEmail("ann@mail.org");
  // Storing the address above may have marked the profile, so the flag is cleared; what is read
  // after Submit then comes from Submit alone.
  Profile()->SetDirty(false);
  OrvFeedbackWindow* window = Open(false);
  ASSERT_NE(window, nullptr);
  Fill(window, "same", "ann@mail.org");
  window->Submit();
  EXPECT_TRUE(window->IsUploading());
  EXPECT_FALSE(Profile()->IsDirty()) << "the same address marks nothing";
  app->RemoveObject(window);

  // The second round goes from bob's address to none: emptying the box is a change too, and it
  // clears the remembered address.
  for (const char* other : {"bob@mail.org", ""}) {
    window = Open(false);
    Fill(window, "other", other);
    window->Submit();
    EXPECT_EQ(Profile()->GetEmail(), other);
    EXPECT_TRUE(Profile()->IsDirty());
    Profile()->SetDirty(false);
    app->RemoveObject(window);
  }
}

TEST_F(FeedbackWindowTest, BackAndBWaitAFifthOfASecondWhileEscapeClosesAtOnce) {
  for (int button : {Vyr::VyrController::BUTTON_BACK, Vyr::VyrController::BUTTON_B}) {
    SCOPED_TRACE(button);
    OrvFeedbackWindow* window = Open(false);
    ASSERT_NE(window, nullptr);
    Frame(0.05f);
    Frame(0.05f);
    PadPress(button);  // 0.15 s after opening
    EXPECT_FALSE(window->IsClosing());
    // This frame brings the time to 0.20 s and the next press to 0.25 s, past the wait that held
    // back the first press.
    Frame(0.05f);
    PadPress(button);
    EXPECT_TRUE(window->IsClosing());
    EXPECT_TRUE(ClosesWithin(3.0f));
  }
  OrvFeedbackWindow* window = Open(false);
  ASSERT_NE(window, nullptr);
  // Pressed straight after opening, with none of the waiting frames the pad buttons needed.
  PressKey(kEscape);
  EXPECT_TRUE(window->IsClosing());
  // It slides out in two thirds of a second, then the frame fades and leaves the application.
  EXPECT_TRUE(ClosesWithin(3.0f));
  // The instance pointer is cleared with the window, so a later Open starts anew.
  EXPECT_EQ(OrvFeedbackWindow::Instance(), nullptr);
}

// A pad player's press on the description box opens the on-screen keyboard, bound as at start-up and
// titled by the box's description; the keyboard takes the pad first each frame, as the application
// runs it, so its B deletes a character instead of closing the window, and Start fills the box.
TEST_F(FeedbackWindowTest, APadPlayerTypesTheDescriptionOnTheOnScreenKeyboardNamedAfterTheBox) {
  OrvWiring::BindGamepadKeyboard();
  OrvFeedbackWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Vyr::GUIInputbox* box = window->GetDescriptionBox();
  ASSERT_NE(box, nullptr);
  box->SetLabel("It ");
  Vyr::InputState& input = Input();
  // The pad is both listed and made active: the on-screen keyboard and the window read their input
  // from this shared state.
  input.controllers = {pad.Get()};
  input.activePad = pad.Get();
  // The pad's A clicks where its pointer rests; the pad stays the active input.
  const Vyr::Point3D<float> at = box->GetAbsolutePosition();
  MoveCursor(static_cast<int>(at.x + box->GetSize().x / 2), static_cast<int>(at.y + box->GetSize().y / 2));
  Press(1);
  // Set after the mouse call and before the frame, here and after the release, so that both frames
  // run in pad mode.
  input.padMode = 1;
  Frame(0.01f);
  Release(1);
  input.padMode = 1;
  Frame(0.01f);
  Vyr::GUIPadKeyboard* keyboard = Vyr::GUIPadKeyboard::Current();
  ASSERT_NE(keyboard, nullptr) << "the press opened no keyboard";
  EXPECT_EQ(keyboard->Description(), root->GetStringTable().GetString("feedback_describe_hint"));
  EXPECT_EQ(keyboard->Text(), "It ");
  // One press and one release, each with a full step. The keyboard is updated before the frame in
  // both halves, which is what lets it take the button first; the released half makes the next
  // call a fresh press.
  const auto padFrame = [&](int button) {
    pad->buttons[button] = Vyr::KEY_HELD | Vyr::KEY_PRESSED;
    Vyr::GUIPadKeyboard::UpdateCurrent(0.05f);
    Frame(0.05f);
    pad->buttons[button] = 0;
    Vyr::GUIPadKeyboard::UpdateCurrent(0.05f);
    Frame(0.05f);
  };
  using Pad = Vyr::VyrController;
  // From q (row 2, column 1): right four times to t, A; Y for a space; B takes it back.
  for (int i = 0; i < 4; ++i) padFrame(Pad::BUTTON_DPAD_RIGHT);
  padFrame(Pad::BUTTON_A);
  padFrame(Pad::BUTTON_Y);
  padFrame(Pad::BUTTON_B);
  // The box's "It " was the starting text, t was added, and the space from Y was deleted again by
  // B.
  EXPECT_EQ(keyboard->Text(), "It t");
  EXPECT_FALSE(window->IsClosing()) << "the keyboard's B reached the window";
  EXPECT_EQ(box->GetLabel(), "It ") << "the box keeps its text while the keyboard is open";
  padFrame(Pad::BUTTON_START);
  EXPECT_EQ(Vyr::GUIPadKeyboard::Current(), nullptr);
  EXPECT_EQ(box->GetLabel(), "It t");
  Frame(0.05f);
  EXPECT_EQ(box->GetLabel(), "It t") << "the text stays after the frame it arrived in";
  // TearDown resets only the active pad, so the controller list, the pad mode and the keyboard
  // binding are put back here for the tests that follow.
  input.controllers.clear();
  input.padMode = 0;
  Vyr::GetGamepadKeyboard() = {};
}

TEST_F(FeedbackWindowTest, CtrlVReplacesTheFocusedBoxsTextWholeAndIsConsumedWithoutOne) {
  OrvFeedbackWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // Past the e-mail box's own filter: pasting is not typing.
  ASSERT_TRUE(Win32::SetClipboardText("pasted \xC3\xA9 text\r\n"));
  // Control goes down before V and comes up after it, so the frame in between sees the two held
  // together. Focus is set first because it decides which box receives the text.
  auto pasteInto = [&](Vyr::GUIWidget* focused) {
    Vyr::GUIWidget::SetFocus(focused);
    Press(kControl);
    Press(kV);
    Frame(0.01f);
    Release(kV);
    Release(kControl);
    Frame(0.01f);
  };
  window->GetDescriptionBox()->SetLabel("before");
  window->GetEmailBox()->SetLabel("a@b.cd");
  // With no box focused the shortcut must change neither text.
  pasteInto(nullptr);
  EXPECT_EQ(window->GetDescriptionBox()->GetLabel(), "before");
  EXPECT_EQ(window->GetEmailBox()->GetLabel(), "a@b.cd");
  pasteInto(window->GetDescriptionBox());
  // The clipboard's line end of two characters arrives as a single newline, while the accented
  // letter keeps its UTF-8 bytes.
  EXPECT_EQ(window->GetDescriptionBox()->GetLabel(), "pasted \xC3\xA9 text\n");
  pasteInto(window->GetEmailBox());
  EXPECT_EQ(window->GetEmailBox()->GetLabel(), "pasted \xC3\xA9 text\n");
}

TEST_F(FeedbackWindowTest, ChoosingATopicCopiesItsLabelAndClosesTheListWithItsPadTargets) {
  OrvFeedbackWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Click(window->GetTopicBox());
  ASSERT_TRUE(window->IsTopicListOpen());
  // The targets follow the list's state at the next frame, not at the click itself.
  Frame();
  // The open list's targets are its six rows, each 16 px shorter at top and bottom.
  Vyr::PadNavigationList* navigation = window->GetNavigation();
  // Exactly six means the form's own targets are gone while the list is open; it also guards the
  // indexing below.
  ASSERT_EQ(navigation->targets.size(), 6u);
  // Absolute position minus own position gives the parent's origin, which GetRect needs to return
  // the row's place on the screen.
  const Vyr::GUIRect row = window->GetTopicRow(3)->GetRect(window->GetTopicRow(3)->GetAbsolutePosition() -
                                                           window->GetTopicRow(3)->GetPosition());
  EXPECT_FLOAT_EQ(navigation->targets[3].top, row.top + 16);
  EXPECT_FLOAT_EQ(navigation->targets[3].bottom, row.bottom - 16);
  // The hovered row is bright, the others dimmed.
  MoveCursor(static_cast<int>((row.left + row.right) / 2), static_cast<int>((row.top + row.bottom) / 2));
  Frame();
  EXPECT_EQ(window->GetTopicRow(3)->GetColor().a(), 255);
  EXPECT_EQ(window->GetTopicRow(0)->GetColor().a(), 180);
  Click(window->GetTopicRow(3));
  EXPECT_EQ(window->GetTopic(), 3);
  EXPECT_FALSE(window->IsTopicListOpen());
  // The label takes over the row's string table key, not the translated text, so table lookup has
  // to be switched on for it as well.
  EXPECT_EQ(window->GetTopicLabel()->GetLabel(), "feedback_topic_idea");
  EXPECT_TRUE(window->GetTopicLabel()->GetUseTable());
  Frame();
  EXPECT_GT(navigation->targets.size(), 6u) << "the closed form's targets are back";
  EXPECT_EQ(window->GetTopicRow(3)->GetColor().a(), 0) << "rows of the closed list are hidden";
}

TEST_F(FeedbackWindowTest, AHoveredFaceShowsAtHalfStrengthAndTheChosenOneStays) {
  OrvFeedbackWindow* window = Open();
  ASSERT_NE(window, nullptr);
  const Vyr::GUIRect box = window->GetMoodBox(1)->GetRect(window->GetMoodBox(1)->GetAbsolutePosition() -
                                                          window->GetMoodBox(1)->GetPosition());
  MoveCursor(static_cast<int>((box.left + box.right) / 2), static_cast<int>((box.top + box.bottom) / 2));
  Frame();
  // Alpha 0x80 is half strength for a face that is only hovered; the choice has not been made yet,
  // so its neighbour stays at zero.
  EXPECT_EQ(window->GetMoodIcon(1)->GetColor().argb, 0x80FFFFFFu);
  EXPECT_EQ(window->GetMoodIcon(2)->GetColor().argb, 0x00000000u);
  Click(window->GetMoodBox(1));
  EXPECT_EQ(window->GetAttitude(), 1);
  // With the cursor moved away, full strength can come only from the choice and not from hovering.
  MoveCursor(5, 5);
  Frame();
  EXPECT_EQ(window->GetMoodIcon(1)->GetColor().argb, 0xFFFFFFFFu);
  for (int other : {0, 2, 3, 4, 5}) EXPECT_EQ(window->GetMoodIcon(other)->GetColor().argb, 0x00000000u) << other;
}

TEST_F(FeedbackWindowTest, TheFormGoesOutAsPartsInNameOrder) {
  VyrTest::SteamStandInScope steam;
  // This account number is above the signed 32-bit maximum of 2147483647. The form prints it as a
  // signed value: 3000000001 minus 4294967296 is the -1294967295 expected below.
  Steam::StandIn().account = 3000000001u;
  LocalService service;
  GetOrvServicesSettings().feedbackUploadUrl = service.Url("/feedback/upload");
  OrvFeedbackWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Fill(window, "The map froze", "ann@mail.org");
  Click(Vyr::Cast<Vyr::GUIWidget>(window->FindObject("btnSubmit", nullptr, Vyr::VYR_GROUP_MULTIPLE)));
  Frame();
  ASSERT_TRUE(service.server.WaitForRequests(1));
  const VyrTest::HttpRequest request = service.server.Requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/feedback/upload");
  using Parts = std::vector<std::pair<std::string, std::string>>;
  // The whole list is compared, so a missing, extra or reordered part fails. A new form field has
  // to be added here at its alphabetical place.
  EXPECT_EQ(FormParts(request), (Parts{{"attitude", "thinking"},
                                       {"branch", "(null)"},
                                       {"email", "ann@mail.org"},
                                       {"message", "The map froze"},
                                       {"mode", "3"},
                                       {"platform", "Windows"},
                                       {"profileName", "Alice"},
                                       {"sessionId", "-1294967295"},
                                       {"store", "Steam"},
                                       {"topic", "report"},
                                       {"version", OrvVersion::GetVersionString()}}));
}

TEST_F(FeedbackWindowTest, EachAnswerShowsItsTextAndTheWindowStartsClosingASecondLater) {
  struct Case {
    int status;  // 0: the connection ends without an answer
    const char* text;
  };
  for (const Case c : {Case{200, "feedback_upload_success"}, Case{500, "feedback_upload_error"},
                       Case{404, "feedback_upload_error"}, Case{0, "feedback_upload_error"}}) {
    SCOPED_TRACE(c.status);
    LocalService service(c.status);
    // For status 0 the server holds the request unanswered, which leaves time to look at the
    // spinner; Release then ends the wait.
    service.hold = c.status == 0;
    GetOrvServicesSettings().feedbackUploadUrl = service.Url("/feedback");
    OrvFeedbackWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Fill(window);
    window->Submit();
    ASSERT_TRUE(window->IsUploading());
    ASSERT_NE(window->GetProgressIcon(), nullptr);
    ASSERT_TRUE(service.server.WaitForRequests(1));
    if (c.status == 0) {
      // The spinner turns while the answer is awaited.
      Frame(0.1f);
      EXPECT_EQ(window->GetProgressIcon()->GetColor().argb, 0xFFFFFFFFu);
      // A single frame of 0.1 s has passed since Submit, so the spinner turns at 7 per second.
      EXPECT_FLOAT_EQ(window->GetProgressIcon()->GetRotation(), 0.7f);
      service.server.Release();
    }
    // The countdown starts when the answer is shown, so a value above zero marks the moment from
    // which the second is measured.
    ASSERT_TRUE(FramesUntil([&] { return window->GetCloseCountdown() > 0; }));
    EXPECT_EQ(window->GetResultLabel()->GetLabel(), c.text);
    EXPECT_TRUE(window->GetResultLabel()->GetUseTable());
    EXPECT_EQ(window->GetResultLabel()->GetColor().argb, 0xFFFFFFFFu);
    EXPECT_EQ(window->GetProgressIcon()->GetColor().argb, 0x00000000u);
    // Nineteen frames make 0.95 s, still inside the one-second countdown. Two more make 1.05 s,
    // which is past its end even with rounding.
    for (int i = 0; i < 19; ++i) Frame(0.05f);
    EXPECT_FALSE(window->IsClosing());
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_TRUE(window->IsClosing());
    EXPECT_TRUE(ClosesWithin(3.0f));
  }
}

TEST_F(FeedbackWindowTest, WithoutAnAddressSendShowsTheErrorAtOnceAndSendsNothing) {
  OrvFeedbackWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Fill(window);
  window->Submit();
  EXPECT_TRUE(window->IsUploading());
  ASSERT_NE(window->GetResultLabel(), nullptr);
  EXPECT_EQ(window->GetResultLabel()->GetLabel(), "feedback_upload_error");
  // Still the full second, because no frame has run since Submit.
  EXPECT_FLOAT_EQ(window->GetCloseCountdown(), 1.0f);
  // No request was even created, so the error comes from the window itself.
  EXPECT_EQ(Vyr::Internet::GetHandleCount(), 0u);
}

TEST_F(FeedbackWindowTest, APostTheClientCannotStartCountsAsAFailedAnswer) {
  // Only web addresses are followed: this one never leaves the machine, and nothing is read.
  GetOrvServicesSettings().feedbackUploadUrl = "file:///etc/hostname";
  OrvFeedbackWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Fill(window);
  window->Submit();
  ASSERT_TRUE(FramesUntil([&] { return window->GetCloseCountdown() > 0; }));
  EXPECT_EQ(window->GetResultLabel()->GetLabel(), "feedback_upload_error");
  EXPECT_EQ(window->GetProgressIcon()->GetColor().a(), 0) << "the spinner stops";
  EXPECT_TRUE(ClosesWithin(4.0f));
}

TEST_F(FeedbackWindowTest, ACompletionEventFromAnotherThreadShowsAtTheNextUpdate) {
  OrvFeedbackWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Fill(window);
  // With no address Submit ends in the error text at once, and no real request can deliver a
  // second answer in between.
  GetOrvServicesSettings().feedbackUploadUrl = "";
  // Keeps the window alive for as long as the other thread and the checks after it use the
  // pointer.
  Vyr::StrongRef<OrvFeedbackWindow> hold(window);
  window->Submit();
  ASSERT_EQ(window->GetResultLabel()->GetLabel(), "feedback_upload_error");
  std::thread sender([&] {
    Vyr::Event finished(&Vyr::InternetRequestFinishedEvent, 200, nullptr);
    // A result of 1 says the window took the event, even though its effect waits for the main
    // thread.
    EXPECT_EQ(window->ProcessEvent(&finished), 1);
  });
  // The thread is joined before the label is read, so the unchanged text reflects a fully
  // processed event and not one still on its way.
  sender.join();
  EXPECT_EQ(window->GetResultLabel()->GetLabel(), "feedback_upload_error") << "nothing changes off the main thread";
  // A frame of zero length is enough to apply the waiting answer, as it depends on the update and
  // not on time passing.
  Frame(0.0f);
  EXPECT_EQ(window->GetResultLabel()->GetLabel(), "feedback_upload_success");
}

TEST_F(FeedbackWindowTest, WithoutAProfileTheFormGoesOutAndNothingIsStored) {
  LocalService service;
  GetOrvServicesSettings().feedbackUploadUrl = service.Url("/feedback");
  // Dropped before opening, since the window fills its e-mail box from the profile when it is
  // created.
  DropProfile();
  OrvFeedbackWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetEmailBox()->GetLabel(), "");
  Fill(window, "no profile", "ann@mail.org");
  window->Submit();
  ASSERT_TRUE(service.server.WaitForRequests(1));
  auto parts = FormParts(service.server.Requests()[0]);
  // The part is still sent exactly once, with an empty value, so the form keeps the same fields
  // with or without a profile.
  EXPECT_EQ(std::count(parts.begin(), parts.end(), std::pair<std::string, std::string>{"profileName", ""}), 1);
  EXPECT_EQ(std::count(parts.begin(), parts.end(), std::pair<std::string, std::string>{"email", "ann@mail.org"}), 1);
}

TEST_F(FeedbackWindowTest, FieldTextStaysInsideItsPart) {
  LocalService service;
  GetOrvServicesSettings().feedbackUploadUrl = service.Url("/feedback");
  OrvFeedbackWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // The text imitates a header line, a blank line and the start of another form part, the pieces
  // that would split the message if it could break out of its own part.
  const std::string sneaky = "line\r\nX-Injected: yes\r\n\r\n--boundary\r\nContent-Disposition: form-data; name=\"x\"";
  Fill(window, sneaky);
  window->Submit();
  ASSERT_TRUE(service.server.WaitForRequests(1));
  const VyrTest::HttpRequest request = service.server.Requests()[0];
  EXPECT_EQ(request.headers.count("x-injected"), 0u);
  auto parts = FormParts(request);
  // The same eleven parts as in an ordinary form: the text has added none.
  ASSERT_EQ(parts.size(), 11u);
  // In name order the message comes fourth, after attitude, branch and email, and it arrives
  // unchanged with its line ends.
  EXPECT_EQ(parts[3], (std::pair<std::string, std::string>{"message", sneaky}));
}

TEST_F(FeedbackWindowTest, TheFeedbackTabStaysHiddenWhileTheWindowLivesAndComesOutForTwoSecondsAfter) {
  Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("feedback_button", 1));
  app->InsertObject(tab.Get());
  // Starts at a visible value, so the -1 found after the first frame must have been set by the
  // tab's own update.
  tab->shownTime = 2.0f;
  // The tab opens the window when it is clicked.
  Vyr::Event click(&Vyr::GUIEventActivated, 1, tab->GetButton());
  tab->ProcessEvent(&click);
  ASSERT_EQ(AppWindows<OrvFeedbackWindow>().size(), 1u);
  Frame();
  EXPECT_FLOAT_EQ(tab->shownTime, -1.0f);
  // Ten more frames show that -1 is held for as long as the window lives and is not counted down.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FLOAT_EQ(tab->shownTime, -1.0f);
  EXPECT_FLOAT_EQ(tab->GetSlide(), 0.0f) << "tucked away and taking no clicks";
  PressKey(kEscape);
  ASSERT_TRUE(ClosesWithin(3.0f));
  // ClosesWithin returns without running another frame once the window is gone, so the two seconds
  // are read before they start to run down.
  EXPECT_FLOAT_EQ(tab->shownTime, 2.0f);
}

}  // namespace
}  // namespace ServiceWindowsTest
