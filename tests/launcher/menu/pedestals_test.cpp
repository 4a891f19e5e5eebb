/*
 * Drives the launcher menu's pedestals through whole frames of simulated input and checks what the
 * player would get: which books appear, what a click, key, tap or timer does, and which window or
 * web request follows. A test fills slot-indexed records, has the fixture build a manager from
 * them, marks the pedestals as shown, then moves the pointer in layout units and runs frames with
 * a chosen button. Results are read back from the pedestals and their logos, from the windows in
 * the GUI layer, from the log, or from a local HTTP server. Hooks, service settings, the settings
 * instance and the platform manager's products are process-wide state, so the fixture resets them
 * around each test. Rebuilding replaces the manager, so pedestal pointers have to be fetched again
 * afterwards.
 */
#include "launcher/menu/highlighted_pedestal.h"
#include "launcher/menu/pedestal.h"
#include "launcher/menu/pedestals_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/app/touch_input_source.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/vector_file.h"
#include "engine/online/internet.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "launcher/menu/pedestal_logo.h"
#include "engine/text/font_manager.h"
#include "engine/text/font.h"
#include "launcher/core/game_info.h"
#include "launcher/core/game_platform_manager.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/settings.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/menu/window_game_management.h"
#include "launcher/menu/window_game_options.h"
#include "launcher/services/services_hooks.h"
#include "tests/engine/online/local_http_server.h"
#include "tests/launcher/core/save_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

// Indices into InputState::keys. Frame treats 0 as no button, so a constant here must not be 0.
constexpr int kLeft = 0x01, kRight = 0x02, kEnter = 0x0D;

// Gives each option the same address; a test that checks where an option leads overwrites url
// afterwards, as the forum option does.
OrvLauncherGameOption Option(const std::string& name, int32_t type, bool isDefault) {
  OrvLauncherGameOption option;
  option.name = name;
  option.type = type;
  option.isDefault = isDefault;
  option.url = "https://example.invalid/";
  return option;
}

// The name follows from the id, so Product(2, ...) is titled "Product 2", which the window title
// and logo checks rely on. In these tests status 3 stands for released, 2 for beta, and 0 keeps a
// product from making a pedestal. The current flag marks the game's own product.
OrvLauncherGameInfo Product(int32_t id, int32_t status, std::vector<OrvLauncherGameOption> options = {},
                            bool current = false) {
  OrvLauncherGameInfo info;
  info.name = "Product " + std::to_string(id);
  info.gameId = id;
  info.status = status;
  info.options = std::move(options);
  info.currentGame = current;
  return info;
}

// The two colours differ from each other, so a check can tell the record's own colour (pedestal
// colour) from its selection colour (pedestalFilter).
OrvLauncherPedestalInfo Record(std::vector<OrvLauncherGameInfo> games) {
  OrvLauncherPedestalInfo record;
  record.color = 0xFF102030u;
  record.selectColor = 0xFFA0B0C0u;
  record.games = std::move(games);
  return record;
}

// The game's own record as the configuration injects it: released, one default launch option.
OrvLauncherPedestalInfo OwnRecord() { return Record({Product(2, 3, {Option("launch", OrvGameOptionLaunch, true)}, true)}); }

