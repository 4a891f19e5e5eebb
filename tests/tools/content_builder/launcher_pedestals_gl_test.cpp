// The launcher main menu's pedestals on the OpenGL device (SDL's offscreen driver) from the built
// pedestal art, fonts and English texts, at 1280 x 720 and 1920 x 1080: the opening skipped with
// the logo and the pedestals standing, and the game's pedestal open with its logo and click hints. The pictures
// are written to VYR_TEST_TMP when it is set.
#include <cstdlib>
#include <string>

#include "engine/render/rgba_image.h"
#include "engine/storage/input_state.h"
#include "launcher/gui/settings.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/menu_hooks.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/tools/content_builder/launcher_content_package.h"
#include "tools/content_builder/launcher_pedestal_content.h"

namespace {

using LauncherContentTest::Luminance;

// Builds a record with a single game that has a single default option, so each pedestal in these
// tests offers exactly one action. The colours are the same for every record.
OrvLauncherPedestalInfo Record(int32_t id, const std::string& name, int32_t status, int32_t type, bool current) {
  OrvLauncherGameOption option;
  // Only OrvGameOptionLaunch gets the name "launch"; every other type passed in gets the store
  // text, as the OrvGameOptionBuy record in SetUp does.
  option.name = type == OrvGameOptionLaunch ? "launch" : "Visit the store";
  option.type = type;
  option.isDefault = true;
  OrvLauncherGameInfo game;
  game.name = name;
  game.gameId = id;
  game.status = status;
  game.options = {option};
  game.currentGame = current;
  OrvLauncherPedestalInfo record;
  record.color = 0xFFE0A050u;
  record.selectColor = 0xFFFFD890u;
  record.games = {game};
  return record;
}

template <uint32_t W, uint32_t H>
class LauncherPedestalsGl : public LauncherContentTest::LauncherGlTest<W, H> {
 protected:
  using Base = LauncherContentTest::LauncherGlTest<W, H>;
  static constexpr uint32_t kWidth = W, kHeight = H;
  void SetUp() override {
    Base::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so this one has to stop by
    // itself before it uses what the base was to prepare.
    if (this->HasFatalFailure()) return;
    this->EnterScratchFolder("launcher_pedestals_gl");
    auto* package = new VyrTest::MemoryPackage("launcher content");
    std::string error;
    ASSERT_TRUE(LauncherContentTest::AddAtlasAndFonts(package, error)) << error;
    // Both builders add to the same map, whose keys become the file names in the package.
    std::map<std::string, std::vector<uint8_t>> files;
    ASSERT_TRUE(Vyr::Content::BuildPedestalTextures(CONTENT_FONT, files, error)) << error;
    ASSERT_TRUE(Vyr::Content::BuildLogoGates(files, error)) << error;
    for (auto& [name, bytes] : files) package->Put(name, bytes);
    const std::string strings = LauncherContentTest::EnglishTexts("launcher.utf8");
    ASSERT_FALSE(strings.empty());
    package->Put("launcher.utf8", strings);
    // The package must be full and in the root before LoadStrings asks for launcher.utf8 by name.
    this->root->InsertObject(package, Vyr::Root::PACKAGES);
    ASSERT_GT(this->root->LoadStrings("launcher.utf8"), 0);
    OrvSettings::Instance()->SetResolution(static_cast<int32_t>(W), static_cast<int32_t>(H), false);
    OrvSettings::Instance()->SetOSLanguageSeen(true, false);
    this->UseLauncherDrawer();

    OrvMenuHooks& hooks = GetOrvMenuHooks();
    // The hooks are one shared object, so they are emptied before the test's answers go in. They
    // are in place before the menu is built and stay until TearDown has released it.
    hooks = OrvMenuHooks{};
    // Returning the fallback leaves every custom setting at the default its caller passes.
    hooks.customSetting = [](const std::string&, int fallback) { return fallback; };
    hooks.hasConnectLobby = [] { return false; };
    hooks.setReturnToLauncher = [](void (*)()) {};
    hooks.insertIntoApp = [](Vyr::Object*) { return false; };
    hooks.getFeedbackButton = []() -> OrvSideButton* { return nullptr; };
    hooks.getNewsletterButton = []() -> OrvSideButton* { return nullptr; };
    hooks.getAutoStartDone = [] { return true; };
    hooks.setCursorHidden = [](bool) {};
    hooks.appHoldsMessageBox = [] { return false; };
    hooks.startupInviteConsumed = [] { return true; };
    hooks.getPendingInvite = [] { return std::string(); };

    // The opening skipped: the menu with three pedestals, the game's own in slot 1.
    menu = new OrvMainMenu("MainMenu", true, false, false);
    OrvPedestalsManager::Records records;
    // The keys are slot numbers, not game ids: slots 1, 3 and 5 hold ids 2, 1 and 4. Only this
    // record is marked as the current game, and the open pedestal test needs one such record for
    // GetOwnPedestal.
    records[1] = Record(2, "Duskvane", 3, OrvGameOptionLaunch, true);
    records[3] = Record(1, "Emberwake", 3, OrvGameOptionLaunch, false);
    records[5] = Record(4, "Orvenhall Tales", 2, OrvGameOptionBuy, false);
    menu->GetPedestals()->BuildPedestals(records);
    // The cursor is parked in the top left corner, away from the areas the tests measure.
    this->root->GetInputState().cursorX = 5;
    this->root->GetInputState().cursorY = 5;
    // Twenty steps of 0.1 make two seconds of menu time, after which the first test expects every
    // pedestal at visibility 1.
    for (int i = 0; i < 20; ++i) menu->Update(0.1f);
  }
  void TearDown() override {
    // The menu goes first, while its hooks and the base fixture's root still exist; the base is
    // torn down last.
    menu.Reset();
    GetOrvMenuHooks() = OrvMenuHooks{};
    this->LeaveScratchFolder();
    Base::TearDown();
  }
  // Draws one frame of the menu and reads it back. It uses EXPECT because a Google Test ASSERT
  // cannot be used in a function that returns a value.
  Vyr::RgbaImage Shoot(const std::string& name) {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    menu->Render(0);
    // Draws still waiting in the batch must reach the target before the copy below, or they would
    // be absent from the picture.
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(W, H);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, W, H));
    DX8::EndRendering();
    // With the variable unset nothing is written. Otherwise the name carries the size, as in
    // launcher_pedestals_1280x720.png.
    if (const char* folder = std::getenv("VYR_TEST_TMP"))
      RenderTest::WritePng(std::string(folder) + "/launcher_" + name + "_" + std::to_string(W) + "x" +
                               std::to_string(H) + ".png",
                           image);
    return image;
  }
  // Pixels brighter than `threshold` inside a rectangle of layout units.
  int Bright(const Vyr::RgbaImage& image, float l, float t, float r, float b, float threshold = 0.3f) {
    // Layout units to the design screen, which the device shows at its own size.
    OrvPedestalsManager* m = menu->GetPedestals();
    Vyr::Point2D<float> lt = m->ToScreen({l, t}), rb = m->ToScreen({r, b});
    const float s = Base::Scale();
    lt = {lt.x * s, lt.y * s};
    rb = {rb.x * s, rb.y * s};
    int count = 0;
    // The lower bounds are raised to 0 before the cast, as converting a negative float to an
    // unsigned type is undefined. The upper bounds stop at the image's edge, so a rectangle wholly
    // outside counts 0.
    for (uint32_t y = static_cast<uint32_t>(std::max(0.0f, lt.y)); y < std::min<float>(H, rb.y); ++y)
      for (uint32_t x = static_cast<uint32_t>(std::max(0.0f, lt.x)); x < std::min<float>(W, rb.x); ++x)
        if (Luminance(image.Pixel(x, y)) > threshold) ++count;
    return count;
  }
  Vyr::StrongRef<OrvMainMenu> menu;
};

