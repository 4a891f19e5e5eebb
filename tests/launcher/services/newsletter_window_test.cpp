/*
 * Runs the newsletter window against a local web service, from sliding in beside its side button
 * to leaving again. Most tests open it by the side button's number, fill the address box and
 * deliver the send event directly. What follows is read from the window: an error on the form, or
 * the upload frame with its message and a countdown to closing. Transfers finish on other threads,
 * so tests waiting for an answer keep running frames until the countdown starts. Settings, profile
 * and tab are shared with the window, which is why tests set them before opening it.
 */
#include "launcher/services/window_newsletter.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/input_box.h"
#include "engine/online/internet.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/side_button.h"
#include "tests/launcher/services/service_windows_fixture.h"

namespace ServiceWindowsTest {
namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

class NewsletterWindowTest : public ServiceWindowsFixture {
 protected:
  void SetUp() override {
    ServiceWindowsFixture::SetUp();
    // The window offers its community link only when this value is set, so by default the tests
    // see the full window.
    OrvSettings::Instance()->GetNetworkValues()["social_discord"] = "https://chat.example.org/invite/abc";
  }
  void TearDown() override {
    // Has to come before the fixture's own TearDown, which destroys the current settings.
    OrvSettings::Instance()->GetNetworkValues().erase("social_discord");
    ServiceWindowsFixture::TearDown();
  }
  // Opened as the newsletter side button and the main menu open it.
  OrvWindowNewsletter* Open() {
    // 2 is the number the tests also give the newsletter's side button when they create one.
    OrvSideButton::OpenWindow(2);
    std::vector<OrvWindowNewsletter*> windows = AppWindows<OrvWindowNewsletter>();
    // Null unless exactly one newsletter window is open, so a window left over from an earlier
    // round fails the caller's check instead of being tested by mistake.
    return windows.size() == 1 ? windows.front() : nullptr;
  }
  // Frames until the window stands in its place.
  void SlideIn(OrvWindowNewsletter* window) {
    for (int i = 0; i < 100 && window->GetState() != Vyr::GUIFrame::OPEN; ++i) Frame(0.05f);
    Frame(0.0f);
  }
  // Skips the mouse: the address is put into the box and the activation event goes straight to the
  // window. It therefore works while the window is still off screen, unlike Click, which needs it
  // in place.
  void Send(OrvWindowNewsletter* window, const std::string& address) {
    window->GetEmailBox()->SetLabel(address);
    Vyr::Event send(&Vyr::GUIEventActivated, OrvWindowNewsletter::SEND, window->GetSendSprite());
    EXPECT_EQ(window->ProcessEvent(&send), 0);
  }
  std::string Text(const char* id) { return root->GetStringTable().GetString(id); }
  // True only once the window has left the application; one that is still sliding out counts as
  // open.
  bool Closed() { return AppWindows<OrvWindowNewsletter>().empty(); }
  bool ClosesWithin(float seconds) {
    for (float t = 0; t < seconds && !Closed(); t += 0.05f) Frame(0.05f);
    return Closed();
  }
  // Sets all three values a sign-up needs; with any of them empty the window sends nothing. They
  // are global and last until the fixture resets them, so a test in a loop calls this in each
  // round.
  void Configure(const LocalService& service) {
    OrvServicesSettings& settings = GetOrvServicesSettings();
    settings.newsletterUrl = service.Url("/subscribe");
    settings.newsletterKey = "k3y-of-twenty-chars!";
    settings.newsletterListId = "list-of-twenty-two-ch";
  }
};

TEST_F(NewsletterWindowTest, ItSlidesInToItsRestingPlaceAboveTheBottomOfTheWideArea) {
  Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("newsletter_button", 2));
  app->InsertObject(tab.Get());
  // A tab that is visible for two more seconds, so that the drop to -1 below can only come from
  // the window opening.
  tab->shownTime = 2.0f;
  OrvWindowNewsletter* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetName(), "newsletter");
  EXPECT_EQ(OrvWindowNewsletter::Instance(), window);
  EXPECT_FLOAT_EQ(tab->shownTime, -1.0f) << "the window hides its tab at once";
  EXPECT_FALSE(window->GetCloseOnEscape());
  EXPECT_FALSE(window->GetFadeBackground());
  EXPECT_TRUE(window->GetFakePadAsMouse());
  ASSERT_NE(window->GetEmailBox(), nullptr);
  ASSERT_NE(window->GetSendSprite(), nullptr);
  ASSERT_NE(window->GetQuestionSprite(), nullptr);
  ASSERT_NE(window->GetLink(2), nullptr);
  ASSERT_NE(window->GetCloseButton(), nullptr);
  ASSERT_NE(window->GetErrorLabel(), nullptr);
  EXPECT_EQ(window->GetEmailBox()->GetMaxLabelLength(), 255u);
  EXPECT_EQ(window->GetEmailBox()->GetLabel(), Text("newsletter_email_placeholder"));
  EXPECT_EQ(window->GetCloseButton()->GetEventId(), OrvWindowNewsletter::CLOSE);
  EXPECT_EQ(window->GetSendSprite()->GetEventId(), OrvWindowNewsletter::SEND);
  EXPECT_EQ(window->GetQuestionSprite()->GetEventId(), OrvWindowNewsletter::QUESTION);

  // Off the left edge at first; at rest 20 px from the left, its bottom 45 px above the bottom.
  EXPECT_FLOAT_EQ(window->GetPosition().x, -window->GetSize().x);
  // The height is final from the first frame; only x changes while the window slides in.
  const float restingY = 1080 - window->GetSize().y - 45;
  EXPECT_FLOAT_EQ(window->GetY(), restingY);
  SlideIn(window);
  EXPECT_FLOAT_EQ(window->GetPosition().x, 20.0f);
  EXPECT_FLOAT_EQ(window->GetPosition().y, restingY);
  // Its pad targets were computed for that place from the start: the box, the three bright
  // sprites, then Close, each 10 px inside the widget.
  Vyr::PadNavigationList* navigation = window->GetNavigation();
  ASSERT_EQ(navigation->targets.size(), 5u);
  EXPECT_EQ(navigation->targets[0].frame, window->GetEmailBox());
  EXPECT_EQ(navigation->targets[4].frame, window->GetCloseButton());
  // Taken after the slide. The targets match it although they were made while the window was still
  // outside, so they were computed for the resting place.
  const Vyr::GUIRect close = window->GetCloseButton()->GetRect(window->GetPosition());
  EXPECT_FLOAT_EQ(navigation->targets[4].left, close.left + 10);
  EXPECT_FLOAT_EQ(navigation->targets[4].bottom, close.bottom - 10);
  // The inset is the same on both sides, so the centre is that of the button itself.
  EXPECT_FLOAT_EQ(navigation->targets[4].centreX, (close.left + close.right) / 2);
  EXPECT_FLOAT_EQ(tab->shownTime, -1.0f);
}

