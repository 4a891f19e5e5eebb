// A small board of the sample tileset drawn for real on the OpenGL device (SDL's offscreen driver,
// Mesa's llvmpipe) once its unfold transition has ended, against a golden image.
#include <filesystem>
#include <functional>

#include "dungeon/objects/stun_obj.h"
#include "dungeon/objects/text_obj.h"
#include "dungeon/scene/decal_obj.h"
#include "dungeon/scene/shared_render_target.h"
#include "engine/render/device_texture.h"
#include "engine/render/transform.h"
#include "engine/storage/random_engine.h"
#include "engine/text/font_manager.h"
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
    if (unitsPerPixel != 1)
      DX8::SetProjection2D({0, 0, int32_t(float(kWidth) * unitsPerPixel), int32_t(float(kHeight) * unitsPerPixel)}, 0.5f);
    DX8::Clear(false, 1, 0xFF000000u);
    scene->Render(0);
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(kWidth, kHeight);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
    DX8::EndRendering();
    return image;
  }

  // Builds the sample board and runs its unfold to the end.
  void BuildOpenedBoard() {
    Vyr::SharedRandomEngine().seed(29);
    Vyr::VisualRandomEngine().seed(29);
    scene = new EmwDungeonBase("golden scene");
    std::string error;
    ASSERT_TRUE(SampleBoard::Build(scene.Get(), 29, float(kWidth), float(kHeight), board, error)) << error;
    for (int frame = 0; frame < 600 && scene->IsUnfolding(); ++frame) scene->Update(1.0f / 30);
    ASSERT_FALSE(scene->IsUnfolding());
  }

  Vyr::StrongRef<EmwDungeonBase> scene;
  float unitsPerPixel = 1;  // of the frame's 2-D projection
  SampleBoard::Board board;
  std::filesystem::path previous_;
};

TEST_F(SceneGoldenTest, TheSampleBoardAfterItsUnfoldMatchesTheGoldenImage) {
  Vyr::SharedRandomEngine().seed(29);
  Vyr::VisualRandomEngine().seed(29);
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

TEST_F(SceneGoldenTest, DecalsStunStarsAndATextOnTheBoardMatchTheGoldenImage) {
  ASSERT_NO_FATAL_FAILURE(BuildOpenedBoard());
  const float lx = board.light->x, ly = board.light->y;
  scene->cameraX = int32_t(lx + 100);
  scene->cameraY = int32_t(ly + 60);
  scene->zoom *= 2.0f;

  // A crater, blood, ice and poison on the floor around the light, at full strength.
  const struct {
    float dx, dy;
    uint32_t sprite;
    float scale, rotation;
  } decals[] = {{40, 40, 165, 1.0f, 0.0f}, {140, 70, 259, 1.0f, 0.6f}, {60, 120, 161, 1.0f, 0.0f},
                {170, 20, 155, 1.0f, 1.2f}};
  for (const auto& d : decals) {
    Vyr::StrongRef<EmwDecalObj> decal(new EmwDecalObj);
    decal->Init(lx + d.dx, ly + d.dy, d.sprite, d.scale, d.rotation, -1.0f, 0, false, 0.0f);
    ASSERT_TRUE(scene->InsertDungObj(decal.Get(), false));
  }
  Vyr::StrongRef<EmwStunObj> stun(new EmwStunObj);
  stun->SetPos(lx + 100, ly + 60);
  stun->life = -1.0f;
  stun->size = 1.0f;
  stun->speed = 0.85f;
  stun->radius = 10.0f;
  stun->offset = {0, -30};
  // A figure's view draws its stars; with no figure here the main pass stands in for it.
  stun->flags = 0x900 | EmwDungObj::FLAG_MAIN_PASS;
  ASSERT_TRUE(scene->InsertDungObj(stun.Get(), false));
  Vyr::StrongRef<Vyr::Font> font(Vyr::FontManager::Get()->GetFont(Vyr::FontManager::kDebugFontName, false));
  ASSERT_TRUE(font);
  Vyr::StrongRef<EmwTextObj> text(new EmwTextObj(font.Get()));
  text->SetPos(lx + 130, ly + 230);
  // As the battle's floating numbers: drawn in the top pass, over the scene's light.
  text->flags = (text->flags & ~EmwDungObj::FLAG_FRONT_PASS) | EmwDungObj::FLAG_TOP_PASS | 0x400000u;
  text->SetText(20.0f, "-7", Vyr::Color(0xFFFF4020u), 2.0f);
  ASSERT_TRUE(scene->InsertDungObj(text.Get(), false));
  // The stars pop in and the text rises into full view.
  for (int frame = 0; frame < 20; ++frame) scene->Update(1.0f / 30);

  Vyr::RgbaImage image = DrawFrame();
  const std::string golden = std::string(VYR_SCENE_GOLDEN_DIR) + "/marks_on_board.png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
  ASSERT_TRUE(compared.matched) << golden;
  EXPECT_LE(compared.off, 40) << "pixels that differ from the golden image by more than 12 levels";
  EXPECT_LE(compared.worst, 64);
}

// Once the view stays, the backdrop and the floor layers are shown from one held picture: the frames
// it shows are the frames drawn straight, to the pixel, and a moved camera, a zoom or a hidden layer
// draws it afresh.
TEST_F(SceneGoldenTest, TheHeldGroundShowsTheFramesDrawnStraight) {
  ASSERT_NO_FATAL_FAILURE(BuildOpenedBoard());
  const EmwHeldPicture& ground = scene->GetGroundPicture();
  auto expectSame = [](const Vyr::RgbaImage& a, const Vyr::RgbaImage& b, const std::string& what) {
    const RenderTest::GoldenComparison compared = RenderTest::CompareImages(a, b, 0);
    EXPECT_TRUE(compared.matched) << what;
    EXPECT_EQ(compared.off, 0) << what;
  };
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"the first view", [] {}},
      {"the camera moved", [&] { scene->cameraX += 37; }},
      {"the zoom", [&] { scene->zoom *= 1.5f; }},
      {"the floor layers hidden",
       [&] {
         for (int layer = 0; layer <= 4; ++layer) scene->SetLayerVisible(layer, false);
       }},
      {"a projection of two units a pixel", [&] { unitsPerPixel = 2; }},
      // The pixels' centres fall on the picture's edges, where the rasteriser rounds: it is drawn.
      {"a projection of half a unit a pixel", [&] { unitsPerPixel = 0.5f; }},
  };
  Vyr::RgbaImage before;
  for (const auto& c : changes) {
    c.apply();
    const uint32_t redraws = ground.Redraws();
    Vyr::RgbaImage straight = DrawFrame();
    EXPECT_EQ(ground.Redraws(), redraws) << c.change << ": a view seen once is drawn straight";
    const Vyr::RgbaImage drawnIn = DrawFrame();
    EXPECT_EQ(ground.Redraws(), redraws + 1) << c.change << ": a view that stays is drawn into the picture";
    const Vyr::RgbaImage held = DrawFrame();
    EXPECT_EQ(ground.Redraws(), redraws + 1) << c.change << ": and then shown from it";
    EXPECT_EQ(ground.ShownByCopy(), unitsPerPixel != 0.5f) << c.change;
    expectSame(straight, drawnIn, c.change);
    expectSame(straight, held, c.change);
    if (!before.IsEmpty()) {
      EXPECT_NE(RenderTest::CompareImages(straight, before, 0).off, 0) << c.change << " shows";
    }
    before = std::move(straight);
  }
}

}  // namespace
