// The launcher main menu's own drawing on the OpenGL device (SDL's offscreen driver) from the built
// fonts, pedestal art and English texts, at 1280 x 720 and 1920 x 1080: the credits show their texts
// in the window left of their scroll bar, the opening's skip hint and hold ring show bottom left, the
// skipped opening shows the logo and the pedestals, and an open pedestal its logo and click hints.
// The pictures are written to VYR_TEST_TMP when it is set.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <vector>
#include <string>

#include "engine/gui/gui_button.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/input_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/video_player2.h"
#include "engine/render/video_subtitles.h"
#include "engine/storage/root.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/settings.h"
#include "launcher/menu/credits.h"
#include "launcher/menu/game_intro_player.h"
#include "launcher/menu/letter.h"
#include "launcher/menu/logo.h"
#include "launcher/menu/logo_gate.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/menu/pedestal.h"
#include "launcher/menu/pedestals_manager.h"
#include "launcher/menu/window_game_management.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/tools/content_builder/launcher_content_package.h"
#include "tools/content_builder/dsk_intro_film.h"
#include "tools/content_builder/launcher_pedestal_content.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using LauncherContentTest::Luminance;

// Builds a record with one game that has one option; the slot is not part of it, as the caller
// picks that by the key it stores the record under. Record(4, "Orvenhall Tales", 2,
// OrvGameOptionBuy, false) gives a game with gameId 4, status 2 and the option "Visit the store".
OrvLauncherPedestalInfo Record(int32_t id, const std::string& name, int32_t status, int32_t type, bool current) {
  OrvLauncherGameOption option;
  // The text hangs on one comparison, so a type other than OrvGameOptionLaunch gets the store
  // text, not just OrvGameOptionBuy.
  option.name = type == OrvGameOptionLaunch ? "launch" : "Visit the store";
  option.type = type;
  // The sole option has to be the default one, or the game would have options but none marked as
  // default.
  option.isDefault = true;
  OrvLauncherGameInfo game;
  game.name = name;
  game.gameId = id;
  game.status = status;
  // The braces copy the option as it is now, so its fields have to be filled in before this line;
  // the same holds for the game when it goes into the record below.
  game.options = {option};
  // SkippedMenu passes true for one record only; the tests then ask for that pedestal with
  // GetOwnPedestal.
  game.currentGame = current;
  OrvLauncherPedestalInfo record;
  // Both colours are the same for each record made here, so pedestals differ by slot, name, status
  // and option but not by these two fields.
  record.color = 0xFFE0A050u;
  record.selectColor = 0xFFFFD890u;
  record.games = {game};
  return record;
}