// Builds on the save fixture, which supplies the root and the log used here, and holds the manager
// and the GUI layer by strong reference, so both last until TearDown or a replacement.
class PedestalsTest : public LauncherTest::SaveFixture {
 protected:
  // The order matters: the current settings object goes first, then the folder is pointed at a
  // scratch directory, and only then is Instance() asked for, so the settings used by the test
  // belong to that directory. Input is reset last, so no key or cursor position carries over from
  // an earlier test.
  void SetUp() override {
    SaveFixture::SetUp();
    GetOrvMenuHooks() = OrvMenuHooks{};
    GetOrvServicesSettings() = OrvServicesSettings{};
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(VyrTest::MakeScratchFolder("pedestal_settings").string());
    OrvSettings::Instance()->SetOSLanguageSeen(true, false);
    SetScreen(1920, 1080);
    layer = new OrvGUILayer();
    Vyr::Root::Get()->GetInputState().Reset();
  }
  // Lets go of the manager and layer while the root is still up, then returns the process-wide
  // state to its defaults. The product table is emptied because some tests write entry 4 into it.
  // The base TearDown runs last, mirroring SetUp.
  void TearDown() override {
    manager.Reset();
    layer.Reset();
    OrvGamePlatformManager::Instance()->Products().clear();
    GetOrvMenuHooks() = OrvMenuHooks{};
    GetOrvServicesSettings() = OrvServicesSettings{};
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    SaveFixture::TearDown();
  }
  // Design size and display size are set alike, so the menu's layout works from the real screen
  // size. A failing ASSERT leaves only this helper, not the calling test. Tests call it before
  // Build so that the layout is computed for the new size.
  void SetScreen(int w, int h) {
    Vyr::GraphicsSettings display = root->GetSettings();
    display.designWidth = w;
    display.designHeight = h;
    display.width = w;
    display.height = h;
    ASSERT_TRUE(root->VyrInit(display));
  }
  // Assigning the new manager drops the fixture's reference to the previous one. The layout is
  // updated here because tests read the scale, offsets and pointer positions straight after
  // building, before a first Update has run. The returned pointer is not owning.
  OrvPedestalsManager* Build(const OrvPedestalsManager::Records& records) {
    manager = new OrvPedestalsManager("Pedestals");
    manager->BuildPedestals(records);
    manager->UpdateLayout();
    return manager.Get();
  }
  // The pointer at a layout point, as the screen shows it.
  void PointAt(Vyr::Point2D<float> layout) {
    // Goes through the manager's own mapping, so tests can name positions in layout units whatever
    // the screen size; the cursor holds whole pixels, hence the rounding.
    const Vyr::Point2D<float> screen = manager->ToScreen(layout);
    Vyr::InputState& input = root->GetInputState();
    input.cursorX = static_cast<int32_t>(std::lround(screen.x));
    input.cursorY = static_cast<int32_t>(std::lround(screen.y));
  }
  // One frame with `button` going down (0: none), its edges then cleared.
  void Frame(int button = 0, float dt = 0.05f) {
    // Setting KEY_PRESSED together with KEY_HELD makes the button a fresh press in this frame, and
    // zeroing it afterwards makes the next call a new press rather than a hold. The blocked state
    // is cleared too, because no real frame loop runs here to do it and input claimed in one frame
    // would stay claimed in the next.
    Vyr::InputState& input = root->GetInputState();
    if (button) input.keys[button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    manager->Update(dt);
    if (button) input.keys[button] = 0;
    input.blocked = 0;
  }
  // Skips the staggered appearance. A newly built pedestal is not shown, and one that is not shown
  // ignores the player, so interaction tests call this first.
  void ShowAll() {
    for (OrvPedestal* p : manager->Pedestals()) p->ShowAtOnce();
  }
  // Picks the management windows out of the layer; Cast yields null for other window types. The
  // result is a separate list, so a caller can loop over it while removing windows from the layer.
  // Its pointers do not keep the windows alive.
  std::vector<OrvWindowGameManagement*> ManagementWindows() {
    std::vector<OrvWindowGameManagement*> out;
    for (Vyr::AppObject* w : layer->Windows().Members())
      if (auto* window = Vyr::Cast<OrvWindowGameManagement>(w)) out.push_back(window);
    return out;
  }

  Vyr::StrongRef<OrvPedestalsManager> manager;
  Vyr::StrongRef<OrvGUILayer> layer;
};

// Slots 0, 3 and 6 are filled and the rest left empty. The name keeps the slot number, while the
// delay counts occupied slots: slot 6 is the third pedestal, so it is "pedestal_6" with a delay of
// 2, not 6. Position and bounds belong to the slot as well.
TEST_F(PedestalsTest, OccupiedSlotsBecomePedestalsInSlotOrder) {
  OrvPedestalsManager::Records records;
  records[0] = records[3] = records[6] = Record({Product(1, 3, {Option("Play", OrvGameOptionLaunch, true)})});
  Build(records);
  std::vector<OrvPedestal*> pedestals = manager->Pedestals();
  ASSERT_EQ(pedestals.size(), 3u);
  const struct {
    const char* name;
    float delay, posX, posY, lt[2], rb[2];
  } expected[] = {{"pedestal_0", 0, 298, 615, {168, 325}, {411, 952}},
                  {"pedestal_3", 1, 960, 605, {872, 317}, {1050, 890}},
                  {"pedestal_6", 2, 1620, 620, {1520, 330}, {1740, 970}}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(pedestals[i]->GetName(), expected[i].name);
    EXPECT_FLOAT_EQ(pedestals[i]->appearDelay, expected[i].delay);
    // The timer starts at the full delay, since no frame has run yet.
    EXPECT_FLOAT_EQ(pedestals[i]->appearTimer, expected[i].delay);
    EXPECT_EQ(pedestals[i]->pos, (Vyr::Point2D<float>{expected[i].posX, expected[i].posY}));
    EXPECT_EQ(pedestals[i]->bboxLT, (Vyr::Point2D<float>{expected[i].lt[0], expected[i].lt[1]}));
    EXPECT_EQ(pedestals[i]->bboxRB, (Vyr::Point2D<float>{expected[i].rb[0], expected[i].rb[1]}));
    EXPECT_EQ(pedestals[i]->colour.argb, 0xFF102030u);
    EXPECT_EQ(pedestals[i]->pedestalFilter.argb, 0xFFA0B0C0u);
    EXPECT_FALSE(pedestals[i]->shown);
  }
  // A record whose products all have no status is no pedestal.
  records[2] = Record({Product(4, 0)});
  Build(records);
  EXPECT_EQ(manager->Pedestals().size(), 3u);
}

// The vector is indexed by rank, so p[0], p[1] and p[2] are slots 0, 2 and 3. Only a buy option
// gives the alternative book at full brightness; only a web option gives the normal book dimmed to
// 0.6. A launch option counts even when it is not the default, so slot 3 stays undimmed, and its
// status of 2 adds the beta ribbon.
TEST_F(PedestalsTest, WithoutLaunchOptionsTheBookIsTheBuyBookOrDimmed) {
  OrvPedestalsManager::Records records;
  records[0] = Record({Product(1, 3, {Option("Buy", OrvGameOptionBuy, true)})});
  records[2] = Record({Product(3, 3, {Option("Site", OrvGameOptionWeb, true)})});
  records[3] = Record({Product(4, 2, {Option("Play", OrvGameOptionLaunch, false)})});
  Build(records);
  std::vector<OrvPedestal*> p = manager->Pedestals();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(p[0]->alternativeBook);
  EXPECT_FLOAT_EQ(p[0]->dimFactor, 1.0f);
  EXPECT_FALSE(p[1]->alternativeBook);
  EXPECT_FLOAT_EQ(p[1]->dimFactor, 0.6f);
  EXPECT_FALSE(p[2]->alternativeBook);
  EXPECT_FLOAT_EQ(p[2]->dimFactor, 1.0f);
  EXPECT_TRUE(p[2]->betaRibbon);
  EXPECT_FALSE(p[0]->betaRibbon);
  // The logos: id 1 has sprite 40, any other id but this game's 42; a web default shows its name.
  EXPECT_EQ(p[0]->Logos()[0]->sprite, 40);
  EXPECT_EQ(p[1]->Logos()[0]->sprite, 42);
  EXPECT_EQ(p[1]->Logos()[0]->subtitle, "Site");
  EXPECT_TRUE(p[2]->Logos()[0]->subtitle.empty());  // a launch default needs no subtitle
  EXPECT_FALSE(p[2]->Logos()[0]->primary);           // nor is there a default
}

// Ids 0, 9 and -3 are skipped before the limit is applied, so they use up no places: of the nine
// products, 1, 3, 4 and 5 get logos, and 6 and 7 are cut off.
TEST_F(PedestalsTest, DownloadedRecordsLoadOnlyKnownProductsAndABoundedNumberOfLogos) {
  OrvPedestalsManager::Records records;
  std::vector<OrvLauncherGameInfo> many;
  for (int id : {0, 9, -3, 1, 3, 4, 5, 6, 7}) many.push_back(Product(id, 3, {Option("Play", OrvGameOptionLaunch, true)}));
  records[4] = Record(many);
  records[6] = Record({Product(12, 3, {Option("Play", OrvGameOptionLaunch, true)})});
  Build(records);
  std::vector<OrvPedestal*> p = manager->Pedestals();
  ASSERT_EQ(p.size(), 1u);  // slot 6 held only an unknown product
  const auto& logos = p[0]->Logos();
  ASSERT_EQ(logos.size(), static_cast<size_t>(OrvPedestalsManager::kMaxLogos));
  EXPECT_EQ(logos[0]->name, "Product 1");
  // Side by side, 220 units apart and centred over the pedestal.
  const float centre = p[0]->pos.x;
  // Four logos of 220 units make a row 880 wide, running from 440 left of the pedestal's x to 440
  // right of it. Measuring from the first left edge to the last right edge checks the centring
  // without depending on the count.
  EXPECT_FLOAT_EQ((logos.front()->left + logos.back()->right) / 2, centre);
  for (size_t k = 0; k < logos.size(); ++k) {
    EXPECT_FLOAT_EQ(logos[k]->right - logos[k]->left, 220.0f);
    EXPECT_FLOAT_EQ(logos[k]->bottom - logos[k]->top, 240.0f);
    // With a height of 240, a top 250 above the pedestal's y puts the logo's bottom edge 10 units
    // above it.
    EXPECT_FLOAT_EQ(logos[k]->top, p[0]->pos.y - 250.0f);
    if (k) { EXPECT_FLOAT_EQ(logos[k]->left - logos[k - 1]->left, 220.0f); }
  }
  EXPECT_TRUE(log->Contains("Pedestals: ignored product with id 9 on pedestal_4"));
  EXPECT_TRUE(log->Contains("Pedestals: pedestal_4 shows its first 4 products only"));
  // No file name is ever formed from an unknown id: the codename is the first known product's.
  EXPECT_EQ(p[0]->codename, OrvGameInfo::GetGameName(1));
}

// The first right click only opens the book, with no window and no request; the second, on the
// open book, opens the management window and sends the counter. The checks between the two frames
// keep these effects apart.
TEST_F(PedestalsTest, RightClicksOpenTheOwnPedestalThenItsWindowAndPostTheClickCounter) {
  VyrTest::LocalHttpServer server([](const VyrTest::HttpRequest&) { return VyrTest::LocalHttpServer::Response(200, "ok"); });
  // Plain http is accepted here because the server runs on this machine; to another host the
  // counter would not be sent.
  GetOrvServicesSettings().feedbackServiceUrl = server.Url("/feedback/");
  OrvPedestalsManager::Records records;
  records[1] = OwnRecord();
  Build(records);
  ShowAll();
  OrvPedestal* own = manager->GetOwnPedestal();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->codename, OrvGameInfo::GetGameName(2));
  PointAt(own->BodyCentre());
  Frame(kRight);
  EXPECT_TRUE(own->open);
  EXPECT_TRUE(ManagementWindows().empty());
  EXPECT_TRUE(server.Requests().empty());

