// The launcher main menu's background video, avatar button and menu window drawn for real on the
// OpenGL device (SDL's offscreen driver) from the videos, frame, atlas, fonts, avatar picture and
// English texts the content builder makes, at 1280 x 720 and 1920 x 1080: the loop covers the
// screen, the window's buttons show their captions and the profile's name, and no text shows a
// missing string id. The pictures are written to VYR_TEST_TMP when it is set.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/gui/gui_button.h"
#include "engine/render/rgba_image.h"
#include "engine/render/video_manager.h"
#include "engine/render/video_player2.h"
#include "engine/storage/save_manager2.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/settings.h"
#include "launcher/menu/menu_avatar_button.h"
#include "launcher/menu/menu_background.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/menu/window_menu.h"
#include "platform/win32/internet_state.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/tools/content_builder/launcher_content_package.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/launcher_menu_content.h"

namespace {

using LauncherContentTest::Luminance;

// Fixture for the launcher menu's picture tests, with the screen size as template parameters so
// that one body serves each size. SetUp builds the content in memory and prepares the settings,
// save manager, profile, hooks and GUI layer. The helpers then step the background video, draw
// into a W x H picture and measure its brightness. Much of what it sets up is global state, so
// TearDown has to undo it before the next test.
template <uint32_t W, uint32_t H>
class LauncherMenuWindowGl : public LauncherContentTest::LauncherGlTest<W, H> {
 protected:
  using Base = LauncherContentTest::LauncherGlTest<W, H>;
  // The test bodies sit in classes derived from this template, where the names W and H are not
  // visible, so the size is repeated as members.
  static constexpr uint32_t kWidth = W, kHeight = H;
  // The order matters: content goes into the package before the strings are read from it, the save
  // path is set before a profile is created, and the hooks are in place before the layer exists.
  // An ASSERT that fails here ends SetUp at once and the test body is not run.
  void SetUp() override {
    Base::SetUp();
    // A fatal failure inside the base SetUp only returns from that function, so it has to be
    // checked here before its device and root are used.
    if (this->HasFatalFailure()) return;
    this->EnterScratchFolder("launcher_menu_window_gl");
    auto* package = new VyrTest::MemoryPackage("launcher content");
    std::string error;
    ASSERT_TRUE(LauncherContentTest::AddAtlasAndFonts(package, error)) << error;
    // Collects the menu's files by name before they go into the package. The two portrait entries
    // are assigned after BuildMenuContent has run, so they replace any entry it made under the
    // same names.
    std::map<std::string, std::vector<uint8_t>> files;
    ASSERT_TRUE(Vyr::Content::BuildMenuContent(files, error)) << error;
    Vyr::Content::AtlasFiles portrait;
    ASSERT_TRUE(Vyr::Content::BuildAvatarPortrait(CONTENT_FONT, 0, portrait, error)) << error;
    files[Vyr::Content::AvatarTexture(0)] = portrait.descriptor;
    files[Vyr::Content::AvatarImage(0)] = portrait.image;
    for (const auto& [name, bytes] : files) package->Put(name, bytes);
    const std::string strings = LauncherContentTest::EnglishTexts("launcher.utf8");
    ASSERT_FALSE(strings.empty());
    package->Put("launcher.utf8", strings);
    // The package must be in the root before LoadStrings, which looks up launcher.utf8 by name. A
    // result of zero or less stops the test here, rather than later as captions with missing ids.
    this->root->InsertObject(package, Vyr::Root::PACKAGES);
    ASSERT_GT(this->root->LoadStrings("launcher.utf8"), 0);
    // The settings must agree with the size the fixture was built for, as the pictures are read
    // back and measured at W x H.
    OrvSettings::Instance()->SetResolution(static_cast<int32_t>(W), static_cast<int32_t>(H), false);
    this->UseLauncherDrawer();
    saves_ = Vyr::SaveManager2::Get();
    // Switched off so that removing the manager in TearDown does not write a save.
    saves_->SetSaveOnDelete(false);
    // Set before CreateProfile, so that the profile's files go to the scratch folder and not to
    // the real save folder of whoever runs the tests.
    saves_->SetSavePath((this->dir_ / "saves").string());
    // The window test looks for this name as bright pixels in the strip from 150 to 200 units
    // below the window's top.
    OrvProfile::CreateProfile("Alice");
    saves_->NotifyObservers();
    // Fixes the connection state as online, so the menu and its golden picture do not depend on
    // the network of the machine running the test.
    Win32StandIn::SetInternetStateForTests([] { return true; });
    OrvMenuHooks& hooks = GetOrvMenuHooks();
    // The hooks are one global object, so they start from their defaults here and go back to them
    // in TearDown. The two set below leave the cursor alone and answer false for each object the
    // menu offers to the application.
    hooks = OrvMenuHooks{};
    hooks.setCursorHidden = [](bool) {};
    hooks.insertIntoApp = [](Vyr::Object*) { return false; };
    layer_ = new OrvGUILayer();
    ASSERT_TRUE(Vyr::Audio::Init());  // the null device: no warning of a missing one
  }
  // GoogleTest calls this even when SetUp stopped early, so each step has to cope with things that
  // were not created: saves_ may still be null and audio may not have been started. The layer goes
  // first, while the hooks, save manager and device it may use still exist.
  void TearDown() override {
    layer_.Reset();
    GetOrvMenuHooks() = OrvMenuHooks{};
    Win32StandIn::SetInternetStateForTests(nullptr);
    if (saves_) {
      // A save may still be running on its own thread. It has to end before the manager is removed
      // and before the scratch folder holding the save path is left.
      saves_->WaitForSaveThread();
      this->root->RemoveObject(saves_);
    }
    // The manager is a singleton, so without this its players would carry over into the next test.
    // It goes before the base class takes down the rest.
    Vyr::Singleton<Vyr::VideoManager>::DestroyCurrent();
    this->LeaveScratchFolder();
    Base::TearDown();
    if (Vyr::Audio::IsReady()) Vyr::Audio::Shutdown();
  }
  // The background's loop on its first frame: skipped straight to it, as on a return from the game.
  Vyr::StrongRef<OrvMenuBackground> Background() {
    Vyr::StrongRef<OrvMenuBackground> background(new OrvMenuBackground("main"));
    // The first argument picks the start: true goes straight to the loop, while the intro test
    // passes false and gets an intro player.
    background->Setup(true, false);
    Vyr::VideoManager::Instance()->Update(0.1f);
    // Waits between the two updates until one frame is decoded, so the background's update has a
    // picture to show however slow the machine is. The wait is bounded by the second argument.
    background->GetLoopPlayer()->GetClip()->WaitForReadyFrames(1, 20000);
    background->Update(0.1f);
    return background;
  }
  // A tenth of a second of the opening, once the intro has its next frame decoded.
  static void Step(OrvMenuBackground& background) {
    Vyr::VideoManager::Instance()->Update(0.1f);
    // With no intro player, or a player without a clip, there is nothing to wait for and the
    // background is still updated. The intro test can therefore keep calling this up to the change
    // to the loop.
    if (Vyr::VyrVideoPlayer2* intro = background.GetIntroPlayer())
      if (intro->GetClip()) intro->GetClip()->WaitForReadyFrames(1, 20000);
    background.Update(0.1f);
  }
  // Averages every fourth pixel in both directions, which is enough for a whole-screen average:
  // 320 x 180 = 57600 samples at 1280 x 720. The sum is a double so that adding many small values
  // does not lose precision.
  static float MeanLuminance(const Vyr::RgbaImage& image) {
    double sum = 0;
    int count = 0;
    for (uint32_t y = 0; y < H; y += 4)
      for (uint32_t x = 0; x < W; x += 4, ++count) sum += Luminance(image.Pixel(x, y));
    return static_cast<float>(sum / count);
  }
  // Draws one frame through the given callable and returns it as a picture. The checks are EXPECT
  // because ASSERT cannot be used in a function that returns a value. With VYR_TEST_TMP set, the
  // name "menu_window" at 1280 x 720 becomes launcher_menu_window_1280x720.png in that folder.
  template <class Draw>
  Vyr::RgbaImage Shoot(const std::string& name, Draw draw) {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    // Opaque black, so any part the draw leaves uncovered has zero luminance and shows up in the
    // brightness checks.
    DX8::Clear(false, 1, 0xFF000000u);
    draw();
    // Batched draws must reach the render target before it is copied, or the last of them would be
    // missing from the picture.
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(W, H);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, W, H));
    DX8::EndRendering();
    if (const char* folder = std::getenv("VYR_TEST_TMP"))
      RenderTest::WritePng(std::string(folder) + "/launcher_" + name + "_" + std::to_string(W) + "x" +
                               std::to_string(H) + ".png",
                           image);
    return image;
  }
  // Counts the pixels brighter than the threshold in a rectangle given in units of a 1920-wide
  // screen, the space in which the tests pass widget positions and sizes. The right and bottom
  // edges are excluded and clipped to the picture; the corners must not be negative, as they are
  // cast to unsigned.
  static int Bright(const Vyr::RgbaImage& image, float x0, float y0, float x1, float y1, float threshold = 0.5f) {
    // One scale serves both axes because both sizes are 16:9. At 1280 wide it is about 0.667, so
    // the sun's rectangle 1100..1400 by 600..780 becomes 733..933 by 400..520. The counts the
    // tests demand are not scaled, so they must hold at the smaller size too.
    const float s = static_cast<float>(W) / 1920.0f;
    int count = 0;
    for (uint32_t y = static_cast<uint32_t>(y0 * s); y < static_cast<uint32_t>(y1 * s) && y < H; ++y)
      for (uint32_t x = static_cast<uint32_t>(x0 * s); x < static_cast<uint32_t>(x1 * s) && x < W; ++x)
        if (Luminance(image.Pixel(x, y)) > threshold) ++count;
    return count;
  }

  Vyr::SaveManager2* saves_ = nullptr;
  // The window opened by the avatar button is updated and drawn through this layer, so the window
  // test steps and renders the layer, not the window itself.
  Vyr::StrongRef<OrvGUILayer> layer_;
};