// The fixture the tests below share, with the picture's size fixed at compile time. SetUp puts the
// built content into the root and replaces the menu's hooks with fixed answers, a test makes its
// own menu or credits and draws them through Shoot, and TearDown takes the global state down
// again. Three measures meet here: device pixels (W x H), the 1920 x 1080 design screen, and the
// pedestals' layout units, which BrightInLayout turns into pixels.
template <uint32_t W, uint32_t H>
class LauncherMenuGl : public LauncherContentTest::LauncherGlTest<W, H> {
 protected:
  using Base = LauncherContentTest::LauncherGlTest<W, H>;
  // A class derived from this one cannot name the template parameters W and H, and each TEST_F
  // body belongs to such a class; these constants hand the size on to it.
  static constexpr uint32_t kWidth = W, kHeight = H;
  // The order matters: the device and root first, then the scratch folder, then the content, then
  // the strings and settings that need them, and the drawer and hooks at the end. A failed ASSERT
  // leaves only this function; googletest then skips the test's body but still runs TearDown,
  // which must therefore cope with a half-finished setup.
  void SetUp() override {
    Base::SetUp();
    // A fatal failure inside Base::SetUp returns from that function alone, so it has to be asked
    // for here; without this the lines below would go on with no working device or root. The
    // this-> is needed because the base class depends on W and H, and its members are not found by
    // their bare names.
    if (this->HasFatalFailure()) return;
    // Comes before the first OrvSettings::Instance() below: it drops the current settings and
    // points them at an empty folder, so a resolution or language left by another test or by the
    // user does not reach this one. It also changes the working directory until TearDown.
    this->EnterScratchFolder("launcher_menu_gl");
    // Filled step by step while the root does not know it yet; it is handed over only when the
    // atlas, fonts, pedestal files and both string tables are in it.
    auto* package = new VyrTest::MemoryPackage("launcher content");
    std::string error;
    ASSERT_TRUE(LauncherContentTest::AddAtlasAndFonts(package, error)) << error;
    // One map gathers what the next three builders make, keyed by the name the file gets in the
    // package. A builder that fails leaves its reason in `error`, which goes into the test's
    // message, and no test body runs on partial art.
    std::map<std::string, std::vector<uint8_t>> files;
    ASSERT_TRUE(Vyr::Content::BuildPedestalTextures(CONTENT_FONT, files, error)) << error;
    ASSERT_TRUE(Vyr::Content::BuildLogoGates(files, error)) << error;
    ASSERT_TRUE(Vyr::Content::BuildPedestalEffects(files, error)) << error;
    // Copies the files over in one pass after the last builder is done, in name order, since a
    // std::map iterates by key.
    for (auto& [name, bytes] : files) package->Put(name, bytes);
    // Two tables: the launcher's general texts and the credits' own. They are stored under their
    // bare file names, the same names LoadStrings is given below.
    for (const char* file : {"launcher.utf8", "credits_dsk.utf8"}) {
      const std::string strings = LauncherContentTest::EnglishTexts(file);
      // EnglishTexts reports no error of its own: a stream that did not open simply gives an empty
      // string. Being empty is thus the one sign of a missing file, and the message says which of
      // the two it was.
      ASSERT_FALSE(strings.empty()) << file;
      package->Put(file, strings);
    }
    // Has to stand before LoadStrings, because the two tables are put only into this package and
    // the working directory is now an empty scratch folder.
    this->root->InsertObject(package, Vyr::Root::PACKAGES);
    // A result above zero is demanded for each table by itself, so a broken table stops the setup
    // here instead of turning up later as odd captions in a picture.
    ASSERT_GT(this->root->LoadStrings("launcher.utf8"), 0);
    ASSERT_GT(this->root->LoadStrings("credits_dsk.utf8"), 0);
    // Gives the settings the same size as the device. The film test relies on it: whether the
    // high-resolution film is chosen is compared with the root's height, and the two sizes should
    // not tell different stories.
    OrvSettings::Instance()->SetResolution(static_cast<int32_t>(W), static_cast<int32_t>(H), false);
    OrvSettings::Instance()->SetOSLanguageSeen(true, false);
    // Must be done before a test makes an OrvCredits: its entries are measured with the drawer's
    // fonts as they are built, and the credits test reads the first height straight after the
    // constructor. The fonts are already in the root by now.
    this->UseLauncherDrawer();

    // A reference to the one global set of hooks, so the assignments below change what the menu
    // sees, not a local copy.
    OrvMenuHooks& hooks = GetOrvMenuHooks();
    // Starts from the defaults, so that a hook not set below has its default value and not
    // something left by an earlier test in the same process.
    hooks = OrvMenuHooks{};
    // No application runs around the menu here. The lambda ignores the object and answers false,
    // so nothing takes hold of it on this path and its lifetime stays with the test's own
    // references.
    hooks.insertIntoApp = [](Vyr::Object*) { return false; };
    // The menu has to get along without these two side buttons, and the pictures show none. The
    // return type is written out because a bare nullptr would make the lambda return
    // std::nullptr_t instead of a button pointer.
    hooks.getFeedbackButton = []() -> OrvSideButton* { return nullptr; };
    hooks.getNewsletterButton = []() -> OrvSideButton* { return nullptr; };
    hooks.getAutoStartDone = [] { return false; };
    // Takes the request and drops it, so a menu that hides the cursor changes nothing outside the
    // test.
    hooks.setCursorHidden = [](bool) {};
    hooks.appHoldsMessageBox = [] { return false; };
    // Goes together with the empty string from getPendingInvite: the startup invite counts as
    // dealt with and no other is waiting, so no invite can steer the menu away from the state a
    // test has set up.
    hooks.startupInviteConsumed = [] { return true; };
    hooks.getPendingInvite = [] { return std::string(); };
  }
  // Runs in the reverse order of SetUp. The drawer and the settings go while the device and root
  // still exist, and Base::TearDown comes last. After a SetUp that stopped early the folder paths
  // are still empty, and LeaveScratchFolder skips the steps that would use them.
  void TearDown() override {
    // The lambdas capture nothing and could not dangle, but the hooks are global: without the
    // reset the next test in this process would inherit these fixed answers.
    GetOrvMenuHooks() = OrvMenuHooks{};
    // This hook lives in a second global set that SetUp does not touch. Only this one member is
    // cleared, the rest of that set stays as it is, so that a callback installed during a test
    // does not outlast the objects it belongs to.
    GetOrvLauncherHooks().returnToLauncher = nullptr;
    this->LeaveScratchFolder();
    Base::TearDown();
  }
  // What `draw` draws over the dusk-blue scene, written under `name`.
  template <class Draw>
  Vyr::RgbaImage Shoot(const std::string& name, Draw draw) {
    // Hides the base class's Shoot, which opens a window and lets time pass. This one draws the
    // state exactly as it stands, so a test must bring its objects to the wanted moment
    // beforehand. The checks are EXPECT because ASSERT works only in functions returning void;
    // after a failure the image is still returned and the caller's own checks run.
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    // This colour has a luminance of about 0.034, below the 0.05 that the pedestal tests count
    // from, so bare background adds no pixel to their counts. A brighter colour would break the
    // checks that expect exactly 0 in an empty slot or under a faded pedestal.
    DX8::Clear(false, 1, 0xFF2C3444u);
    draw();
    // Sends out what is still gathered in the batch. Without it the last sprites would be missing
    // from the picture read back below.
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(W, H);
    // Read after the flush and before EndRendering, so that the image holds the frame just drawn.
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, W, H));
    DX8::EndRendering();
    // getenv gives null when the variable is not set, and then no file is written. The size in the
    // name keeps the two fixtures apart, as in launcher_pedestals_1280x720.png, while a name used
    // again within a test, like the three shots of "pedestal_hints", leads to the same file.
    if (const char* folder = std::getenv("VYR_TEST_TMP"))
      RenderTest::WritePng(std::string(folder) + "/launcher_" + name + "_" + std::to_string(W) + "x" +
                               std::to_string(H) + ".png",
                           image);
    return image;
  }
  // The opening skipped: the menu with three pedestals, the game's own in slot 1, shown at once.
  Vyr::StrongRef<OrvMainMenu> SkippedMenu() {
    // The first flag is what sets this menu apart from the one in the opening test, which passes
    // false there and gets the opening with its skip hint. The strong reference is handed to the
    // caller, and the menu lives as long as the test holds it.
    Vyr::StrongRef<OrvMainMenu> menu(new OrvMainMenu("MainMenu", true, false, false));
    OrvPedestalsManager::Records records;
    // The keys are slots, and the tests look for the books at fixed places: 450 to 610 for slot 1,
    // 880 to 1040 for slot 3 and 1310 to 1480 for slot 5, about 215 layout units a slot. Slot 0 is
    // left free on purpose of the check that finds 200 to 380 dark, so moving a record means
    // moving those ranges too.
    records[1] = Record(2, "Duskvane", 3, OrvGameOptionLaunch, true);
    records[3] = Record(1, "Emberwake", 3, OrvGameOptionLaunch, false);
    // The odd one out: it has another status and is not launched but bought, so its option carries
    // the store text.
    records[5] = Record(4, "Orvenhall Tales", 2, OrvGameOptionBuy, false);
    menu->GetPedestals()->BuildPedestals(records);
    // Parks the cursor in the top left corner, far from the books, so that the pictures do not
    // depend on where it was before. The right-click test moves it onto the open book and then
    // puts it back to 5, 5.
    this->root->GetInputState().cursorX = 5;
    this->root->GetInputState().cursorY = 5;
    // 20 frames of 0.1 s are 2 s of menu time. The tests expect each pedestal's visibility to be 1
    // right after this, so a slower fade-in would need more frames here.
    Frames(*menu, 20);
    return menu;
  }
  // `count` frames of a tenth of a second, each updated and drawn, as the program runs them: effects emit
  // only where they were last drawn.
  void Frames(OrvMainMenu& menu, int count) {
    // Time passes only through this loop: 15 frames after Open() make 1.5 s, by which the open
    // pedestal's logoFade has to be 1. Each round begins and ends a frame of its own, so this must
    // not be called from inside the `draw` given to Shoot, which already has a frame open.
    for (int i = 0; i < count; ++i) {
      menu.Update(0.1f);
      // Nothing is cleared and nothing read back: these frames are drawn for their effect on the
      // menu's state, and Shoot clears the target before the picture that counts.
      EXPECT_TRUE(DX8::BeginRendering());
      DX8::SetRenderMode(DX8::RENDER_2D);
      menu.Render(0);
      DX8::FlushBatch(false);
      DX8::EndRendering();
    }
  }
  // Pixels brighter than `threshold` inside a rectangle of the pedestals' layout units.
  static int BrightInLayout(const Vyr::RgbaImage& image, OrvMainMenu& menu, float l, float t, float r, float b,
                            float threshold = 0.3f) {
    // Layout units to the design screen, which the device shows at its own size.
    const Vyr::Point2D<float> lt = menu.GetPedestals()->ToScreen({l, t}), rb = menu.GetPedestals()->ToScreen({r, b});
    // One factor serves both axes because both sizes are 16:9 like the design screen: at 1280 x
    // 720 it is 2/3, both from 1280/1920 and from 720/1080, and a design x of 960 lands on pixel
    // column 640.
    const float s = Base::Scale();
    // A layout rectangle may begin left of or above the screen, and turning a negative float into
    // an unsigned number is undefined, hence the clamp to 0. The far corner is not clamped here
    // and must not be negative; beyond the picture, Bright itself stops at W and H. Fractions are
    // cut off, so 1173.3 becomes 1173.
    return Bright(image, static_cast<uint32_t>(std::max(0.0f, lt.x * s)), static_cast<uint32_t>(std::max(0.0f, lt.y * s)),
                  static_cast<uint32_t>(rb.x * s), static_cast<uint32_t>(rb.y * s), threshold);
  }
  // Pixels brighter than `threshold` inside the rectangle.
  static int Bright(const Vyr::RgbaImage& image, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                    float threshold = 0.5f) {
    // Counts pixels, not a share of the area. The same rectangle covers 4/9 as many pixels at 720
    // as at 1080, 200 instead of 450 for example, so a lower limit in a test has to be one the
    // smaller picture can reach.
    int count = 0;
    // The right and bottom edges do not belong to the rectangle, and an empty or reversed one
    // gives 0. The comparison is strict and alpha plays no part: at the default threshold of 0.5 a
    // grey of level 188 counts and one of level 187 does not.
    for (uint32_t y = y0; y < y1 && y < H; ++y)
      for (uint32_t x = x0; x < x1 && x < W; ++x)
        if (Luminance(image.Pixel(x, y)) > threshold) ++count;
    return count;
  }
};

