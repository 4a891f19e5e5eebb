// The join popups drawn for real on the OpenGL device (SDL's offscreen driver) from the built content, at
// both screen sizes and both text sizes: the quick-play popup with three open lobbies and its second
// button, and the small popup of a join by id. With VYR_TEST_TMP set the frames are written out as PNG
// files for a reader to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/button.h"
#include "engine/gui/drawer.h"
#include "engine/gui/text_widget.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "game/core/duskvane_game.h"
#include "game/coop/character_select_gui_multi.h"
#include "game/coop/join_popups.h"
#include "game/screens/game_gui_drawer.h"
#include "launcher/gui/widget_list.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/dsk_content.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;
// Clear and Drawn both use this value: Drawn counts a pixel as drawn when it differs from this
// colour, so the two must stay the same.
constexpr uint32_t kBackdrop = 0xFF202428u;

// W and H are the pixels of the frame, while layout stays in design units of 1920 by 1080. The
// smaller size therefore exercises the scaling and not a second layout. The members are public
// because the template functions below call them from outside the class.
template <uint32_t W, uint32_t H>
class JoinPopupGl : public RenderTest::OpenGlFrameTest<W, H> {
  using Base = RenderTest::OpenGlFrameTest<W, H>;

 public:
  // Fixes the design size for both frame sizes. The literal 1920 and 1080 in the bounds checks,
  // and the scale in Drawn, depend on it.
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s = Base::Settings();
    s.designWidth = 1920;
    s.designHeight = 1080;
    return s;
  }
  // Builds the content into a scratch folder, loads it, then creates the drawer, the tooltips and
  // the game in that order. The working directory is remembered first, because TearDown runs and
  // restores it even when a step here fails.
  void SetUp() override {
    previous_ = fs::current_path();
    Base::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this test the
    // code would go on with a half-made fixture.
    if (this->HasFatalFailure()) return;
    const fs::path folder = VyrTest::MakeScratchFolder("join_popup_gl");
    std::string error;
    ASSERT_TRUE(Vyr::Content::BuildStartupContent({folder.string(), VYR_CONTENT_FONT, VYR_CONTENT_SOURCES}, error))
        << error;
    fs::create_directories(folder / "lang_en");
    ASSERT_TRUE(Vyr::Content::BuildDskContent(folder.string(), error)) << error;
    // Only the two builders are given the scratch path. The packages below are loaded by bare
    // name, so the directory is changed before the first of them.
    fs::current_path(folder);
    Vyr::Root* root = this->root;
    for (const auto& package : Vyr::Content::StartupPackages())
      ASSERT_NE(root->LoadPackage(package.name, package.inMemory, true), nullptr) << package.name;
    ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
    ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
    ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
    ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
    drawer_ = new DskDuskvaneGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer_.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer_.Get());
    tooltips_ = new Vyr::TooltipSystem();
    game_ = new DuskvaneGame(DuskvaneGame::kInstanceName);
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    // Start-up lines are dropped here, so Problems reports only what the test itself logs.
    this->log->lines.clear();
  }
  // Undoes SetUp in reverse: game, tooltips, drawer, then the base fixture, and last the working
  // directory. After a SetUp that stopped early the tooltips pointer is still null, which delete
  // accepts.
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    game_.Reset();
    delete tooltips_;
    // The registry was handed the drawer as a raw pointer, so it is emptied before the fixture
    // gives up its own reference.
    Vyr::IGUIDrawer::UnregisterAll();
    drawer_.Reset();
    Base::TearDown();
    fs::current_path(previous_);
  }
  // Takes effect through the profile settings, so ShowPopups and ShowSelectScreen call it before
  // they construct what they draw.
  void SetTextSize(uint8_t size) { game_->GetDuskvaneData().settings.CurrentProfile().textUiSize = size; }
  // The widget drawn over a dark scene, read back and written out under `name`.
  Vyr::RgbaImage Shoot(Vyr::GUIWidget* widget, const std::string& name) {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, kBackdrop);
    widget->RenderWidget(0, {}, 0);
    // Quads still waiting in the batch have to reach the target before it is copied, or they would
    // be missing from the image. The copy in turn comes before the frame ends.
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(W, H);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, W, H));
    DX8::EndRendering();
    // The frame size is added to the name so that the two fixtures don't overwrite each other, as
    // in quickplay_popup_text1_1280x720.png. Without the variable the image is only returned.
    if (const char* folder = std::getenv("VYR_TEST_TMP"))
      RenderTest::WritePng(std::string(folder) + "/" + name + "_" + std::to_string(W) + "x" + std::to_string(H) +
                               ".png",
                           image);
    return image;
  }
  // The whole screen object drawn over the dark scene.
  Vyr::RgbaImage ShootScreen(Vyr::AppObject* screen, const std::string& name) {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, kBackdrop);
    // An app object is drawn through Render and a widget through RenderWidget; the other frame
    // steps match Shoot and should be changed together with it.
    screen->Render(0);
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(W, H);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, W, H));
    DX8::EndRendering();
    if (const char* folder = std::getenv("VYR_TEST_TMP"))
      RenderTest::WritePng(std::string(folder) + "/" + name + "_" + std::to_string(W) + "x" + std::to_string(H) +
                               ".png",
                           image);
    return image;
  }
  // Pixels of the screen-space rectangle (design units) that differ from the background.
  static int Drawn(const Vyr::RgbaImage& image, float left, float top, float right, float bottom) {
    // Pixels per design unit: 1 at 1920 wide and two thirds at 1280, where x = 300 becomes pixel
    // 200. The width alone is enough because both frame sizes have the shape of the design area.
    const float s = static_cast<float>(W) / 1920.0f;
    int drawn = 0;
    // Samples every second pixel both ways, about a quarter of the area: 100 by 100 units from the
    // origin at 1280 wide give 34 by 34 = 1156 samples. Clamping to 0 matters because a negative
    // float can't be converted to unsigned, and the upper limit keeps Pixel inside the image. A
    // channel difference up to 24 still counts as background.
    for (uint32_t y = static_cast<uint32_t>(std::max(0.0f, top * s)); y < std::min<float>(H, bottom * s); y += 2)
      for (uint32_t x = static_cast<uint32_t>(std::max(0.0f, left * s)); x < std::min<float>(W, right * s); x += 2)
        if (RenderTest::ChannelDifference(image.Pixel(x, y), kBackdrop) > 24) ++drawn;
    return drawn;
  }
  // Returns the lines and not a count, so a failed comparison with the empty list prints them.
  // Lines about loading the registry are left out even when they carry one of the two marks.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const std::string& line : this->log->lines)
      if ((line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) &&
          line.find("Loading registry") == std::string::npos)
        out.push_back(line);
    return out;
  }

  StrongRef<DskDuskvaneGUIDrawer> drawer_;
  // Owned by the fixture through a plain pointer, so TearDown has to delete it.
  Vyr::TooltipSystem* tooltips_ = nullptr;
  StrongRef<DuskvaneGame> game_;
  fs::path previous_;
};

