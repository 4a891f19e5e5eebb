// Sample figures drawn for real on the OpenGL device (SDL's offscreen driver, Mesa's llvmpipe)
// against golden images: the hero facing direction 0 and direction 4 side by side, a sample
// monster crumbling away and one rising out of the floor.
#include <filesystem>
#include <memory>

#include "dungeon/objects/hier_floor_appear_renderer.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/render/device_texture.h"
#include "engine/storage/random_engine.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/built_content.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"

namespace {

class FigureGoldenTest : public RenderTest::OpenGlFrameTest<160, 100> {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    OpenGlFrameTest::SetUp();
    if (HasFatalFailure()) return;
    const std::filesystem::path folder = VyrTest::MakeScratchFolder("figure_golden");
    std::filesystem::create_directories(folder / "lang_en");
    std::string error;
    ASSERT_TRUE(VyrTest::CopyBuiltContent(VyrTest::BuiltContent::GAME, folder, error)) << error;
    std::filesystem::current_path(folder);
    ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
    ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    RendererTest::TearDown();
    std::filesystem::current_path(previous_);
  }
  std::filesystem::path previous_;
};

TEST_F(FigureGoldenTest, TheHeroFacingDownAndLeftMatchesTheGoldenImage) {
  Vyr::HierHierarchy* hero = Vyr::HierarchyManager::Get()->GetHierarchy(
      Vyr::Content::FigureHierarchyFile(Vyr::Content::kSampleHeroClass), false);
  ASSERT_NE(hero, nullptr);
  std::unique_ptr<Vyr::HierHierarchyInstance> front(hero->CreateInstance()), side(hero->CreateInstance());
  // Down the board and to its left.
  front->SetCurrentDir(10);
  side->SetCurrentDir(14);
  front->Update(0.0f, 0, 0);
  side->Update(0.0f, 0, 0);

  ASSERT_TRUE(DX8::BeginRendering());
  DX8::SetRenderMode(DX8::RENDER_2D);
  DX8::Clear(false, 1, 0xFF203040u);
  for (auto [figure, x] : {std::pair{front.get(), 50.0f}, std::pair{side.get(), 110.0f}}) {
    figure->Render(0.0f, 0, Vyr::Color(0xFFFFFFFFu), false, x, 85.0f);
    figure->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, x, 85.0f);
  }
  DX8::FlushBatch(false);
  Vyr::RgbaImage image(kWidth, kHeight);
  ASSERT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
  DX8::EndRendering();

  const std::string golden = std::string(VYR_FIGURE_GOLDEN_DIR) + "/hero_directions.png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
  ASSERT_TRUE(compared.matched) << golden;
  int drawn = 0;
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x)
      if (RenderTest::ChannelDifference(image.Pixel(x, y), 0xFF203040u) > 24) ++drawn;
  EXPECT_GT(drawn, 2 * 36 * 40) << "both figures are drawn";
  EXPECT_LE(compared.off, 40) << "pixels that differ from the golden image by more than 12 levels";
  EXPECT_LE(compared.worst, 64);
}

// A monster on a square frame, with room below its floor line.
class MonsterGoldenTest : public FigureGoldenTest {
 protected:
  static constexpr uint32_t kSize = 160;
  static constexpr uint32_t kBackdrop = 0xFF203040u;
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s;
    s.width = kSize;
    s.height = kSize;
    return s;
  }
  // An instance of the sample barrow lord, or null.
  static Vyr::HierHierarchyInstance* MakeBarrowLord() {
    Vyr::HierHierarchy* lord = Vyr::HierarchyManager::Get()->GetHierarchy(
        Vyr::Content::FigureHierarchyFile(Vyr::Content::kSampleMonsterBarrowLord), false);
    return lord ? lord->CreateInstance() : nullptr;
  }
  // Draws the figure's shadow and main pass at (x, y) on the backdrop in a frame of its own and
  // compares the frame with its golden image; more than `minDrawn` pixels must differ from the
  // backdrop.
  void DrawAndCompare(Vyr::HierHierarchyInstance* figure, float x, float y, const char* golden, int minDrawn) {
    Vyr::RgbaImage image(kSize, kSize);
    if (!DX8::GraphicsState.frameBegun) {
      EXPECT_TRUE(DX8::BeginRendering());
    }
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, kBackdrop);
    figure->Render(0.0f, 0, Vyr::Color(0xFFFFFFFFu), false, x, y);
    figure->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, x, y);
    DX8::FlushBatch(false);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, kSize, kSize));
    DX8::EndRendering();
    int drawn = 0;
    for (uint32_t py = 0; py < kSize; ++py)
      for (uint32_t px = 0; px < kSize; ++px)
        if (RenderTest::ChannelDifference(image.Pixel(px, py), kBackdrop) > 24) ++drawn;
    EXPECT_GT(drawn, minDrawn) << "the figure is drawn";
    const RenderTest::GoldenComparison c =
        RenderTest::CompareWithGolden(image, std::string(VYR_FIGURE_GOLDEN_DIR) + "/" + golden);
    EXPECT_TRUE(c.matched);
    EXPECT_LE(c.off, 40) << "pixels that differ from the golden image by more than 12 levels";
    EXPECT_LE(c.worst, 64);
  }
};