#define LAUNCHER_MENU_SHOTS(Fixture)                                                                        \
  TEST_F(Fixture, TheCreditsShowTheirTextsLeftOfTheirScrollBar) {                                         \
    Vyr::StrongRef<OrvCredits> credits(new OrvCredits("Credits"));                                        \
    ASSERT_FALSE(credits->GetEntries().empty());                                                          \
    EXPECT_GT(credits->GetEntries()[0].height, 0.0f) << "measured with the drawer's fonts";               \
    credits->Show();                                                                                      \
    for (int i = 0; i < 50; ++i) credits->Update(0.1f);                                                   \
    const Vyr::RgbaImage image = Shoot("credits", [&] { credits->Render(0); });                           \
    LauncherContentTest::ExpectGolden(image, "credits");                                                  \
    EXPECT_GT(Bright(image, 40, 0, this->kWidth * 5 / 6, this->kHeight), 200) << "credit texts";          \
    const float sc = static_cast<float>(this->kWidth) / 1920.0f;                                          \
    EXPECT_GT(Bright(image, static_cast<uint32_t>(1760 * sc), static_cast<uint32_t>(300 * sc),             \
                     static_cast<uint32_t>(1779 * sc), static_cast<uint32_t>(700 * sc), 0.02f),           \
              50)                                                                                         \
        << "the scroll bar stands upright at the right";                                                  \
    const int before = DX8::GraphicsState.postProcessNextFrame;                                           \
    EXPECT_EQ(credits->HoldsPostProcess(), DX8::ShadersSupported()) << "the menu behind fades";           \
    credits->Hide();                                                                                      \
    for (int i = 0; i < 11; ++i) credits->Update(0.1f);                                                   \
    EXPECT_FALSE(credits->IsVisible());                                                                   \
    EXPECT_FALSE(credits->HoldsPostProcess());                                                            \
    EXPECT_EQ(DX8::GraphicsState.postProcessNextFrame, before - (DX8::ShadersSupported() ? 1 : 0));       \
  }                                                                                                       \
  TEST_F(Fixture, TheLargeInterfaceSetsTheCreditsInItsOwnLargerFonts) {                                   \
    auto* fonts = new VyrTest::MemoryPackage("large fonts");                                              \
    for (const auto& [stem, pixels] : {std::pair<std::string, int>{"fonts\\tiresias20pt", 27},             \
                                       std::pair<std::string, int>{"fonts\\tiresias17pt", 23}}) {          \
      Vyr::Content::BitmapFontFiles font;                                                                 \
      std::string error;                                                                                  \
      ASSERT_TRUE(Vyr::Content::BuildBitmapFont(CONTENT_FONT, pixels, stem + ".vyr", stem + ".tga", font, error)) \
          << error;                                                                                       \
      fonts->Put(stem + ".vyr", font.fontTree);                                                           \
      fonts->Put(stem + ".tga", font.image);                                                              \
      fonts->Put(stem + ".tga_ex", font.spriteTable);                                                     \
    }                                                                                                     \
    this->root->InsertObject(fonts, Vyr::Root::PACKAGES);                                                 \
    Vyr::StrongRef<OrvCredits> normal(new OrvCredits("Credits"));                                         \
    OrvSettings::Instance()->SetBigUI(true);                                                              \
    Vyr::StrongRef<OrvCredits> large(new OrvCredits("Credits"));                                          \
    OrvSettings::Instance()->SetBigUI(false);                                                             \
    ASSERT_FALSE(normal->GetEntries().empty());                                                           \
    ASSERT_EQ(large->GetEntries().size(), normal->GetEntries().size());                                   \
    /* The headers keep the size of the drawer's largest font; names and descriptions grow. */           \
    for (size_t i = 0; i < normal->GetEntries().size(); ++i)                                              \
      if (normal->GetEntries()[i].kind == OrvCredits::NAMES) {                                            \
        EXPECT_GT(large->GetEntries()[i].height, normal->GetEntries()[i].height) << i;                    \
      }                                                                                                   \
  }                                                                                                       \
  TEST_F(Fixture, TheOpeningShowsTheSkipHintAndTheHoldRing) {                                             \
    Vyr::StrongRef<OrvMainMenu> menu(new OrvMainMenu("Menu", false, false, false));                       \
    Vyr::InputState& input = this->root->GetInputState();                                                 \
    input.keys[0x41] = Vyr::KEY_HELD;                                                                     \
    for (int i = 0; i < 3; ++i) menu->Update(0.1f);                                                       \
    input.keys[0x41] = 0;                                                                                 \
    const Vyr::RgbaImage image = Shoot("menu_skip_hint", [&] { menu->Render(0); });                       \
    const uint32_t H = this->kHeight;                                                                     \
    const float s = static_cast<float>(H) / 1080.0f;                                                      \
    EXPECT_GT(Bright(image, static_cast<uint32_t>(60 * s), H - static_cast<uint32_t>(60 * s),             \
                     static_cast<uint32_t>(360 * s), H),                                                  \
              20)                                                                                         \
        << "hint text";                                                                                   \
    /* The ring is white at half opacity: dimmer than the text. */                                        \
    EXPECT_GT(Bright(image, 0, H - static_cast<uint32_t>(55 * s), static_cast<uint32_t>(55 * s), H, 0.1f), \
              10)                                                                                         \
        << "hold ring";                                                                                   \
  }