  Frame(kRight);
  ASSERT_EQ(ManagementWindows().size(), 1u);
  OrvWindowGameManagement* window = ManagementWindows()[0];
  EXPECT_EQ(window->GetName(), "Options");
  EXPECT_EQ(window->mode, 1);
  EXPECT_EQ(window->launcherGameId, 2);
  // The pedestal listens to its window, which is how a button pressed there reaches it.
  EXPECT_EQ(window->GetListener(), own);
  // The request arrives independently of the frame that sent it, so the test has to wait before
  // reading the server's list.
  ASSERT_TRUE(server.WaitForRequests(1));
  const VyrTest::HttpRequest request = server.Requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/feedback/pedestal/count.php");
  const std::string code = OrvGameInfo::GetGameName(2);
  // The body is form data in which the codename is both the field name and the value. The value
  // follows the blank line that ends the part's headers and is closed by a line break, so the
  // second search cannot be satisfied by the name alone.
  EXPECT_NE(request.body.find("name=\"" + code + "\""), std::string::npos) << request.body;
  EXPECT_NE(request.body.find("\r\n\r\n" + code + "\r\n"), std::string::npos) << request.body;
}

// Keeps the texts a logo draws.
class TextRecorder : public Vyr::Font {
 public:
  // The name has to equal the font name a logo asks for, or the logo would not draw through this
  // recorder.
  explicit TextRecorder(std::string name) : Vyr::Font(std::move(name)) {}
  // Replaces the drawing entirely, so nothing is rendered. The text is copied into a string
  // because the caller's buffer need not last beyond the call.
  void RenderTextInRectScaled(const Vyr::TextRect&, float, uint32_t, const char* text, float, uint32_t, float, uint32_t,
                              const Vyr::SpriteInfo*) override {
    drawn.emplace_back(text);
  }
  std::vector<std::string> drawn;
};

// The downloaded product and option names are drawn as written: a backslash in them starts no markup.
TEST_F(PedestalsTest, ALogoDrawsItsDownloadedNamesAsWritten) {
  Vyr::StrongRef<TextRecorder> title(new TextRecorder("fonts\\tiresias18pt.vyr_fnt"));
  Vyr::StrongRef<TextRecorder> small(new TextRecorder("fonts\\tiresias12pt.vyr_fnt"));
  Vyr::FontManager::Get()->InsertObject(title.Get());
  Vyr::FontManager::Get()->InsertObject(small.Get());
  Vyr::StrongRef<Vyr::VectorFile> strings(new Vyr::VectorFile());
  // After C++ unescaping the table text holds one backslash before the 1. That is the placeholder
  // where the hint takes the option's name, and it is meant as markup, unlike the backslashes
  // inside the names.
  const std::string table = "lclick_param = \"Left-click: \\1\"\n";
  strings->Bytes().assign(table.begin(), table.end());
  ASSERT_EQ(root->GetStringTable().Load(strings.Get()), 1);
  // The option name and the product name below contain single backslashes once compiled, in forms
  // the text renderer would otherwise take as markup.
  OrvLauncherGameInfo product = Product(1, 3, {Option("Play \\^FF0000now", OrvGameOptionWeb, true)});
  product.name = "Vale\\s0 of \\^00FF00Ash";
  OrvPedestalsManager::Records records;
  records[0] = Record({product});
  Build(records);
  ASSERT_FALSE(manager->Pedestals().empty());
  ASSERT_FALSE(manager->Pedestals()[0]->Logos().empty());
  OrvPedestalLogo* logo = manager->Pedestals()[0]->Logos()[0].Get();
  // Called directly, so the texts can be checked without running the rest of the menu's drawing.
  logo->DrawTexts(1.0f);
  ASSERT_FALSE(title->drawn.empty());
  // Each single backslash in the name comes out doubled, which the renderer shows as a plain
  // backslash. The name "Vale\s0" is therefore handed over as "Vale\\s0".
  EXPECT_EQ(title->drawn[0], "Vale\\\\s0 of \\\\^00FF00Ash");
  ASSERT_FALSE(small->drawn.empty());
  // The name is embedded in the translated click hint, so this looks for it within the line rather
  // than comparing the whole text.
  EXPECT_NE(small->drawn[0].find("Play \\\\^FF0000now"), std::string::npos) << small->drawn[0];
  // The font manager is shared, so the recorders are taken out again; otherwise later tests would
  // find them in place of real fonts.
  Vyr::FontManager::Get()->RemoveObject(title.Get());
  Vyr::FontManager::Get()->RemoveObject(small.Get());
}

