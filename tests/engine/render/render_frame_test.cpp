// Frames, render targets, the render-target scope and post-processing, on the recording device.
#include "engine/render/primitives.h"
#include "engine/render/render_target_scope.h"
#include "tests/engine/render/render_fixture.h"

namespace RenderTest {
namespace {

using d3d9::CallKind;

// Checks how frames, targets and post-processing reach the device, with every test starting on a
// recording device already opened at 1280 x 720. A test begins a frame, switches targets or sets
// post-process flags, and then compares two records: the cached GraphicsState and the calls the
// device logged. Shapes are only queued when added, so a test must flush, or call something that
// flushes, before it reads the last draw. The failed assertion in SetUp keeps a test body from
// running without a device.
class FrameTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_TRUE(Start());
  }
};

TEST_F(FrameTest, RenderTargetsRoundUpToPowersOfTwo) {
  DX8::RenderTarget target(300, 200, false, false, 1);
  EXPECT_EQ(target.textureWidth, 512u);
  EXPECT_EQ(target.textureHeight, 256u);
  // The texture is rounded up (300 to 512, 200 to 256), but the viewport keeps the requested size,
  // so drawing stays in the used corner.
  EXPECT_EQ(target.viewport, (DX8::IntRect{0, 0, 300, 200}));
  EXPECT_EQ(DX8::GraphicsState.renderTargetList, &target);
  d3d9::D3DSURFACE_DESC desc;
  target.texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, d3d9::D3DFMT_X8R8G8B8) << "R8G8B8 is substituted";
  EXPECT_EQ(DX8::NextPowerOfTwo(0), 1u);
  EXPECT_EQ(DX8::NextPowerOfTwo(1), 1u);
  EXPECT_EQ(DX8::NextPowerOfTwo(513), 1024u);
}

TEST_F(FrameTest, RenderTargetsUnlinkInAnyOrder) {
  auto* a = new DX8::RenderTarget(8, 8, false, false, 1);
  auto* b = new DX8::RenderTarget(8, 8, false, false, 1);
  auto* c = new DX8::RenderTarget(8, 8, false, false, 1);
  // New targets go to the head of the list, giving c, b, a. Deleting the middle, then the head,
  // then the last one covers each way of relinking neighbours.
  delete b;
  EXPECT_EQ(DX8::GraphicsState.renderTargetList, c);
  EXPECT_EQ(c->next, a);
  EXPECT_EQ(a->previous, c);
  delete c;
  EXPECT_EQ(DX8::GraphicsState.renderTargetList, a);
  EXPECT_EQ(a->previous, nullptr);
  delete a;
  EXPECT_EQ(DX8::GraphicsState.renderTargetList, nullptr);
}

TEST_F(FrameTest, SwitchingTargetsSavesAndRestoresTheBackBuffer) {
  ASSERT_TRUE(DX8::BeginRendering());
  DX8::SetRenderMode(DX8::RENDER_2D);
  DX8::RenderTarget target(300, 200, false, true, 1);
  EXPECT_TRUE(DX8::SetRenderTarget(&target));
  EXPECT_FALSE(DX8::SetRenderTarget(&target)) << "already current";
  Vyr::DrawRect(0, 0, 10, 10, 0, 0xFFFFFFFFu);
  // DrawRect only queues the quad; without this flush there would be no draw made while the target
  // is bound.
  DX8::FlushBatch(false);
  const d3d9::DrawState& s = *device->Draws().back()->state;
  EXPECT_EQ(s.renderTarget, target.surface);
  EXPECT_EQ(s.viewport.Width, 300u);
  EXPECT_EQ(s.RenderState(d3d9::D3DRS_SEPARATEALPHABLENDENABLE), 1u);
  EXPECT_EQ(s.RenderState(d3d9::D3DRS_BLENDOPALPHA), d3d9::D3DBLENDOP_MAX);
  EXPECT_TRUE(DX8::SetRenderTarget(nullptr));
  EXPECT_EQ(device->Last(CallKind::SetRenderTarget)->object, device->BackBuffer());
  EXPECT_EQ(DX8::GraphicsState.savedBackBuffer, nullptr);
  // A reference still held for the saved back buffer would show up here as a third.
  EXPECT_EQ(device->BackBuffer()->RefCount(), 2u) << "the device's own reference and the binding";
  EXPECT_TRUE(DX8::EndRendering());
}

TEST_F(FrameTest, ClearTakesDepthOnlyWhereThereIsOne) {
  ASSERT_TRUE(DX8::BeginRendering());
  EXPECT_TRUE(DX8::Clear(true, 1.0f, 0xFF102030u));
  // Depth was asked for, but this device has no depth buffer, so only the colour flag may be sent.
  EXPECT_EQ(device->Last(CallKind::Clear)->value, d3d9::D3DCLEAR_TARGET);
  DX8::EndRendering();
}

