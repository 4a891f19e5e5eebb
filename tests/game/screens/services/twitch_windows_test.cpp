// The "Twitch link" windows on their built frame files, with the drops client's answers given as the
// client hands them over, and once through the client and a service on this machine: the address
// check, the states of the claim window, the drops turned into unlocks, shown and reported, and the
// way out.
#include "game/screens/run_screens/twitch_claim_window.h"
#include "game/screens/run_screens/twitch_email_window.h"
#include "game/screens/run_screens/twitch_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/online/internet.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "launcher/app/app.h"
#include "launcher/core/profile.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/online/local_http_server.h"
#include "tests/engine/storage/memory_package.h"
#include "tools/content_builder/dsk_twitch_frames.h"

namespace {

using Vyr::StrongRef;

// Runs the link windows on in-memory frame files, with a game that holds the save data and the
// drops client, and an app that takes the windows. Most tests make a window, hand it an answer
// through Device or Drops, and read its state at once, because ProcessEvent is called directly.
// The last service test sets server and lets the real client fetch the answers. Frame files and
// client must be in place before a window is built or started.
class TwitchWindowsTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the lines below would run on a half-built root.
    if (HasFatalFailure()) return;
    package = new VyrTest::MemoryPackage("twitch files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    ASSERT_TRUE(Vyr::Content::BuildTwitchWindowFiles(files));
    for (const auto& [name, bytes] : files) package->Put(name, bytes);
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    game = new DuskvaneGame("Duskvane");
    api = new DskTwitchDropsAPI("Twitch drops");
    // A service that is never reached: the tests hand the answers to the window themselves.
    api->SetService({"http://127.0.0.1:9/api/", "service-password"});
    // The claim window looks for its client among the game's services. The test without a service
    // detaches the client from here to get the "no drops service" error.
    game->InsertObject(api.Get(), DuskvaneGame::SERVICES, 1);
    looks = new DskCharacterLookManager("Outfits");
    for (const char* name : {"drop_cloak", "drop_hood", "plain_coat", "old_cape"}) {
      auto* look = new DskCharacterLook(name);
      look->animObj = std::string("anim\\") + name + ".vyr";
      // Three looks carry the rarity that drops are matched by and plain_coat does not, so a drop
      // naming plain_coat finds an existing look and is still refused.
      look->rarity = std::string(name) == "plain_coat" ? 1 : DskTwitchClaimWindow::kTwitchRarity;
      looks->InsertObject(look, 0, 1);
    }
    // Cleared last, so the log checks of a test see just the lines its own windows caused.
    log->Clear();
  }
  // The window goes first, then the looks and the client it works with, and the service after the
  // client that talks to it. TearDown also runs when SetUp stopped early, which is why app is
  // tested for null.
  void TearDown() override {
    claim.Reset();
    looks.Reset();
    api.Reset();
    server.reset();
    Vyr::Singleton<Vyr::Internet>::DestroyCurrent();
    game.Reset();
    if (app) app->DetachFromParents();
    GuiFixture::TearDown();
  }
  // Replaces the window of an earlier call, so a test can go through several rounds. Start comes
  // before the insertion into app, so starting must not depend on the window having a parent.
  DskTwitchClaimWindow* StartClaim() {
    claim = new DskTwitchClaimWindow("Twitch link");
    claim->Start("player@mail.com");
    app->InsertObject(claim.Get());
    return claim.Get();
  }
  void Device(int32_t code, bool confirmed, const std::string& name = "streamer") {
    DskTwitchDeviceAnswer answer;
    answer.code = code;
    // One argument sets both confirmations, so this helper cannot give an answer where just one of
    // them holds. The body is filled in for successful codes too; a test expects to see it on the
    // error label after a 401.
    answer.isDeviceConfirmed = answer.isEmailConfirmed = confirmed;
    answer.twitchName = name;
    answer.body = "service said no";
    DskTwitchDeviceAnswerEvent event(api.Get(), answer);
    claim->ProcessEvent(&event);
  }
  // Hands over the list of drops as if the client had fetched it. The message is set whatever the
  // code is, and the test of code 500 reads it back from the error label.
  void Drops(int32_t code, std::vector<DskTwitchDrop> drops) {
    DskTwitchDropsAnswer answer;
    answer.code = code;
    answer.drops = std::move(drops);
    answer.message = "drops failed";
    DskTwitchDropsAnswerEvent event(api.Get(), answer);
    claim->ProcessEvent(&event);
  }
  // Sends the activation straight to the window with no source widget, so the id alone selects the
  // action. This goes past the button, and a disabled button does not stop it: the window's own
  // checks have to.
  int Click(Vyr::Object* window, int32_t id) {
    Vyr::Event click(&Vyr::GUIEventActivated, id, nullptr);
    return window->ProcessEvent(&click);
  }
  // A closed window first enters its disappearing state, so this tells that the close has begun,
  // not that the window has left app.
  bool Closing(Vyr::GUIFrame* frame) { return frame->GetState() == Vyr::GUIFrame::DISAPPEARING; }
  DskDuskvaneData& Data() { return game->GetDuskvaneData(); }