TEST_F(NewsletterWindowTest, OfflineIsToldBeforeTheAddressIsLookedAt) {
  online = false;
  OrvWindowNewsletter* window = Open();
  ASSERT_NE(window, nullptr);
  // The same bad address is sent twice, so the connection is the only difference between the two
  // messages. The first error leaves the form in place, which is what makes the second send
  // possible.
  Send(window, "not an address");
  EXPECT_EQ(window->GetErrorLabel()->GetLabel(), Text("newsletter_offline"));
  EXPECT_FALSE(window->IsUploading());
  online = true;
  Send(window, "not an address");
  EXPECT_EQ(window->GetErrorLabel()->GetLabel(), Text("feedback_err_email"));
  EXPECT_FALSE(window->IsUploading());
}

TEST_F(NewsletterWindowTest, OnlyAPlausibleAddressIsSignedUp) {
  struct Case {
    const char* email;
    bool passes;
  };
  // As these cases show, there must be exactly one @, and after it a dot with something on both
  // sides. Nothing is needed before the @, so "@mail.org" passes; "ann@.org" fails because the dot
  // follows the @ directly, and "ann@mail." because the dot ends the address.
  const Case cases[] = {{"ann@mail.org", true},  {"@mail.org", true},      {"ann.mail.org", false},
                        {"a@b@mail.org", false}, {"ann@mailorg", false},   {"ann@.org", false},
                        {"ann@mail.", false},    {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email);
    OrvWindowNewsletter* window = Open();
    ASSERT_NE(window, nullptr);
    Send(window, c.email);
    // No service is configured here, so an accepted address goes no further than the upload frame.
    // IsUploading tells that the form was left, not that a request is under way.
    EXPECT_EQ(window->IsUploading(), c.passes);
    if (!c.passes) { EXPECT_EQ(window->GetErrorLabel()->GetLabel(), Text("feedback_err_email")); }
    // Leaves the application without a newsletter window, as Open() in the next round returns null
    // if it finds two.
    app->RemoveObject(window);
  }
}

