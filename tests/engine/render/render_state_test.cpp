// The quad batch, the state caches and the render modes, on the recording device.
#include "tests/engine/render/render_fixture.h"

#include "engine/render/device_texture.h"
#include "engine/render/primitives.h"

namespace RenderTest {
namespace {

using d3d9::CallKind;

// Checks that quads are collected into few draws and that a state change reaches the device only
// when it has to. Every test starts inside a 2D frame with an empty log, so what it reads was
// caused by its own calls. The order matters throughout: queued quads belong to the state they
// were added under, so a setter that changes something must draw them first. Tests compare the
// cached GraphicsState with the recorded calls, and with the snapshot of device state each draw
// carries.
class BatchTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_TRUE(Start());
    BeginFrame2D();
  }
  // A recorded draw holds its number of primitives, and a quad is two triangles, hence the
  // halving. This makes sense for quad modes only, not for triangle lists.
  std::vector<uint32_t> DrawnQuadCounts() const {
    std::vector<uint32_t> counts;
    for (const d3d9::RecordedCall* d : device->Draws()) counts.push_back(d->value / 2);
    return counts;
  }
};

TEST_F(BatchTest, SingleAppendsFlushAt999AndKeepTheRest) {
  for (int i = 0; i < 2500; ++i) DX8::AddQuad(QuadAt(float(i), 0, float(i) + 1, 1));
  // A flush comes each time 999 quads are queued, so 2500 - 2 * 999 = 502 remain.
  EXPECT_EQ(DrawnQuadCounts(), (std::vector<uint32_t>{999, 999}));
  EXPECT_EQ(DX8::GraphicsState.queuedCount, 502u);
  // The second batch starts with the 1000th quad.
  EXPECT_FLOAT_EQ(device->Draws()[1]->vertices[0].x, 999.0f);
  EXPECT_EQ(device->Draws()[0]->vertices.size(), 999u * 4);
}

TEST_F(BatchTest, MultiAppendFillsRunsOfAThousand) {
  std::vector<DX8::Quad> quads;
  for (int i = 0; i < 2500; ++i) quads.push_back(QuadAt(float(i), 0, float(i) + 1, 1));
  DX8::AddQuads(quads.data(), uint32_t(quads.size()));
  // A bulk append fills the batch to its full 1000 before drawing, one more than single appends
  // reach, and leaves 2500 - 2000 = 500.
  EXPECT_EQ(DrawnQuadCounts(), (std::vector<uint32_t>{1000, 1000}));
  EXPECT_EQ(DX8::GraphicsState.queuedCount, 500u);
  // An empty append must neither draw nor change the queue.
  DX8::AddQuads(quads.data(), 0);
  EXPECT_EQ(device->Draws().size(), 2u);
}

TEST_F(BatchTest, FinalFlushUnlocksOnlyWhenItDraws) {
  EXPECT_TRUE(DX8::FlushBatch(true));
  EXPECT_TRUE(device->Draws().empty());
  EXPECT_NE(DX8::GraphicsState.vertexWrite, nullptr) << "nothing queued: the buffer stays locked";
  DX8::AddQuad(QuadAt(0, 0, 1, 1));
  EXPECT_TRUE(DX8::FlushBatch(true));
  EXPECT_EQ(device->Draws().size(), 1u);
  // After a final flush that drew, the write pointer is cleared, so nothing can write through it
  // into the unlocked buffer.
  EXPECT_EQ(DX8::GraphicsState.vertexWrite, nullptr);
}

TEST_F(BatchTest, AppendsWithoutARenderModeNeverOverrunTheBuffer) {
  // With no render mode a full batch cannot be drawn. Appends must then stop at the capacity and
  // drop the rest, because writing on would run past the vertex buffer.
  DX8::SetRenderMode(DX8::RENDER_NONE);
  for (int i = 0; i < 1500; ++i) DX8::AddQuad(QuadAt(0, 0, 1, 1));
  EXPECT_EQ(DX8::GraphicsState.queuedCount, DX8::kBatchCapacity);
  std::vector<DX8::Quad> quads(10, QuadAt(0, 0, 1, 1));
  DX8::AddQuads(quads.data(), 10);
  EXPECT_EQ(DX8::GraphicsState.queuedCount, DX8::kBatchCapacity);
  EXPECT_TRUE(device->Draws().empty());
}