  VyrTest::MemoryPackage* package = nullptr;
  OrvApp* app = nullptr;
  StrongRef<DuskvaneGame> game;
  StrongRef<DskTwitchDropsAPI> api;
  StrongRef<DskCharacterLookManager> looks;
  StrongRef<DskTwitchClaimWindow> claim;
  std::unique_ptr<VyrTest::LocalHttpServer> server;
};

// The cases fix the address rule: something must stand between the @ and the dot and something
// after the dot, while the part before the @ may be empty. So "@a.bc" passes, "@.bc" fails on the
// empty host and "player@mail." on the empty ending.
TEST_F(TwitchWindowsTest, TheEmailWindowSendsOnlyAnAddressAndOpensTheClaimWindow) {
  StrongRef<DskTwitchEmailWindow> window(new DskTwitchEmailWindow("Twitch link"));
  // This text is logged when a part the window looks up is missing from its frame file, so its
  // absence shows that the built file and the window agree.
  EXPECT_FALSE(log->Contains("not found, creating"));
  EXPECT_EQ(window->GetInputBox()->GetMaxLabelLength(), DskTwitchEmailWindow::kMaxEmailLength);
  app->InsertObject(window.Get());
  struct Case {
    const char* text;
    bool valid;
  };
  for (const Case& c : {Case{"player@mail", false}, Case{"", false}, Case{"player@mail.com", true},
                        Case{"@a.bc", true}, Case{"@.bc", false}, Case{"player@mail.", false}}) {
    window->SetEmail(c.text);
    window->UpdateWidget(0.016, {0, 0, 0});
    EXPECT_EQ(window->GetSelectButton()->IsEnabled(), c.valid) << c.text;
    EXPECT_EQ(window->GetSelectButton()->GetTooltipText(), c.valid ? "" : "twitch_window_email_error") << c.text;
  }
  // The activation reaches the window although Select is disabled for such a text. The window must
  // refuse it by itself, leaving the stored link empty and staying open.
  window->SetEmail("player@mail");
  EXPECT_EQ(Click(window.Get(), DskTwitchEmailWindow::SELECT), 0);
  EXPECT_TRUE(Data().twitchLink.empty()) << "no address, no link";
  EXPECT_FALSE(Closing(window.Get()));

  window->SetEmail("player@mail.com");
  window->UpdateWidget(0.016, {0, 0, 0});
  EXPECT_EQ(Click(window.Get(), DskTwitchEmailWindow::SELECT), 0);
  EXPECT_EQ(Data().twitchLink, "player@mail.com");
  EXPECT_TRUE(game->IsPendingSave());
  EXPECT_TRUE(Closing(window.Get()));
  // Both windows bear the name "Twitch link" and the email window is still disappearing inside
  // app, so the class has to be part of the search.
  auto* opened = Vyr::Cast<DskTwitchClaimWindow>(app->FindObject("Twitch link", DskTwitchClaimWindow::StaticClass()));
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetEmail(), "player@mail.com");
  EXPECT_EQ(opened->GetClaimState(), TWITCH_CLAIM_WAITING_FOR_DEVICE);
  EXPECT_TRUE(opened->Shows(opened->GetSpinner()));
}

