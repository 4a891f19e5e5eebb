/*
 * Checks how the launcher configuration is located, parsed, replaced by a download and turned into
 * pedestals, product names, news and option actions. A test writes XML into its temporary folder
 * under the installed or the downloaded name and calls Create(), which has loaded it by the time
 * it returns. Results are read from the manager and from process-wide state that loading fills,
 * such as product info and game codes; the log shows which path was taken. The downloaded name is
 * tried first, the installed one is the fallback. Files and addresses must therefore be in place
 * before the call that uses them, and a download takes effect in Update().
 */
#include "launcher/services/launcher_config_manager.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/app.h"
#include "launcher/core/game_info.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/core/game_platform_manager.h"
#include "launcher/core/launcher_utils.h"
#include "engine/storage/vector_file.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/settings.h"
#include "launcher/menu/pedestal_slots.h"
#include "tests/launcher/core/launcher_fixture.h"
#include "tests/launcher/services/local_network.h"

namespace {

// The status and the store ids are marked for steam, so they are read on that platform. The two
// options differ in their platform mark, which lets a test tell a kept option from a dropped one.
const char* kGame3 =
    "<game id=\"3\"><name lang=\"en\">Third</name><status platform=\"steam\">beta</status>"
    "<codename>trd</codename><color>#102030</color>"
    "<appid platform=\"steam\"><full>123456</full><demo>654321</demo></appid>"
    "<option type=\"web\"><name>Site</name><url>https://example.invalid/</url></option>"
    "<option type=\"buy\" platform=\"!steam\"><name>Buy</name><url>u</url></option></game>";

// `extra` lands beside the pedestals element, not inside it: avatar counts and news are siblings
// of the pedestals under the root.
std::string Document(const std::string& pedestals, const std::string& extra = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orv version=\"4\"><pedestals>" + pedestals + "</pedestals>" +
         extra + "</orv>";
}

// Surrounds a test with its own folders and default hooks, and puts back the process-wide state
// that loading a configuration changes.
class ConfigManagerTest : public LauncherTest::LauncherTest {
 protected:
  // The base class goes first because the folders below are built from its `dir` and Path().
  void SetUp() override {
    LauncherTest::SetUp();
    // Loading a configuration writes codenames into this shared table (product 3 becomes "trd"),
    // so a copy is kept for TearDown to restore.
    savedCodes = OrvGameInfo::GameCodes();
    setenv("VYR_USER_DATA_DIR", Path("user").c_str(), 1);
    OrvLauncherConfigManager::SetFolder(dir.string());
    GetOrvServicesHooks() = OrvServicesHooks{};
    network = std::make_unique<ServicesTest::LocalNetwork>();
    // The configuration's language is the settings' main language: "en" in fresh settings.
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(Path("settings"));
  }
  void TearDown() override {
    // The manager is released first, while the settings, hooks and folder it worked with are still
    // in place.
    config.Reset();
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    GetOrvServicesHooks() = OrvServicesHooks{};
    GetOrvServicesSettings() = OrvServicesSettings{};
    OrvLauncherConfigManager::SetFolder("");
    OrvGameInfo::GameCodes() = savedCodes;
    unsetenv("VYR_USER_DATA_DIR");
    LauncherTest::TearDown();
  }
  // The file a test wants loaded must exist before this call. The returned pointer is borrowed
  // from `config`, so a second Create() replaces the manager that an earlier pointer refers to.
  OrvLauncherConfigManager* Create() {
    config = new OrvLauncherConfigManager("Launcher Config Manager");
    return config.Get();
  }

