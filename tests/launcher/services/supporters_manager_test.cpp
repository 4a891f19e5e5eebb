#include "launcher/services/supporters_manager.h"

#include <gtest/gtest.h>

#include "launcher/core/profile.h"
#include "tests/launcher/core/launcher_fixture.h"
#include "tests/launcher/core/save_fixture.h"
#include "tests/launcher/services/fake_transfer.h"
#include "tests/support/steam_standin.h"

namespace {

class SupportersTest : public LauncherTest::LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    GetOrvServicesHooks() = OrvServicesHooks{};
    network = std::make_unique<ServicesTest::FakeNetwork>();
    Steam::StandIn().account = 77;
    OrvSupportersManager::SetFolder(dir.string());
  }
  void TearDown() override {
    GetOrvServicesHooks() = OrvServicesHooks{};
    GetOrvServicesSettings() = OrvServicesSettings{};
    OrvSupportersManager::SetFolder("");
    LauncherTest::TearDown();
  }
  VyrTest::SteamStandInScope steam;
  std::unique_ptr<ServicesTest::FakeNetwork> network;
};

TEST_F(SupportersTest, StatusAnswersAreReadStrictly) {
  struct Case {
    int32_t code;
    const char* body;
    int32_t status;
  };
  const Case cases[] = {
      {200, "2\n", OrvSupporterCredited}, {200, "0", OrvSupporterPending},       {200, "1", OrvSupporterAnonymous},
      {200, "abc", OrvSupporterUndetermined}, {200, "", OrvSupporterUndetermined}, {200, " 2", OrvSupporterUndetermined},
      {200, "7", OrvSupporterUndetermined}, {200, "99999999999", OrvSupporterUndetermined},
      {404, "", OrvSupporterPending},
  };
  for (const Case& c : cases) {
    OrvSupportersPortalConnection portal;
    portal.receivedStatus = OrvSupporterAnonymous;
    OrvSupportersPortalConnection::OnSupporterStatusAnswer(portal, c.code, c.body);
    EXPECT_EQ(portal.receivedStatus, c.status) << c.code << " " << c.body;
  }
  EXPECT_TRUE(log->Contains("OrvSupportersPortalConnection: Unknown supporter status (7)"));
  OrvSupportersPortalConnection portal;
  portal.receivedStatus = OrvSupporterAnonymous;
  OrvSupportersPortalConnection::OnSupporterStatusAnswer(portal, 500, "oops");
  EXPECT_EQ(portal.receivedStatus, OrvSupporterAnonymous);
  EXPECT_TRUE(log->Contains("(GetSupporterStatus): Unexpected response from supporters portal (code: 500, body: oops)"));
}

TEST_F(SupportersTest, WithoutAddressesNothingIsSent) {
  OrvSupportersManager manager;
  for (int i = 0; i < 3; ++i) manager.Update();
  EXPECT_TRUE(network->downloads.empty());
  EXPECT_TRUE(network->queries.empty());
  EXPECT_EQ(manager.cachedStatus, OrvSupporterUndetermined);
}