// These tests start from SkippedMenu; those that look at the open book call Open() and run 15
// frames first, as the logo is still fading in before that. Hint rows are measured up from
// logo.bottom: the name at 160 to 115, the left-click line at 110 to 90, the right-click line at
// 90 to 70, each hint vanishing with its own callback. The right click is pressed for a single
// Update and then released, and `held` keeps the window alive until it is detached. A launching
// book is drawn even at visibility 0.
#define LAUNCHER_PEDESTAL_SHOTS(Fixture)                                                                   \
  TEST_F(Fixture, TheSkippedOpeningShowsTheLogoAndThePedestalsWithTheirBooks) {                          \
    Vyr::StrongRef<OrvMainMenu> menu = this->SkippedMenu();                                              \
    ASSERT_EQ(menu->GetPedestals()->Pedestals().size(), 3u);                                             \
    for (OrvPedestal* p : menu->GetPedestals()->Pedestals()) EXPECT_FLOAT_EQ(p->visibility, 1.0f);       \
    ASSERT_NE(menu->GetLogo(), nullptr);                                                                 \
    EXPECT_TRUE(menu->GetLogo()->lettersActive);                                                         \
    const Vyr::RgbaImage image = this->Shoot("pedestals", [&] { menu->Render(0); });                     \
    LauncherContentTest::ExpectGolden(image, "pedestals");                                               \
    /* Each book and column stands at its slot; the empty slots stay dark. */                            \
    EXPECT_GT(this->BrightInLayout(image, *menu, 450, 570, 610, 650, 0.05f), 50) << "the game's book";   \
    EXPECT_GT(this->BrightInLayout(image, *menu, 880, 570, 1040, 650, 0.05f), 50) << "slot 3's book";    \
    EXPECT_GT(this->BrightInLayout(image, *menu, 1310, 570, 1480, 650, 0.05f), 50) << "slot 5's book";   \
    EXPECT_EQ(this->BrightInLayout(image, *menu, 200, 400, 380, 900, 0.05f), 0) << "slot 0 is empty";    \
    EXPECT_GT(this->BrightInLayout(image, *menu, 600, 150, 1400, 260), 200) << "the logo's letters";     \
  }                                                                                                      \
  TEST_F(Fixture, EveryPedestalAndTheLogoFindTheirEffects) {                                             \
    Vyr::StrongRef<OrvMainMenu> menu = this->SkippedMenu();                                              \
    for (OrvPedestal* p : menu->GetPedestals()->Pedestals()) {                                           \
      EXPECT_TRUE(p->glowEffect.HasEffect()) << p->GetName();                                            \
      EXPECT_TRUE(p->stateEffect.HasEffect()) << p->GetName();                                           \
      EXPECT_TRUE(p->dustEffect.HasEffect()) << p->GetName();                                            \
    }                                                                                                    \
    OrvPedestal* own = menu->GetPedestals()->GetOwnPedestal();                                           \
    EXPECT_TRUE(own->launchEffect.HasEffect());                                                          \
    EXPECT_FALSE(own->launchEffect.visible) << "the corruption waits for the launch";                    \
    own->Open();                                                                                         \
    this->Frames(*menu, 15);                                                                             \
    EXPECT_GT(own->glowEffect.instance->particleCount, 0u) << "the open book glows";                     \
    /* An effect updated before it was ever drawn has no place yet and emits nothing. */                 \
    OrvPedestalEffect glow;                                                                              \
    glow.Load("effects\\book_glow_fx.vyr", true);                                                        \
    for (int i = 0; i < 10; ++i) glow.Advance(0.1f);                                                     \
    EXPECT_EQ(glow.instance->particleCount, 0u);                                                         \
    Vyr::StrongRef<OrvLogo> logo(new OrvLogo("OrvLogo"));                                                \
    OrvLogoGate* gate = logo->GetMainGate();                                                             \
    ASSERT_NE(gate, nullptr);                                                                            \
    EXPECT_TRUE(gate->dust.HasEffect());                                                                 \
    EXPECT_TRUE(gate->tracerEffect.HasEffect());                                                         \
  }                                                                                                      \
  TEST_F(Fixture, AnOpenPedestalShowsItsLogoNameAndClickHints) {                                         \
    Vyr::StrongRef<OrvMainMenu> menu = this->SkippedMenu();                                              \
    OrvPedestal* own = menu->GetPedestals()->GetOwnPedestal();                                           \
    ASSERT_NE(own, nullptr);                                                                             \
    own->Open();                                                                                         \
    this->Frames(*menu, 15);                                                                             \
    EXPECT_FLOAT_EQ(own->logoFade, 1.0f);                                                                \
    const Vyr::RgbaImage image = this->Shoot("pedestal_open", [&] { menu->Render(0); });                 \
    LauncherContentTest::ExpectGolden(image, "pedestal_open");                                           \
    const OrvPedestalLogo& logo = *own->Logos()[0];                                                      \
    EXPECT_GT(this->BrightInLayout(image, *menu, logo.left, logo.top - 10, logo.right, logo.top + 80), 100) \
        << "logo";                                                                                       \
    EXPECT_GT(this->BrightInLayout(image, *menu, logo.left, logo.bottom - 110, logo.right, logo.bottom - 40, 0.5f), \
              20)                                                                                        \
        << "the click hints";                                                                            \
  }                                                                                                      \
  TEST_F(Fixture, ARightClickOnTheOpenBookShowsTheGamesWindowOverThePedestals) {                        \
    Vyr::StrongRef<OrvGUILayer> layer(new OrvGUILayer());                                               \
    Vyr::StrongRef<OrvMainMenu> menu = this->SkippedMenu();                                              \
    OrvPedestalsManager* pedestals = menu->GetPedestals();                                               \
    OrvPedestal* own = pedestals->GetOwnPedestal();                                                      \
    ASSERT_NE(own, nullptr);                                                                             \
    own->Open();                                                                                         \
    this->Frames(*menu, 15);                                                                             \
    Vyr::InputState& input = this->root->GetInputState();                                                \
    const Vyr::Point2D<float> body = pedestals->ToScreen(own->BodyCentre());                             \
    input.cursorX = static_cast<int32_t>(body.x);                                                        \
    input.cursorY = static_cast<int32_t>(body.y);                                                        \
    input.keys[0x02] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;                                                 \
    menu->Update(0.1f);                                                                                  \
    input.keys[0x02] = 0;                                                                                \
    input.blocked = 0;                                                                                   \
    OrvWindowGameManagement* window = nullptr;                                                           \
    for (Vyr::AppObject* w : layer->Windows().Members())                                                 \
      if (auto* found = Vyr::Cast<OrvWindowGameManagement>(w)) window = found;                           \
    ASSERT_NE(window, nullptr);                                                                          \
    Vyr::StrongRef<OrvWindowGameManagement> held(window);                                                \
    EXPECT_EQ(window->GetDisplayLabel(), this->root->GetStringTable().GetString("product_dsk"));         \
    auto* replay = Vyr::Cast<Vyr::GUIButton>(window->FindObject("btn_replay_intro", nullptr, Vyr::GUIWidget::WIDGETS)); \
    ASSERT_NE(replay, nullptr);                                                                          \
    EXPECT_EQ(replay->GetDisplayLabel().find("String not found"), std::string::npos);                    \
    input.cursorX = input.cursorY = 5;                                                                   \
    window->SetState(Vyr::GUIFrame::OPEN);                                                               \
    window->SetProgress(1);                                                                              \
    for (int i = 0; i < 4; ++i) window->UpdateWidget(0.5f, {});                                          \
    const Vyr::Point3D<float> at = window->GetPosition();                                                \
    EXPECT_GE(at.y, 0.0f);                                                                               \
    EXPECT_LE(at.y + window->GetSize().y, 1080.0f);                                                      \
    const Vyr::RgbaImage image = this->Shoot("pedestal_options", [&] {                                   \
      menu->Render(0);                                                                                   \
      DX8::FlushBatch(false);                                                                            \
      window->RenderWidget(0, {}, 0);                                                                    \
    });                                                                                                  \
    const float s = Base::Scale();                                                                       \
    EXPECT_GT(this->Bright(image, static_cast<uint32_t>((at.x + 41) * s), static_cast<uint32_t>((at.y + 66) * s), \
                           static_cast<uint32_t>((at.x + 371) * s), static_cast<uint32_t>((at.y + 121) * s), 0.5f), \
              20)                                                                                        \
        << "the replay button's caption";                                                                \
    window->DetachFromParents();                                                                         \
  }                                                                                                      \
  TEST_F(Fixture, HintLinesFollowTheLogosCallbacks) {                                                    \
    Vyr::StrongRef<OrvMainMenu> menu = this->SkippedMenu();                                              \
    OrvPedestal* own = menu->GetPedestals()->GetOwnPedestal();                                           \
    own->Open();                                                                                         \
    this->Frames(*menu, 15);                                                                             \
    OrvPedestalLogo& logo = *own->Logos()[0];                                                            \
    auto rows = [&] {                                                                                    \
      const Vyr::RgbaImage image = this->Shoot("pedestal_hints", [&] { menu->Render(0); });              \
      const float w = logo.bottom;                                                                       \
      return std::array<int, 3>{                                                                         \
          this->BrightInLayout(image, *menu, logo.left, w - 160, logo.right, w - 115, 0.5f),             \
          this->BrightInLayout(image, *menu, logo.left, w - 110, logo.right, w - 90, 0.5f),              \
          this->BrightInLayout(image, *menu, logo.left, w - 90, logo.right, w - 70, 0.5f)};              \
    };                                                                                                   \
    std::array<int, 3> both = rows();                                                                    \
    EXPECT_GT(both[0], 20) << "name";                                                                    \
    EXPECT_GT(both[1], 10) << "left-click hint";                                                         \
    EXPECT_GT(both[2], 10) << "right-click hint, 20 units below";                                        \
    logo.secondary = nullptr;                                                                            \
    std::array<int, 3> one = rows();                                                                     \
    EXPECT_GT(one[1], 10);                                                                               \
    EXPECT_EQ(one[2], 0);                                                                                \
    logo.primary = nullptr;                                                                              \
    std::array<int, 3> none = rows();                                                                    \
    EXPECT_GT(none[0], 20);                                                                              \
    EXPECT_EQ(none[1], 0);                                                                               \
    EXPECT_EQ(none[2], 0);                                                                               \
  }                                                                                                      \
  TEST_F(Fixture, TheLaunchingBookOutlivesThePedestalsFade) {                                            \
    Vyr::StrongRef<OrvMainMenu> menu = this->SkippedMenu();                                              \
    OrvPedestal* own = menu->GetPedestals()->GetOwnPedestal();                                           \
    own->visibility = 0.0f;                                                                              \
    const Vyr::RgbaImage faded = this->Shoot("pedestal_faded", [&] { menu->Render(0); });                \
    EXPECT_EQ(this->BrightInLayout(faded, *menu, 450, 570, 610, 650, 0.05f), 0);                         \
    own->launching = true;                                                                               \
    own->launchTimer1 = own->launchTimer2 = 2.0f;                                                        \
    const Vyr::RgbaImage launching = this->Shoot("pedestal_launching", [&] { menu->Render(0); });        \
    EXPECT_GT(this->BrightInLayout(launching, *menu, 450, 570, 610, 650, 0.05f), 50);                    \
    own->launching = false;                                                                              \
  }