// Only code 200 with the confirmations and a non-empty name leads on to the drops. Taking away the
// name or the confirmations, or answering 201, leads to the wait for the mail, and 401 ends in the
// error.
TEST_F(TwitchWindowsTest, DeviceAnswersLeadToTheDropsTheConfirmationOrTheError) {
  struct Case {
    int32_t code;
    bool confirmed;
    const char* name;
    DskTwitchClaimState state;
    const char* text;
  };
  for (const Case& c : {Case{200, true, "streamer", TWITCH_CLAIM_WAITING_FOR_DROPS, ""},
                        Case{200, true, "", TWITCH_CLAIM_AWAITING_CONFIRMATION, "twitch_window_confirmation"},
                        Case{200, false, "streamer", TWITCH_CLAIM_AWAITING_CONFIRMATION, "twitch_window_confirmation"},
                        Case{201, true, "streamer", TWITCH_CLAIM_AWAITING_CONFIRMATION, "twitch_window_confirmation"},
                        Case{401, true, "streamer", TWITCH_CLAIM_FINISHED, "twitch_window_error"}}) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.confirmed << " " << c.name);
    // Set beforehand so that the check below sees the window clear the flag, not a flag that was
    // false all along.
    Data().twitchFlag = true;
    StartClaim();
    Device(c.code, c.confirmed, c.name);
    EXPECT_EQ(claim->GetClaimState(), c.state);
    EXPECT_EQ(claim->GetTextLabel()->GetLabel(), c.text);
    EXPECT_EQ(claim->Shows(claim->GetSpinner()), c.state == TWITCH_CLAIM_WAITING_FOR_DROPS);
    EXPECT_EQ(claim->Shows(claim->GetResendButton()), c.state == TWITCH_CLAIM_AWAITING_CONFIRMATION);
    EXPECT_EQ(claim->Shows(claim->GetDoneButton()), c.state == TWITCH_CLAIM_AWAITING_CONFIRMATION);
    if (c.state != TWITCH_CLAIM_WAITING_FOR_DROPS) { EXPECT_FALSE(Data().twitchFlag) << "not linked"; }
    if (c.code == 401) { EXPECT_EQ(claim->GetErrorLabel()->GetLabel(), "service said no"); }
  }
  // An answer from anything but the game's client changes nothing.
  StartClaim();
  StrongRef<Vyr::Object> stranger(new Vyr::Object("stranger"));
  DskTwitchDeviceAnswer forged;
  // The same code finished the window in the last case above, so a state that stays unchanged here
  // can only come from the sender being refused.
  forged.code = 401;
  DskTwitchDeviceAnswerEvent event(stranger.Get(), forged);
  claim->ProcessEvent(&event);
  EXPECT_EQ(claim->GetClaimState(), TWITCH_CLAIM_WAITING_FOR_DEVICE);
}

TEST_F(TwitchWindowsTest, WithoutAServiceTheClaimWindowShowsTheErrorAtOnce) {
  for (bool client : {true, false}) {
    SCOPED_TRACE(client ? "a client without an address" : "no client");
    api->SetService({});
    // The client is not put back afterwards, so the round that needs it in the game has to come
    // first.
    if (!client) api->DetachFromParents();
    StartClaim();
    EXPECT_EQ(claim->GetClaimState(), TWITCH_CLAIM_FINISHED);
    EXPECT_EQ(claim->GetTextLabel()->GetLabel(), "twitch_window_error");
    EXPECT_FALSE(claim->Shows(claim->GetSpinner()));
    EXPECT_FALSE(claim->Shows(claim->GetResendButton()));
    EXPECT_TRUE(log->Contains("DskTwitchClaimWindow::SendDeviceRequest -> no drops service"));
    claim->DetachFromParents();
  }
}

TEST_F(TwitchWindowsTest, TheResendButtonWaitsTwentySecondsCountingDown) {
  StartClaim();
  Device(201, false);
  Vyr::GUIButton* resend = claim->GetResendButton();
  std::vector<std::string> tooltips;
  for (int i = 0; i < 20; ++i) {
    // The first update adds no time and the other nineteen add a second each. The tooltip
    // therefore reads 20 in round 0 and 1 in round 19, when 19 seconds have passed; whole seconds
    // add up without rounding.
    claim->UpdateWidget(i == 0 ? 0.0 : 1.0, {0, 0, 0});
    EXPECT_FALSE(resend->IsEnabled()) << i;
    tooltips.push_back(resend->GetTooltipText());
  }
  // The expected text is made from the same string table entry as the tooltip, so a changed
  // wording does not break the test.
  const std::string pattern = root->GetStringTable().GetString("twitch_window_resend_timer");
  EXPECT_EQ(tooltips.front(), Vyr::FormatString(pattern, 1, "20"));
  EXPECT_EQ(tooltips.back(), Vyr::FormatString(pattern, 1, "1"));
  claim->UpdateWidget(1.0, {0, 0, 0});  // exactly 20 s
  EXPECT_TRUE(resend->IsEnabled());
  EXPECT_EQ(resend->GetTooltipText(), "");
  // Resending starts over from the device request, which takes the button away until the next
  // answer.
  EXPECT_EQ(Click(claim.Get(), DskTwitchClaimWindow::RESEND), 0);
  EXPECT_EQ(claim->GetClaimState(), TWITCH_CLAIM_WAITING_FOR_DEVICE);
  EXPECT_FALSE(claim->Shows(resend));
}