// A keyboard player starts the game from its own pedestal: Enter opens the book and, once open,
// launches it, as two clicks would; not while a launcher window is up or before the book is shown.
TEST_F(PedestalsTest, EnterOpensTheOwnPedestalThenLaunchesItUnlessAWindowIsUp) {
  OrvPedestalsManager::Records records;
  records[1] = OwnRecord();
  Build(records);
  OrvPedestal* own = manager->GetOwnPedestal();
  ASSERT_NE(own, nullptr);
  // ShowAll has not been called yet, so this press must be ignored rather than remembered for
  // later.
  Frame(kEnter);
  EXPECT_FALSE(own->open) << "a pedestal not yet shown takes no key";
  ShowAll();
  Frame(kEnter);
  EXPECT_TRUE(own->open);
  EXPECT_FALSE(own->launching);
  // A window over the menu keeps the key.
  PointAt(own->BodyCentre());
  // The book is already open from the Enter above, so a single right click is enough to bring up
  // the window.
  Frame(kRight);
  ASSERT_EQ(ManagementWindows().size(), 1u);
  Frame(kEnter);
  EXPECT_FALSE(own->launching);
  // Removing the window gives Enter back to the pedestal; the next press then launches, because
  // the book stayed open throughout.
  for (OrvWindowGameManagement* window : ManagementWindows()) layer->RemoveObject(window);
  ASSERT_TRUE(ManagementWindows().empty());
  Frame(kEnter);
  EXPECT_TRUE(own->launching) << "the second Enter starts the game";
}

// The window a right click opens, as the player sees it: its title, its close and action buttons,
// its pad selection; and a configuration reload while it is open leaves it a pedestal-less window.
TEST_F(PedestalsTest, TheRightClickedWindowIsBuiltWholeAndOutlivesAConfigurationReload) {
  const std::string code = OrvGameInfo::GetGameName(2);
  struct Case {
    bool hasText;
    std::string title;
    bool useTable;
  };
  // Without a text for the product, the title is the configured name and no table lookup is made;
  // with one, the label is the text's id and is looked up. The case that loads the text must come
  // last, since the string table keeps it for the rest of the test.
  for (const Case& c : {Case{false, "Product 2", false}, Case{true, "product_" + code, true}}) {
    SCOPED_TRACE(c.title);
    if (c.hasText) {
      Vyr::StrongRef<Vyr::VectorFile> strings(new Vyr::VectorFile());
      const std::string text = "product_" + code + " = \"The Game\"\n";
      strings->Bytes().assign(text.begin(), text.end());
      root->GetStringTable().Load(strings.Get());
    }
    OrvPedestalsManager::Records records;
    records[1] = OwnRecord();
    Build(records);
    ShowAll();
    OrvPedestal* own = manager->GetOwnPedestal();
    PointAt(own->BodyCentre());
    Frame(kRight);
    Frame(kRight);
    ASSERT_EQ(ManagementWindows().size(), 1u);
    // Keeps the window alive through the reload and the close below, where the layer's hold on it
    // may end.
    Vyr::StrongRef<OrvWindowGameManagement> window(ManagementWindows()[0]);
    EXPECT_EQ(window->GetLabel(), c.title);
    EXPECT_EQ(window->GetUseTable(), c.useTable);
    EXPECT_FLOAT_EQ(window->GetSize().x, 412.0f);
    EXPECT_FLOAT_EQ(window->GetSize().y, 162.0f);
    auto* close = Vyr::Cast<Vyr::GUIButton>(window->FindObject("X", nullptr, Vyr::GUIWidget::WIDGETS));
    auto* replay = Vyr::Cast<Vyr::GUIButton>(window->FindObject("btn_replay_intro", nullptr, Vyr::GUIWidget::WIDGETS));
    ASSERT_NE(close, nullptr);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(close->GetEventId(), OrvWindowGameManagement::CLOSE);
    EXPECT_EQ(replay->GetEventId(), OrvWindowGameManagement::REPLAY_INTRO);
    Vyr::PadNavigationList* pad = window->GetNavigation();
    ASSERT_NE(pad, nullptr);
    // The close button and the replay button are the two places the pad can move to, with the
    // first selected from the start.
    EXPECT_EQ(pad->targets.size(), 2u);
    EXPECT_EQ(pad->selected, 0);

    // A reload rebuilds the pedestals; the window's replay then starts nothing and only closes.
    OrvLauncherConfigEvent reload;
    // The reload destroys the pedestal that listened to the window. The listener must read as null
    // afterwards, because the next press would otherwise go to a pedestal that no longer exists.
    EXPECT_EQ(manager->ProcessEvent(&reload), 0);
    EXPECT_EQ(window->GetListener(), nullptr);
    Vyr::Event press(&Vyr::GUIEventActivated, OrvWindowGameManagement::REPLAY_INTRO, replay);
    window->ProcessEvent(&press);
    EXPECT_NE(window->GetState(), Vyr::GUIFrame::APPEARING) << "closing";
    // Takes the window out of the layer so that the next case again finds exactly one management
    // window.
    window->DetachFromParents();
  }
}