// The tests are a macro so that both sizes run the same checks. The books are counted at the low
// threshold 0.05, and the same threshold makes the zero for slot 0 strict. The second test opens
// the game's own pedestal and runs 15 steps of 0.1, or 1.5 seconds, before it expects a full logo
// fade. It then measures two bands placed from the logo's own rectangle: 90 units high around its
// top edge, and 70 units high above its bottom edge for the hints.
#define LAUNCHER_PEDESTAL_SHOTS(Fixture)                                                                   \
  TEST_F(Fixture, TheSkippedOpeningShowsThePedestalsWithTheirBooks) {                                    \
    ASSERT_EQ(this->menu->GetPedestals()->Pedestals().size(), 3u);                                       \
    for (OrvPedestal* p : this->menu->GetPedestals()->Pedestals()) EXPECT_FLOAT_EQ(p->visibility, 1.0f); \
    const Vyr::RgbaImage image = this->Shoot("pedestals");                                               \
    /* Each book and column stands at its slot; the empty slots stay dark. */                            \
    EXPECT_GT(this->Bright(image, 450, 570, 610, 650, 0.05f), 50) << "the game's book";                  \
    EXPECT_GT(this->Bright(image, 880, 570, 1040, 650, 0.05f), 50) << "slot 3's book";                   \
    EXPECT_GT(this->Bright(image, 1310, 570, 1480, 650, 0.05f), 50) << "slot 5's book";                  \
    EXPECT_EQ(this->Bright(image, 200, 400, 380, 900, 0.05f), 0) << "slot 0 is empty";                   \
  }                                                                                                      \
  TEST_F(Fixture, AnOpenPedestalShowsItsLogoNameAndClickHints) {                                         \
    OrvPedestal* own = this->menu->GetPedestals()->GetOwnPedestal();                                     \
    ASSERT_NE(own, nullptr);                                                                             \
    own->Open();                                                                                         \
    for (int i = 0; i < 15; ++i) this->menu->Update(0.1f);                                               \
    EXPECT_FLOAT_EQ(own->logoFade, 1.0f);                                                                \
    const Vyr::RgbaImage image = this->Shoot("pedestal_open");                                           \
    const OrvPedestalLogo& logo = *own->Logos()[0];                                                      \
    EXPECT_GT(this->Bright(image, logo.left, logo.top - 10, logo.right, logo.top + 80), 100) << "logo";  \
    EXPECT_GT(this->Bright(image, logo.left, logo.bottom - 110, logo.right, logo.bottom - 40, 0.5f), 20)  \
        << "the click hints";                                                                            \
  }

// TEST_F pastes the fixture's name into a class name, so each size needs a plain named class in
// place of the template with its arguments.
class LauncherPedestals720 : public LauncherPedestalsGl<1280, 720> {};
class LauncherPedestals1080 : public LauncherPedestalsGl<1920, 1080> {};
LAUNCHER_PEDESTAL_SHOTS(LauncherPedestals720)
LAUNCHER_PEDESTAL_SHOTS(LauncherPedestals1080)

}  // namespace