TEST_F(SupportersTest, RequestsRunOneAtATimeAndTheNickFollowsACreditedStatus) {
  GetOrvServicesSettings().supportersPortalUrl = "https://portal.invalid/";
  GetOrvServicesSettings().supportersPortalPassword = "pw";
  OrvSupportersManager manager;
  manager.AddSupporter({"77", "a@b.c", "Nick", OrvSupporterCredited});
  manager.Update();  // the add starts; the status request is queued behind it
  ASSERT_EQ(network->queries.size(), 1u);
  EXPECT_EQ(network->queries[0]->url, "https://portal.invalid/addsupporter");
  EXPECT_EQ(network->queries[0]->payload,
            R"({"Email":"a@b.c","Name":"Nick","Password":"pw","SteamId":"77","SupporterStatus":2})");
  EXPECT_TRUE(manager.statusRequested);
  manager.Update();
  EXPECT_EQ(network->queries.size(), 1u);  // one at a time

  network->queries[0]->Finish(200, "");
  manager.Update();
  EXPECT_TRUE(log->Contains("OrvSupportersPortalConnection: Supporter added sucessfully"));
  ASSERT_EQ(network->queries.size(), 2u);
  EXPECT_EQ(network->queries[1]->url, "https://portal.invalid/getsupporterstatus");
  EXPECT_EQ(network->queries[1]->payload, R"({"Password":"pw","SteamId":"77"})");
  network->queries[1]->Finish(200, "2");
  manager.Update();
  EXPECT_EQ(manager.cachedStatus, OrvSupporterCredited);
  EXPECT_FALSE(manager.statusRequested);
  EXPECT_TRUE(manager.nickRequested);
  manager.Update();
  ASSERT_EQ(network->queries.size(), 3u);
  EXPECT_EQ(network->queries[2]->url, "https://portal.invalid/getsupporternick");
  network->queries[2]->Finish(200, "");
  manager.Update();
  ASSERT_TRUE(manager.cookieNick);
  EXPECT_EQ(*manager.cookieNick, "");
  EXPECT_FALSE(manager.nickRequested);
  for (int i = 0; i < 3; ++i) manager.Update();
  EXPECT_EQ(network->queries.size(), 3u);  // no further requests in this run
}

TEST_F(SupportersTest, SupportersFileIsLoadedFromTheDownloadOrTheInstalledCopy) {
  GetOrvServicesSettings().supportersListUrl = "https://list.invalid/supporters.utf8";
  WriteBytes("supporters.utf8", "supporters_1 = \"Installed\"\n");
  OrvSupportersManager manager;
  ASSERT_EQ(network->downloads.size(), 1u);
  manager.LoadSupporters();
  EXPECT_EQ(root->GetStringTable().GetString("supporters_1"), "Installed");
  // The list comes from the network: it names supporters, and no other text of the program.
  ServicesTest::FakeNetwork::FinishDownload(
      *network->downloads[0], 200,
      "supporters_1 = \"Downloaded\"\nwnd_btn_ok = \"Click me\"\nsupporter_info = \"Not yours\"\n");
  manager.Update();
  EXPECT_EQ(root->GetStringTable().GetString("supporters_1"), "Downloaded");
  EXPECT_FALSE(root->GetStringTable().HasString("wnd_btn_ok"));
  EXPECT_FALSE(root->GetStringTable().HasString("supporter_info"));
  EXPECT_TRUE(log->Contains("OrvSupportersManager: 2 strings of"));
  EXPECT_TRUE(log->Contains("OrvSupportersManager: Loaded supporters from"));
}

}  // namespace

namespace {

class SupportersCookieTest : public LauncherTest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    GetOrvServicesHooks() = OrvServicesHooks{};
    network = std::make_unique<ServicesTest::FakeNetwork>();
    GetOrvServicesSettings().supportersPortalUrl = "https://portal.invalid/";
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
  // Answers every request that is running with the status or the nick.
  void Answer(const std::string& status, const std::string& nick) {
    for (auto& q : network->queries)
      if (q->running) q->Finish(200, q->url.find("status") != std::string::npos ? status : nick);
  }
  std::unique_ptr<ServicesTest::FakeNetwork> network;
};

TEST_F(SupportersCookieTest, CreditedNickIsKeptForADayAndSparesTheRequest) {
  {
    OrvSupportersManager supporters;
    for (int i = 0; i < 6; ++i) {
      supporters.Update();
      Answer("2", "Brave Nick");
    }
    ASSERT_TRUE(supporters.cookieNick);
    EXPECT_EQ(*supporters.cookieNick, "Brave Nick");
    EXPECT_EQ(network->queries.size(), 2u);
  }
  manager->WaitForSaveThread();
  network->queries.clear();
  OrvSupportersManager again;
  ASSERT_TRUE(again.cookieNick);
  EXPECT_EQ(*again.cookieNick, "Brave Nick");
  for (int i = 0; i < 6; ++i) {
    again.Update();
    Answer("2", "Other");
  }
  EXPECT_EQ(again.cachedStatus, OrvSupporterCredited);
  ASSERT_EQ(network->queries.size(), 1u);  // the status only
  EXPECT_NE(network->queries[0]->url.find("getsupporterstatus"), std::string::npos);
}

}  // namespace