// Another product's options other than its default, in order, each a button of the options window
// its logo's right click opens; the configuration's texts are shown as written.
TEST_F(PedestalsTest, AnotherProductsOtherOptionsAreOfferedByItsOptionsWindow) {
  std::vector<std::string> opened;
  // The hook captures a local vector by reference, so it is cleared at the end of the test, before
  // that vector goes away.
  OrvUtils::SetOverlayBrowser([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  // An action consults the platform manager's entry for the product as well as the downloaded
  // record, so product 4 needs an entry here with a status that permits it.
  OrvGamePlatformManager::Instance()->Products()[4] = {"", "", 3};
  OrvLauncherGameOption forum = Option("Forum \\^FF0000", OrvGameOptionWeb, false);
  forum.url = "https://forum.invalid/";
  OrvPedestalsManager::Records records;
  // The default sits in the middle on purpose: leaving out Site must keep Buy before Forum and
  // close the gap in their numbering.
  OrvLauncherGameInfo product = Product(4, 3, {Option("Buy", OrvGameOptionBuy, false), Option("Site", OrvGameOptionWeb, true), forum});
  product.name = "Other\\s1";
  records[3] = Record({product});
  // A product with its default option only has nothing to offer.
  records[4] = Record({Product(5, 3, {Option("Site", OrvGameOptionWeb, true)})});
  Build(records);
  ShowAll();
  ASSERT_EQ(manager->Pedestals().size(), 2u);
  EXPECT_FALSE(manager->Pedestals()[1]->Logos()[0]->secondary);
  OrvPedestal* pedestal = manager->Pedestals()[0];
  PointAt(pedestal->BodyCentre());
  // Opens the book first; its logo takes clicks of its own only once the book is open.
  Frame(kLeft);
  ASSERT_TRUE(pedestal->open);
  const OrvPedestalLogo& logo = *pedestal->Logos()[0];
  // An open book shifts its logo by verticalOffset, so the aim is 5 units below the logo's shifted
  // top edge.
  PointAt({(logo.left + logo.right) / 2, logo.top + logo.verticalOffset + 5});
  Frame(kRight);
  OrvWindowGameOptions* window = nullptr;
  for (Vyr::AppObject* w : layer->Windows().Members())
    if (auto* options = Vyr::Cast<OrvWindowGameOptions>(w)) window = options;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetName(), "Options");
  EXPECT_EQ(window->GetLabel(), "Other\\\\s1");
  EXPECT_FALSE(window->GetUseTable());
  EXPECT_EQ(window->pedestal.GetAs<Vyr::Object>(), pedestal);
  ASSERT_EQ(window->options.size(), 2u);
  // 66 units of frame plus 96 for each offered option: two options give 258.
  EXPECT_FLOAT_EQ(window->GetSize().y, 66.0f + 2 * 96.0f);
  std::vector<std::string> labels;
  // Buttons are found by the option's name exactly as configured, while their labels carry the
  // escaped form. A change that escapes both would break this lookup.
  for (Vyr::GUIButton* button : {Vyr::Cast<Vyr::GUIButton>(window->FindObject("Buy", nullptr, Vyr::GUIWidget::WIDGETS)),
                                 Vyr::Cast<Vyr::GUIButton>(window->FindObject("Forum \\^FF0000", nullptr, Vyr::GUIWidget::WIDGETS))}) {
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetUseTable());
    labels.push_back(button->GetLabel() + "@" + std::to_string(button->GetEventId()));
  }
  // The event id is the position in the offered list, not in the record: Forum is third in the
  // record but second in the window, so its id is 1.
  EXPECT_EQ(labels, (std::vector<std::string>{"Buy@0", "Forum \\\\^FF0000@1"}));
  Vyr::StrongRef<OrvWindowGameOptions> hold(window);
  // Id 1 selects window->options[1], the forum option, so the forum address is the one that must
  // be opened.
  Vyr::Event press(&Vyr::GUIEventActivated, 1, window);
  window->ProcessEvent(&press);
  ASSERT_EQ(opened.size(), 1u);
  // Checks only the start of the address, so anything appended after it is allowed.
  EXPECT_EQ(opened[0].rfind("https://forum.invalid/", 0), 0u) << opened[0];
  EXPECT_NE(window->GetState(), Vyr::GUIFrame::APPEARING) << "closing";
  window->DetachFromParents();
  OrvUtils::SetOverlayBrowser(nullptr);
}

TEST_F(PedestalsTest, WithTouchOnlyATapOpensAndASecondaryGestureAsksForTheWindow) {
  OrvPedestalsManager::Records records;
  records[1] = OwnRecord();
  Build(records);
  ShowAll();
  OrvPedestal* own = manager->GetOwnPedestal();
  ASSERT_NE(own, nullptr);
  Vyr::StrongRef<Vyr::VyrTouchInputSource> touch(new Vyr::VyrTouchInputSource("touch"));
  Vyr::InputState& input = root->GetInputState();
  // The input state gets a plain pointer to an object this test owns, so it is set back to null
  // before the test ends.
  input.touchSource = touch.Get();
  touch->mouseEmulation = 0;
  const Vyr::Point2D<float> body = manager->ToScreen(own->BodyCentre());
  const int32_t x = static_cast<int32_t>(std::lround(body.x)), y = static_cast<int32_t>(std::lround(body.y));
  // The first Poll turns the queued gesture into the current one, the frame reads it, and the
  // second Poll retires it. Without that last call, the following frame would see the same gesture
  // again.
  auto gesture = [&](int32_t kind) {
    touch->QueueGesture({kind, {x, y, 0, 0}});
    touch->Poll();
    Frame();
    touch->Poll();  // the gesture lives one frame
  };

  // A touch source that does not take the mouse: the mouse over the body and its click do nothing.
  PointAt(own->BodyCentre());
  Frame(kLeft);
  EXPECT_FALSE(own->open);
  EXPECT_FALSE(own->IsPointerInRect(own->BodyCentre().x - 1, own->BodyCentre().y - 1, own->BodyCentre().x + 1,
                                    own->BodyCentre().y + 1))
      << "no finger down";
  // Moves the cursor off the pedestal, so the tap can only succeed through the gesture's own
  // position.
  input.cursorX = input.cursorY = 0;
  gesture(Vyr::GESTURE_TAP);
  EXPECT_TRUE(own->open);
  EXPECT_TRUE(ManagementWindows().empty());
  // This gesture does on an open book what a right click does with the mouse: it asks for the
  // management window.
  gesture(3);
  EXPECT_EQ(ManagementWindows().size(), 1u);

  // Taking the mouse as well, a click counts again.
  Build(records);
  ShowAll();
  touch->mouseEmulation = 1;
  PointAt(manager->GetOwnPedestal()->BodyCentre());
  Frame(kLeft);
  EXPECT_TRUE(manager->GetOwnPedestal()->open);
  input.touchSource = nullptr;
}

