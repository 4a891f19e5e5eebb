// The almanac drawn for real on the OpenGL device (SDL's offscreen driver) from the built content at
// both screen sizes: each section opens without a warning, draws inside the frame and matches its
// golden image. With VYR_TEST_TMP set the frames are also written out as PNG files for a reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics.h"
#include "engine/render/rgba_image.h"
#include "game/almanac/almanac_gui.h"
#include "game/battle_gui/cards/card_renderer_provider.h"
#include "game/content/character_class.h"
#include "game/core/duskvane_game.h"
#include "game/screens/game_gui_drawer.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/game/battle/sample_battle.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end; the
// almanac's objects are leak-checked by its recording tests.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;

// Builds the startup content into a scratch folder, loads it as the game would and gives the test
// a drawer, tooltips and card renderers. The screen size is a template parameter, so one body runs
// at both sizes; ShowEverySection uses only Shoot and Problems.
template <uint32_t W, uint32_t H>
class AlmanacGl : public RenderTest::OpenGlFrameTest<W, H> {
  using Base = RenderTest::OpenGlFrameTest<W, H>;

 public:
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s = Base::Settings();
    // The design size stays the same at both screen sizes, so the 1280 × 720 frame shows the same
    // layout at two thirds of the scale.
    s.designWidth = 1920;
    s.designHeight = 1080;
    return s;
  }
  void SetUp() override {
    // Taken before the working directory moves into the scratch folder, and restored as the last
    // step of TearDown.
    previous_ = fs::current_path();
    Base::SetUp();
    // An ASSERT that fails in the base only returns from the base's SetUp, so it has to be asked
    // for here before the root is used.
    if (this->HasFatalFailure()) return;
    const fs::path folder = VyrTest::MakeScratchFolder("almanac_gl");
    std::string error;
    ASSERT_TRUE(Vyr::Content::BuildStartupContent({folder.string(), VYR_CONTENT_FONT, VYR_CONTENT_SOURCES}, error))
        << error;
    fs::create_directories(folder / "lang_en");
    fs::current_path(folder);
    for (const auto& package : Vyr::Content::StartupPackages())
      ASSERT_NE(this->root->LoadPackage(package.name, package.inMemory, true), nullptr) << package.name;
    ASSERT_TRUE(content_.Load(folder.string(), error)) << error;
    drawer_ = new DskDuskvaneGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer_.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer_.Get());
    tooltips_ = new Vyr::TooltipSystem();
    renderers_ = new CardRendererProvider;
    // Cleared last, so that Problems reports what the test itself logs and nothing from the
    // loading.
    this->log->lines.clear();
  }
  void TearDown() override {
    // A frame left open by a test that stopped early is closed before the objects it may draw with
    // are destroyed.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    content_.Clear();
    // The provider is deleted only while it is still the current instance; otherwise the pointer
    // is left alone.
    if (CardRendererProvider::Instance() == renderers_) delete renderers_;
    delete tooltips_;
    // The drawer leaves the registry before the last reference held here is dropped.
    Vyr::IGUIDrawer::UnregisterAll();
    drawer_.Reset();
    Base::TearDown();
    fs::current_path(previous_);
  }
  Vyr::RgbaImage Shoot(Vyr::GUIWidget* widget, const std::string& name) {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, 0xFF202428u);
    widget->RenderWidget(0, {}, 0);
    // Quads wait in a batch, so without this flush the picture would lack the last ones. The copy
    // must also come before the frame ends.
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(W, H);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, W, H));
    DX8::EndRendering();
    const std::string file = name + "_" + std::to_string(W) + "x" + std::to_string(H) + ".png";
    if (const char* folder = std::getenv("VYR_TEST_TMP")) RenderTest::WritePng(std::string(folder) + "/" + file, image);
    return image;
  }
  // Picks the lines marked as warnings or errors, apart from two kinds that are expected with this
  // content.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const std::string& line : this->log->lines)
      if ((line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) &&
          line.find("Loading registry") == std::string::npos &&
          // The sample sprite table has no controller glyphs yet: the cards widget's scaling of them logs.
          line.find("Cannot convert z") == std::string::npos)
        out.push_back(line);
    return out;
  }

  SampleBattle::Content content_;
  StrongRef<DskDuskvaneGUIDrawer> drawer_;
  Vyr::TooltipSystem* tooltips_ = nullptr;
  CardRendererProvider* renderers_ = nullptr;
  fs::path previous_;
};

using AlmanacGl1080 = AlmanacGl<1920, 1080>;
using AlmanacGl720 = AlmanacGl<1280, 720>;

template <class Test>
void ShowEverySection(Test& t) {
  StrongRef<Vyr::GUIWidget> holder(new Vyr::GUIWidget("holder"));
  StrongRef<DskAlmanacGUI> gui(new DskAlmanacGUI("Almanac", DskCharacterManager::FindByName("wayfarer")));
  holder->InsertObject(gui.Get());
  // The content is loaded on a worker thread. Joining it makes the pictures independent of how
  // fast that thread ran.
  if (DskAlmanacThread* worker = gui->GetAlmanacFrame()->GetWorker()) worker->Join();
  // Until the frame has appeared and the buttons stand at rest.
  for (int i = 0; i < 180; ++i) {
    // Input blocking is lifted before each of the 180 steps, which together make three seconds at
    // 60 a second.
    Vyr::Root::Get()->GetInputState().blocked = 0;
    gui->UpdateWidget(1.0f / 60, {});
  }
  ASSERT_TRUE(gui->IsContentReady());
  // Indexed by section number, so the order must follow the sections; the names are also part of
  // the golden files' names.
  const char* names[] = {"cards", "completion", "artifacts", "companions", "cosmetics"};
  for (int32_t section = 0; section < DskAlmanac::kSectionCount; ++section) {
    SCOPED_TRACE(names[section]);
    gui->SelectSection(section);
    // Gives the newly chosen section a few updates before it is drawn.
    for (int i = 0; i < 3; ++i) gui->UpdateWidget(1.0f / 60, {});
    const Vyr::RgbaImage image = t.Shoot(gui.Get(), std::string("almanac_") + names[section]);
    const std::string golden = std::string(VYR_ALMANAC_GOLDEN_DIR) + "/almanac_" + names[section] + "_" +
                               std::to_string(image.width) + "x" + std::to_string(image.height) + ".png";
    const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
    ASSERT_TRUE(compared.matched) << golden;
    // One pixel in 2000 may differ, to allow for small drawing differences: 1036 at 1920 × 1080
    // and 460 at 1280 × 720.
    EXPECT_LE(compared.off, int(image.width * image.height / 2000)) << "pixels more than 12 levels off the golden";
  }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

TEST_F(AlmanacGl1080, EverySectionDrawsAsItsGoldenImage) { ShowEverySection(*this); }
TEST_F(AlmanacGl720, EverySectionDrawsAsItsGoldenImage) { ShowEverySection(*this); }

}  // namespace