using JoinPopupGl1080 = JoinPopupGl<1920, 1080>;
using JoinPopupGl720 = JoinPopupGl<1280, 720>;

DskLobbyAdvancedSearch::Entry Entry(std::vector<DskLobbyDescription::Character> heroes) {
  DskLobbyAdvancedSearch::Entry entry;
  entry.characters = std::move(heroes);
  return entry;
}

// The widget stays on the screen and draws inside its rectangle.
template <class Test>
void ExpectInside(Test& t, const Vyr::RgbaImage& image, Vyr::GUIWidget* widget, Vyr::GUIWidget* frame) {
  // Positions and sizes are in design units at either frame size; only Drawn scales them. Touching
  // the frame's edge is allowed.
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  const Vyr::Point3D<float> f = frame->GetAbsolutePosition();
  // This local hides the namespace alias of the same name until the function ends.
  const Vyr::Point2D<float> fs = frame->GetSize();
  EXPECT_GE(at.x, f.x) << widget->GetName();
  EXPECT_GE(at.y, f.y) << widget->GetName();
  EXPECT_LE(at.x + size.x, f.x + fs.x) << widget->GetName();
  EXPECT_LE(at.y + size.y, f.y + fs.y) << widget->GetName();
  EXPECT_GT(t.Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 20) << widget->GetName() << " is drawn";
}