// The handle count shows that no request was even started. An empty address is skipped silently,
// while each of the three refused ones logs a line: four calls, three messages.
TEST_F(PedestalsTest, WithoutAServiceAddressOrOverPlainHttpToAnotherMachineNoClickCounterIsSent) {
  EXPECT_EQ(Vyr::Internet::GetHandleCount(), 0u);
  OrvPedestalsManager::SendClickCount("dsk");
  EXPECT_EQ(Vyr::Internet::GetHandleCount(), 0u);
  // The last address merely begins like the local one. The whole host name has to match, so it
  // counts as another machine and plain http to it is refused.
  for (const char* address : {"http://feedback.invalid/", "ftp://feedback.invalid/", "http://127.0.0.1.invalid/"}) {
    GetOrvServicesSettings().feedbackServiceUrl = address;
    OrvPedestalsManager::SendClickCount("dsk");
    EXPECT_EQ(Vyr::Internet::GetHandleCount(), 0u) << address;
  }
  EXPECT_EQ(log->Count("Pedestals: the click counter needs an https address, nothing sent"), 3u);
}

TEST_F(PedestalsTest, AnotherProductsBodyDoesNothingWhileItsLogoRunsItsDefault) {
  OrvPedestalsManager::Records records;
  records[3] = Record({Product(4, 3, {Option("Buy", OrvGameOptionBuy, false), Option("Site", OrvGameOptionWeb, true)})});
  Build(records);
  ShowAll();
  OrvPedestal* pedestal = manager->Pedestals()[0];
  int ran = 0;
  // Swaps the logo's default action for a counter, so the test can tell a body click from a logo
  // click without opening a browser.
  pedestal->Logos()[0]->primary = [&ran](OrvPedestal*) { ++ran; };
  // Ten units above the bottom of the bounds is y 880 for this slot, well below the logo, whose
  // bottom edge rests at 595.
  PointAt({pedestal->pos.x, pedestal->bboxRB.y - 10});
  Frame(kLeft);
  ASSERT_TRUE(pedestal->open);
  Frame(kLeft);  // the body of an open pedestal without an action
  EXPECT_TRUE(pedestal->open);
  EXPECT_FALSE(pedestal->launching);
  EXPECT_EQ(ran, 0);
  const OrvPedestalLogo& logo = *pedestal->Logos()[0];
  PointAt({(logo.left + logo.right) / 2, logo.top + logo.verticalOffset + 5});
  Frame(kLeft);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(pedestal->open);  // a logo press is the pedestal's own
  EXPECT_TRUE(ManagementWindows().empty());
}

TEST_F(PedestalsTest, AProductNeitherReleasedNorInBetaDoesNothing) {
  OrvPedestalsManager::Records records;
  records[1] = OwnRecord();
  records[3] = Record({Product(4, 1, {Option("Site", OrvGameOptionWeb, true)})});
  Build(records);
  OrvPedestal* other = manager->Pedestals()[1];
  // The decision follows the platform manager's status, not the record's: the record keeps its
  // status of 1 throughout, and changing this entry to 2 further down is enough to make the same
  // call succeed.
  OrvGamePlatformManager::Instance()->Products()[4] = {"", "", 1};
  EXPECT_FALSE(manager->PerformProductAction(1, other, 4));
  EXPECT_FALSE(manager->PerformProductAction(0, other, 4));
  EXPECT_FALSE(other->launching);
  EXPECT_TRUE(ManagementWindows().empty());
  OrvGamePlatformManager::Instance()->Products()[4] = {"", "", 2};
  EXPECT_TRUE(manager->PerformProductAction(1, other, 4));
  EXPECT_EQ(ManagementWindows().size(), 1u);
}

TEST_F(PedestalsTest, AutoOpenOpensTheOwnPedestalAndPlacesThePadPointerOnScreen) {
  SetScreen(1366, 768);
  OrvPedestalsManager::Records records;
  records[0] = Record({Product(1, 3, {Option("Play", OrvGameOptionLaunch, true)})});
  records[1] = OwnRecord();
  Build(records);
  Vyr::InputState& input = root->GetInputState();
  // The pad pointer is in use only when pad mode is on and something is using the cursor, so both
  // are set here. Both are undone at the end, and the user count must stay balanced.
  input.padMode = 1;
  ++input.cursorUsers;
  // The first step leaves 0.4 of the 1.0, so nothing opens; the second takes the timer below zero
  // and opens the book.
  manager->autoOpenTimer = 1.0f;
  manager->UpdateAutoOpen(0.6f);
  EXPECT_FALSE(manager->GetOwnPedestal()->open);
  manager->UpdateAutoOpen(0.6f);
  OrvPedestal* own = manager->GetOwnPedestal();
  EXPECT_TRUE(own->open);
  // The body's centre (534, 627.5) in layout units, on a 1366 x 768 screen.
  const float scale = 1366.0f / 1920.0f, offsetY = (768.0f / scale - 1080.0f) / 2 + 4;
  EXPECT_EQ(input.cursorX, static_cast<int32_t>((534.0f + 1.0f) * scale));
  EXPECT_EQ(input.cursorY, static_cast<int32_t>((627.5f + offsetY) * scale));
  input.padMode = 0;
  --input.cursorUsers;
}