// The logo needs Start, SkipToEnd and one Update before its letters are measured. The emblem is
// centred 25 units left of the picture's middle: in a picture 1000 wide an emblem 100 wide would
// span 425 to 525, and the first word must end by 425. For the film, both the package and its
// strings have to be in the root before Setup, which looks the clips up by name. Whether the
// high-resolution film is taken depends on the height, so the test follows the player's choice and
// asks for the fallback clip only then.
#define LAUNCHER_LOGO_AND_FILM(Fixture)                                                                    \
  TEST_F(Fixture, TheLogosWordStandsInsideItsPictureWithTheEmblemBetweenTheWords) {                      \
    Vyr::StrongRef<OrvLogo> logo(new OrvLogo("OrvLogo"));                                               \
    logo->Start();                                                                                       \
    logo->SkipToEnd();                                                                                   \
    logo->Update(0.1f);                                                                                  \
    Vyr::Texture* texture = Vyr::TextureManager::Get()->GetTexture("textures\\orv_logo.tex", true);      \
    ASSERT_NE(texture, nullptr);                                                                         \
    ASSERT_GT(logo->clipWidth, 0);                                                                       \
    const float clipW = static_cast<float>(logo->clipWidth), clipH = static_cast<float>(logo->clipHeight); \
    /* Each letter's cell (anchored at its top left) inside the picture, the word inside the screen. */ \
    float wordLeft = 1e9f, wordRight = -1e9f;                                                            \
    for (int k = 0; k < 12; ++k) {                                                                       \
      SCOPED_TRACE(testing::Message() << "letter " << k);                                               \
      const OrvLetter& letter = *logo->letters[k];                                                       \
      const Vyr::SpriteRecord& s = texture->GetSprite(static_cast<uint32_t>(letter.sprite));             \
      EXPECT_GE(letter.pos.x, 0.0f);                                                                     \
      EXPECT_LE(letter.pos.x + s.width, clipW) << "past the picture's right edge";                       \
      EXPECT_LE(letter.pos.y + s.height, clipH);                                                         \
      wordLeft = std::min(wordLeft, logo->pos.x + letter.pos.x);                                         \
      wordRight = std::max(wordRight, logo->pos.x + letter.pos.x + s.width);                             \
    }                                                                                                    \
    EXPECT_GE(wordLeft, 0.0f);                                                                           \
    EXPECT_LE(wordRight, 1920.0f);                                                                       \
    /* The emblem at the picture's middle, clear of the last letter of the first word and the first */  \
    /* of the second. */                                                                                 \
    const Vyr::SpriteRecord& emblem = texture->GetSprite(18);                                            \
    const float emblemX = clipW / 2 - 25;                                                                \
    const Vyr::SpriteRecord& last = texture->GetSprite(static_cast<uint32_t>(logo->letters[5]->sprite));  \
    EXPECT_GE(emblemX - emblem.width / 2.0f, logo->letters[5]->pos.x + last.width) << "over the first word"; \
    EXPECT_LE(emblemX + emblem.width / 2.0f, logo->letters[7]->pos.x) << "over the second word";       \
  }                                                                                                      \
  TEST_F(Fixture, TheGamesIntroFilmPlaysWithItsMusicNameAndSubtitles) {                                  \
    std::map<std::string, std::vector<uint8_t>> film;                                                    \
    std::string error;                                                                                   \
    ASSERT_TRUE(Vyr::Content::BuildDskIntroFilm(film, error)) << error;                                  \
    auto* package = new VyrTest::MemoryPackage("dsk film");                                             \
    for (auto& [name, bytes] : film) package->Put(name, bytes);                                          \
    const std::string subtitles = LauncherContentTest::EnglishTexts("dsk_intro.utf8");                  \
    ASSERT_FALSE(subtitles.empty());                                                                     \
    package->Put("dsk_intro.utf8", subtitles);                                                           \
    this->root->InsertObject(package, Vyr::Root::PACKAGES);                                              \
    ASSERT_GT(this->root->LoadStrings("dsk_intro.utf8"), 0);                                             \
    /* The names the game's pedestal forms from its codename. */                                        \
    Vyr::StrongRef<OrvGameIntroPlayer> intro(new OrvGameIntroPlayer("intro"));                          \
    intro->Setup("dsk", "orv_dsk_hd.ogv", "orv_dsk.ogv", "", "orv_dsk.ogg", "dsk_intro");              \
    EXPECT_FALSE(intro->HasNoMovie());                                                                   \
    EXPECT_FALSE(this->log->Contains("no intro movie")) << "the film is there";                         \
    ASSERT_NE(intro->GetPlayer(), nullptr);                                                              \
    ASSERT_NE(intro->GetPlayer()->GetClip(), nullptr);                                                   \
    EXPECT_EQ(intro->IsHighResolution(),                                                                 \
              Vyr::Root::Get()->GetSettings().height >= OrvGameIntroPlayer::kHDMinHeight);               \
    if (intro->IsHighResolution()) {                                                                     \
      ASSERT_NE(intro->GetFallbackPlayer(), nullptr);                                                    \
      EXPECT_NE(intro->GetFallbackPlayer()->GetClip(), nullptr) << "the ordinary film decodes alongside"; \
    }                                                                                                    \
    ASSERT_NE(intro->GetSubtitles(), nullptr);                                                           \
    EXPECT_GE(intro->GetSubtitles()->GetCues().size(), 2u);                                              \
    EXPECT_GT(intro->GetPlayer()->GetClip()->GetDuration(), 5.0f) << "long enough to be seen";          \
  }