TEST_F(NewsletterWindowTest, EverySendStoresTheAddressEvenWhenUnchanged) {
  Profile()->SetEmail("ann@mail.org");
  // Cleared after the address is set, so a dirty profile at the end can only be the work of the
  // send.
  Profile()->SetDirty(false);
  OrvWindowNewsletter* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetEmailBox()->GetLabel(), "ann@mail.org");
  Send(window, "ann@mail.org");
  EXPECT_TRUE(window->IsUploading());
  EXPECT_EQ(Profile()->GetEmail(), "ann@mail.org");
  EXPECT_TRUE(Profile()->IsDirty());
}

TEST_F(NewsletterWindowTest, TheFirstClickEmptiesTheBoxAndLaterOnesKeepItsText) {
  Profile()->SetEmail("ann@mail.org");
  OrvWindowNewsletter* window = Open();
  ASSERT_NE(window, nullptr);
  // The clicks go to screen coordinates, so the box has to be in its final place first.
  SlideIn(window);
  Click(window->GetEmailBox());
  EXPECT_TRUE(window->WasCleared());
  EXPECT_EQ(window->GetEmailBox()->GetLabel(), "") << "the remembered address goes too";
  // Stands in for typing. The second click must leave it alone, since the box is emptied once per
  // window.
  window->GetEmailBox()->SetLabel("bob@mail.org");
  Click(window->GetEmailBox());
  EXPECT_EQ(window->GetEmailBox()->GetLabel(), "bob@mail.org");
}

TEST_F(NewsletterWindowTest, WithoutACommunityAddressItsIconAndCaptionAreNotShownNorAPadTarget) {
  // Removed before opening, because the window decides while it is being built whether to make the
  // icon and its caption.
  OrvSettings::Instance()->GetNetworkValues().erase("social_discord");
  OrvWindowNewsletter* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetLink(2), nullptr);
  EXPECT_EQ(OrvFindChild<Vyr::GUIWidget>(window, "Discord"), nullptr);
  EXPECT_EQ(OrvFindChild<Vyr::GUIWidget>(window, "lblCommunity"), nullptr);
  SlideIn(window);
  Vyr::PadNavigationList* navigation = window->GetNavigation();
  ASSERT_EQ(navigation->targets.size(), 4u) << "the box, send, the question and Close";
  // The missing link must shorten the list, not leave an empty entry for the pad to land on.
  for (const auto& target : navigation->targets) EXPECT_NE(target.frame, nullptr);
}

TEST_F(NewsletterWindowTest, HoveredSpritesBrightenFrom200To255InAThirdOfASecond) {
  OrvWindowNewsletter* window = Open();
  ASSERT_NE(window, nullptr);
  SlideIn(window);
  Vyr::GUISpriteWidget* send = window->GetSendSprite();
  ASSERT_TRUE(send->HasValidSprite());
  Frame(0.05f);
  // Alpha 0xC8 is 200, the resting brightness; the colour itself stays white.
  EXPECT_EQ(send->GetColor().argb, 0xC8FFFFFFu);
  const Vyr::GUIRect r = send->GetRect(window->GetPosition());
  // The middle of the sprite, computed from the window's position at rest.
  MoveCursor(static_cast<int>((r.left + r.right) / 2), static_cast<int>((r.top + r.bottom) / 2));
  Frame(0.1f);
  // Eased out: 0.3 of the way shows as 1 - 0.7^3.
  EXPECT_EQ(send->GetColor().a(), static_cast<uint32_t>(200 + 55 * (1 - 0.343f)));
  // These two frames bring the hover time to 0.35 s, just past the third of a second the fade
  // takes, so the value has reached its end at 255.
  Frame(0.1f);
  Frame(0.15f);
  EXPECT_EQ(send->GetColor().argb, 0xFFFFFFFFu);
  // Only the sprite under the cursor brightens; its neighbours stay at 200.
  EXPECT_EQ(window->GetQuestionSprite()->GetColor().argb, 0xC8FFFFFFu);
  EXPECT_EQ(window->GetLink(2)->GetColor().argb, 0xC8FFFFFFu);
  MoveCursor(5, 5);
  // Seven frames are 0.35 s again, enough for the whole way back.
  for (int i = 0; i < 7; ++i) Frame(0.05f);
  EXPECT_EQ(send->GetColor().argb, 0xC8FFFFFFu);
}