TEST_F(PedestalsTest, AFeaturedPedestalTakesTheAutoOpenForItsEntrance) {
  // Whether the entrance has been seen is remembered in a profile, so one has to exist before the
  // pedestals are built.
  OrvProfile* profile = OrvProfile::CreateProfile("Alice");
  ASSERT_NE(profile, nullptr);
  OrvPedestalsManager::Records records;
  records[1] = OwnRecord();
  records[5] = Record({Product(5, 3, {Option("Play", OrvGameOptionLaunch, true)})});
  Build(records);
  OrvHighlightedPedestal* featured = manager->GetFeaturedPedestal();
  ASSERT_NE(featured, nullptr);
  EXPECT_EQ(featured->GetName(), "pedestal_5");
  manager->autoOpenTimer = 1.0f;
  // One frame of a full second runs the timer out. The own pedestal would open at this point, but
  // with a featured pedestal present its entrance starts instead.
  Frame(0, 1.0f);
  EXPECT_TRUE(featured->entranceStarted);
  EXPECT_FALSE(manager->GetOwnPedestal()->open);
  // It lands after 3 s, highlighted until the player touches it.
  ShowAll();
  // 31 frames of 0.1 s make 3.1 s, just past the landing time, which leaves room for rounding in
  // the summed steps.
  for (int i = 0; i < 31; ++i) Frame(0, 0.1f);
  EXPECT_LE(featured->landingTimer, 0.0f);
  EXPECT_TRUE(featured->hovered);
  EXPECT_FALSE(featured->interacted);
  // The entrance is seen once per profile.
  manager.Reset();
  EXPECT_TRUE(profile->GetHighlightShown());
  Build(records);
  EXPECT_EQ(manager->GetFeaturedPedestal(), nullptr);
  // The record in slot 5 still makes a pedestal, but an ordinary one, so the cast to the
  // highlighted type gives null.
  EXPECT_EQ(Vyr::Cast<OrvHighlightedPedestal>(manager->Pedestals()[1]), nullptr);
}

TEST_F(PedestalsTest, APressOutsideClosesAnOpenPedestalWhichThumpsOnceOnTheWayDown) {
  OrvPedestalsManager::Records records;
  records[1] = OwnRecord();
  Build(records);
  ShowAll();
  OrvPedestal* own = manager->GetOwnPedestal();
  own->Open();
  // 1.25 s of frames, enough for the book to open fully. Open, it shows the record's two colours;
  // once closed, both return to the normal one.
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_FLOAT_EQ(own->openProgress, 1.0f);
  EXPECT_EQ(own->colourB, own->colour);
  EXPECT_EQ(own->colourA, own->pedestalFilter);
  PointAt({1800, 100});
  Frame(kLeft);
  EXPECT_FALSE(own->open);
  int thumps = 0;
  for (int i = 0; i < 30; ++i) {
    // Compares the flag before and after each frame, so this counts the moments it turns on. A
    // flag that was cleared and set again during the closing would be counted twice and fail the
    // check.
    const bool before = own->thumpPlayed;
    Frame();
    if (!before && own->thumpPlayed) {
      ++thumps;
      // The thump belongs to the end of the movement, when no more than a quarter of the opening
      // is left.
      EXPECT_LE(own->openProgress, 0.25f);
    }
  }
  EXPECT_EQ(thumps, 1);
  EXPECT_EQ(own->colourB.argb, OrvPedestal::kNormalColour);
  EXPECT_EQ(own->colourA.argb, OrvPedestal::kNormalColour);
  EXPECT_FLOAT_EQ(own->openProgress, 0.0f);
}

TEST_F(PedestalsTest, LaunchingWithTheIntroHidesTheOthersAfterItsDelayAndKeepsTheBook) {
  OrvPedestalsManager::Records records;
  records[0] = Record({Product(1, 3, {Option("Play", OrvGameOptionLaunch, true)})});
  records[1] = OwnRecord();
  records[3] = Record({Product(4, 3, {Option("Play", OrvGameOptionLaunch, true)})});
  Build(records);
  ShowAll();
  OrvPedestal* own = manager->GetOwnPedestal();
  own->Launch(true);
  EXPECT_TRUE(own->launching);
  // Shown goes false at once although the book is still visible; its fading is held back
  // separately by the launch timers.
  EXPECT_FALSE(own->shown);
  EXPECT_FLOAT_EQ(own->launchTimer1, 1.3f + 4.72f);
  const std::string code = own->codename;
  EXPECT_EQ(own->introNames[0], "orv_" + code + "_hd.ogv");
  EXPECT_EQ(own->introNames[1], "orv_" + code + ".ogv");
  EXPECT_EQ(own->introNames[2], "orv_" + code + ".ogg");
  EXPECT_EQ(own->introNames[3], code + "_intro");
  OrvPedestal* other = manager->Pedestals()[0];
  // The other pedestals are marked at once, but their visibility starts to fall only after the
  // delay, so the mark alone does not make them disappear.
  EXPECT_TRUE(other->hiddenForLaunch);
  for (int i = 0; i < 12; ++i) Frame(0, 0.1f);  // 1.2 s: still waiting
  EXPECT_FLOAT_EQ(other->visibility, 1.0f);
  for (int i = 0; i < 6; ++i) Frame(0, 0.1f);  // then fading at 1 per second
  EXPECT_GT(other->visibility, 0.0f);
  EXPECT_LT(other->visibility, 1.0f);
  EXPECT_GT(own->launchTimer1, 1.0f);  // the book stays while its timers are above 1
  // That makes 2.8 s of frames in total. Timer 1 goes from 6.02 to 1 or less in this time, so the
  // launch timers run faster than the frame time.
  for (int i = 0; i < 10; ++i) Frame(0, 0.1f);
  EXPECT_FLOAT_EQ(other->visibility, 0.0f);
  EXPECT_FLOAT_EQ(own->visibility, 0.0f);
  // Once timer 1 is at or below 1, timer 2 falls twice as fast.
  EXPECT_LE(own->launchTimer1, 1.0f);
  const float before = own->launchTimer2;
  Frame(0, 0.05f);
  // A drop of 0.2 in a 0.05 s frame is 4 per second. The minimum covers a timer with less than 0.2
  // left, which stops at zero.
  EXPECT_NEAR(before - own->launchTimer2, std::min(before, 0.2f), 1e-4);
  // A later show keeps the others hidden.
  manager->ShowPedestals();
  EXPECT_FALSE(other->shown);
}