TEST_F(BatchTest, QuadsAreDrawnWithTheStandardIndexOrder) {
  Vyr::DrawRect(0, 0, 10, 5, 0, 0xFF112233u);
  DX8::FlushBatch(false);
  const d3d9::RecordedCall* draw = device->Draws().at(0);
  ASSERT_EQ(draw->vertices.size(), 4u);
  const float expected[4][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(draw->vertices[i].x, expected[i][0]);
    EXPECT_FLOAT_EQ(draw->vertices[i].y, expected[i][1]);
    EXPECT_EQ(draw->vertices[i].color, 0xFF112233u);
  }
  auto* ib = DX8::GraphicsState.indexBuffer;
  const uint16_t* idx = reinterpret_cast<const uint16_t*>(ib->Bytes());
  // Entries 6 to 11 belong to the second quad. Each quad uses the pattern 0, 1, 2, 2, 3, 0 with
  // its first vertex added, here 4; the first quad alone could not show that offset.
  EXPECT_EQ((std::vector<uint16_t>(idx + 6, idx + 12)), (std::vector<uint16_t>{4, 5, 6, 6, 7, 4}));
}

TEST_F(BatchTest, UnchangedStatesNeitherFlushNorReachTheDevice) {
  DX8::AddQuad(QuadAt(0, 0, 1, 1));
  // These calls repeat the values already in the cache after entering 2D mode, so the queued quad
  // stays queued and nothing is sent.
  DX8::SetBlendMode(1);
  DX8::SetColorOperation(1);
  DX8::SetConstantColor(0xFFFFFFFFu);
  DX8::SetDepthTestOff();
  DX8::SetAlphaTest(false, 5);
  DX8::SetTexture(nullptr);
  EXPECT_TRUE(device->Calls().empty());
  EXPECT_EQ(DX8::GraphicsState.queuedCount, 1u);

  DX8::SetBlendMode(2);
  // Positions are stored plus one, so that zero means the call was not found.
  size_t draw = 0, blend = 0;
  for (size_t i = 0; i < device->Calls().size(); ++i) {
    const auto& c = device->Calls()[i];
    if (c.kind == CallKind::DrawIndexedPrimitive) draw = i + 1;
    if (c.kind == CallKind::SetRenderState && c.type == d3d9::D3DRS_DESTBLEND) blend = i + 1;
  }
  ASSERT_GT(draw, 0u);
  EXPECT_LT(draw, blend) << "the old state draws first";
  // The draw still carries the destination factor of mode 1, under which its quad was added.
  EXPECT_EQ(device->Draws()[0]->state->RenderState(d3d9::D3DRS_DESTBLEND), d3d9::D3DBLEND_INVSRCALPHA);
  EXPECT_EQ(device->CountOf(CallKind::SetRenderState, d3d9::D3DRS_DESTBLEND), 1u);
  device->ClearLog();
  DX8::SetBlendMode(2);
  EXPECT_TRUE(device->Calls().empty());
}

