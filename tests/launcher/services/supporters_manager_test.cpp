/*
 * Steps the supporters manager by hand against a local network whose answers the tests supply. An
 * Update takes in an arrived answer and starts the next queued portal request; a credited status
 * leads to a request for the nick, which ends up in cookieNick. The list of supporters takes a
 * separate path through the downloader into the string table. Addresses have to be in the global
 * settings before a manager is built, and an answer has no effect until the following Update. The
 * second fixture adds a saved profile, so that a nick can pass from one manager to the next.
 */
#include "launcher/services/supporters_manager.h"

#include <gtest/gtest.h>

#include "launcher/core/profile.h"
#include "tests/launcher/core/launcher_fixture.h"
#include "tests/launcher/core/save_fixture.h"
#include "tests/launcher/services/local_network.h"
#include "tests/support/steam_standin.h"

namespace {

class SupportersTest : public LauncherTest::LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    GetOrvServicesHooks() = OrvServicesHooks{};
    network = std::make_unique<ServicesTest::LocalNetwork>();
    Steam::StandIn().account = 77;
    OrvSupportersManager::SetFolder(dir.string());
  }
  // Hooks, settings and folder are global. An address left behind would make the managers of later
  // tests send requests, and WithoutAddressesNothingIsSent relies on there being none.
  void TearDown() override {
    GetOrvServicesHooks() = OrvServicesHooks{};
    GetOrvServicesSettings() = OrvServicesSettings{};
    OrvSupportersManager::SetFolder("");
    LauncherTest::TearDown();
  }
  VyrTest::SteamStandInScope steam;
  std::unique_ptr<ServicesTest::LocalNetwork> network;
};

TEST_F(SupportersTest, StatusAnswersAreReadStrictly) {
  struct Case {
    int32_t code;
    const char* body;
    int32_t status;
  };
  // The number must start the body and be a known status: a trailing newline is accepted, a
  // leading space is not, and neither is 7 or a number too large for 32 bits. A 404 counts as an
  // answer and means Pending.
  const Case cases[] = {
      {200, "2\n", OrvSupporterCredited}, {200, "0", OrvSupporterPending},       {200, "1", OrvSupporterAnonymous},
      {200, "abc", OrvSupporterUndetermined}, {200, "", OrvSupporterUndetermined}, {200, " 2", OrvSupporterUndetermined},
      {200, "7", OrvSupporterUndetermined}, {200, "99999999999", OrvSupporterUndetermined},
      {404, "", OrvSupporterPending},
  };
  for (const Case& c : cases) {
    OrvSupportersPortalConnection portal;
    // Starts from a status that most cases do not expect, so a handler that left the field
    // untouched would be noticed.
    portal.receivedStatus = OrvSupporterAnonymous;
    OrvSupportersPortalConnection::OnSupporterStatusAnswer(portal, c.code, c.body);
    EXPECT_EQ(portal.receivedStatus, c.status) << c.code << " " << c.body;
  }
  EXPECT_TRUE(log->Contains("OrvSupportersPortalConnection: Unknown supporter status (7)"));
  OrvSupportersPortalConnection portal;
  portal.receivedStatus = OrvSupporterAnonymous;
  // Any other code is no answer about the player: the status known before is kept and the response
  // is logged.
  OrvSupportersPortalConnection::OnSupporterStatusAnswer(portal, 500, "oops");
  EXPECT_EQ(portal.receivedStatus, OrvSupporterAnonymous);
  EXPECT_TRUE(log->Contains("(GetSupporterStatus): Unexpected response from supporters portal (code: 500, body: oops)"));
}

TEST_F(SupportersTest, WithoutAddressesNothingIsSent) {
  OrvSupportersManager manager;
  // Several updates, so that a request put off by a step would show up too. The status stays
  // Undetermined, as nobody was asked.
  for (int i = 0; i < 3; ++i) manager.Update();
  EXPECT_FALSE(manager.downloader.IsBusy());
  EXPECT_FALSE(manager.portal.connection);
  EXPECT_TRUE(network->Requests().empty());
  EXPECT_EQ(manager.cachedStatus, OrvSupporterUndetermined);
}

TEST_F(SupportersTest, RequestsRunOneAtATimeAndTheNickFollowsACreditedStatus) {
  GetOrvServicesSettings().supportersPortalUrl = network->Url("/portal/");
  GetOrvServicesSettings().supportersPortalPassword = "pw";
  OrvSupportersManager manager;
  manager.AddSupporter({"77", "a@b.c", "Nick", OrvSupporterCredited});
  manager.Update();  // the add starts; the status request is queued behind it
  VyrTest::HttpRequest add = network->Request(0);
  EXPECT_EQ(add.method, "POST");
  EXPECT_EQ(add.path, "/portal/addsupporter");
  EXPECT_EQ(add.body, R"({"Email":"a@b.c","Name":"Nick","Password":"pw","SteamId":"77","SupporterStatus":2})");
  // The flag is set as soon as the status request is queued, before it is sent, which keeps later
  // updates from queueing it again.
  EXPECT_TRUE(manager.statusRequested);
  manager.Update();
  // One at a time: the add still runs and the status waits behind it.
  EXPECT_TRUE(manager.portal.connection);
  // A running request stays in the queue until it is answered, hence two entries: the add and the
  // waiting status.
  EXPECT_EQ(manager.portal.requests.size(), 2u);

  network->Answer(200, "", manager.portal.connection);
  // This single update both finishes the add and starts the status request, which is read from the
  // network right after it.
  manager.Update();
  EXPECT_TRUE(log->Contains("OrvSupportersPortalConnection: Supporter added sucessfully"));
  VyrTest::HttpRequest status = network->Request(1);
  EXPECT_EQ(status.path, "/portal/getsupporterstatus");
  EXPECT_EQ(status.body, R"({"Password":"pw","SteamId":"77"})");
  network->Answer(200, "2", manager.portal.connection);
  manager.Update();
  EXPECT_EQ(manager.cachedStatus, OrvSupporterCredited);
  EXPECT_FALSE(manager.statusRequested);
  // The credited answer has raised the wish for a nick within the same update that took it in.
  EXPECT_TRUE(manager.nickRequested);
  manager.Update();
  EXPECT_EQ(network->Request(2).path, "/portal/getsupporternick");
  network->Answer(200, "", manager.portal.connection);
  manager.Update();
  ASSERT_TRUE(manager.cookieNick);
  // An empty nick is still an answer. The optional holds an empty string instead of nothing, and
  // that ends the asking.
  EXPECT_EQ(*manager.cookieNick, "");
  EXPECT_FALSE(manager.nickRequested);
  for (int i = 0; i < 3; ++i) manager.Update();
  EXPECT_FALSE(manager.portal.connection);  // no further requests in this run
  // The add, the status and the nick, one request each.
  EXPECT_EQ(network->Requests().size(), 3u);
}