TEST_F(PedestalsTest, LogoHoverNeedsTwoLogos) {
  OrvPedestalsManager::Records records;
  records[0] = Record({Product(1, 3, {Option("Play", OrvGameOptionLaunch, true)})});
  records[3] = Record({Product(3, 3, {Option("Play", OrvGameOptionLaunch, true)}),
                       Product(4, 3, {Option("Play", OrvGameOptionLaunch, true)})});
  Build(records);
  ShowAll();
  // The logos take part only in an open book, so both books are opened before the pointer moves.
  for (OrvPedestal* p : manager->Pedestals()) p->Open();
  for (int i = 0; i < 5; ++i) Frame();
  OrvPedestal* single = manager->Pedestals()[0];
  OrvPedestal* pair = manager->Pedestals()[1];
  const OrvPedestalLogo& first = *pair->Logos()[0];
  PointAt({(first.left + first.right) / 2, first.top + 20});
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FLOAT_EQ(pair->Logos()[0]->hoverAmount, 1.0f);
  EXPECT_FLOAT_EQ(pair->Logos()[1]->hoverAmount, -1.0f);
  EXPECT_EQ(pair->Logos()[1]->hoverKind, OrvPedestalLogo::OTHER_HOVERED);
  const OrvPedestalLogo& alone = *single->Logos()[0];
  PointAt({(alone.left + alone.right) / 2, alone.top + 20});
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FLOAT_EQ(single->Logos()[0]->hoverAmount, 0.0f);
  EXPECT_FLOAT_EQ(pair->Logos()[0]->hoverAmount, 0.0f);  // back to rest once the pointer left
  EXPECT_FLOAT_EQ(OrvPedestalLogo::HoverScale(1.0f), 1.05f);
  EXPECT_FLOAT_EQ(OrvPedestalLogo::HoverScale(-1.0f), 0.95f);
  EXPECT_FLOAT_EQ(OrvPedestalLogo::HoverScale(0.0f), 1.0f);
}

// The same pedestal is under the same pointer position on every screen, and its pad targets are where
// the screen shows it (the 1920 x 1080 numbers differ only by the offsets).
TEST_F(PedestalsTest, LayoutAndPadTargetsFollowTheScreen) {
  // The width sets the scale, and the height left over is split evenly around the 1080-unit
  // layout, plus 4. At 1280 x 1024 the scale is 2/3 and the screen is 1536 units high, so the
  // offset is 228 + 4 = 232, and the body's top at 323 lands on pixel row 370.
  const struct {
    int w, h;
    float scale, offsetY;
  } screens[] = {{1920, 1080, 1.0f, 4.0f}, {1366, 768, 1366.0f / 1920.0f, (768.0f * 1920.0f / 1366.0f - 1080) / 2 + 4},
                 {1280, 1024, 1280.0f / 1920.0f, (1024.0f * 1.5f - 1080.0f) / 2 + 4}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.w);
    SetScreen(screen.w, screen.h);
    OrvPedestalsManager::Records records;
    records[1] = OwnRecord();
    Build(records);
    ShowAll();
    EXPECT_FLOAT_EQ(manager->GetScale(), screen.scale);
    EXPECT_FLOAT_EQ(manager->GetOffsetX(), 1.0f);
    EXPECT_NEAR(manager->GetOffsetY(), screen.offsetY, 1e-3);
    OrvPedestal* own = manager->GetOwnPedestal();
    Vyr::PadNavigationList list;
    own->AddPadTargets(list);
    // A closed book offers its body as a single target.
    ASSERT_EQ(list.targets.size(), 1u);
    EXPECT_NEAR(list.targets[0].left, (432 + 1) * screen.scale, 1e-3);
    EXPECT_NEAR(list.targets[0].top, (323 + screen.offsetY) * screen.scale, 1e-2);
    EXPECT_NEAR(list.targets[0].right, (636 + 1) * screen.scale, 1e-3);
    // The pointer at that target's centre is over the pedestal and opens it.
    Vyr::InputState& input = root->GetInputState();
    // Uses the pad target's own centre as the pointer position, which ties the two mappings
    // together: if either drifted from the other, the click would miss the pedestal.
    input.cursorX = static_cast<int32_t>(list.targets[0].centreX);
    input.cursorY = static_cast<int32_t>(list.targets[0].centreY);
    Frame(kLeft);
    EXPECT_TRUE(own->open);
    Frame();
    // AddPadTargets appends to the list, so the closed book's target has to go first or the count
    // below would be 2.
    list.Clear();
    own->AddPadTargets(list);  // open: one target per logo, the logo's top moved up by 50
    ASSERT_EQ(list.targets.size(), 1u);
    const OrvPedestalLogo& logo = *own->Logos()[0];
    EXPECT_NEAR(list.targets[0].top, (logo.top - 50 + screen.offsetY) * screen.scale, 1e-2);
    // Only the top edge moves with the opening. The bottom stays, so the target is 50 units taller
    // than the resting logo.
    EXPECT_NEAR(list.targets[0].bottom, (logo.bottom + screen.offsetY) * screen.scale, 1e-2);
  }
}

// The id is built from parts: the button, then "_param" when the hint names an option, then "_pad"
// while the pad pointer is in use. The last part depends on the live input state, so the same call
// gives a different id once pad mode is on.
TEST_F(PedestalsTest, ClickHintsFollowThePointingDevice) {
  Vyr::InputState& input = root->GetInputState();
  EXPECT_EQ(OrvPedestalLogo::ClickHintId(false, false), "lclick");
  EXPECT_EQ(OrvPedestalLogo::ClickHintId(true, false), "rclick");
  EXPECT_EQ(OrvPedestalLogo::ClickHintId(false, true), "lclick_param");
  input.padMode = 1;
  ++input.cursorUsers;
  EXPECT_EQ(OrvPedestalLogo::ClickHintId(true, false), "rclick_pad");
  EXPECT_EQ(OrvPedestalLogo::ClickHintId(false, true), "lclick_param_pad");
  input.padMode = 0;
  --input.cursorUsers;
}

TEST_F(PedestalsTest, EaseAndWarpStayInTheirBounds) {
  EXPECT_FLOAT_EQ(OrvPedestalEase(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(OrvPedestalEase(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(OrvPedestalEase(1.0f), 1.0f);
  // Samples six columns and five times. The y value is 0.7 of x, so that the two axes are tested
  // with different inputs, and the small tolerance allows for float rounding at the limit.
  for (float x = 0; x < 220; x += 37)
    for (float t = 0; t < 3; t += 0.7f) {
      const Vyr::Point2D<float> w = OrvPedestalLogo::Warp(x, x * 0.7f, t);
      EXPECT_LE(std::fabs(w.x - x), OrvPedestalLogo::kWarp + 1e-4f);
      EXPECT_LE(std::fabs(w.y - x * 0.7f), OrvPedestalLogo::kWarp + 1e-4f);
    }
}

}  // namespace