TEST_F(NewsletterWindowTest, ClosingInAnyWayClearsTheProfileFlagAndShowsTheTabForTwoSeconds) {
  Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("newsletter_button", 2));
  app->InsertObject(tab.Get());
  // The first round closes with the window's own button, the second with the pad's B button. Both
  // must end in the same state of profile and tab.
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    Profile()->SetShowNewsletter(true);
    // Cleared after the flag is raised, so only the closing can make the profile dirty.
    Profile()->SetDirty(false);
    OrvWindowNewsletter* window = Open();
    ASSERT_NE(window, nullptr);
    SlideIn(window);
    Vyr::StrongRef<Vyr::VyrController> pad(new Vyr::VyrController("pad"));
    if (way == 0) {
      Click(window->GetCloseButton());
    } else {
      Input().activePad = pad.Get();
      pad->buttons[Vyr::VyrController::BUTTON_B] = Vyr::KEY_HELD;
      Frame(0.05f);
      // Let go after one frame, so the button counts as a single press and is not still held while
      // the window slides out.
      pad->buttons[Vyr::VyrController::BUTTON_B] = 0;
    }
    // The tab stays hidden during the slide out; it gets its two seconds only when the window has
    // gone.
    EXPECT_FLOAT_EQ(tab->shownTime, -1.0f);
    ASSERT_TRUE(ClosesWithin(3.0f));
    // The pad lives only for this round, so the input must not keep it as the active one.
    Input().activePad = nullptr;
    EXPECT_FALSE(Profile()->GetShowNewsletter());
    EXPECT_TRUE(Profile()->IsDirty());
    EXPECT_FLOAT_EQ(tab->shownTime, 2.0f);
  }
}

TEST_F(NewsletterWindowTest, TheSignUpGoesOutInNameOrderAndItsKeyInNoLogLine) {
  LocalService service;
  Configure(service);
  OrvWindowNewsletter* window = Open();
  ASSERT_NE(window, nullptr);
  Send(window, "ann@mail.org");
  ASSERT_TRUE(service.server.WaitForRequests(1));
  const VyrTest::HttpRequest request = service.server.Requests()[0];
  EXPECT_EQ(request.path, "/subscribe");
  // FormParts keeps the sending order, so this checks the order of the fields as well as their
  // contents. The name comes from the profile the fixture creates.
  EXPECT_EQ(FormParts(request), (Parts{{"api_key", "k3y-of-twenty-chars!"},
                                       {"boolean", "true"},
                                       {"email", "ann@mail.org"},
                                       {"list", "list-of-twenty-two-ch"},
                                       {"name", "Alice"}}));
  // Waiting for the answer to be handled means the log lines of the whole exchange are there to be
  // searched.
  ASSERT_TRUE(FramesUntil([&] { return window->GetCloseCountdown() > 0; }));
  for (const std::string& line : log->lines) EXPECT_EQ(line.find("k3y-of-twenty-chars!"), std::string::npos) << line;
}