TEST_F(FrameTest, RenderTargetScopesNest) {
  ASSERT_TRUE(DX8::BeginRendering());
  DX8::SetRenderMode(DX8::RENDER_2D);
  // Gives the outermost transform a value that both scopes must bring back at the end.
  DX8::Translate(50, 50);
  DX8::RenderTarget outer(128, 64, false, true, 1), inner(32, 32, false, true, 1);
  DX8::RenderTargetScope first(&outer);
  EXPECT_EQ(DX8::GetTransform(), d3d9::D3DXMATRIX::Identity());
  EXPECT_EQ(DX8::GraphicsState.projection2DRect, (DX8::IntRect{0, 0, 128, 64}));
  DX8::Translate(3, 0);
  DX8::RenderTargetScope second(&inner);
  EXPECT_EQ(DX8::GraphicsState.currentRenderTarget, &inner);
  // Scopes end innermost first, since each restores what was current when it was made: x offset 3
  // here, then 50 after first.End().
  second.End();
  EXPECT_EQ(DX8::GraphicsState.currentRenderTarget, &outer);
  EXPECT_EQ(DX8::GraphicsState.projection2DRect, (DX8::IntRect{0, 0, 128, 64}));
  EXPECT_FLOAT_EQ(DX8::GetTransform()._41, 3.0f);
  first.End();
  EXPECT_EQ(DX8::GraphicsState.currentRenderTarget, nullptr);
  EXPECT_EQ(DX8::GraphicsState.projection2DRect, (DX8::IntRect{0, 0, 1280, 720}));
  EXPECT_FLOAT_EQ(DX8::GetTransform()._41, 50.0f);
  DX8::EndRendering();
}

TEST_F(FrameTest, BlurAndSaturationPostProcessDrawsTheFrameThroughTargetA) {
  auto& S = DX8::GraphicsState;
  // Must be positive before BeginRendering, which then directs the frame into target A instead of
  // the back buffer.
  S.postProcessCounter = 1;
  ASSERT_TRUE(DX8::BeginRendering());
  ASSERT_NE(S.postProcessA, nullptr);
  // Two thirds of the frame: 1280 * 2 / 3 is 853 after truncation, and 720 * 2 / 3 is 480.
  EXPECT_EQ(S.postProcessA->width, 853u);
  EXPECT_EQ(S.postProcessA->height, 480u);
  EXPECT_EQ(S.currentRenderTarget, S.postProcessA);
  DX8::SetRenderMode(DX8::RENDER_2D);
  Vyr::DrawRect(0, 0, 100, 100, 0, 0xFFFFFFFFu);
  S.postProcessFlags = DX8::PP_BLUR | DX8::PP_SATURATION;
  device->ClearLog();
  DX8::EndPostProcess();
  auto draws = device->Draws();
  ASSERT_EQ(draws.size(), 2u) << "the frame so far, then the processed picture";
  EXPECT_EQ(draws[0]->state->renderTarget, S.postProcessA->surface);
  EXPECT_EQ(draws[1]->state->renderTarget, device->BackBuffer());
  EXPECT_EQ(draws[1]->state->technique, "BlurLuminance");
  EXPECT_EQ(draws[1]->state->textures[0], S.postProcessA->texture);
  // The 853 wide target lies in a 1024 wide texture, so u stops at about 0.833 while x stretches
  // to the full 1280.
  EXPECT_FLOAT_EQ(draws[1]->vertices[2].u, 853.0f / 1024.0f);
  EXPECT_FLOAT_EQ(draws[1]->vertices[2].x, 1280.0f);
  EXPECT_EQ(S.postProcessFlags, 0u);
  EXPECT_EQ(S.renderMode, DX8::RENDER_2D);
  EXPECT_EQ(S.postProcessCounter, 0);
  EXPECT_TRUE(DX8::EndRendering());
}

TEST_F(FrameTest, SeparableBlurRunsAHorizontalPassThenAVerticalOne) {
  auto& S = DX8::GraphicsState;
  S.postProcessCounter = 1;
  ASSERT_TRUE(DX8::BeginRendering());
  // Kept because the first pass swaps A and B; afterwards postProcessA names the target that pass
  // drew into.
  DX8::RenderTarget* a = S.postProcessA;
  S.postProcessFlags = DX8::PP_SEPARABLE_BLUR | DX8::PP_SATURATION;
  device->ClearLog();
  DX8::EndPostProcess();
  auto draws = device->Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0]->state->technique, "BlurX");
  EXPECT_EQ(draws[0]->state->textures[0], a->texture);
  EXPECT_EQ(draws[0]->state->renderTarget, S.postProcessA->surface) << "A and B swapped after the pass";
  EXPECT_NE(S.postProcessA, a);
  EXPECT_EQ(draws[1]->state->technique, "BlurYLuminance");
  EXPECT_EQ(draws[1]->state->renderTarget, device->BackBuffer());
  DX8::EndRendering();
}

TEST_F(FrameTest, CounterLeftPositiveIsLoggedAndTheFramePresented) {
  auto& S = DX8::GraphicsState;
  // Nothing in this frame lowers the counter, so EndRendering finds it at 2 and must leave the
  // target by itself before presenting.
  S.postProcessCounter = 2;
  ASSERT_TRUE(DX8::BeginRendering());
  EXPECT_TRUE(DX8::EndRendering());
  EXPECT_TRUE(log->Contains("DX9:EndRendering:PostProcessCounter was not zero! Value 2"));
  EXPECT_EQ(S.currentRenderTarget, nullptr);
  EXPECT_EQ(device->PresentCount(), 1);
  const d3d9::RecordedCall* present = device->Last(CallKind::Present);
  ASSERT_EQ(present->rects.size(), 2u);
  EXPECT_EQ(present->rects[0], (d3d9::RECT{0, 0, 1280, 720}));
  EXPECT_FALSE(DX8::EndRendering());
  EXPECT_TRUE(log->Contains("DX9:EndRendering -> rendering not begun"));
}

TEST_F(FrameTest, FailedBeginSceneIsReported) {
  device->FailNextBeginScene = true;
  EXPECT_FALSE(DX8::BeginRendering());
  EXPECT_TRUE(log->Contains("DX8:BeginRendering != D3D_OK"));
}

}  // namespace
}  // namespace RenderTest