// Of the four drops e1 alone is new: e2 is already unlocked, e3 names no look and e4 has the wrong
// rarity. The refused ones must stay out of the reported ids as well as out of the popups.
TEST_F(TwitchWindowsTest, LockedDropsBecomeUnlocksAndTheRestIsNeitherShownNorReported) {
  Data().unlockData.unlocks.push_back({UNLOCK_OUTFIT, "drop_hood"});
  StartClaim();
  Device(200, true);
  Drops(200, {{"e1", "drop_cloak"}, {"e2", "drop_hood"}, {"e3", "no_such_cosmetic"}, {"e4", "plain_coat"}});
  EXPECT_EQ(claim->GetClaimState(), TWITCH_CLAIM_FINISHED);
  ASSERT_EQ(claim->GetPendingUnlocks().size(), 1u);
  EXPECT_EQ(claim->GetPendingUnlocks().front().object->GetName(), "drop_cloak");
  EXPECT_EQ(claim->GetEntitlementIds(), (std::vector<std::string>{"e1"}));
  // A name the game does not know is logged, while a drop the player already has is passed over
  // silently.
  EXPECT_TRUE(log->Contains("no_such_cosmetic is not locked or unlocked cosmetic in game!"));
  EXPECT_FALSE(log->Contains("drop_hood is not locked"));
  EXPECT_NE(Data().unlockData.unlocks.back(), (DskUnlockEntry{UNLOCK_OUTFIT, "drop_hood"}));
  // The new unlock is appended to the save data when the answer arrives, before the player has
  // pressed Select.
  EXPECT_EQ(Data().unlockData.unlocks.back(), (DskUnlockEntry{UNLOCK_OUTFIT, "drop_cloak"}));
  EXPECT_TRUE(Data().twitchFlag);
  EXPECT_TRUE(claim->GetSelectButton()->IsEnabled());
  EXPECT_FALSE(claim->GetCloseOnEscape()) << "the player steps through the new cosmetics";
  EXPECT_EQ(Click(claim.Get(), DskTwitchClaimWindow::SELECT), 0);
  auto* popup = Vyr::Cast<DskUnlockFrame>(claim->GetPopup());
  ASSERT_NE(popup, nullptr) << "the new cosmetic's popup";
  EXPECT_FALSE(Closing(claim.Get()));
  // Stands in for the player finishing with the popup. It was the one pending unlock, so the
  // window has nothing left to show.
  popup->SwapBack(false);
  EXPECT_TRUE(Closing(claim.Get())) << "after the last one the window closes";
}

// A 404 means that there are no drops, so the link counts as complete. A 500 is a failure: the
// second round begins with the flag left true by the first and must end with it false.
TEST_F(TwitchWindowsTest, NoDropsShowTheirTextAndCompleteTheLink) {
  StartClaim();
  Device(200, true);
  Drops(404, {});
  EXPECT_EQ(claim->GetTextLabel()->GetLabel(), "twitch_window_no_drops");
  EXPECT_TRUE(claim->GetEntitlementIds().empty());
  EXPECT_TRUE(Data().twitchFlag);
  EXPECT_TRUE(claim->GetCloseOnEscape());
  StartClaim();
  Device(200, true);
  Drops(500, {});
  EXPECT_EQ(claim->GetErrorLabel()->GetLabel(), "drops failed");
  EXPECT_FALSE(Data().twitchFlag);
}

// Cancel leaves the window in the state it was waiting in, and a second Back asks again. Accept
// closes it.
TEST_F(TwitchWindowsTest, BackWhileWaitingAsksFirst) {
  StartClaim();
  EXPECT_EQ(Click(claim.Get(), DskTwitchClaimWindow::BACK), 0);
  auto* box = Vyr::Cast<DskMessageBox>(claim->GetExitBox());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetLabel(), "twitch_window_exit_confirm");
  box->Cancel();
  EXPECT_FALSE(Closing(claim.Get()));
  EXPECT_EQ(claim->GetClaimState(), TWITCH_CLAIM_WAITING_FOR_DEVICE);
  Click(claim.Get(), DskTwitchClaimWindow::BACK);
  Vyr::Cast<DskMessageBox>(claim->GetExitBox())->Accept();
  EXPECT_TRUE(Closing(claim.Get()));
  // Finished, Back closes at once.
  StartClaim();
  Device(401, true);
  Click(claim.Get(), DskTwitchClaimWindow::BACK);
  EXPECT_TRUE(Closing(claim.Get()));
}

