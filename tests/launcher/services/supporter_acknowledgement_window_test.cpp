/*
 * Plays a player's input against the acknowledgement window and checks what a local HTTP service
 * then receives under /portal/. The answer travels from a clicked button through the window to the
 * OrvSupportersManager that SetUp creates, and from there to the service once the manager is
 * updated. Tests open the window, fill its boxes, click or press a key, run frames until it has
 * left the layer, and then update the manager to collect the posted bodies. The service keeps its
 * requests for the whole test, so expected counts add up across loop passes.
 */
#include "launcher/services/window_supporter_acknowledgement.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inputbox.h"
#include "launcher/gui/message_box.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/supporters_manager.h"
#include "tests/launcher/services/service_windows_fixture.h"
#include "tests/support/steam_standin.h"

namespace ServiceWindowsTest {
namespace {

constexpr int kTab = 9, kEscape = 27;
using Box = OrvWindowSupporterAcknowledgement::Box;

class SupporterAcknowledgementTest : public ServiceWindowsFixture {
 protected:
  void SetUp() override {
    ServiceWindowsFixture::SetUp();
    steam = std::make_unique<VyrTest::SteamStandInScope>();
    // This account number comes back as the string "SteamId":"77" in the expected bodies.
    Steam::StandIn().account = 77;
    OrvSupportersManager::SetFolder(dir.string());
    GetOrvServicesSettings().supportersPortalUrl = service.Url("/portal/");
    GetOrvServicesSettings().supportersPortalPassword = "pw";
    supporters = std::make_unique<OrvSupportersManager>();
    // The menu asked already: the player has not answered.
    supporters->cachedStatus = OrvSupporterPending;
  }
  void TearDown() override {
    supporters.reset();
    OrvSupportersManager::SetFolder("");
    steam.reset();
    ServiceWindowsFixture::TearDown();
  }
  // Inserted into the windows layer as the main menu does while the status is Pending.
  OrvWindowSupporterAcknowledgement* Open() {
    layer->InsertObject(new OrvWindowSupporterAcknowledgement("supporter acknowledgement"), Vyr::VYR_GROUP_DEFAULT);
    std::vector<OrvWindowSupporterAcknowledgement*> windows = LayerWindows<OrvWindowSupporterAcknowledgement>();
    // Exactly one window must be in the layer. One left over from an earlier loop pass gives null
    // here and stops the test at its ASSERT_NE.
    if (windows.size() != 1) return nullptr;
    Frame(1.0f);
    return windows.front();
  }
  void Enter(OrvWindowSupporterAcknowledgement* window, const char* email, const char* confirm, const char* nick) {
    window->GetBox(OrvWindowSupporterAcknowledgement::EMAIL)->SetLabel(email);
    window->GetBox(OrvWindowSupporterAcknowledgement::CONFIRM)->SetLabel(confirm);
    window->GetBox(OrvWindowSupporterAcknowledgement::NICK)->SetLabel(nick);
    Frame();
  }
  // The bodies the portal received for "addsupporter", in order.
  std::vector<std::string> Added(size_t expected) {
    // The wait counts requests of any path and gives up after 400 rounds, so a missing request
    // ends in a failed count, not a hang. With expected 0 the loop is skipped.
    for (int i = 0; i < 400 && service.server.Requests().size() < expected; ++i) {
      supporters->Update();
      WaitBriefly();
    }
    // These extra updates give a surplus request the chance to start. They are the whole check
    // when nothing is expected.
    for (int i = 0; i < 20; ++i) supporters->Update();
    std::vector<std::string> bodies;
    for (const VyrTest::HttpRequest& request : service.server.Requests())
      if (request.path == "/portal/addsupporter") bodies.push_back(request.body);
    return bodies;
  }
  bool Closed() {
    // Closing may take several frames, so up to 100 frames of 0.05 s, five seconds of window time,
    // are allowed.
    for (int i = 0; i < 100 && !LayerWindows<OrvWindowSupporterAcknowledgement>().empty(); ++i) Frame(0.05f);
    return LayerWindows<OrvWindowSupporterAcknowledgement>().empty();
  }
  bool SentMessageShown() {
    for (OrvMessageBox* box : AppWindows<OrvMessageBox>())
      if (box->GetName() == "supporter_ack_sent_title") return true;
    return false;
  }