class CrumbleGoldenTest : public MonsterGoldenTest {};

TEST_F(CrumbleGoldenTest, AMonsterCrumblingMatchesTheGoldenImagesAtTwoFrames) {
  std::unique_ptr<Vyr::HierHierarchyInstance> figure(MakeBarrowLord());
  ASSERT_NE(figure, nullptr);
  constexpr float kX = 80.0f, kY = 85.0f;
  Vyr::SharedRandomEngine().seed(2024);
  Vyr::VisualRandomEngine().seed(2024);
  Vyr::GenericEffectParams params;
  params.Preset(Vyr::HGEP_DEFAULT_DISAPPEAR);
  ASSERT_NE(Vyr::HierCrumbleRenderer::Start(figure.get(), kX, kY, params), nullptr);

  // Frames of 1/30 s; the pieces start from the top over 0.75 s and crumble for up to 1 s.
  struct Frame {
    int frame;
    const char* golden;
    int minDrawn;
  };
  const Frame frames[] = {{6, "barrow_lord_crumbling_early.png", 1400}, {18, "barrow_lord_crumbling_late.png", 700}};
  int at = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.golden);
    for (; at < f.frame; ++at) figure->Update(1.0f / 30.0f, kX, kY);
    ASSERT_NE(figure->GetRenderer(), nullptr) << "still crumbling";
    DrawAndCompare(figure.get(), kX, kY, f.golden, f.minDrawn);
  }
}

class FloorAppearGoldenTest : public MonsterGoldenTest {};

// Half risen, the figure shows only above the floor line with embers along the line; near the end
// the window has opened below the line.
TEST_F(FloorAppearGoldenTest, AMonsterRisingFromTheFloorMatchesTheGoldenImagesAtTwoFrames) {
  std::unique_ptr<Vyr::HierHierarchyInstance> figure(MakeBarrowLord());
  ASSERT_NE(figure, nullptr);
  constexpr float kX = 80.0f, kY = 110.0f;
  Vyr::SharedRandomEngine().seed(2024);
  Vyr::VisualRandomEngine().seed(2024);
  HierFloorAppearRenderer* renderer =
      HierFloorAppearRenderer::Start(figure.get(), Vyr::Content::kEmberOutlineEffect, 1.0f, false, {120, 100});
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->dust, nullptr);

  // Frames of 1/30 s, each drawn, so the embers take their steps. The rise takes a second on the
  // back ease: half up after 0.13 s, above the floor by 0.4 s, settling after that.
  struct Frame {
    int frame;
    const char* golden;
    int minDrawn;
  };
  const Frame frames[] = {{4, "barrow_lord_rising_half.png", 600}, {27, "barrow_lord_rising_late.png", 1500}};
  int at = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.golden);
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    for (; at < f.frame; ++at) {
      figure->Update(1.0f / 30.0f, kX, kY);
      figure->Render(0.0f, 0, Vyr::Color(0xFFFFFFFFu), false, kX, kY);
      figure->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, kX, kY);
    }
    ASSERT_EQ(figure->GetRenderer(), renderer) << "still rising";
    DrawAndCompare(figure.get(), kX, kY, f.golden, f.minDrawn);
  }
}

}  // namespace