  // Reads what loading handed on to the platform manager, as opposed to what the configuration
  // manager keeps itself.
  static OrvProductInfo Product(int id) { return OrvGamePlatformManager::Instance()->GetProductInfo(id); }
  std::unique_ptr<ServicesTest::LocalNetwork> network;
  Vyr::StrongRef<OrvLauncherConfigManager> config;
  std::map<int, std::string> savedCodes;
};

// A product this build has no text for (advertised, not installed) is named as the configuration
// names it, drawn as written; with a text, the text; unknown to both, its code.
TEST_F(ConfigManagerTest, AProductWithoutItsTextIsNamedByTheConfigurationAsWritten) {
  WriteBytes("orv_launcher_2.xml",
             Document("<pedestal id=\"0\"><game id=\"3\"><name lang=\"en\">Thi\\rd</name><status>released</status>"
                      "<codename>trd</codename></game></pedestal>"));
  Create();
  // Feeds the string table from memory, so a product's text can appear after the configuration was
  // loaded.
  auto load = [&](const std::string& text) {
    Vyr::StrongRef<Vyr::VectorFile> strings(new Vyr::VectorFile());
    strings->Bytes().assign(text.begin(), text.end());
    root->GetStringTable().Load(strings.Get());
  };
  // The XML holds one backslash and the returned name holds two: it is escaped so that text
  // drawing shows it as written and does not take it for a control sequence.
  EXPECT_EQ(OrvLauncherConfigManager::ProductName(3), "Thi\\\\rd");
  EXPECT_EQ(OrvLauncherConfigManager::ProductName(7), OrvGameInfo::GetGameName(7));
  load("product_trd = \"The Third\"\n");
  EXPECT_EQ(OrvLauncherConfigManager::ProductName(3), "The Third");
  // Product 7 has no text either, which makes the code expected for it above the result of the
  // last fallback.
  EXPECT_FALSE(root->GetStringTable().HasString("product_" + OrvGameInfo::GetGameName(7)));
}

// The configuration the program ships: the game's own product on its own slot 1 and nowhere else, the
// other products on slots whose hit boxes lie inside the 1920 x 1080 layout, clear of each other, and
// stand in a row across the screen. Slot 5 stays empty: a pedestal there makes a featured entrance on
// a profile's first visit, and the game's own pedestal would then not open by itself.
TEST_F(ConfigManagerTest, TheShippedConfigurationSpreadsThePedestalsAcrossTheScreen) {
  std::ifstream in(std::string(CONTENT_SOURCES) + "/" + OrvLauncherConfigManager::kInstalledFile, std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An unopened stream also yields an empty string, so a wrong source path stops the test here.
  ASSERT_FALSE(shipped.empty());
  WriteBytes(OrvLauncherConfigManager::kInstalledFile, shipped);
  OrvLauncherConfigManager* m = Create();
  ASSERT_TRUE(m->IsLoaded());
  std::vector<int> slots;
  // Slots are collected in ascending order; the checks on front() and back() below depend on that.
  for (int i = 0; i < OrvLauncherConfigManager::kPedestalCount; ++i) {
    if (!m->GetPedestal(i) || m->GetPedestal(i)->games.empty()) continue;
    slots.push_back(i);
    for (const OrvLauncherGameInfo& game : m->GetPedestal(i)->games) {
      SCOPED_TRACE(testing::Message() << "slot " << i << ", " << game.name);
      // Comparing two conditions tests both directions: the game's own product off slot 1 fails,
      // and so does another product on slot 1.
      EXPECT_EQ(game.gameId == OrvLauncherConfigManager::kCurrentGameId, i == 1) << "the game's own is on slot 1 only";
      EXPECT_EQ(game.currentGame, i == 1);
      EXPECT_NE(game.status, 0) << "a product that is not shown";
    }
  }
  EXPECT_EQ(std::count(slots.begin(), slots.end(), 5), 0);
  // Stops the test before front() and back() could be used on an empty list.
  ASSERT_GE(slots.size(), 5u);
  for (size_t a = 0; a < slots.size(); ++a) {
    const OrvPedestalSlot& p = kOrvPedestalSlots[slots[a]];
    EXPECT_GE(p.lt[0], 0.0f);
    EXPECT_GE(p.lt[1], 0.0f);
    EXPECT_LE(p.rb[0], 1920.0f);
    EXPECT_LE(p.rb[1], 1080.0f);
    for (size_t b = a + 1; b < slots.size(); ++b) {
      const OrvPedestalSlot& q = kOrvPedestalSlots[slots[b]];
      // Boxes must be apart horizontally, with a real gap: touching edges fail, and so would two
      // boxes placed one above the other.
      EXPECT_TRUE(p.rb[0] < q.lt[0] || q.rb[0] < p.lt[0]) << "slots " << slots[a] << " and " << slots[b] << " overlap";
    }
  }
  // The limits are 480 for the left edge of the lowest slot in use and 1440 for the right edge of
  // the highest.
  EXPECT_LT(kOrvPedestalSlots[slots.front()].lt[0], 1920.0f / 4) << "the row starts in the left quarter";
  EXPECT_GT(kOrvPedestalSlots[slots.back()].rb[0], 1920.0f * 3 / 4) << "and ends in the right one";
}

TEST_F(ConfigManagerTest, FirstStartFallsBackToTheInstalledCopy) {
  WriteBytes("orv_launcher_2.xml", Document("<pedestal id=\"0\">" + std::string(kGame3) + "</pedestal>"));
  OrvLauncherConfigManager* m = Create();
  // Nothing was downloaded yet: that is no error.
  EXPECT_EQ(log->Count("Launcher Config: failed to open"), 0u);
  EXPECT_TRUE(log->Contains("Launcher Config: loaded xml (version 4)"));
  EXPECT_TRUE(m->IsLoaded());
  ASSERT_TRUE(m->GetPedestal(0));
  const OrvLauncherGameInfo& game = m->GetPedestal(0)->games.at(0);
  EXPECT_EQ(game.name, "Third");
  // "beta" is read as status 2, and the same value reaches the platform manager as the product's
  // kind below.
  EXPECT_EQ(game.status, 2);
  // The colour text has no alpha; the reader adds an opaque FF in front of 102030.
  EXPECT_EQ(game.color, 0xFF102030u);
  ASSERT_EQ(game.options.size(), 1u);  // the "!steam" option is dropped
  EXPECT_EQ(game.options[0].type, OrvGameOptionWeb);
  // The full game's id becomes the first number and the demo's the second.
  EXPECT_EQ(Product(3).firstAppNumber, "123456");
  EXPECT_EQ(Product(3).secondAppNumber, "654321");
  EXPECT_EQ(Product(3).kind, 2);
  EXPECT_EQ(OrvGameInfo::GetGameName(3), "trd");
  // No game 2 on pedestal 1: the running game is added with its single launch option.
  ASSERT_TRUE(m->GetPedestal(1));
  // The running game is appended, hence back().
  const OrvLauncherGameInfo& current = m->GetPedestal(1)->games.back();
  EXPECT_EQ(current.gameId, 2);
  EXPECT_TRUE(current.currentGame);
  EXPECT_EQ(current.codename, "dsk");
  ASSERT_EQ(current.options.size(), 1u);
  EXPECT_EQ(current.options[0].name, "launch");
  EXPECT_TRUE(current.options[0].isDefault);
}

TEST_F(ConfigManagerTest, UnusableDocumentsFallBackOrLeaveThePedestals) {
  struct Case {
    const char* name;
    std::string downloaded;
    const char* message;
  };
  // The three failures come at different depths: a wrong root, a proper root without pedestals,
  // and text that does not parse. The last has no message of its own to look for.
  const Case cases[] = {
      {"wrong root", "<config><pedestals><pedestal id=\"0\"/></pedestals></config>", "Missing root element"},
      {"no pedestal", Document(""), "No pedestals"},
      {"not xml", "<orv", nullptr},
  };
  // Pedestal 4 exists in the installed copy alone, so finding it proves that the fallback was
  // loaded.
  WriteBytes("orv_launcher_2.xml", Document("<pedestal id=\"4\"/>"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a message from the previous case could satisfy the checks of the next one.
    log->Clear();
    WriteBytes("orv_launcher_2.xml.downloaded", c.downloaded);
    OrvLauncherConfigManager* m = Create();
    EXPECT_TRUE(log->Contains("Launcher Config: failed to open orv_launcher_2.xml.downloaded"));
    if (c.message) {
      EXPECT_TRUE(log->Contains(c.message));
    }
    EXPECT_TRUE(m->GetPedestal(4));
  }
  // The broken download of the last case is still there, so now both sources fail.
  std::filesystem::remove(dir / "orv_launcher_2.xml");
  log->Clear();
  OrvLauncherConfigManager* m = Create();
  EXPECT_TRUE(log->Contains("Launcher Config: (critical) failed to load backup config: "));
  EXPECT_FALSE(m->IsLoaded());
  EXPECT_TRUE(m->GetAvatarCounts().empty());
  EXPECT_FALSE(m->GetNews());
}

TEST_F(ConfigManagerTest, StoreIdsAreUsedOnlyWhenAllDigits) {
  WriteBytes("orv_launcher_2.xml.downloaded",
             Document("<pedestal id=\"0\"><game id=\"4\"><name>G</name><status>released</status><codename>g4</codename>"
                      "<color>#000000</color><appid><full>480; rm -rf</full><demo>12a</demo></appid></game>"
                      "<game id=\"5\"><name>H</name><status>released</status><codename>../../x</codename>"
                      "<color>#000000</color><appid><full></full><demo>9</demo></appid></game></pedestal>"));
  OrvLauncherConfigManager* m = Create();
  const auto& games = m->GetPedestal(0)->games;
  // An id with other characters is dropped whole, not cut down to its leading 480.
  EXPECT_EQ(games[0].fullStoreId, "");
  EXPECT_EQ(games[0].demoStoreId, "");
  // The two ids are judged separately: an empty full id does not cost the product its demo id.
  EXPECT_EQ(games[1].demoStoreId, "9");
  EXPECT_TRUE(log->Contains("ignored store id \"480; rm -rf\""));
  // The refused id does not reach the platform manager either.
  EXPECT_EQ(Product(4).firstAppNumber, "");
  // A codename that would name a path outside the shared folder is not taken.
  EXPECT_NE(OrvGameInfo::GetGameName(5), "../../x");
  EXPECT_TRUE(OrvLauncherConfigManager::IsValidStoreId("0123"));
  EXPECT_FALSE(OrvLauncherConfigManager::IsValidStoreId(""));
  EXPECT_FALSE(OrvLauncherConfigManager::IsValidStoreId("-1"));
}

// Calls the static parsing helpers directly, without creating a manager.
TEST_F(ConfigManagerTest, ReaderPieces) {
  struct ColorCase {
    const char* text;
    std::optional<uint32_t> colour;
  };
  // Six hex digits after "#" are needed and further ones are ignored: "#11223344" gives 112233
  // with FF in front. Five digits, a missing "#", a non-hex digit and null give no value.
  const ColorCase colours[] = {{"#a0B1c2", 0xFFA0B1C2u}, {"#12345", std::nullopt},     {"123456", std::nullopt},
                               {"#11223344", 0xFF112233u}, {"#12345g", std::nullopt}, {nullptr, std::nullopt}};
  for (const ColorCase& c : colours) EXPECT_EQ(OrvLauncherConfigManager::ParseColor(c.text), c.colour) << c.text;

  struct IntCase {
    const char* text;
    std::optional<int32_t> value;
  };
  // The whole text must be a number that fits 32 bits. 2147483647 is accepted, while 2147483648 is
  // refused instead of wrapping to a negative value.
  const IntCase ints[] = {{"12", 12},           {"-7", -7},           {"", std::nullopt},  {"-", std::nullopt},
                          {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt},
                          {"1x", std::nullopt}};
  for (const IntCase& c : ints) EXPECT_EQ(OrvLauncherConfigManager::ParseInt(c.text), c.value) << c.text;

  TiXmlDocument doc;
  doc.Parse("<g><name lang=\"en\">E</name><name lang=\"de\">D</name><name>N</name></g>");
  const TiXmlElement* g = doc.RootElement();
  // No child is marked "fr", so the one without a language is taken, although the "en" one comes
  // first.
  EXPECT_STREQ(OrvLauncherConfigManager::FindLocalizedChild(g, "name", "lang", "fr")->GetText(), "N");
  EXPECT_STREQ(OrvLauncherConfigManager::FindLocalizedChild(g, "name", "lang", "de")->GetText(), "D");
  EXPECT_EQ(OrvLauncherConfigManager::FindLocalizedChild(g, "none", "lang", "de"), nullptr);
}

TEST_F(ConfigManagerTest, PedestalsCountsAndNewsFollowTheirRules) {
  // Holds a repeated pedestal id, a pedestal id outside the slots, a game with nothing but a name,
  // an avatar count for id 12, a repeated news id and a news entry excluded on steam.
  WriteBytes("orv_launcher_2.xml.downloaded",
             Document("<pedestal id=\"2\"><color>#010203</color><game id=\"6\"><name>A</name></game></pedestal>"
                      "<pedestal id=\"2\"><game id=\"7\"/></pedestal><pedestal id=\"9\"/>",
                      "<avatars><count game_id=\"3\">12</count><count>5</count><count game_id=\"12\">4</count></avatars>"
                      "<news_section><news id=\"3\"><title>Three</title></news>"
                      "<news id=\"7\"><game_id>4</game_id><image>-2</image><title lang=\"en\">Seven</title>"
                      "<option type=\"message\"><name>n</name><title>t</title><content>c</content></option></news>"
                      "<news id=\"7\"><title>Later seven</title></news>"
                      "<news id=\"9\" platform=\"!steam\"><title>Nine</title></news></news_section>"));
  OrvLauncherConfigManager* m = Create();
  ASSERT_TRUE(m->GetPedestal(2));
  EXPECT_EQ(m->GetPedestal(2)->color, 0xFF010203u);
  ASSERT_EQ(m->GetPedestal(2)->games.size(), 1u);  // only the first pedestal with id 2
  EXPECT_EQ(m->GetPedestal(2)->games[0].gameId, 6);
  EXPECT_TRUE(log->Contains("Build game info: setup is not complete"));
  // The index is the game id. The count without an id goes to 0, the one for game 3 to index 3,
  // the gaps are 0, and the one for id 12 leaves no entry.
  EXPECT_EQ(m->GetAvatarCounts(), (std::vector<int32_t>{5, 0, 0, 12}));
  ASSERT_TRUE(m->GetNews());
  // The highest id that passes the platform check wins: 9 is excluded on steam and 7 beats 3. Of
  // the two entries with id 7 the first is kept, hence "Seven".
  EXPECT_EQ(m->GetNews()->id, 7);
  EXPECT_EQ(m->GetNews()->title, "Seven");
  // The negative image number -2 is replaced by 0.
  EXPECT_EQ(m->GetNews()->image, 0);
  ASSERT_TRUE(m->GetNews()->option);
  EXPECT_EQ(m->GetNews()->option->type, OrvGameOptionMessage);
  EXPECT_EQ(m->GetNewestNewsId(), 7);
}

// The fixture leaves the configuration address at its default, and StartDownload() then returns
// without starting a transfer.
TEST_F(ConfigManagerTest, NoAddressMeansNoDownload) {
  WriteBytes("orv_launcher_2.xml", Document("<pedestal id=\"0\"/>"));
  OrvLauncherConfigManager* m = Create();
  m->StartDownload();
  EXPECT_FALSE(m->Downloader().IsBusy());
  EXPECT_TRUE(network->Requests().empty());
}

// Counts the manager's notifications.
class Listener : public Vyr::Object {
 public:
  // Event kinds are told apart by the address of their kind object, so other events pass
  // uncounted.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &OrvLauncherConfigEvent::kKind) ++events;
    return 1;
  }
  int events = 0;
};

TEST_F(ConfigManagerTest, DownloadReplacesTheCopyAndReloads) {
  GetOrvServicesSettings().launcherConfigUrl = network->Url("/config/orv_launcher_2.xml");
  WriteBytes("orv_launcher_2.xml", Document("<pedestal id=\"0\"/>"));
  OrvLauncherConfigManager* m = Create();
  Vyr::StrongRef<Listener> listener(new Listener);
  // Observing starts after Create(), so the first load is not among the counted events.
  m->AddObserver(listener.Get());

  // A failed download (404 with a page) leaves the copy alone and reports nothing.
  m->StartDownload();
  // Request() waits for the request to arrive, so the server surely holds it before the answer is
  // given.
  EXPECT_EQ(network->Request(0).path, "/config/orv_launcher_2.xml");
  // The transfer writes to a temporary name, so an unfinished or failed one does not touch the
  // file that the manager loads.
  EXPECT_EQ(m->Downloader().tempFile, Path("orv_launcher_2.xml.downloaded.tmp"));
  network->Answer(404, "<html>missing</html>", m->Downloader().connection);
  // Answer() returns once the transfer has ended, but the manager acts on the result in Update():
  // the log entry, the file and the event come from there.
  m->Update(0.016f);
  EXPECT_TRUE(log->Contains("OrvLauncherFileDownloader: failed to download"));
  EXPECT_FALSE(Exists("orv_launcher_2.xml.downloaded"));
  EXPECT_EQ(listener->events, 0);

  // A second start abandons a running transfer; only the second one reports.
  // The abandoned request takes no answer: the one still running gets it.
  m->StartDownload();
  m->StartDownload();
  m->Update(0.016f);  // still running
  EXPECT_TRUE(m->Downloader().IsBusy());
  EXPECT_EQ(listener->events, 0);
  network->Answer(200, Document("<pedestal id=\"5\"/>"), m->Downloader().connection);
  m->Update(0.016f);
  EXPECT_TRUE(log->Contains("OrvLauncherFileDownloader: Downloaded"));
  EXPECT_TRUE(Exists("orv_launcher_2.xml.downloaded"));
  EXPECT_FALSE(Exists("orv_launcher_2.xml.downloaded.tmp"));
  // One event for two starts shows that the abandoned transfer stayed silent.
  EXPECT_EQ(listener->events, 1);
  // Pedestal 5 is in the downloaded document alone, so the same manager has reloaded without
  // another Create().
  EXPECT_TRUE(m->GetPedestal(5));
}

TEST_F(ConfigManagerTest, OptionActionsOpenTaggedAddressesAndMessages) {
  std::vector<std::string> calls;
  // Takes the place of the real browser and records the addresses; returning true reports them as
  // opened.
  OrvUtils::SetOverlayBrowser([&](const std::string& address) {
    calls.push_back("open " + address);
    return true;
  });
  Vyr::StrongRef<Vyr::App> app(new Vyr::App("app"));
  // The message action gets the application in which to open its box through this hook.
  GetOrvLauncherHooks().application = [&] { return app.Get(); };
  OrvLauncherGameOption web;
  web.type = OrvGameOptionWeb;
  web.url = "https://a.invalid/";
  // MakeAction() returns a callable, run here at once; the number is the pedestal's.
  web.MakeAction(3)();
  OrvLauncherGameOption message;
  message.type = OrvGameOptionMessage;
  message.title = "t";
  message.content = "c";
  message.MakeAction(3)();
  OrvLauncherGameOption odd;
  // A type without an action still yields something callable, which logs the type and opens
  // nothing.
  odd.type = 9;
  odd.MakeAction(4)();
  // Comparing the whole list also shows that the message and the unknown option opened no address.
  // The tags start with "?" since this address has no query yet.
  EXPECT_EQ(calls, (std::vector<std::string>{"open https://a.invalid/?utm_source=Duskvane&utm_campaign=Launcher"
                                             "&utm_medium=Pedestal"}));
  // The message opens a box titled after the option in the application (its frame file holds the
  // text, and is not in this test's packages).
  auto* box = Vyr::Cast<OrvMessageBox>(app->FindObject("t", OrvMessageBox::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetLabel(), "t");
  EXPECT_TRUE(log->Contains("Unsupported game option 9"));
  // Both hooks capture local variables by reference, so they must be cleared before `app` and
  // `calls` go out of scope.
  GetOrvLauncherHooks().application = nullptr;
  OrvUtils::SetOverlayBrowser(nullptr);
}

}  // namespace