TEST_F(NewsletterWindowTest, EachAnswerShowsForTwoSecondsWhileTheSpinnerFadesOut) {
  // 0 is no HTTP status: it stands for a request that is held open and then let go without an
  // answer.
  for (int status : {200, 500, 404, 0}) {
    SCOPED_TRACE(status);
    LocalService service(status);
    // Set before the send, because the server looks at it when the request arrives.
    service.hold = status == 0;
    Configure(service);
    OrvWindowNewsletter* window = Open();
    ASSERT_NE(window, nullptr);
    SlideIn(window);
    Send(window, "ann@mail.org");
    ASSERT_NE(window->GetMessage(), nullptr);
    ASSERT_NE(window->GetProgressSprite(), nullptr);
    EXPECT_EQ(window->GetErrorLabel(), nullptr) << "the form has made way for the upload frame";
    ASSERT_TRUE(service.server.WaitForRequests(1));
    if (status == 0) service.server.Release();
    ASSERT_TRUE(FramesUntil([&] { return window->GetCloseCountdown() > 0; }));
    // The label holds a key and the text table supplies the wording, so keys are compared here.
    EXPECT_EQ(window->GetMessage()->GetLabel(), status == 200 ? "newsletter_thanks" : "feedback_upload_error");
    EXPECT_TRUE(window->GetMessage()->GetUseTable());
    // The message is in within a third of a second (the frame of the answer counts as its start).
    for (int i = 0; i < 3; ++i) Frame(0.2f);
    EXPECT_EQ(window->GetMessage()->GetColor().argb, 0xFFFFFFFFu);
    EXPECT_EQ(window->GetProgressSprite()->GetColor().argb, 0x00FFFFFFu);
    // Waiting for the answer used frames of zero length, so 0.6 s of the countdown have passed.
    // Six more frames make 1.8 s and the window must still stand; the next two reach 2.2 s, past
    // the limit even if the sums are rounded.
    for (int i = 0; i < 6; ++i) Frame(0.2f);
    EXPECT_NE(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
    Frame(0.2f);
    Frame(0.2f);
    EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
    ASSERT_TRUE(ClosesWithin(3.0f));
  }
}

TEST_F(NewsletterWindowTest, WithoutItsAddressKeyOrListSendShowsTheErrorAtOnceAndSendsNothing) {
  LocalService service;
  for (int missing = 0; missing < 3; ++missing) {
    SCOPED_TRACE(missing);
    // Run in each round to restore the value emptied in the round before, so exactly one is
    // missing at a time.
    Configure(service);
    OrvServicesSettings& settings = GetOrvServicesSettings();
    (missing == 0 ? settings.newsletterUrl : missing == 1 ? settings.newsletterKey : settings.newsletterListId) = "";
    OrvWindowNewsletter* window = Open();
    ASSERT_NE(window, nullptr);
    Send(window, "ann@mail.org");
    EXPECT_TRUE(window->IsUploading());
    EXPECT_EQ(window->GetMessage()->GetLabel(), "feedback_upload_error");
    // Still the full two seconds, since no frame has run since the send.
    EXPECT_FLOAT_EQ(window->GetCloseCountdown(), 2.0f);
    app->RemoveObject(window);
  }
  EXPECT_TRUE(service.server.Requests().empty());
}

TEST_F(NewsletterWindowTest, APostTheClientCannotStartCountsAsAFailedAnswerAndTheWindowStillCloses) {
  // The service ends with this statement; only the key and the list are wanted. Without them the
  // window would stop at its own check and never try to post.
  Configure(LocalService());
  GetOrvServicesSettings().newsletterUrl = "file:///etc/hostname";
  OrvWindowNewsletter* window = Open();
  ASSERT_NE(window, nullptr);
  Send(window, "ann@mail.org");
  // Unlike a missing setting, this failure arrives while frames run, by the same path as a real
  // answer.
  ASSERT_TRUE(FramesUntil([&] { return window->GetCloseCountdown() > 0; }));
  EXPECT_EQ(window->GetMessage()->GetLabel(), "feedback_upload_error");
  EXPECT_TRUE(ClosesWithin(4.0f));
}

TEST_F(NewsletterWindowTest, WithoutAProfileTheAddressGoesOutAndNothingIsStored) {
  LocalService service;
  Configure(service);
  DropProfile();
  OrvWindowNewsletter* window = Open();
  ASSERT_NE(window, nullptr);
  Send(window, "ann@mail.org");
  ASSERT_TRUE(service.server.WaitForRequests(1));
  const Parts parts = FormParts(service.server.Requests()[0]);
  ASSERT_EQ(parts.size(), 5u);
  // The field is still sent, with nothing in it, so the service gets five parts with or without a
  // profile.
  EXPECT_EQ(parts[4], (std::pair<std::string, std::string>{"name", ""}));
  app->RemoveObject(window);  // closing without a profile clears nothing
}

TEST_F(NewsletterWindowTest, ACompletionEventFromAnotherThreadShowsAtTheNextUpdate) {
  OrvWindowNewsletter* window = Open();
  ASSERT_NE(window, nullptr);
  // Keeps the window alive for the other thread and for the checks after it.
  Vyr::StrongRef<OrvWindowNewsletter> hold(window);
  Send(window, "ann@mail.org");  // no address: the error shows at once
  // A marker: the error is already showing, so without another text here its second arrival could
  // not be seen.
  window->GetMessage()->SetLabel("newsletter_thanks");
  std::thread sender([&] {
    Vyr::Event finished(&Vyr::InternetRequestFinishedEvent, 500, nullptr);
    window->ProcessEvent(&finished);
  });
  // After the join the event has surely been delivered, so the unchanged label shows that it was
  // only noted, not acted on.
  sender.join();
  EXPECT_EQ(window->GetMessage()->GetLabel(), "newsletter_thanks");
  // No time needs to pass; the next update alone picks up the noted status.
  Frame(0.0f);
  EXPECT_EQ(window->GetMessage()->GetLabel(), "feedback_upload_error");
}

}  // namespace
}  // namespace ServiceWindowsTest
