// The turn banner and the highlighted end-turn button drawn for real on the OpenGL device (SDL's
// offscreen driver, Mesa's llvmpipe) from the built sample content, against a golden image.
#include <filesystem>

#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/random_engine.h"
#include "game/screens/battle_gui/battle/change_round_bar.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/screens/battle_gui/battle/influence_widget.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/built_content.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/dsk_content.h"

namespace {

namespace fs = std::filesystem;
// Doubles as the reference for the single-pixel checks: a pixel far from this colour has been
// drawn over, one close to it has not.
constexpr uint32_t kBackdrop = 0xFF2A3A2Eu;

// Loads the built content from a scratch copy and draws with the game's own GUI drawer into a 640
// x 360 frame. The process's working directory is changed for the length of each test.
class RoundWidgetsGoldenTest : public RenderTest::OpenGlFrameTest<640, 360> {
 protected:
  void SetUp() override {
    // Taken before anything can fail, because googletest runs TearDown even after a failed SetUp
    // and would otherwise restore an empty path.
    previous_ = fs::current_path();
    OpenGlFrameTest::SetUp();
    if (HasFatalFailure()) return;
    const fs::path folder = VyrTest::MakeScratchFolder("round_widgets_golden");
    std::string error;
    ASSERT_TRUE(VyrTest::CopyBuiltContent(VyrTest::BuiltContent::STARTUP, folder, error)) << error;
    // The packages below are named without a folder, so the move into the scratch copy has to come
    // before the first LoadPackage.
    fs::current_path(folder);
    for (const auto& package : Vyr::Content::StartupPackages())
      ASSERT_NE(root->LoadPackage(package.name, package.inMemory, true), nullptr) << package.name;
    ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
    ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
    ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
    ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
    drawer = new DskDuskvaneGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    // Both engines get a fixed seed so that whatever draws random numbers repeats from run to run;
    // a golden image can't be compared otherwise.
    Vyr::SharedRandomEngine().seed(5);
    Vyr::VisualRandomEngine().seed(5);
  }
  void TearDown() override {
    // An ASSERT that fails between BeginRendering and EndRendering leaves the test with the frame
    // still open, so it is closed here before the renderer is torn down.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    // The drawer was registered by plain pointer, so the registry is emptied before the fixture
    // gives up its own reference.
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    RendererTest::TearDown();
    fs::current_path(previous_);
  }
  Vyr::StrongRef<DskDuskvaneGUIDrawer> drawer;
  fs::path previous_;
};

TEST_F(RoundWidgetsGoldenTest, TheTurnBannerAndTheHighlightedEndTurnButtonMatchTheGoldenImage) {
  Vyr::StrongRef<DskChangeRoundBar> banner(new DskChangeRoundBar("Change round bar"));
  Vyr::StrongRef<DskEndTurnButton> button(new DskEndTurnButton("End turn"));
  button->SetPosition({420, 280, 0});
  button->SetLabel("battle_gui_end_turn");
  button->SetHighlighted(true);
  banner->Show(true, 2);
  // Half a second into the shown phase: the round's line has slid in, the enemy's turn has left.
  banner->SetState(DskInformationBar::SHOWN);
  // Fixed steps instead of a clock make the picture repeatable: 36 steps of 1/60 come to 0.6
  // seconds for banner and button alike.
  for (int i = 0; i < 36; ++i) {
    banner->Update(1.0f / 60);
    button->UpdateWidget(1.0f / 60, {0, 0, 0});
  }
  // Guards the comparison: if the shown phase became shorter than the simulated time, this fails
  // with a clear cause instead of a puzzling image difference.
  ASSERT_EQ(banner->GetState(), DskInformationBar::SHOWN);

  ASSERT_TRUE(DX8::BeginRendering());
  DX8::SetRenderMode(DX8::RENDER_2D);
  DX8::Clear(false, 1, kBackdrop);
  DX8::ResetTransform();
  banner->Render(0);
  button->RenderWidget(0, {0, 0, 0}, 0);
  // Pushes out the quads still waiting in the batch; the copy below would miss them.
  DX8::FlushBatch(false);
  Vyr::RgbaImage image(kWidth, kHeight);
  ASSERT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
  DX8::EndRendering();

  const std::string golden = std::string(VYR_ROUND_WIDGETS_GOLDEN_DIR) + "/turn_banner.png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
  // Has to hold before the two figures below mean anything, hence an ASSERT here and EXPECTs
  // there.
  ASSERT_TRUE(compared.matched) << golden;
  // The frame has 640 * 360 = 230400 pixels, so 60 of them is under 0.03 percent: room for stray
  // edge pixels, not for a moved line of text.
  EXPECT_LE(compared.off, 60) << "pixels that differ from the golden image by more than 12 levels";
  EXPECT_LE(compared.worst, 64);
  // The band darkens the middle of the screen; its edges stay clear of the button.
  EXPECT_GT(RenderTest::ChannelDifference(image.Pixel(20, 180), kBackdrop), 24);
  EXPECT_LE(RenderTest::ChannelDifference(image.Pixel(20, 20), kBackdrop), 4);
}

// The banner half way through its shown phase over a bar of five influence tiles, the way the battle
// screen stacks them.
TEST_F(RoundWidgetsGoldenTest, TheTurnBannerMidPhaseOverABarOfFiveInfluencesMatchesTheGoldenImage) {
  // The bar covers x 16 to 316 and y 16 to 72, in the upper left of the frame.
  Vyr::StrongRef<DskInfluenceBar> bar(new DskInfluenceBar("bar"));
  bar->SetPosition({16, 16, 0});
  bar->SetSize({300, 56});
  bar->SetMaxCellSize(56);
  bar->SetSpacingFactors(0.15f, 0.15f, true);
  Vyr::Texture* gui = Vyr::TextureManager::Get()->GetTexture(DskInfluenceWidget::kGuiTexture, false);
  const uint32_t icons[] = {292, 312, 428, 765, 249};
  for (int i = 0; i < 5; ++i) {
    // This reference ends with each pass; afterwards the tile lives on through the bar it was
    // inserted into.
    Vyr::StrongRef<DskInfluenceWidget> tile(new DskInfluenceWidget("tile" + std::to_string(i)));
    tile->SetIconTexture(gui);
    tile->iconSprite = icons[i];
    tile->index = i;
    bar->InsertObject(tile.Get(), Vyr::GUIWidget::WIDGETS, 1);
  }
  Vyr::StrongRef<DskChangeRoundBar> banner(new DskChangeRoundBar("Change round bar"));
  banner->Show(true, 2);
  banner->SetState(DskInformationBar::SHOWN);
  for (int i = 0; i < 36; ++i) {
    banner->Update(1.0f / 60);
    bar->UpdateWidget(1.0f / 60, {0, 0, 0});
  }
  ASSERT_EQ(banner->GetState(), DskInformationBar::SHOWN);

  ASSERT_TRUE(DX8::BeginRendering());
  DX8::SetRenderMode(DX8::RENDER_2D);
  DX8::Clear(false, 1, kBackdrop);
  DX8::ResetTransform();
  // Nothing but the order of these two calls puts the banner on top, so swapping them would change
  // the picture.
  bar->RenderWidget(0, {0, 0, 0}, 0);
  banner->Render(0);
  DX8::FlushBatch(false);
  Vyr::RgbaImage image(kWidth, kHeight);
  ASSERT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
  DX8::EndRendering();

  const std::string golden = std::string(VYR_ROUND_WIDGETS_GOLDEN_DIR) + "/turn_banner_over_influences.png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
  ASSERT_TRUE(compared.matched) << golden;
  EXPECT_LE(compared.off, 60) << "pixels that differ from the golden image by more than 12 levels";
  EXPECT_LE(compared.worst, 64);
}

}  // namespace