// For an unlinked player the stored address wins over the one in the launcher profile, which is
// used when nothing is stored. A linked player skips the email window and the stored address is
// sent at once.
TEST_F(TwitchWindowsTest, TheButtonOpensTheClaimWindowForALinkedPlayerElseTheEmailWindow) {
  StrongRef<OrvProfile> profile(new OrvProfile("Player"));
  profile->SetEmail("launcher@mail.com");
  struct Case {
    bool linked;
    const char* stored;
    const char* shown;
  };
  for (const Case& c : {Case{false, "", "launcher@mail.com"}, Case{false, "stored@mail.com", "stored@mail.com"},
                        Case{true, "stored@mail.com", nullptr}}) {
    Data().twitchFlag = c.linked;
    Data().twitchLink = c.stored;
    // The function hands its reference to the caller, so it is adopted; a plain StrongRef would
    // add a second one.
    StrongRef<Vyr::GUIFrame> window = Vyr::AdoptRef(OpenTwitchLinkWindow(game.Get(), profile.Get()));
    ASSERT_NE(window.Get(), nullptr);
    EXPECT_EQ(window->GetName(), "Twitch link");
    if (c.shown) {
      auto* email = Vyr::Cast<DskTwitchEmailWindow>(window.Get());
      ASSERT_NE(email, nullptr);
      EXPECT_EQ(email->GetInputBox()->GetLabel(), c.shown);
    } else {
      auto* linked = Vyr::Cast<DskTwitchClaimWindow>(window.Get());
      ASSERT_NE(linked, nullptr);
      EXPECT_EQ(linked->GetEmail(), "stored@mail.com");
      EXPECT_EQ(linked->GetClaimState(), TWITCH_CLAIM_WAITING_FOR_DEVICE);
    }
  }
}