  // Being a plain member, the service exists before SetUp asks it for its address, and it is
  // destroyed after the two pointers declared below it.
  LocalService service;
  std::unique_ptr<VyrTest::SteamStandInScope> steam;
  std::unique_ptr<OrvSupportersManager> supporters;
};

TEST_F(SupporterAcknowledgementTest, SendIsEnabledOnlyForAPlausibleAddressConfirmedByteForByte) {
  OrvWindowSupporterAcknowledgement* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetSendButton(), nullptr);
  EXPECT_EQ(window->GetSendButton()->GetEventId(), 1);
  EXPECT_EQ(window->GetDenyButton()->GetEventId(), 2);
  EXPECT_EQ(window->GetPostponeButton()->GetEventId(), 3);
  EXPECT_TRUE(Vyr::GUIWidget::HasFocus(window->GetBox(OrvWindowSupporterAcknowledgement::EMAIL)));
  struct Case {
    const char* email;
    const char* confirm;
    bool enabled;
  };
  // Equal boxes are not enough: "ann@mail." matches its confirmation but has nothing after the
  // dot, and two empty boxes match as well. The second case differs in the capital A alone.
  for (const Case c : {Case{"ann@mail.org", "ann@mail.org", true}, Case{"ann@mail.org", "Ann@mail.org", false},
                       Case{"ann@mail.", "ann@mail.", false}, Case{"", "", false}}) {
    SCOPED_TRACE(std::string(c.email) + " / " + c.confirm);
    // The nick stays empty throughout, so the first case also shows that sending does not depend
    // on one.
    Enter(window, c.email, c.confirm, "");
    EXPECT_EQ(window->GetSendButton()->IsEnabled(), c.enabled);
  }
}

TEST_F(SupporterAcknowledgementTest, SendAndDenyHandTheAnswerToThePortalAndShowTheSentMessage) {
  struct Case {
    const char* nick;
    int event;
    const char* body;
  };
  // The nick decides the status of a sent answer: "Ann" gives 2, an empty nick gives 1 with the
  // address still included. Denying gives 1 too, but drops the address and the nick although both
  // were typed in.
  const Case cases[] = {
      {"Ann", 1, R"({"Email":"ann@mail.org","Name":"Ann","Password":"pw","SteamId":"77","SupporterStatus":2})"},
      {"", 1, R"({"Email":"ann@mail.org","Name":"","Password":"pw","SteamId":"77","SupporterStatus":1})"},
      {"Ann", 2, R"({"Email":"","Name":"","Password":"pw","SteamId":"77","SupporterStatus":1})"}};
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    OrvWindowSupporterAcknowledgement* window = Open();
    ASSERT_NE(window, nullptr);
    Enter(window, "ann@mail.org", "ann@mail.org", c.nick);
    Click(c.event == 1 ? window->GetSendButton() : window->GetDenyButton());
    EXPECT_TRUE(SentMessageShown());
    EXPECT_TRUE(Closed());
    // The third pass expects three bodies in total; the newest is the last one.
    std::vector<std::string> bodies = Added(++sent);
    ASSERT_EQ(bodies.size(), sent);
    EXPECT_EQ(bodies.back(), c.body);
    // Message boxes outlive the window. Without their removal, SentMessageShown in the next pass
    // would be satisfied by the box of this one.
    for (OrvMessageBox* box : AppWindows<OrvMessageBox>()) app->RemoveObject(box);
  }
  EXPECT_EQ(supporters->cachedStatus, OrvSupporterPending) << "the menus keep the status they had";
}