// TEST_F builds a class name out of the fixture's name, and the comma in LauncherMenuGl<1280, 720>
// would split the macro's arguments, so each size needs a plain name of its own. At this size
// design units shrink to 2/3: the scroll bar's strip from 1760 to 1779 becomes columns 1173 to
// 1185.
class LauncherMenu720 : public LauncherMenuGl<1280, 720> {};
// Here one design unit is one pixel. A further size should be 16:9 as well, because Scale() is
// taken from the width alone.
class LauncherMenu1080 : public LauncherMenuGl<1920, 1080> {};
// Eleven tests at two sizes make 22. The golden pictures "credits", "pedestals" and
// "pedestal_open" exist per size, so a new size needs a class, three more lines here and three
// golden files. The permitted number of differing pixels follows the size: 1280 x 720 / 2000 gives
// 460, and 1920 x 1080 / 2000 gives 1036, both rounded down.
LAUNCHER_MENU_SHOTS(LauncherMenu720)
LAUNCHER_MENU_SHOTS(LauncherMenu1080)
LAUNCHER_PEDESTAL_SHOTS(LauncherMenu720)
LAUNCHER_PEDESTAL_SHOTS(LauncherMenu1080)
LAUNCHER_LOGO_AND_FILM(LauncherMenu720)
LAUNCHER_LOGO_AND_FILM(LauncherMenu1080)

}  // namespace
