// The sample town drawn for real on the OpenGL device (SDL's offscreen driver, Mesa's llvmpipe) at
// the character-select view and at the town's middle at night, and at the town's middle in the snow of
// the winter sequence, at two screen sizes, against golden images.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/random_engine.h"
#include "game/screens/town/town.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_town_content.h"

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;

template <uint32_t Width, uint32_t Height>
class TownGoldenTest : public RenderTest::OpenGlFrameTest<Width, Height> {
  using Base = RenderTest::OpenGlFrameTest<Width, Height>;

 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    const fs::path folder = VyrTest::MakeScratchFolder("town_golden");
    std::string error;
    ASSERT_TRUE(Vyr::Content::BuildSampleTownContent((folder / "dsk").string(), error)) << error;
    std::vector<uint8_t> tree;
    ASSERT_TRUE(Vyr::Content::BuildSampleTownTree(tree, error)) << error;
    ASSERT_TRUE(Vyr::Content::WriteFile(folder / "dsk" / "data" / "town.vyr", tree));
    fs::current_path(folder);
    ASSERT_NE(this->root->LoadPackage("dsk", false, false), nullptr);
    Vyr::SharedRandomEngine().seed(5);
    town = DskTown::Load();
    ASSERT_NE(town.Get(), nullptr);
    town->Release();  // the reference Load gave
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    town.Reset();
    Base::TearDown();
    fs::current_path(previous_);
  }

  // The town resting at a camera frame after `seconds` of its life (by default one), with the winter
  // sequence started first when asked.
  Vyr::RgbaImage Draw(const std::string& frame, float seconds = 1.0f, bool winter = false) {
    EmwTownCameraFrame* at = town->FindCameraFrame(frame);
    EXPECT_NE(at, nullptr) << frame;
    town->SetCameraFrames(at, at, true, 0);
    if (winter) town->StartWinterSequence();
    for (int i = 0; i < int(seconds * 30); ++i) town->Update(1.0f / 30);
    Vyr::RgbaImage image(Width, Height);
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, 0xFF000000u);
    town->Render(0);
    DX8::FlushBatch(false);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, Width, Height));
    DX8::EndRendering();
    return image;
  }

  void DrawAndCompare(const std::string& frame, const std::string& goldenName, float seconds = 1.0f,
                      bool winter = false) {
    const Vyr::RgbaImage image = Draw(frame, seconds, winter);
    const std::string golden = std::string(VYR_TOWN_GOLDEN_DIR) + "/" + goldenName;
    const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
    ASSERT_TRUE(compared.matched) << golden;
    EXPECT_LE(compared.off, int(Width * Height / 2000)) << "pixels more than 12 levels off the golden image";
    EXPECT_LE(compared.worst, 64);
    // The scene fills the screen: no black is left in its corners.
    for (auto [x, y] : {std::pair{2u, 2u}, std::pair{Width - 3, 2u}, std::pair{2u, Height - 3}, std::pair{Width - 3, Height - 3}})
      EXPECT_GT(RenderTest::ChannelDifference(image.Pixel(x, y), 0xFF000000u), 8) << x << ", " << y;
  }

  // How far the red of the picture moves when the fog turns red: across the far cathedral, across the
  // near street lamp's glass, and over the screen.
  struct FogShift {
    int far = 0, near = 0, overall = 0;
  };
  FogShift RedFogShift(const std::string& frame) {
    const Vyr::RgbaImage plain = Draw(frame);
    town->fogColor = 0xFFFF0000u;
    const Vyr::RgbaImage red = Draw(frame);
    town->fogColor = 0xFF444575u;
    auto shift = [&](uint32_t x, uint32_t y) {
      return int((red.Pixel(x, y) >> 16) & 255) - int((plain.Pixel(x, y) >> 16) & 255);
    };
    auto row = [&](uint32_t y, uint32_t x0, uint32_t x1) {
      int total = 0;
      for (uint32_t i = 0; i < 16; ++i) total += shift(x0 + (x1 - x0) * i / 16, y);
      return total / 16;
    };
    FogShift out{row(Height * 2 / 5, Width * 3 / 5, Width * 3 / 4),
                 row(Height * 865 / 1000, Width * 864 / 1000, Width * 880 / 1000), 0};
    for (uint32_t y = 0; y < Height; y += Height / 16) out.overall += row(y, 0, Width);
    out.overall /= 16;
    return out;
  }

  StrongRef<DskTown> town;
  fs::path previous_;
};

using TownGolden1080 = TownGoldenTest<1920, 1080>;
using TownGolden720 = TownGoldenTest<1280, 720>;

TEST_F(TownGolden1080, SelectChar) { DrawAndCompare("Select Char", "town_select_char_1920x1080.png"); }
TEST_F(TownGolden1080, TownMid) { DrawAndCompare("Town Mid", "town_mid_1920x1080.png"); }
TEST_F(TownGolden720, SelectChar) { DrawAndCompare("Select Char", "town_select_char_1280x720.png"); }
TEST_F(TownGolden720, TownMid) { DrawAndCompare("Town Mid", "town_mid_1280x720.png"); }
// Ten seconds into the winter sequence snow falls over the town at night.
TEST_F(TownGolden1080, WinterSnow) { DrawAndCompare("Town Mid", "town_winter_1920x1080.png", 10.0f, true); }
TEST_F(TownGolden720, WinterSnow) { DrawAndCompare("Town Mid", "town_winter_1280x720.png", 10.0f, true); }
TEST_F(TownGolden720, FogShowsAndGrowsWithDistance) {
  // Town Mid: the far cathedral takes most of the fog, the street lamp's glass in front much less; the sky
  // behind is not fogged.
  const FogShift mid = RedFogShift("Town Mid");
  EXPECT_GT(mid.far, 80);
  EXPECT_LT(mid.near, mid.far - 20);
  EXPECT_GT(mid.overall, 40);
  // The clearing is nearer: fogged, but less.
  const FogShift clearing = RedFogShift("Select Char");
  EXPECT_GT(clearing.overall, 15);
  EXPECT_LT(clearing.overall, mid.overall);
}

}  // namespace