// The three tests, written once and expanded for each fixture. Comments inside must use the block
// form, since a line comment would swallow the continued lines after it. In the intro test, tenths
// counts steps of 0.1 s: the shots at 5, 100, 200 and 270 are 0.5, 10, 20 and 27 s into the film,
// and the first is named menu_intro_0 because 5 / 10 is an integer division. The loop must then
// take over no earlier than step 290 and by step 400.
#define LAUNCHER_MENU_WINDOW_SHOTS(Fixture)                                                                  \
  TEST_F(Fixture, TheIntroIsALightFilmUntilTheMenuIsRevealedThenTheLoopTakesOver) {                          \
    Vyr::StrongRef<OrvMenuBackground> background(new OrvMenuBackground("main"));                            \
    background->Setup(false, false);                                                                         \
    ASSERT_NE(background->GetIntroPlayer(), nullptr);                                                        \
    ASSERT_NE(background->GetIntroPlayer()->GetClip(), nullptr);                                             \
    int tenths = 0;                                                                                          \
    /* An afternoon turning to dusk: light for most of the film, never a dark screen. */                     \
    for (const auto& [at, least] : {std::pair{5, 0.2f}, {100, 0.2f}, {200, 0.12f}, {270, 0.05f}}) {           \
      for (; tenths < at; ++tenths) this->Step(*background);                                                 \
      ASSERT_FALSE(background->IsLoopPhase()) << tenths;                                                     \
      const Vyr::RgbaImage image =                                                                           \
          this->Shoot("menu_intro_" + std::to_string(at / 10), [&] { background->Render(0); });              \
      EXPECT_GT(this->MeanLuminance(image), least) << "at " << at / 10 << " s";                              \
    }                                                                                                        \
    /* It plays until about when the menu comes in, then the loop goes on from its last sky. */              \
    for (; tenths < 400 && !background->IsLoopPhase(); ++tenths) this->Step(*background);                   \
    EXPECT_TRUE(background->IsLoopPhase());                                                                  \
    EXPECT_GE(tenths, 290);                                                                                  \
  }                                                                                                          \
  TEST_F(Fixture, TheLoopCoversTheScreenBehindTheMenu) {                                                     \
    Vyr::StrongRef<OrvMenuBackground> background = this->Background();                                      \
    EXPECT_EQ(background->IsHighDefinition(), this->kHeight > 768);                                         \
    const Vyr::RgbaImage image = this->Shoot("menu_background", [&] { background->Render(0); });             \
    /* The dusk sky: nothing left black at the top, the middle or the sun's glow. */                         \
    for (uint32_t y : {this->kHeight / 10, this->kHeight / 2})                                              \
      EXPECT_GT(Luminance(image.Pixel(this->kWidth / 4, y)), 0.005f) << y;                                   \
    EXPECT_GT(this->Bright(image, 1100, 600, 1400, 780, 0.4f), 100) << "the sun";                            \
  }                                                                                                          \
  TEST_F(Fixture, TheMenuWindowShowsTheProfileAndItsCaptionsAboveTheAvatarButton) {                          \
    Vyr::StrongRef<OrvMenuBackground> background = this->Background();                                      \
    Vyr::StrongRef<OrvMenuAvatarButton> button(new OrvMenuAvatarButton("avatar button"));                    \
    button->visible = true;                                                                                  \
    for (int i = 0; i < 5; ++i) button->Update(0.1f);                                                        \
    button->ToggleMenuWindow(false);                                                                         \
    OrvWindowMenu* menu = OrvWindowMenu::Instance();                                                         \
    ASSERT_NE(menu, nullptr);                                                                                \
    for (int i = 0; i < 10; ++i) this->layer_->Update(0.1f);                                                 \
    ASSERT_EQ(menu->GetMenuState(), OrvWindowMenu::SHOWN);                                                   \
    std::vector<Vyr::GUIButton*> buttons;                                                                    \
    for (Vyr::GUIWidget* child : menu->Widgets().Members())                                                  \
      if (auto* b = Vyr::Cast<Vyr::GUIButton>(child)) buttons.push_back(b);                                 \
    ASSERT_EQ(buttons.size(), 8u);                                                                           \
    for (Vyr::GUIButton* b : buttons)                                                                        \
      EXPECT_TRUE(this->root->GetStringTable().HasString(b->GetLabel())) << b->GetLabel();                  \
    for (const char* tip : {"mmenu_website_ttip", "mmenu_website_offline_ttip"})                             \
      EXPECT_TRUE(this->root->GetStringTable().HasString(tip)) << tip;                                       \
    const Vyr::RgbaImage image = this->Shoot("menu_window", [&] {                                            \
      background->Render(0);                                                                                 \
      button->Render(0);                                                                                     \
      this->layer_->Render(0);                                                                               \
    });                                                                                                      \
    LauncherContentTest::ExpectGolden(image, "menu_window");                                                 \
    const Vyr::Point3D<float> at = menu->GetPosition();                                                      \
    const Vyr::Point2D<float> size = menu->GetSize();                                                        \
    EXPECT_GT(this->Bright(image, at.x, at.y + 150, at.x + size.x, at.y + 200, 0.4f), 20) << "the name";     \
    /* Bright captions on the enabled buttons; the disabled share button's stays dim. */                     \
    for (Vyr::GUIButton* b : buttons) {                                                                      \
      const Vyr::Point3D<float> p = at + b->GetPosition();                                                   \
      const int bright = this->Bright(image, p.x, p.y, p.x + b->GetSize().x, p.y + b->GetSize().y, 0.6f);   \
      if (b->IsEnabled())                                                                                    \
        EXPECT_GT(bright, 8) << b->GetName() << ": its caption";                                             \
      else                                                                                                   \
        EXPECT_EQ(bright, 0) << b->GetName() << ": dimmed";                                                  \
    }                                                                                                        \
    float r[4];                                                                                              \
    button->GetRect(r);                                                                                      \
    EXPECT_GT(this->Bright(image, r[0], r[1], r[2], r[3], 0.3f), 30) << "the avatar button";                 \
  }

// TEST_F needs a plain class name, and the comma in the template arguments would split the macro's
// argument, so each size gets a named class.
class LauncherMenuWindow720 : public LauncherMenuWindowGl<1280, 720> {};
// The loop test expects the high-definition video only above 768 lines, so 1080 and 720 cover both
// outcomes.
class LauncherMenuWindow1080 : public LauncherMenuWindowGl<1920, 1080> {};
LAUNCHER_MENU_WINDOW_SHOTS(LauncherMenuWindow720)
LAUNCHER_MENU_WINDOW_SHOTS(LauncherMenuWindow1080)

}  // namespace