TEST_F(BatchTest, BlendModesSetOperationAndFactors) {
  using namespace d3d9;
  // The row number is the blend mode and the columns are operation, source factor and destination
  // factor. Row 0 is a filler that the loop never reads.
  const DWORD expected[8][3] = {{0, 0, 0},
                                {D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                                {D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
                                {D3DBLENDOP_ADD, D3DBLEND_ZERO, D3DBLEND_ONE},
                                {D3DBLENDOP_ADD, D3DBLEND_DESTCOLOR, D3DBLEND_ZERO},
                                {D3DBLENDOP_REVSUBTRACT, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
                                {D3DBLENDOP_MAX, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
                                {D3DBLENDOP_MIN, D3DBLEND_SRCALPHA, D3DBLEND_ONE}};
  // Mode 1 is active at the start, so it comes last; that way every step is a real change.
  for (int mode : {2, 3, 4, 5, 6, 7, 1}) {
    DX8::SetBlendMode(mode);
    DX8::AddQuad(QuadAt(0, 0, 1, 1));
    DX8::FlushBatch(false);
    const DrawState& s = *device->Draws().back()->state;
    EXPECT_EQ(s.RenderState(D3DRS_BLENDOP), expected[mode][0]) << mode;
    EXPECT_EQ(s.RenderState(D3DRS_SRCBLEND), expected[mode][1]) << mode;
    EXPECT_EQ(s.RenderState(D3DRS_DESTBLEND), expected[mode][2]) << mode;
  }
  device->ClearLog();
  DX8::SetBlendMode(9);
  // The cache takes the value 9 although nothing is sent, so the device goes on blending with the
  // factors of mode 1.
  EXPECT_EQ(DX8::GraphicsState.blendMode, 9);
  EXPECT_EQ(device->CountOf(CallKind::SetRenderState), 0u) << "unknown modes only update the cache";
}

TEST_F(BatchTest, ColourOperationsProgramBothStages) {
  using namespace d3d9;
  // Set once before the loop: both stages must hold this constant under each operation, including
  // those that disable stage 1.
  DX8::SetConstantColor(0x80FF0000u);
  struct Case {
    int op;
    DWORD stage0, arg0, stage1;
  } cases[] = {{2, D3DTOP_MULTIPLYADD, D3DTA_CONSTANT, D3DTOP_DISABLE},
               {3, D3DTOP_MODULATE, D3DTA_CONSTANT, D3DTOP_MODULATE},
               {1, D3DTOP_MODULATE, D3DTA_CONSTANT, D3DTOP_DISABLE}};
  for (const Case& c : cases) {
    DX8::SetColorOperation(c.op);
    DX8::AddQuad(QuadAt(0, 0, 1, 1));
    DX8::FlushBatch(false);
    const DrawState& s = *device->Draws().back()->state;
    EXPECT_EQ(s.StageState(0, D3DTSS_COLOROP), c.stage0) << c.op;
    EXPECT_EQ(s.StageState(0, D3DTSS_COLORARG1), D3DTA_TEXTURE) << c.op;
    EXPECT_EQ(s.StageState(1, D3DTSS_COLOROP), c.stage1) << c.op;
    EXPECT_EQ(s.StageState(0, D3DTSS_CONSTANT), 0x80FF0000u);
    EXPECT_EQ(s.StageState(1, D3DTSS_CONSTANT), 0x80FF0000u);
    // Only operation 3 enables stage 1, so only there do its arguments affect the picture.
    if (c.op == 3) {
      EXPECT_EQ(s.StageState(1, D3DTSS_COLORARG1), D3DTA_CONSTANT);
      EXPECT_EQ(s.StageState(1, D3DTSS_ALPHAOP), D3DTOP_MODULATE);
    }
  }
}

TEST_F(BatchTest, AlphaTestAndDepthSendOnlyWhatDiffers) {
  using namespace d3d9;
  // The reference value 5 is already cached, so switching the test on sends one state. The next
  // call changes only the reference and again sends one.
  DX8::SetAlphaTest(true, 5);
  EXPECT_EQ(device->CountOf(CallKind::SetRenderState), 1u);
  EXPECT_EQ(device->Last(CallKind::SetRenderState)->type, D3DRS_ALPHATESTENABLE);
  DX8::SetAlphaTest(true, 128);
  EXPECT_EQ(device->CountOf(CallKind::SetRenderState), 2u);
  EXPECT_EQ(device->Last(CallKind::SetRenderState)->type, D3DRS_ALPHAREF);
  DX8::GraphicsState.depthTestEnable = 1;  // as 3D code leaves it
  device->ClearLog();
  // Only the cached enable flag was altered above, so the other depth state still matches and is
  // not sent again.
  DX8::SetDepthTestOff();
  EXPECT_EQ(device->CountOf(CallKind::SetRenderState), 1u);
  EXPECT_EQ(device->CountOf(CallKind::SetRenderState, D3DRS_ZENABLE), 1u);
}

TEST_F(BatchTest, TextureChangesFlushAndReportWhetherTheyChanged) {
  d3d9::IDirect3DTexture9* t = nullptr;
  ASSERT_EQ(DX8::GraphicsState.device->CreateTexture(4, 4, 1, 0, d3d9::D3DFMT_A8R8G8B8, d3d9::D3DPOOL_MANAGED, &t, nullptr), 0);
  DX8::AddQuad(QuadAt(0, 0, 1, 1));
  EXPECT_TRUE(DX8::SetTexture(t));
  // Binding the same texture again returns false and does not flush, which is why one draw and one
  // SetTexture call are counted below.
  EXPECT_FALSE(DX8::SetTexture(t));
  EXPECT_EQ(device->Draws().size(), 1u);
  // The quad was queued before the texture was set, so it must be drawn without one.
  EXPECT_EQ(device->Draws()[0]->state->textures[0], nullptr);
  EXPECT_EQ(device->CountOf(CallKind::SetTexture), 1u);
  // Unbound before the release so that the cache keeps no pointer to the texture.
  DX8::SetTexture(nullptr);
  t->Release();
}

TEST_F(BatchTest, StateCallsDoNothingWhileTheDeviceIsLost) {
  DX8::AddQuad(QuadAt(0, 0, 1, 1));
  device->SimulateLoss();
  DX8::SetBlendMode(2);
  // The cache must keep the old mode while the device is lost. If it took the new one, a later
  // call with the same mode would look unchanged and never be sent.
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  EXPECT_FALSE(DX8::FlushBatch(false));
  // 1200 quads exceed the flush threshold, so at least one flush is tried and fails; the queue
  // must still stay within its limit.
  for (int i = 0; i < 1200; ++i) DX8::AddQuad(QuadAt(0, 0, 1, 1));
  EXPECT_LE(DX8::GraphicsState.queuedCount, DX8::kBatchFlushAt) << "quads whose flush fails are dropped";
  EXPECT_TRUE(device->Draws().empty());
}

TEST_F(BatchTest, ShaderModeWithoutEffectKeepsTheModeAndFixed3DReplacesShader3D) {
  DX8::GraphicsState.effect->Release();
  // Release does not clear the pointer, and the mode switches below take null to mean that there
  // is no effect.
  DX8::GraphicsState.effect = nullptr;
  root->SetEchoToStdErr(false);
  DX8::SetRenderMode(DX8::RENDER_2D_SHADER);
  EXPECT_EQ(DX8::GraphicsState.renderMode, DX8::RENDER_2D);
  DX8::SetRenderMode(DX8::RENDER_2D_SHADER);
  // Each refused switch is logged, and the mode stays at 2D. A refused 3D shader mode instead
  // falls back to fixed 3D.
  EXPECT_EQ(log->Count("DX9: Shader not loaded, cannot switch to shader based rendering!"), 2u);
  DX8::SetRenderMode(DX8::RENDER_3D_SHADER);
  EXPECT_EQ(DX8::GraphicsState.renderMode, DX8::RENDER_3D);
  EXPECT_TRUE(log->Contains("Render in 3D with shaders selected but no effect, switching to fixed"));
}

TEST_F(BatchTest, RenderModesBindTheirGeometryAndTransforms) {
  using namespace d3d9;
  DX8::SetRenderMode(DX8::RENDER_3D);
  EXPECT_EQ(DX8::GraphicsState.triangleList, 1u);
  // 3D modes draw plain triangle lists, so no index buffer may stay bound; the draw below is a
  // DrawPrimitive of one triangle with three vertices.
  EXPECT_EQ(device->Last(CallKind::SetIndices)->object, nullptr);
  DX8::Triangle tri{{{0, 0, 5, 0xFFFFFFFFu, 0, 0}, {1, 0, 5, 0xFFFFFFFFu, 1, 0}, {0, 1, 5, 0xFFFFFFFFu, 0, 1}}};
  DX8::AddTriangle(tri);
  DX8::FlushBatch(false);
  const RecordedCall* draw = device->Draws().back();
  EXPECT_EQ(draw->kind, CallKind::DrawPrimitive);
  EXPECT_EQ(draw->value, 1u);
  EXPECT_EQ(draw->vertices.size(), 3u);
  EXPECT_EQ(draw->state->projection, DX8::GraphicsState.projection3D);

  DX8::SetRenderMode(DX8::RENDER_3D_SHADER);
  DX8::AddTriangle(tri);
  DX8::FlushBatch(false);
  EXPECT_EQ(device->Draws().back()->state->technique, "Shader3DNoTex");
  EXPECT_EQ(device->Draws().back()->state->RenderState(D3DRS_CLIPPLANEENABLE), 0u);

  // Returning from a shader mode has to bind the quad indices again and stop using the effect, or
  // the next quads would be drawn as loose vertices or through the old technique.
  DX8::SetRenderMode(DX8::RENDER_2D);
  EXPECT_EQ(DX8::GraphicsState.triangleList, 0u);
  EXPECT_EQ(device->Last(CallKind::SetIndices)->object, DX8::GraphicsState.indexBuffer);
  DX8::AddQuad(QuadAt(0, 0, 1, 1));
  DX8::FlushBatch(false);
  EXPECT_EQ(device->Draws().back()->kind, CallKind::DrawIndexedPrimitive);
  EXPECT_TRUE(device->Draws().back()->state->technique.empty());
}

TEST_F(BatchTest, PostProcessFlagsSelectTheTechnique) {
  DX8::SetRenderMode(DX8::RENDER_2D_SHADER);
  d3d9::IDirect3DTexture9* t = nullptr;
  DX8::GraphicsState.device->CreateTexture(64, 32, 1, 0, d3d9::D3DFMT_A8R8G8B8, d3d9::D3DPOOL_MANAGED, &t, nullptr);
  struct Case {
    uint32_t flags;
    bool texture;
    const char* technique;
  } cases[] = {{0, true, "Simple"},
               {0, false, "SimpleNoTex"},
               {8 | 2, true, "BlurX"},
               {2 | 16, true, "BlurYLuminance"},
               {16, true, "BlurY"},
               {1 | 2, true, "BlurLuminance"},
               {2, true, "Saturation"},
               {1, true, "Blur"},
               {32, true, "ZBias"},
               {32 | 64, true, "ZBiasWithSuperSampling"},
               {64, true, "SuperSampling"},
               {128, true, "SuperSampling"}};
  for (const Case& c : cases) {
    // The flags are written straight into the global state, so no setter flushes for them and the
    // technique is chosen when the batch is drawn. Each case therefore draws its quad before the
    // next case changes the flags.
    DX8::GraphicsState.postProcessFlags = c.flags;
    DX8::SetTexture(c.texture ? t : nullptr);
    device->ClearLog();
    DX8::AddQuad(QuadAt(0, 0, 1, 1));
    DX8::FlushBatch(false);
    ASSERT_EQ(device->Draws().size(), 1u) << c.technique;
    EXPECT_EQ(device->Draws()[0]->state->technique, c.technique) << c.flags;
    bool anisotropy = false;
    for (const auto* call : device->CallsOf(CallKind::EffectSetInt)) anisotropy |= call->name == "Anisotropy";
    // Bit 128 is what sets it apart from bit 64: the same technique, but with the Anisotropy value
    // sent as well.
    EXPECT_EQ(anisotropy, c.flags >= 128) << c.flags;
  }
  // The texture's size reaches the blur offsets.
  DX8::GraphicsState.postProcessFlags = 1;
  device->ClearLog();
  DX8::AddQuad(QuadAt(0, 0, 1, 1));
  DX8::FlushBatch(false);
  for (const auto* call : device->CallsOf(CallKind::EffectSetFloat)) {
    if (call->name == "TexResX") {
      // The texture from the last case is still bound. It is 64 x 32, so swapped width and height
      // would show.
      EXPECT_FLOAT_EQ(call->floats[0], 64.0f);
    }
    if (call->name == "TexResY") {
      EXPECT_FLOAT_EQ(call->floats[0], 32.0f);
    }
  }
  DX8::GraphicsState.postProcessFlags = 0;
  DX8::SetTexture(nullptr);
  t->Release();
}

TEST_F(BatchTest, FillScreenUnbindsTheTextureAndCoversTheDesignArea) {
  d3d9::IDirect3DTexture9* t = DX8::Texture::Texture(4, 4);
  // Bound first so that the fill has a texture to remove.
  DX8::SetTexture(t);
  Vyr::FillScreen(false, 0, 0xFF000000u);
  Vyr::FillScreen(true, 0, 0xFF000000u);
  DX8::FlushBatch(false);
  const auto& v = device->Draws().back()->vertices;
  // Both fills go into one draw: vertices 0 to 3 cover the 1280 x 720 area, and 4 to 7 come from
  // the second call.
  ASSERT_EQ(v.size(), 8u);
  EXPECT_FLOAT_EQ(v[2].x, 1280.0f);
  EXPECT_FLOAT_EQ(v[2].y, 720.0f);
  EXPECT_FLOAT_EQ(v[4].x, -1000000.0f);
  // The extended fill reaches 1000000 units past each side, so its right edge is at 1280 +
  // 1000000.
  EXPECT_FLOAT_EQ(v[6].x, 1001280.0f);
  EXPECT_EQ(device->Draws().back()->state->textures[0], nullptr);
  t->Release();
}

}  // namespace
}  // namespace RenderTest
