// A lightning bolt with sparks along its outline drawn for real on the OpenGL device (SDL's
// offscreen driver, Mesa's llvmpipe) at a fixed frame, against a golden image.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/fx/effect_manager.h"
#include "engine/fx/lightning_fx.h"
#include "engine/fx/polygon_shape_emitter.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/random_engine.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"

namespace {

constexpr const char* kPreset = "golden bolt";
constexpr const char* kSparks = "effects\\golden_sparks.vyr";

// A texture of `side` pixels whose alpha falls from the middle column to the left and right edges.
Vyr::StrongRef<Vyr::Texture> Glow(const std::string& name, uint32_t side) {
  Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture(name));
  EXPECT_TRUE(texture->CreateEmpty(side, side));
  Vyr::RgbaImage image(side, side);
  for (uint32_t y = 0; y < side; ++y)
    for (uint32_t x = 0; x < side; ++x) {
      // Distance from the middle column, measured at pixel centres. For 16 pixels, x = 0 gives
      // 0.9375 and alpha 15, and x = 7 gives 0.0625 and alpha 239, so the alpha reaches neither 0
      // nor 255.
      const float across = std::abs((static_cast<float>(x) + 0.5f) / static_cast<float>(side) * 2.0f - 1.0f);
      uint8_t* pixel = image.pixels + (static_cast<size_t>(y) * side + x) * 4;  // B, G, R, A
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = static_cast<uint8_t>(255.0f * (1.0f - across));
    }
  EXPECT_TRUE(DX8::DrawImageOnTexture(texture->GetDeviceTexture(), image, 0, 0));
  return texture;
}

class LightningGoldenTest : public RenderTest::OpenGlFrameTest<200, 120> {
 protected:
  void SetUp() override {
    OpenGlFrameTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked here
    // before going on without a device.
    if (HasFatalFailure()) return;
    // The golden image depends on this seed and on the order in which random numbers are drawn.
    // Another draw anywhere in the bolt or the emitter changes the picture.
    Vyr::VisualRandomEngine().seed(41);
    Vyr::ParticleEmitter::SetDetailMultiplier(1.0f);
  }
  void TearDown() override {
    // A frame still open is ended before the textures it may use are released.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    bolt = nullptr;
    if (sparks) Vyr::EffectManager::Get()->RemoveObject(sparks.Get());
    sparks = nullptr;
    Vyr::VyrLightningFX::ErasePreset(kPreset);
    Vyr::VyrLightningFX::ErasePreset(Vyr::VyrLightningFX::kDefaultPreset);
    beam = nullptr;
    spark = nullptr;
    RendererTest::TearDown();
  }
  // Runs one whole frame. Pixels are copied only when `read` is set; otherwise the returned image
  // holds nothing of the frame.
  Vyr::RgbaImage Frame(float dt, bool read) {
    Vyr::RgbaImage image(kWidth, kHeight);
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, 0xFF000000u);
    bolt->Update(dt);
    bolt->DrawBolt(1.0f);
    // Batched quads must reach the target before it is copied, and the copy must happen before the
    // frame ends.
    DX8::FlushBatch(false);
    if (read) { EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight)); }
    DX8::EndRendering();
    return image;
  }

  Vyr::StrongRef<Vyr::Texture> beam, spark;
  Vyr::StrongRef<Vyr::ParticleEffect> sparks;
  Vyr::StrongRef<Vyr::VyrLightningFX> bolt;
};

TEST_F(LightningGoldenTest, ABoltWithSparksAtAFixedFrameMatchesTheGoldenImage) {
  beam = Glow("beam", 16);
  spark = Glow("spark", 4);
  spark->AddSpriteEx(0, 0, 4, 4, 2, 2);

  sparks = new Vyr::ParticleEffect(kSparks);
  auto* emitter = new Vyr::PolygonShapeEmitter("sparks");
  emitter->emitType = 1;
  emitter->expectPolyProvider = true;
  emitter->emitRate = 120;
  // The picture is taken after a third of a second, so the shortest-lived early sparks are already
  // gone while others are still fading.
  emitter->partLife = {0.3f, 0.5f};
  emitter->speed = {0, -20};
  emitter->speedVariation = {30, 30};
  emitter->blendMode = 2;
  emitter->SetTexture(spark.Get());
  emitter->SetSizeCurve({{0, 1, 1}, {1, 1, 1}});
  emitter->SetColorCurve({{0, 255, 255, 230, 230, 140, 140}, {1, 255, 255, 230, 230, 140, 140}});
  emitter->SetAlphaCurve({{0, 255, 255}, {1, 0, 0}});
  emitter->SetPoints({{0, 0}, {100, 0}});
  sparks->InsertObject(emitter, Vyr::ParticleEffect::ELEMENTS, 1);
  Vyr::EffectManager::Get()->InsertObject(sparks.Get());

  Vyr::LightningPreset preset;
  preset.segments = 12;
  preset.startHalfWidth = 6;
  preset.endHalfWidth = 10;
  preset.jitterAmplitude = 8;
  preset.midWanderAmplitude = 20;
  preset.widthNoiseAmount = 0.3f;
  preset.color = 0xFF8CB4FFu;
  preset.beamTexture = beam.Get();
  preset.particleEffect = kSparks;
  // The sparks need a built outline to spread along the bolt.
  preset.buildPolygon = true;
  Vyr::VyrLightningFX::AddPreset(kPreset, preset);
  bolt = new Vyr::VyrLightningFX("golden", kPreset, 20, 70, 100, 10, 180, 70);
  // Without an instance the bolt would be drawn with no sparks, and the image comparison would
  // give a less direct reason.
  ASSERT_NE(bolt->GetParticleInstance(), nullptr);

  // Nine frames lead up to the tenth, which is read at 10/30 s. They have to be drawn as well as
  // updated, because drawing builds the outline that the sparks follow.
  for (int frame = 0; frame < 9; ++frame) Frame(1.0f / 30, false);
  Vyr::RgbaImage image = Frame(1.0f / 30, true);

  const std::string golden = std::string(VYR_FX_GOLDEN_DIR) + "/bolt_with_sparks.png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
  ASSERT_TRUE(compared.matched) << golden;
  // These bounds do not depend on the golden file, so a blank or flooded picture fails even if the
  // stored one looks the same. The upper bound is 24000 / 3 = 8000 pixels.
  int lit = 0;
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x)
      if ((image.Pixel(x, y) & 0xFF) > 40) ++lit;
  EXPECT_GT(lit, 300) << "the bolt shows";
  EXPECT_LT(lit, int(kWidth * kHeight) / 3) << "the rest stays dark";
  // Small rasterising differences are tolerated: up to 40 pixels may be off by more than 12
  // levels, but none by more than 64.
  EXPECT_LE(compared.off, 40) << "pixels that differ from the golden image by more than 12 levels";
  EXPECT_LE(compared.worst, 64);
}

}  // namespace