TEST_F(SupporterAcknowledgementTest, PostponeEscapeAndAClickOutsideSendNothing) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    OrvWindowSupporterAcknowledgement* window = Open();
    ASSERT_NE(window, nullptr);
    // The boxes hold a valid, confirmed address, so an answer could have been sent. That none
    // arrives is due to the way the window was left.
    Enter(window, "ann@mail.org", "ann@mail.org", "Ann");
    if (way == 0) Click(window->GetPostponeButton());
    if (way == 1) PressKey(kEscape);
    if (way == 2) ClickAt(5, 5);
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(SentMessageShown());
  }
  // Checked once for all three ways, since the service would still hold a request from any of
  // them.
  EXPECT_TRUE(Added(0).empty());
}

TEST_F(SupporterAcknowledgementTest, TheNickTakesFortyEightCharactersOfItsAlphabet) {
  OrvWindowSupporterAcknowledgement* window = Open();
  ASSERT_NE(window, nullptr);
  Vyr::GUIInputbox* nick = window->GetBox(OrvWindowSupporterAcknowledgement::NICK);
  EXPECT_EQ(nick->GetMaxLabelLength(), 48u);
  EXPECT_EQ(window->GetBox(OrvWindowSupporterAcknowledgement::EMAIL)->GetMaxLabelLength(), 254u);
  Vyr::GUIWidget::SetFocus(nick);
  // Typed through OnChar, two characters more than the limit of 48; the surplus is dropped and the
  // first 48 stay.
  for (int i = 0; i < 50; ++i) nick->OnChar('a');
  EXPECT_EQ(nick->GetLabel(), std::string(48, 'a'));
  // The box is full at this point and has to be emptied, or the length limit would refuse the
  // characters that follow.
  nick->SetLabel("");
  // A tab and an Arabic-Indic digit cannot be typed; letters of the list, digits and '_' can.
  for (uint32_t c : {uint32_t{9}, uint32_t{0x0663}, uint32_t{0xE9}, uint32_t{'1'}, uint32_t{'_'}, uint32_t{0x141}})
    nick->OnChar(c);
  // The label is UTF-8: 0xE9 becomes C3 A9 and 0x141 becomes C5 81. The literal is split before
  // the 1 because a hex escape would otherwise take that digit in as well.
  EXPECT_EQ(nick->GetLabel(), "\xC3\xA9" "1_\xC5\x81");
}

TEST_F(SupporterAcknowledgementTest, TabWalksTheBoxesAndReturnsFromTheNickToTheEmail) {
  OrvWindowSupporterAcknowledgement* window = Open();
  ASSERT_NE(window, nullptr);
  // The walk starts from the email box, which has the focus when the window opens, so three
  // presses visit the other two and wrap round.
  const Box order[] = {OrvWindowSupporterAcknowledgement::CONFIRM, OrvWindowSupporterAcknowledgement::NICK,
                       OrvWindowSupporterAcknowledgement::EMAIL};
  for (Box box : order) {
    PressKey(kTab);
    EXPECT_EQ(window->GetFocusIndex(), box);
    // The window's own index and the real keyboard focus are compared separately, as one could
    // move without the other.
    EXPECT_TRUE(Vyr::GUIWidget::HasFocus(window->GetBox(box)));
  }
}

TEST_F(SupporterAcknowledgementTest, WithoutItsFrameTheButtonsSendNothingButTheMessageShows) {
  package->files.erase("frames\\supporter_acknowledgement.proto_frm");
  // The frame file must be gone before this line: the window looks for it while being constructed,
  // as the log entry checked next shows.
  Vyr::StrongRef<OrvWindowSupporterAcknowledgement> window(
      new OrvWindowSupporterAcknowledgement("supporter acknowledgement"));
  EXPECT_TRUE(log->Contains(
      "Vyr::Root::OpenFile -> Could not open file frames\\supporter_acknowledgement.proto_frm in any package"));
  // Without a frame there is no button to click, so the deny event, id 2, is built by hand with no
  // sender and passed straight to the window.
  Vyr::Event deny(&Vyr::GUIEventActivated, 2, nullptr);
  EXPECT_EQ(window->ProcessEvent(&deny), 1);
  EXPECT_TRUE(SentMessageShown());
  EXPECT_TRUE(Added(0).empty());
}

}  // namespace
}  // namespace ServiceWindowsTest