// The windows through the real drops client and a service on this machine: the mail is sent, the
// player confirms it, two locked outfits come as drops with one already unlocked; they are shown one
// popup at a time in the service's order and reported together in one fulfilment report.
TEST_F(TwitchWindowsTest, ThroughTheServiceTwoLockedOutfitsAreShownInOrderAndReportedOnce) {
  using VyrTest::LocalHttpServer;
  // Unlocked before the drops arrive, so e2 in the service's answer must be left out.
  Data().unlockData.unlocks.push_back({UNLOCK_OUTFIT, "old_cape"});
  // Answers by what the request says, not by how many came. A device request that asks for the
  // mail gets 201, and a later one without it gets the confirmation. Paths not named here, the
  // report's among them, get an empty 200.
  server = std::make_unique<LocalHttpServer>([](const VyrTest::HttpRequest& r) -> std::optional<std::string> {
    if (r.path == "/api/user/device") {
      if (r.body.find("\"isEmailSend\":true") != std::string::npos) return LocalHttpServer::Response(201, "{}");
      return LocalHttpServer::Response(200, R"({"isDeviceConfirmed":true,"isEmailConfirmed":true,"twitchName":"viewer"})");
    }
    if (r.path == "/api/Twitch/Drop")
      return LocalHttpServer::Response(200, R"({"data":[
          {"id":"e1","benefit_id":"drop_hood","fulfillment_status":"CLAIMED"},
          {"id":"e2","benefit_id":"old_cape","fulfillment_status":"CLAIMED"},
          {"id":"e3","benefit_id":"drop_cloak","fulfillment_status":"CLAIMED"}]})");
    return LocalHttpServer::Response(200, "{}");
  });
  // Must replace the unreached address before the email window is accepted, since the claim window
  // sends its first request as soon as it opens.
  api->SetService({server->Url("/api/"), "service-password"});
  // No game loop runs here, so the client and the window are moved on by hand until the condition
  // holds or the wait gives up. The claim window may not exist yet, hence the check.
  auto pump = [this](auto done) {
    return VyrTest::WaitFor([&] {
      api->Update(0.016f);
      if (claim) claim->UpdateWidget(0.016, {0, 0, 0});
      return done();
    });
  };

  StrongRef<DskTwitchEmailWindow> window(new DskTwitchEmailWindow("Twitch link"));
  app->InsertObject(window.Get());
  window->SetEmail("viewer@mail.com");
  window->UpdateWidget(0.016, {0, 0, 0});
  ASSERT_EQ(Click(window.Get(), DskTwitchEmailWindow::SELECT), 0);
  // The email window made this one. Keeping it in the fixture's member lets pump update it and
  // TearDown release it.
  claim = Vyr::Cast<DskTwitchClaimWindow>(app->FindObject("Twitch link", DskTwitchClaimWindow::StaticClass()));
  ASSERT_NE(claim.Get(), nullptr);
  ASSERT_TRUE(pump([this] { return claim->GetClaimState() == TWITCH_CLAIM_AWAITING_CONFIRMATION; }));
  EXPECT_TRUE(claim->Shows(claim->GetDoneButton()));
  EXPECT_FALSE(Data().twitchFlag);

  // The player confirmed the mail: the link holds and the drops come.
  EXPECT_EQ(Click(claim.Get(), DskTwitchClaimWindow::DONE), 0);
  ASSERT_TRUE(pump([this] { return claim->GetClaimState() == TWITCH_CLAIM_FINISHED; }));
  // The four are the device request with the mail, the one after Done, the fetch of the drops and
  // the report. The wait after it lets the client take in the report's answer, so no request is
  // left open.
  ASSERT_TRUE(server->WaitForRequests(4));
  ASSERT_TRUE(pump([this] { return api->GetUpdateRequest() == nullptr; }));
  EXPECT_TRUE(Data().twitchFlag);
  EXPECT_EQ(claim->GetEntitlementIds(), (std::vector<std::string>{"e1", "e3"}));
  EXPECT_FALSE(log->Contains("is not locked or unlocked cosmetic")) << "an unlocked drop is not logged";
  std::vector<std::string> reports;
  for (const VyrTest::HttpRequest& request : server->Requests())
    if (request.path == "/api/Twitch/UpdateDrops") reports.push_back(request.body);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(R"("entitlement_ids":["e1","e3"])"), std::string::npos) << reports[0];
  EXPECT_FALSE(claim->GetCloseOnEscape());

  // Select shows the popups one at a time; the last one closing closes the window.
  EXPECT_EQ(Click(claim.Get(), DskTwitchClaimWindow::SELECT), 0);
  std::vector<std::string> shown;
  // The limit of three ends the loop even if a popup kept coming back. The strong reference holds
  // the popup while SwapBack moves the window on to the next one.
  for (int i = 0; i < 3 && claim->GetPopup(); ++i) {
    StrongRef<DskUnlockFrame> popup(Vyr::Cast<DskUnlockFrame>(claim->GetPopup()));
    ASSERT_NE(popup.Get(), nullptr);
    EXPECT_TRUE(popup->FindParent(nullptr, OrvApp::StaticClass(), false));
    shown.push_back(popup->GetPortraitPath());
    EXPECT_FALSE(Closing(claim.Get()));
    popup->SwapBack(false);
    // After the second popup the window is expected to be closing, so a further round would fail
    // on the check above.
    if (shown.size() == 2) break;
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"anim\\drop_hood.vyr", "anim\\drop_cloak.vyr"}));
  EXPECT_TRUE(Closing(claim.Get()));
}

// The third window is the exception: with a new cosmetic pending, Escape would skip its popup, so
// the window has to stay open.
TEST_F(TwitchWindowsTest, EscapeClosesBothWindowsButNotWhileNewCosmeticsWaitToBeShown) {
  auto escape = [this](Vyr::GUIFrame* frame) {
    frame->SetState(Vyr::GUIFrame::OPEN);
    EndFrame(0.016f);  // a closing window took the input of its frame
    // The key is given as pressed in this very frame and is cleared after the update, so the next
    // window does not see it as still held.
    root->GetInputState().keys[0x1B] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    frame->UpdateWidget(0.016, {0, 0, 0});
    root->GetInputState().keys[0x1B] = 0;
  };
  StrongRef<DskTwitchEmailWindow> window(new DskTwitchEmailWindow("Twitch link"));
  app->InsertObject(window.Get());
  escape(window.Get());
  EXPECT_TRUE(Closing(window.Get()));
  StartClaim();
  escape(claim.Get());
  EXPECT_TRUE(Closing(claim.Get()));
  StartClaim();
  Device(200, true);
  Drops(200, {{"e1", "drop_cloak"}});
  escape(claim.Get());
  EXPECT_FALSE(Closing(claim.Get()));
}

}  // namespace