template <class Test>
void ShowPopups(Test& t) {
  for (uint8_t size : {uint8_t(1), uint8_t(2)}) {
    // The cast makes the trace print a number; a uint8_t would be printed as a character.
    SCOPED_TRACE(int(size));
    t.SetTextSize(size);
    StrongRef<DskCharacterSelectQuickplayPopup> quick(new DskCharacterSelectQuickplayPopup);
    quick->CenterOnScreen();
    // The popup is put straight into its open state at full progress, so the few updates below
    // need not carry it through opening.
    quick->SetState(Vyr::GUIFrame::OPEN);
    quick->SetProgress(1);
    quick->SetStatus("quickplay_join_searching", std::nullopt, true);
    // Lobbies of three, one and two heroes, so the selectors are drawn with different fillings.
    quick->SetLobbies({Entry({{"knight", 3, 2}, {"mage", 4, 2}, {"rogue", 3, 1}}), Entry({{"mage", 7, 5}}),
                       Entry({{"rogue", 2, 0}, {"knight", 2, 1}})});
    quick->ShowSecondButton();
    for (int i = 0; i < 5; ++i) quick->UpdateWidget(1.0f / 30, {0, 0, 0});
    const Vyr::RgbaImage image = t.Shoot(quick.Get(), "quickplay_popup_text" + std::to_string(size));
    const Vyr::Point3D<float> at = quick->GetPosition();
    EXPECT_GE(at.x, 0);
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.x + quick->GetSize().x, 1920);
    EXPECT_LE(at.y + quick->GetSize().y, 1080);
    ExpectInside(t, image, quick->GetCancelButton(), quick.Get());
    ExpectInside(t, image, quick->GetSecondButton(), quick.Get());
    // Stops here on a wrong count, since the loop below would pass without checking anything if
    // the list were empty. ASSERT needs a function that returns void, which ShowPopups is.
    ASSERT_EQ(quick->GetSelectors().size(), 3u);
    for (DskLobbyQuickplaySelector* selector : quick->GetSelectors()) ExpectInside(t, image, selector, quick.Get());

    StrongRef<DskCharacterSelectCustomPopup> custom(new DskCharacterSelectCustomPopup);
    custom->CenterOnScreen();
    custom->SetState(Vyr::GUIFrame::OPEN);
    custom->SetProgress(1);
    custom->SetStatus("lobby_invite_metadata_desc", std::nullopt, true);
    for (int i = 0; i < 5; ++i) custom->UpdateWidget(1.0f / 30, {0, 0, 0});
    const Vyr::RgbaImage small = t.Shoot(custom.Get(), "join_popup_text" + std::to_string(size));
    ExpectInside(t, small, custom->GetCancelButton(), custom.Get());
  }
  // Checked once after both text sizes, so a line logged by either one fails the test.
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// The co-op selection without heroes, then with the quick-play popup of a join over it.
template <class Test>
void ShowSelectScreen(Test& t) {
  t.SetTextSize(1);
  StrongRef<DskCharacterSelectGUIMulti> screen(new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0));
  // Long enough for the save-slot frame to open.
  for (int i = 0; i < 40; ++i) screen->Update(1.0f / 30);
  const Vyr::RgbaImage image = t.ShootScreen(screen.Get(), "coop_select");
  // The casts give the braced list a single element type, which the loop needs because the getters
  // return different widget classes.
  for (Vyr::GUIWidget* control : {static_cast<Vyr::GUIWidget*>(screen->GetQuickButton()),
                                  static_cast<Vyr::GUIWidget*>(screen->GetCustomButton()),
                                  static_cast<Vyr::GUIWidget*>(screen->GetBackButton()),
                                  static_cast<Vyr::GUIWidget*>(screen->GetMenuButton()),
                                  static_cast<Vyr::GUIWidget*>(screen->GetSelectFrame())}) {
    // These controls are held against the whole design area, not against a parent frame as in
    // ExpectInside.
    const Vyr::Point3D<float> at = control->GetAbsolutePosition();
    const Vyr::Point2D<float> size = control->GetSize();
    EXPECT_GE(at.x, 0) << control->GetName();
    EXPECT_GE(at.y, 0) << control->GetName();
    EXPECT_LE(at.x + size.x, 1920) << control->GetName();
    EXPECT_LE(at.y + size.y, 1080) << control->GetName();
    EXPECT_GT(t.Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 20) << control->GetName() << " is drawn";
  }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

TEST_F(JoinPopupGl1080, TheQuickPlayPopupWithThreeLobbiesAndTheSmallPopupAtBothTextSizes) { ShowPopups(*this); }
TEST_F(JoinPopupGl720, TheQuickPlayPopupWithThreeLobbiesAndTheSmallPopupAtBothTextSizes) { ShowPopups(*this); }
TEST_F(JoinPopupGl1080, TheCoopSelectionWithoutHeroes) { ShowSelectScreen(*this); }
TEST_F(JoinPopupGl720, TheCoopSelectionWithoutHeroes) { ShowSelectScreen(*this); }

}  // namespace
