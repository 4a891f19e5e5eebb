// A small board of the sample tileset drawn for real on the OpenGL device (SDL's offscreen driver,
// Mesa's llvmpipe) once its unfold transition has ended, against a golden image.
#include <filesystem>

#include "dungeon/scene/shared_render_target.h"
#include "engine/render/device_texture.h"
#include "engine/storage/random_engine.h"
#include "tests/dungeon/scene/sample_board.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

class SceneGoldenTest : public RenderTest::OpenGlFrameTest<320, 180> {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    OpenGlFrameTest::SetUp();
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(SampleBoard::MountContent(VyrTest::MakeScratchFolder("scene_golden"), error)) << error;
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    scene.Reset();
    board = SampleBoard::Board{};
    OrvSharedRenderTarget<0>::GetInstance()->ReleaseTarget();
    OrvSharedRenderTarget<2>::GetInstance()->ReleaseTarget();
    RendererTest::TearDown();
    std::filesystem::current_path(previous_);
  }
  Vyr::RgbaImage DrawFrame() {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, 0xFF000000u);
    scene->Render(0);
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(kWidth, kHeight);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
    DX8::EndRendering();
    return image;
  }

  Vyr::StrongRef<EmwDungeonBase> scene;
  SampleBoard::Board board;
  std::filesystem::path previous_;
};

TEST_F(SceneGoldenTest, TheSampleBoardAfterItsUnfoldMatchesTheGoldenImage) {
  Vyr::SharedRandomEngine().seed(29);
  scene = new EmwDungeonBase("golden scene");
  std::string error;
  ASSERT_TRUE(SampleBoard::Build(scene.Get(), 29, float(kWidth), float(kHeight), board, error)) << error;
  ASSERT_TRUE(scene->IsUnfolding());  // a built board opens with its unfold
  // A frame in the middle of the transition goes through the shared picture.
  for (int frame = 0; frame < 600 && scene->IsUnfolding(); ++frame) {
    scene->Update(1.0f / 30);
    if (frame == 10) DrawFrame();
  }
  ASSERT_FALSE(scene->IsUnfolding());
  Vyr::RgbaImage image = DrawFrame();

  const std::string golden = std::string(VYR_SCENE_GOLDEN_DIR) + "/sample_board.png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
  ASSERT_TRUE(compared.matched) << golden;
  int lit = 0;
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x)
      if ((image.Pixel(x, y) & 0xFF) > 40) ++lit;
  EXPECT_GT(lit, 200) << "the light shows part of the board";
  EXPECT_LT(lit, int(kWidth * kHeight) / 2) << "the rest stays dark";
  EXPECT_LE(compared.off, 40) << "pixels that differ from the golden image by more than 12 levels";
  EXPECT_LE(compared.worst, 64);
}

}  // namespace
