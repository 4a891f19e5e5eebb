// The board's lightning object draws its bolt squeezed to the board's vertical scale: at its own
// width in the main pass and at the glow width in the light pass, each followed by that pass's blending.
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/lightning_obj.h"
#include "engine/fx/lightning_fx.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "tests/engine/render/render_fixture.h"

namespace {

constexpr const char* kPreset = "board bolt";

class LightningObjTest : public RenderTest::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_TRUE(Start());
    // With jitter, noise, wander and taper all at zero, each of the three segments has the same
    // half-width of 5, so the tests can check exact widths.
    Vyr::LightningPreset p;
    p.jitterPoints = 0;
    p.widthNoiseAmount = 0;
    p.midWanderAmplitude = 0;
    p.endTaper = p.startTaper = 0;
    p.revealStart = 1;
    p.startHalfWidth = p.endHalfWidth = 5;
    p.segments = 3;
    // Presets are registered by name outside the fixture, so TearDown has to erase them or they
    // would carry over into later tests.
    Vyr::VyrLightningFX::AddPreset(kPreset, p);
    scene = new EmwDungeonBase("bolt scene");
    scene->verticalScale = 0.5f;
  }
  void TearDown() override {
    // The tests begin a frame and leave it open, so it is ended here before the renderer is torn
    // down.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    object = nullptr;
    scene.Reset();
    Vyr::VyrLightningFX::ErasePreset(kPreset);
    Vyr::VyrLightningFX::ErasePreset(Vyr::VyrLightningFX::kDefaultPreset);
    RendererTest::TearDown();
  }
  // The half-widths of the strip's far edges and the 2D transform of the draws.
  std::vector<float> HalfWidths(d3d9::D3DXMATRIX& world) {
    DX8::FlushBatch(false);
    std::vector<float> out;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      // The transform of the last draw is the one handed back. It stays unset when nothing was
      // drawn.
      world = draw->state->view;
      // Each quad has four vertices, and the last two form its far edge. Points 10 apart give a
      // half-width of 5.
      for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) {
        const d3d9::RecordedVertex &l = draw->vertices[i + 2], &r = draw->vertices[i + 3];
        out.push_back(std::hypot(l.x - r.x, l.y - r.y) / 2);
      }
    }
    // Clearing the log keeps this pass's quads from being counted again in the next one.
    device->ClearLog();
    return out;
  }

  Vyr::StrongRef<EmwDungeonBase> scene;
  Vyr::StrongRef<EmwLightningObj> object;
};

TEST_F(LightningObjTest, TheMainPassDrawsTheBoltAndTheLightPassItsGlow) {
  object = new EmwLightningObj();
  object->Setup(nullptr, kPreset, 0, 0, 90, 0, 45, 0);
  ASSERT_NE(object->GetLightning(), nullptr);
  BeginFrame2D();
  const d3d9::D3DXMATRIX before = DX8::GetTransform();

  object->Render(0, scene.Get());
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  d3d9::D3DXMATRIX world;
  const std::vector<float> bolt = HalfWidths(world);
  ASSERT_EQ(bolt.size(), 3u);
  // The vertices are recorded before the transform is applied, so the vertical scale does not
  // change these widths.
  for (float w : bolt) EXPECT_NEAR(w, 5.0f, 1e-3);
  // The y scale is divided by the vertical scale: 1 / 0.5 = 2.
  EXPECT_FLOAT_EQ(world._22, 2.0f * before._22) << "board y is squeezed by the vertical scale";
  EXPECT_EQ(DX8::GetTransform()._22, before._22);

  object->RenderLight(0, scene.Get());
  EXPECT_EQ(DX8::GraphicsState.blendMode, 2);
  const std::vector<float> glow = HalfWidths(world);
  ASSERT_EQ(glow.size(), 3u);
  for (float w : glow) EXPECT_NEAR(w, 5.0f * EmwLightningObj::kGlowWidthScale, 1e-3);
  EXPECT_EQ(DX8::GetTransform()._22, before._22);
}

TEST_F(LightningObjTest, AnObjectWhoseBoltIsGoneStillLeavesThePassBlending) {
  // Setup is never called, so there is no bolt to draw. Both passes must still set their blend
  // mode.
  object = new EmwLightningObj();
  BeginFrame2D();
  object->Render(0, scene.Get());
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  object->RenderLight(0, scene.Get());
  EXPECT_EQ(DX8::GraphicsState.blendMode, 2);
  DX8::FlushBatch(false);
  EXPECT_TRUE(device->Draws().empty());
}

}  // namespace