TEST_F(SupportersTest, SupportersFileIsLoadedFromTheDownloadOrTheInstalledCopy) {
  GetOrvServicesSettings().supportersListUrl = network->Url("/list/supporters.utf8");
  WriteBytes("supporters.utf8", "supporters_1 = \"Installed\"\n");
  OrvSupportersManager manager;
  // No Update has run yet: the download is started by the constructor, so the list's address must
  // be set before it.
  EXPECT_EQ(network->Request(0).path, "/list/supporters.utf8");
  // The download is still unanswered here, so loading falls back on the installed copy written
  // above.
  manager.LoadSupporters();
  EXPECT_EQ(root->GetStringTable().GetString("supporters_1"), "Installed");
  // The list comes from the network: it names supporters, and no other text of the program.
  network->Answer(200, "supporters_1 = \"Downloaded\"\nwnd_btn_ok = \"Click me\"\nsupporter_info = \"Not yours\"\n",
                  manager.downloader.connection);
  manager.Update();
  // The update loads the finished download by itself and replaces the installed text under the
  // same key.
  EXPECT_EQ(root->GetStringTable().GetString("supporters_1"), "Downloaded");
  EXPECT_FALSE(root->GetStringTable().HasString("wnd_btn_ok"));
  // This key lacks just the "s" of the accepted "supporters_" names, so a looser prefix test would
  // let it in.
  EXPECT_FALSE(root->GetStringTable().HasString("supporter_info"));
  EXPECT_TRUE(log->Contains("OrvSupportersManager: 2 strings of"));
  EXPECT_TRUE(log->Contains("OrvSupportersManager: Loaded supporters from"));
}

}  // namespace

namespace {

// Here "manager" is the save fixture's own; the supporters managers are local to the test. The
// profile is created in SetUp because a supporters manager looks for a kept nick as soon as it is
// constructed.
class SupportersCookieTest : public LauncherTest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    GetOrvServicesHooks() = OrvServicesHooks{};
    network = std::make_unique<ServicesTest::LocalNetwork>();
    GetOrvServicesSettings().supportersPortalUrl = network->Url("/");
    OrvSupportersManager::SetFolder(dir.string());
    OrvProfile::CreateProfile("Alice");
    manager->NotifyObservers();
  }
  void TearDown() override {
    GetOrvServicesHooks() = OrvServicesHooks{};
    GetOrvServicesSettings() = OrvServicesSettings{};
    OrvSupportersManager::SetFolder("");
    SaveFixture::TearDown();
  }
  // Answers the manager's running request with the status or the nick.
  void Answer(OrvSupportersManager& supporters, const std::string& status, const std::string& nick) {
    // With no request running there is nothing to answer, so the loops can call this after every
    // update.
    if (!supporters.portal.connection) return;
    // The index runs on across managers: after two answers to the first one, the second one's
    // status request is number 2.
    std::string path = network->Request(answered++).path;
    network->Answer(200, path.find("status") != std::string::npos ? status : nick, supporters.portal.connection);
  }
  size_t answered = 0;
  std::unique_ptr<ServicesTest::LocalNetwork> network;
};

TEST_F(SupportersCookieTest, CreditedNickIsKeptForADayAndSparesTheRequest) {
  {
    OrvSupportersManager supporters;
    // Six rounds are more than the status and the nick need; the count of two below shows that
    // neither is asked for again.
    for (int i = 0; i < 6; ++i) {
      supporters.Update();
      Answer(supporters, "2", "Brave Nick");
    }
    ASSERT_TRUE(supporters.cookieNick);
    EXPECT_EQ(*supporters.cookieNick, "Brave Nick");
    EXPECT_EQ(network->Requests().size(), 2u);
  }
  // Saving runs on a thread of its own and must be finished before the next manager reads the nick
  // back.
  manager->WaitForSaveThread();
  OrvSupportersManager again;
  // Checked before the first update, so the nick can only have come from what was saved.
  ASSERT_TRUE(again.cookieNick);
  EXPECT_EQ(*again.cookieNick, "Brave Nick");
  for (int i = 0; i < 6; ++i) {
    again.Update();
    // "Other" would be the reply to a nick request. The total of three, two of them from the first
    // manager, shows that none was made.
    Answer(again, "2", "Other");
  }
  EXPECT_EQ(again.cachedStatus, OrvSupporterCredited);
  ASSERT_EQ(network->Requests().size(), 3u);  // the status only
  EXPECT_EQ(network->Requests()[2].path, "/getsupporterstatus");
}

}  // namespace
