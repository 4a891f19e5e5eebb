// The Direct3D 9 stand-in: resources, the recording device, effects, images, formats and maths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/d3d9/d3dx.h"
#include "platform/d3d9/effect.h"
#include "platform/d3d9/gl_device.h"
#include "platform/d3d9/pixel_format.h"
#include "platform/d3d9/recording_device.h"
#include "tests/support/encoded_images.h"

namespace {

using namespace d3d9;

// Gives each test a recording device with a back buffer of 32 by 16 pixels. Tests own what they
// create and must release it themselves before TearDown.
class RecordingDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The back end is a process-wide choice and has to be made before the Direct3D object is
    // created. TearDown sets it back to OpenGL for the tests that follow.
    SetBackend(Backend::Recording);
    ResetRecordingConfig();
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = 32;
    pp.BackBufferHeight = 16;
    pp.Windowed = 1;
    pp.EnableAutoDepthStencil = 1;
    pp.AutoDepthStencilFormat = D3DFMT_D16;
    IDirect3DDevice9* d = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &d), D3D_OK);
    // The cast is unchecked and holds because the recording back end was chosen above.
    device = static_cast<RecordingDevice*>(d);
  }
  void TearDown() override {
    // The device is null if creation failed. Otherwise this must be its last reference, so a test
    // that keeps one fails here, even if its own checks passed.
    if (device) {
      EXPECT_EQ(device->Release(), 0u);
    }
    d3d->Release();
    SetBackend(Backend::OpenGL);
  }
  IDirect3D9* d3d = nullptr;
  RecordingDevice* device = nullptr;
};

// The members follow the order of the vertex format set below: position, diffuse colour, one pair
// of texture coordinates, 24 bytes in all. Reordering them would make the device read the wrong
// bytes.
struct V {
  float x, y, z;
  D3DCOLOR c;
  float u, v;
};

// Shows that a recorded draw carries its own copy of vertices and state, and that the log can be
// counted by kind of call and by the state it set.
TEST_F(RecordingDeviceTest, DrawsKeepTheirVerticesAndTheStateTheyRanWith) {
  IDirect3DVertexBuffer9* vb = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(4 * sizeof(V), D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT, &vb, nullptr), D3D_OK);
  void* p = nullptr;
  vb->Lock(0, 0, &p, D3DLOCK_DISCARD);
  V quad[3] = {{0, 0, 0, 0xFF0000FFu, 0, 0}, {1, 0, 0, 0xFF00FF00u, 1, 0}, {0, 1, 0, 0xFFFF0000u, 0, 1}};
  std::memcpy(p, quad, sizeof quad);
  device->SetStreamSource(0, vb, 0, sizeof(V));
  device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  device->BeginScene();
  // The lock is held on purpose until after this draw; the same draw succeeds once the buffer is
  // unlocked.
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL) << "the buffer is still locked";
  vb->Unlock();
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_DESTCOLOR);
  ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
  const RecordedCall* draw = device->Draws().back();
  ASSERT_EQ(draw->vertices.size(), 3u);
  EXPECT_EQ(draw->vertices[2].color, 0xFFFF0000u);
  EXPECT_EQ(draw->state->RenderState(D3DRS_SRCBLEND), D3DBLEND_DESTCOLOR);
  // The second argument narrows the count to one render state, so setting the source blend does
  // not count for the destination blend.
  EXPECT_EQ(device->CountOf(CallKind::SetRenderState, D3DRS_SRCBLEND), 1u);
  EXPECT_EQ(device->CountOf(CallKind::SetRenderState, D3DRS_DESTBLEND), 0u);
  // Three vertices make a fan of one triangle, read straight from the array instead of the bound
  // buffer.
  ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 1, quad, sizeof(V)), D3D_OK);
  EXPECT_EQ(device->State().stream, nullptr) << "a draw from memory unbinds the stream";
  device->EndScene();
  // The pointer was taken before the second draw was recorded and still names the first one, so a
  // later call does not move or replace an earlier record.
  EXPECT_STREQ(CallKindName(draw->kind), "DrawPrimitive");
  vb->Release();
}

// Removes the obstacles to a Reset one at a time: first a render target in the default pool, then
// a reference to the back buffer. The managed texture lives through all of it and never counts.
TEST_F(RecordingDeviceTest, ResetRefusesWhileDefaultPoolResourcesLive) {
  IDirect3DTexture9* target = nullptr;
  ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
            D3D_OK);
  IDirect3DTexture9* managed = nullptr;
  device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed, nullptr);
  D3DPRESENT_PARAMETERS pp = device->Parameters();
  pp.BackBufferWidth = 64;
  EXPECT_EQ(device->Reset(&pp), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->LiveDefaultPoolResources(), 1);
  target->Release();
  IDirect3DSurface9* backBuffer = nullptr;
  // Asking for the render target adds a reference, which alone is enough to make the next Reset
  // fail.
  device->GetRenderTarget(0, &backBuffer);
  EXPECT_EQ(device->Reset(&pp), D3DERR_INVALIDCALL) << "a reference to the old back buffer is held";
  backBuffer->Release();
  EXPECT_EQ(device->Reset(&pp), D3D_OK);
  D3DSURFACE_DESC desc;
  // The back buffer is asked for again after the Reset because its surface was replaced; the new
  // one has the new width of 64.
  device->BackBuffer()->GetDesc(&desc);
  EXPECT_EQ(desc.Width, 64u);
  managed->Release();
}

// Walks the states in order: while lost the device cannot be reset, once restored it asks for a
// reset, and only a successful Reset makes it usable again.
TEST_F(RecordingDeviceTest, SimulatedLossNeedsAReset) {
  device->SimulateLoss();
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
  D3DPRESENT_PARAMETERS pp = device->Parameters();
  EXPECT_EQ(device->Reset(&pp), D3DERR_DEVICELOST);
  device->SimulateRestore();
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(device->Reset(&pp), D3D_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
}

// The viewport starts at 4, 2 and is 8 by 4, so it covers x 4 to 11 and y 2 to 5. The four samples
// are its first and last pixel and a neighbour just outside on each side.
TEST_F(RecordingDeviceTest, ClearFillsTheTargetWithinTheViewport) {
  D3DVIEWPORT9 vp{4, 2, 8, 4, 0, 1};
  device->SetViewport(&vp);
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF123456u, 1, 0), D3D_OK);
  std::vector<uint8_t> px(32 * 16 * 4);
  device->ReadSurfacePixels(device->BackBuffer(), RECT{0, 0, 32, 16}, px.data());
  // Each pixel is four bytes in the order blue, green, red, alpha; copied into a little-endian
  // integer they read as 0xAARRGGBB, the form of the clear colour.
  auto at = [&](int x, int y) { uint32_t v; std::memcpy(&v, &px[(y * 32 + x) * 4], 4); return v; };
  EXPECT_EQ(at(4, 2), 0xFF123456u);
  EXPECT_EQ(at(11, 5), 0xFF123456u);
  EXPECT_EQ(at(12, 5), 0xFF000000u);
  EXPECT_EQ(at(3, 2), 0xFF000000u);
}

// A level has no count of its own: taking one raises the texture's count to 2, and releasing it
// brings that back to 1, so the last Release returns 0.
TEST_F(RecordingDeviceTest, TextureLevelsShareTheTexturesReferenceAndLockOnce) {
  IDirect3DTexture9* t = nullptr;
  ASSERT_EQ(device->CreateTexture(16, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
  // Asking for 0 levels gives the whole chain: 16 by 8, 8 by 4, 4 by 2, 2 by 1 and 1 by 1.
  EXPECT_EQ(t->GetLevelCount(), 5u);
  IDirect3DSurface9* level = nullptr;
  t->GetSurfaceLevel(1, &level);
  EXPECT_EQ(t->RefCount(), 2u);
  D3DLOCKED_RECT a, b;
  uint64_t version = t->ContentVersion();
  EXPECT_EQ(level->LockRect(&a, nullptr, D3DLOCK_READONLY), D3D_OK);
  // The level is still locked by the line before, and a second lock is refused even though the
  // first only reads.
  EXPECT_EQ(level->LockRect(&b, nullptr, 0), D3DERR_INVALIDCALL);
  level->UnlockRect();
  EXPECT_EQ(t->ContentVersion(), version) << "a read-only lock changes nothing";
  // Level 1 is 8 by 4, so a right edge of 9 is one pixel too far.
  RECT outside{0, 0, 9, 4};
  EXPECT_EQ(level->LockRect(&a, &outside, 0), D3DERR_INVALIDCALL);
  level->Release();
  EXPECT_EQ(t->Release(), 0u);
}

// What a back end finds to upload after writes into a managed texture.
TEST_F(RecordingDeviceTest, WritesLeaveTheirRectanglesMergedForUpload) {
  // One row of the table: the rectangles written, in order, and the list that must be left. The
  // comparison is exact, so the order of the resulting rectangles counts as well.
  struct Case {
    const char* what;
    std::vector<RECT> writes;
    std::vector<RECT> expected;
  };
  // Rectangles join where their union is itself a rectangle or one contains the other. Diagonal
  // neighbours do not, as a common box would cover pixels nobody wrote. The last row writes nine
  // separate pixels and ends as one box from 0, 0 to 17, 21.
  const Case cases[] = {
      {"one write", {{4, 4, 8, 8}}, {{4, 4, 8, 8}}},
      {"apart stay apart", {{0, 0, 4, 4}, {10, 10, 12, 12}}, {{0, 0, 4, 4}, {10, 10, 12, 12}}},
      {"side by side join", {{0, 0, 4, 4}, {4, 0, 8, 4}}, {{0, 0, 8, 4}}},
      {"one above the other join", {{2, 0, 6, 3}, {2, 3, 6, 9}}, {{2, 0, 6, 9}}},
      {"inside an earlier one", {{0, 0, 16, 16}, {3, 3, 5, 5}}, {{0, 0, 16, 16}}},
      {"around earlier ones", {{1, 1, 2, 2}, {5, 5, 6, 6}, {0, 0, 8, 8}}, {{0, 0, 8, 8}}},
      {"a join that reaches a third", {{0, 0, 4, 4}, {0, 8, 4, 12}, {0, 4, 4, 8}}, {{0, 0, 4, 12}}},
      {"diagonal neighbours stay apart", {{0, 0, 4, 4}, {4, 4, 8, 8}}, {{0, 0, 4, 4}, {4, 4, 8, 8}}},
      {"cut to the surface", {{-4, 30, 4, 40}}, {{0, 30, 4, 32}}},
      {"empty", {{5, 5, 5, 9}}, {}},
      {"too many become their bounding box",
       {{0, 0, 1, 1}, {2, 0, 3, 1}, {4, 0, 5, 1}, {6, 0, 7, 1}, {8, 0, 9, 1}, {10, 0, 11, 1}, {12, 0, 13, 1},
        {14, 0, 15, 1}, {16, 20, 17, 21}},
       {{0, 0, 17, 21}}},
  };
  IDirect3DTexture9* t = nullptr;
  ASSERT_EQ(device->CreateTexture(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
  IDirect3DSurface9* level = t->Level(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taking the list empties it, so this discards what creating the texture or the previous case
    // left behind.
    level->TakeDirtyRects();
    for (const RECT& r : c.writes) level->Touch(&r);
    EXPECT_EQ(level->TakeDirtyRects(), c.expected);
    EXPECT_TRUE(level->TakeDirtyRects().empty()) << "taken once";
  }

  // Locks note the rectangle they cover when they may have written; a read-only one notes none.
  D3DLOCKED_RECT locked;
  RECT cell{8, 16, 24, 32};
  ASSERT_EQ(t->LockRect(0, &locked, &cell, 0), D3D_OK);
  t->UnlockRect(0);
  ASSERT_EQ(t->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  t->UnlockRect(0);
  // Two locks came before this, yet one rectangle is found: the read-only lock of the whole level
  // added nothing.
  EXPECT_EQ(level->TakeDirtyRects(), std::vector<RECT>{cell});
  ASSERT_EQ(t->LockRect(0, &locked, nullptr, 0), D3D_OK);
  t->UnlockRect(0);
  EXPECT_EQ(level->TakeDirtyRects(), (std::vector<RECT>{{0, 0, 32, 32}}));
  // Writes through the device note their rectangle too.
  std::vector<uint8_t> pixels(2 * 3 * 4, 0x7F);
  // The rectangle is 2 wide and 3 high, which is what the 24 bytes of pixels above are sized for.
  RECT written{1, 2, 3, 5};
  ASSERT_EQ(device->WriteSurfacePixels(level, written, pixels.data()), D3D_OK);
  EXPECT_EQ(level->TakeDirtyRects(), std::vector<RECT>{written});
  t->Release();

  // A dirty rectangle reaches every level, rounded outwards; none marks everything.
  ASSERT_EQ(device->CreateTexture(16, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
  // Empties every level first, so what is found below comes from AddDirtyRect alone.
  for (UINT i = 0; i < t->GetLevelCount(); ++i) t->Level(i)->TakeDirtyRects();
  RECT dirty{3, 1, 6, 2};
  uint64_t version = t->ContentVersion();
  t->AddDirtyRect(&dirty);
  EXPECT_NE(t->ContentVersion(), version);
  EXPECT_EQ(t->Level(0)->TakeDirtyRects(), std::vector<RECT>{dirty});
  // Each level halves the edges, left and top rounded down, right and bottom up. From 3, 1, 6, 2
  // level 1 gets 1, 0, 3, 1 and level 2 gets 0, 0, 2, 1, so no touched pixel is missed.
  EXPECT_EQ(t->Level(1)->TakeDirtyRects(), (std::vector<RECT>{{1, 0, 3, 1}}));
  EXPECT_EQ(t->Level(2)->TakeDirtyRects(), (std::vector<RECT>{{0, 0, 2, 1}}));
  t->AddDirtyRect(nullptr);
  EXPECT_EQ(t->Level(0)->TakeDirtyRects(), (std::vector<RECT>{{0, 0, 16, 8}}));
  // The last level is 1 by 1 and is marked in full too, not rounded away to nothing.
  EXPECT_EQ(t->Level(4)->TakeDirtyRects(), (std::vector<RECT>{{0, 0, 1, 1}}));
  t->Release();
}

// Parses one good text and looks at the parts, then three bad ones. The good text leaves out the
// technique's vertex shader and gives a sampler state by parameter name, to cover both forms.
TEST(EffectTextTest, ParsesDirectivesAndNamesTheBadLine) {
  const char* text =
      "@parameter texture Tex\n"
      "@parameter float Gain = 0.5\n"
      "@sampler 0 Tex minfilter=linear addressu=clamp maxanisotropy=Gain\n"
      "vec4 P() { return vec4(Gain); }\n"
      "@technique One pixel=P\n";
  EffectDescription d;
  std::string error;
  ASSERT_TRUE(ParseEffectText(text, &d, &error)) << error;
  ASSERT_EQ(d.parameters.size(), 2u);
  EXPECT_FLOAT_EQ(d.parameters[1].defaults[0], 0.5f);
  ASSERT_EQ(d.samplers.size(), 1u);
  // The third state, maxanisotropy, keeps the name of the parameter instead of a number, so its
  // value can be looked up when the effect is applied.
  EXPECT_EQ(d.samplers[0].states[2].parameter, "Gain");
  EXPECT_EQ(d.techniques[0].vertex, "fixed");
  // Three directive lines stand before the code, so three line breaks come first and the code
  // keeps its line number from the text.
  EXPECT_EQ(d.code.substr(0, 4), "\n\n\nv") << "directive lines stay as empty lines";
  EXPECT_FALSE(ParseEffectText("@parameter vec9 X\n@technique T\n", &d, &error));
  // A search limited to position 0 tests how the message begins; the number in brackets is the
  // line holding the unknown type.
  EXPECT_EQ(error.rfind("effect(1):", 0), 0u) << error;
  // The sampler refers to a texture that no parameter line declares.
  EXPECT_FALSE(ParseEffectText("@sampler 0 Missing\n@technique T\n", &d, &error));
  EXPECT_FALSE(ParseEffectText("vec4 P();\n", &d, &error)) << "no technique";
}

// Covers the way from a parameter to the device: Level starts at 3, is set to 8, and the sampler
// state holds 8 once the pass begins.
TEST_F(RecordingDeviceTest, EffectsApplyTheirSamplerAndReportCalls) {
  const char* text =
      "@parameter texture Tex\n@parameter int Level = 3\n"
      "@sampler 0 Tex minfilter=anisotropic maxanisotropy=Level addressu=mirror\n"
      "@technique A pixel=P\n@technique B\n";
  ID3DXEffect* effect = nullptr;
  ID3DXBuffer* errors = nullptr;
  ASSERT_EQ(D3DXCreateEffect(device, text, UINT(std::strlen(text)), nullptr, nullptr, 0, nullptr, &effect, &errors),
            D3D_OK);
  EXPECT_EQ(effect->SetTechnique("C"), D3DERR_INVALIDCALL);
  EXPECT_EQ(effect->SetTechnique("B"), D3D_OK);
  // A float given to an int parameter is refused rather than converted.
  EXPECT_EQ(effect->SetFloat("Level", 1), D3DERR_INVALIDCALL) << "an int parameter";
  effect->SetInt("Level", 8);
  UINT passes = 0;
  effect->Begin(&passes, D3DXFX_DONOTSAVESTATE);
  EXPECT_EQ(passes, 1u);
  effect->BeginPass(0);
  EXPECT_EQ(device->State().samplerStates[0][D3DSAMP_MAXANISOTROPY], 8u);
  EXPECT_EQ(device->State().samplerStates[0][D3DSAMP_ADDRESSU], D3DTADDRESS_MIRROR);
  // Techniques are numbered in the order of the text, so B, the second, is 1.
  EXPECT_EQ(device->State().technique, 1);
  effect->EndPass();
  effect->End();
  // Ending the effect takes it off the device, so later draws are not recorded as made with it.
  EXPECT_EQ(device->State().effect, nullptr);
  EXPECT_EQ(device->Last(CallKind::EffectSetTechnique)->name, "B");
  effect->Release();
  const char* bad = "@technique\n";
  // The effect was released above, so the variable is free to be used again for a call that must
  // fail and report why in the error buffer.
  EXPECT_EQ(D3DXCreateEffect(device, bad, UINT(std::strlen(bad)), nullptr, nullptr, 0, nullptr, &effect, &errors),
            D3DXERR_INVALIDDATA);
  ASSERT_NE(errors, nullptr);
  EXPECT_NE(std::string(static_cast<char*>(errors->GetBufferPointer())).find("technique needs a name"),
            std::string::npos);
  errors->Release();
}

// The image with the sides its header claims changed, the header's checksum made anew: the rows
// that follow stay those of the real size.
std::vector<uint8_t> ClaimPngSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
  // PNG stores its numbers with the highest byte first, so the shift runs 24, 16, 8, 0.
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = uint8_t(v >> (24 - 8 * i));
  };
  put(16, w), put(20, h);  // after the signature, the IHDR chunk's length and type
  // The checksum covers the chunk's type and its 13 bytes of data, bytes 12 to 28, and is stored
  // right after them at 29. It starts with all bits set and is inverted at the end, as PNG
  // prescribes.
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 12; i < 29; ++i) {
    crc ^= png[i];
    // The bracket at the end is all ones when the lowest bit is set and zero otherwise, so the
    // polynomial is mixed in without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  put(29, ~crc);
  return png;
}

// Finds the baseline frame header, marker FF C0, and overwrites the sides in it. After the marker
// come two length bytes and one precision byte, then height before width, each high byte first.
// Without such a marker the image comes back unchanged.
std::vector<uint8_t> ClaimJpegSize(std::vector<uint8_t> jpg, uint16_t w, uint16_t h) {
  // Starts after the two bytes that open the file; the bound on i + 9 keeps the write at i + 8
  // inside the data.
  for (size_t i = 2; i + 9 < jpg.size(); ++i)
    if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0) {
      jpg[i + 5] = uint8_t(h >> 8), jpg[i + 6] = uint8_t(h), jpg[i + 7] = uint8_t(w >> 8), jpg[i + 8] = uint8_t(w);
      break;
    }
  return jpg;
}

// A JPEG of one colour at the best quality.
std::vector<uint8_t> EncodeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = r, rgb[i + 1] = g, rgb[i + 2] = b;
  return VyrTest::EncodeJpeg(w, h, 3, rgb, 100, false);
}

// Reads one pixel of level 0 as 0xAARRGGBB whatever the texture's format. Formats without alpha
// come out with 255 there, so tests can compare full values.
uint32_t TexelOf(IDirect3DTexture9* t, int x, int y) {
  D3DLOCKED_RECT r;
  t->LockRect(0, &r, nullptr, D3DLOCK_READONLY);
  D3DSURFACE_DESC d;
  t->GetLevelDesc(0, &d);
  uint8_t bgra[4];
  // Rows are stepped by the pitch, not by width times pixel size, since the two need not be equal.
  PixelsToBgra(d.Format, static_cast<uint8_t*>(r.pBits) + y * r.Pitch + x * BytesPerPixel(d.Format), bgra, 1);
  t->UnlockRect(0);
  uint32_t v;
  std::memcpy(&v, bgra, 4);
  return v;
}

// Decodes a PNG, a JPEG and a run-length TGA from memory, then feeds in damaged and misleading
// versions of each. Successful textures are released at once, as t is reused throughout.
TEST_F(RecordingDeviceTest, ImagesDecodeFromMemory) {
  std::vector<uint8_t> bgra(3 * 2 * 4, 0);
  // Pixel i gets blue 40 * i and alpha 255 - i. The one checked below, x 2 in row 1, is pixel 5:
  // blue 200 (C8) and alpha 250 (FA), hence 0xFA0000C8.
  for (int i = 0; i < 6; ++i) bgra[i * 4] = uint8_t(i * 40), bgra[i * 4 + 3] = uint8_t(255 - i);
  std::vector<uint8_t> png = VyrTest::EncodePng(3, 2, PNG_FORMAT_BGRA, bgra);
  IDirect3DTexture9* t = nullptr;
  D3DXIMAGE_INFO info;
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, png.data(), UINT(png.size()), 0, 0, 1, 0, D3DFMT_UNKNOWN,
                                                D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0, &info, nullptr, &t),
            D3D_OK);
  EXPECT_EQ(info.Width, 3u);
  EXPECT_EQ(info.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(TexelOf(t, 2, 1), 0xFA0000C8u);
  t->Release();

  std::vector<uint8_t> jpg = EncodeJpeg(8, 8, 200, 100, 50);
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, jpg.data(), UINT(jpg.size()), 0, 0, 0, 0, D3DFMT_UNKNOWN,
                                                D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0, &info, nullptr, &t),
            D3D_OK);
  EXPECT_EQ(info.Format, D3DFMT_X8R8G8B8);
  // The call asked for 0 levels, so an 8 by 8 picture gets 8, 4, 2 and 1.
  EXPECT_EQ(t->GetLevelCount(), 4u) << "the whole mip chain";
  uint32_t c = TexelOf(t, 4, 4);
  // JPEG is lossy even at the best quality, so the colours may be off by up to 3; alpha is not
  // stored in the file and must be exactly 255.
  EXPECT_NEAR(int((c >> 16) & 255), 200, 3);
  EXPECT_NEAR(int((c >> 8) & 255), 100, 3);
  EXPECT_EQ(c >> 24, 255u);
  EXPECT_NEAR(int((TexelOf(t, 0, 0) >> 16) & 255), 200, 3);
  t->Release();

  // A 2 × 2 run-length TGA, bottom row first: one run of two, two raw pixels.
  std::vector<uint8_t> tga = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 0,
                              0x81, 1, 2, 3, 255, 0x01, 10, 20, 30, 255, 40, 50, 60, 128};
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, tga.data(), UINT(tga.size()), 0, 0, 1, 0, D3DFMT_UNKNOWN,
                                                D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0, &info, nullptr, &t),
            D3D_OK);
  // Rows are stored from the bottom, so the run of two fills row 1 with 1, 2, 3, 255, which reads
  // 0xFF030201. The second raw pixel, 40, 50, 60, 128, lands in row 0 at x = 1 as 0x803C3228.
  EXPECT_EQ(TexelOf(t, 0, 1), 0xFF030201u);
  EXPECT_EQ(TexelOf(t, 1, 0), 0x803C3228u);
  t->Release();

  // Without its last three bytes the final raw pixel is incomplete; the image is refused, not
  // filled up.
  std::vector<uint8_t> truncated(tga.begin(), tga.end() - 3);
  EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, truncated.data(), UINT(truncated.size()), 0, 0, 1, 0,
                                                D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0,
                                                &info, nullptr, &t),
            D3DXERR_INVALIDDATA);
  std::vector<uint8_t> badRun = tga;
  // Byte 18 is the first packet after the header. 0x85 asks for a run of 6 pixels while the image
  // has 4.
  badRun[18] = 0x85;  // a run longer than the image
  // The header is sound, so asking for the image's facts succeeds; the bad run comes to light when
  // the pixels are decoded.
  EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(badRun.data(), UINT(badRun.size()), &info), D3D_OK);
  EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, badRun.data(), UINT(badRun.size()), 0, 0, 1, 0,
                                                D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0,
                                                &info, nullptr, &t),
            D3DXERR_INVALIDDATA);
  // Headers that claim more pixels than the bytes after them could hold are refused before the pixels
  // are allocated: a raw 65535 × 65535 image of nothing, a run-length one of 4096 × 4096 from one run.
  std::vector<uint8_t> huge = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 32, 0};
  EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(huge.data(), UINT(huge.size()), &info), D3DXERR_INVALIDDATA)
      << "sides over the limit";
  std::vector<uint8_t> claimed = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0x10, 24, 0, 0xFF, 1, 2, 3};
  // Sides of 4096 are within the limit and the header alone passes. Its one packet, 0xFF, codes
  // 128 pixels of the nearly 17 million claimed, so making the texture fails.
  EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(claimed.data(), UINT(claimed.size()), &info), D3D_OK);
  EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, claimed.data(), UINT(claimed.size()), 0, 0, 1, 0,
                                                D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0,
                                                &info, nullptr, &t),
            D3DXERR_INVALIDDATA);
  // The same four bytes do hold an 8 × 8 image: one run of 64.
  claimed[13] = claimed[15] = 0, claimed[12] = claimed[14] = 8, claimed[18] = 0x80 | 63;
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, claimed.data(), UINT(claimed.size()), 0, 0, 1, 0,
                                                D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0,
                                                &info, nullptr, &t),
            D3D_OK);
  // Checks the last pixel, which is right only if the run of 64 filled the whole 8 by 8 image. The
  // file has 24 bits a pixel, so alpha reads as 255.
  EXPECT_EQ(TexelOf(t, 7, 7), 0xFF030201u);
  t->Release();
  // A PNG or JPEG whose header claims more pixels than its bytes could ever code (16384 × 16384 for a
  // PNG of a hundred bytes, 16000 × 16000 for a JPEG of a few hundred) is refused before its pixels are
  // allocated; the same files claiming their own sides still decode.
  for (const auto& [real, claimed] : {std::pair{png, ClaimPngSize(png, 16384, 16384)},
                                      std::pair{jpg, ClaimJpegSize(jpg, 16000, 16000)}}) {
    // For these two formats the claim is already refused when only the facts are asked for, unlike
    // the run-length TGA above.
    EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(claimed.data(), UINT(claimed.size()), &info), D3DXERR_INVALIDDATA);
    EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, claimed.data(), UINT(claimed.size()), 0, 0, 1, 0,
                                                  D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT,
                                                  0, &info, nullptr, &t),
              D3DXERR_INVALIDDATA);
    EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(real.data(), UINT(real.size()), &info), D3D_OK);
  }
  // Claiming the real sides rebuilds the same header. If the checksum were made wrongly, the
  // refusals above could come from that and not from the size.
  const std::vector<uint8_t> samePng = ClaimPngSize(png, 3, 2);
  EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(samePng.data(), UINT(samePng.size()), &info), D3D_OK)
      << "the header's checksum is made as the encoder makes it";
  // The signature and header chunk take 33 bytes, so 40 bytes keep a valid header and break off
  // early in what follows.
  std::vector<uint8_t> brokenPng(png.begin(), png.begin() + 40);
  EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, brokenPng.data(), UINT(brokenPng.size()), 0, 0, 1, 0,
                                                D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0,
                                                &info, nullptr, &t),
            D3DXERR_INVALIDDATA);
  std::vector<uint8_t> brokenJpg(jpg.begin(), jpg.begin() + 20);
  // For a JPEG cut this short any failure will do; the exact code is not fixed.
  EXPECT_NE(D3DXCreateTextureFromFileInMemoryEx(device, brokenJpg.data(), UINT(brokenJpg.size()), 0, 0, 1, 0,
                                                D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0,
                                                &info, nullptr, &t),
            D3D_OK);
}

// Copies the middle 2 by 2 pixels of a 32-bit surface into a 16-bit one of that size, so the
// format changes but nothing is scaled.
TEST_F(RecordingDeviceTest, SurfaceCopiesConvertFormats) {
  IDirect3DSurface9* a = nullptr;
  IDirect3DSurface9* b = nullptr;
  device->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &a, nullptr);
  device->CreateOffscreenPlainSurface(2, 2, D3DFMT_R5G6B5, D3DPOOL_SYSTEMMEM, &b, nullptr);
  std::vector<uint8_t> red(16 * 4);
  // The bytes run blue, green, red, alpha, so offsets 2 and 3 make opaque red.
  for (int i = 0; i < 16; ++i) red[i * 4 + 2] = 255, red[i * 4 + 3] = 255;
  device->WriteSurfacePixels(a, RECT{0, 0, 4, 4}, red.data());
  RECT part{1, 1, 3, 3};
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(b, nullptr, nullptr, a, nullptr, &part, D3DX_DEFAULT, 0), D3D_OK);
  uint16_t packed;
  std::memcpy(&packed, b->Memory(), 2);
  // In R5G6B5 red takes the top five bits, and 31 shifted up by 11 is 0xF800.
  EXPECT_EQ(packed, 0xF800);
  // The edges at 5 lie outside the 4 by 4 source, so the copy is refused instead of being cut to
  // fit.
  RECT outside{2, 2, 5, 5};
  EXPECT_EQ(D3DXLoadSurfaceFromSurface(b, nullptr, nullptr, a, nullptr, &outside, D3DX_DEFAULT, 0), D3DERR_INVALIDCALL);
  a->Release();
  b->Release();
}

// The names of real GPUs here contain "LLVM" or "Mesa" as well, so neither word alone may decide.
// A missing name counts as not software.
TEST(GlRendererNameTest, MesasSoftwareRasterisersAreToldFromGpus) {
  EXPECT_TRUE(d3d9::IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(d3d9::IsSoftwareRenderer("softpipe"));
  EXPECT_TRUE(d3d9::IsSoftwareRenderer("Mesa X11 Software Rasterizer"));
  EXPECT_FALSE(d3d9::IsSoftwareRenderer("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)"));
  EXPECT_FALSE(d3d9::IsSoftwareRenderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
  EXPECT_FALSE(d3d9::IsSoftwareRenderer(nullptr));
}

// Packs one pixel and unpacks it again; expected holds what survives the format's precision, read
// as 0xAARRGGBB.
TEST(PixelFormatTest, RoundTripsAndFourBitPacking) {
  const uint8_t pixel[4] = {0x12, 0x34, 0x56, 0x78};
  // Formats without alpha give back FF. Four-bit channels return with zero low bits, 0x56 as 0x50.
  // Five-bit ones repeat their high bits: red 0x56 is kept as 10 and returns as 10 * 8 + 2 = 0x52.
  struct Case {
    D3DFORMAT format;
    uint32_t expected;
  } cases[] = {{D3DFMT_A8R8G8B8, 0x78563412u}, {D3DFMT_X8R8G8B8, 0xFF563412u}, {D3DFMT_R8G8B8, 0xFF563412u},
               {D3DFMT_A4R4G4B4, 0x70503010u}, {D3DFMT_R5G6B5, 0xFF523410u}};
  for (const Case& c : cases) {
    uint8_t packed[4] = {}, back[4];
    PixelsFromBgra(c.format, pixel, packed, 1);
    PixelsToBgra(c.format, packed, back, 1);
    uint32_t v;
    std::memcpy(&v, back, 4);
    EXPECT_EQ(v, c.expected) << c.format;
  }
  const uint8_t white[4] = {255, 255, 255, 255};
  uint8_t l;
  PixelsFromBgra(D3DFMT_L8, white, &l, 1);
  // White has to stay exactly 255 as a luminance, so the weights of the three colours must not
  // lose a step to rounding.
  EXPECT_EQ(l, 255);
}

// Checks the maths mostly through round trips, where a result must lead back to its input, which
// avoids fixing the numbers of the matrices themselves.
TEST(MatrixTest, InverseProjectAndLookAt) {
  D3DXMATRIX t, r, s, m, inverse;
  D3DXMatrixTranslation(&t, 3, -2, 5);
  D3DXMatrixRotationZ(&r, 0.3f);
  D3DXMatrixScaling(&s, 2, 3, 4);
  // Vectors are rows multiplied from the left, so this scales first, then rotates, then moves.
  m = s * r * t;
  ASSERT_NE(D3DXMatrixInverse(&inverse, nullptr, &m), nullptr);
  D3DXMATRIX id = m * inverse;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(id.m[i][j], i == j ? 1 : 0, 1e-5);
  D3DXMATRIX zero = D3DXMATRIX::Zero();
  // A matrix of zeros cannot be inverted, and the caller learns it from the null result.
  EXPECT_EQ(D3DXMatrixInverse(&inverse, nullptr, &zero), nullptr);

  D3DXVECTOR3 eye(1, 2, 3), at(1, 2, 10), up(0, 1, 0), p;
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  D3DXVec3TransformCoord(&p, &at, &view);
  // The eye looks along z from 3 to 10, so the target lies straight ahead: 0 to the side and 7
  // deep.
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.z, 7, 1e-5);

  D3DVIEWPORT9 vp{10, 20, 200, 100, 0, 1};
  D3DXMATRIX proj;
  D3DXMatrixOrthoOffCenterLH(&proj, 0, 200, 0, 100, 0, 1);
  D3DXVECTOR3 world(50, 25, 0.5f), screen, back;
  // The translation t serves as the world matrix here. Both calls must be given the same viewport
  // and matrices, as the second undoes the first.
  D3DXVec3Project(&screen, &world, &vp, &proj, &view, &t);
  D3DXVec3Unproject(&back, &screen, &vp, &proj, &view, &t);
  EXPECT_NEAR(back.x, 50, 1e-3);
  EXPECT_NEAR(back.y, 25, 1e-3);
  EXPECT_NEAR(back.z, 0.5f, 1e-3);
}

// The OpenGL device on its own hidden window, of `side` pixels square; each test releases the device.
// Copies a rectangle of a target's two halves (red, blue) into the back buffer (green) at another
// place; every refused copy leaves it as it was. The back buffer is 16 by 16 or larger.
void ExpectCopiesBetweenSurfaces(IDirect3DDevice9* device, IDirect3DSurface9*& written) {
  // This takes a reference to the back buffer, released at the end like the others, so that the
  // caller's device can still come down to 0.
  IDirect3DSurface9* back = nullptr;
  ASSERT_EQ(device->GetRenderTarget(0, &back), D3D_OK);
  IDirect3DTexture9* target = nullptr;
  ASSERT_EQ(D3DXCreateTexture(device, 8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target),
            D3D_OK);
  IDirect3DSurface9* source = nullptr;
  target->GetSurfaceLevel(0, &source);
  device->SetRenderTarget(0, source);
  const RECT left{0, 0, 4, 8}, right{4, 0, 8, 8};
  device->Clear(1, &left, D3DCLEAR_TARGET, 0xFFFF0000u, 1, 0);
  device->Clear(1, &right, D3DCLEAR_TARGET, 0xFF0000FFu, 1, 0);
  device->SetRenderTarget(0, back);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1, 0);
  // The scissor is not a copy's business.
  device->SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
  // Both rectangles are 4 by 4. The colours meet at x = 4 in the source, two pixels into the
  // rectangle, so in the copy red ends and blue begins at x = 12.
  const RECT from{2, 1, 6, 5}, to{10, 9, 14, 13};
  EXPECT_EQ(device->StretchRect(source, &from, back, &to, D3DTEXF_POINT), D3D_OK);
  IDirect3DSurface9* depth = nullptr;
  device->CreateDepthStencilSurface(8, 8, D3DFMT_D16, D3DMULTISAMPLE_NONE, 0, 0, &depth, nullptr);
  const RECT outside{14, 14, 18, 18}, empty{3, 3, 3, 5};
  // Each row spoils one thing about an otherwise usable copy. The recording test counts these rows
  // plus the good copy, so adding a row changes its expected number of calls.
  const struct {
    const char* what;
    IDirect3DSurface9 *from, *to;
    const RECT *fromRect, *toRect;
  } refused[] = {
      {"no source", nullptr, back, nullptr, &to},
      {"one surface", back, back, &from, &to},
      {"a depth surface", depth, back, nullptr, &to},
      {"a rectangle leaving its surface", source, back, &from, &outside},
      {"an empty rectangle", source, back, &empty, &to},
  };
  for (const auto& r : refused)
    EXPECT_EQ(device->StretchRect(r.from, r.fromRect, r.to, r.toRect, D3DTEXF_POINT), D3DERR_INVALIDCALL) << r.what;
  std::vector<uint32_t> px(16 * 16);
  // The pixels are read after the refused copies, so one pass over them checks both that the good
  // copy landed and that the others changed nothing.
  ASSERT_EQ(device->ReadSurfacePixels(back, RECT{0, 0, 16, 16}, reinterpret_cast<uint8_t*>(px.data())), D3D_OK);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool copied = x >= 10 && x < 14 && y >= 9 && y < 13;
      const uint32_t expected = !copied ? 0xFF00FF00u : x < 12 ? 0xFFFF0000u : 0xFF0000FFu;
      EXPECT_EQ(px[size_t(y) * 16 + size_t(x)], expected) << x << "," << y;
    }
  // Handed out without a reference of its own, for comparing pointers only.
  written = back;
  depth->Release();
  source->Release();
  target->Release();
  back->Release();
}

// The device is made by Start and not in SetUp, because each test chooses the size of its back
// buffer. Each test also releases the device and checks the count, so TearDown is left with the
// Direct3D object.
class GlDeviceTest : public ::testing::Test {
 protected:
  void Start(UINT side) {
    SetBackend(Backend::OpenGL);
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    pp.BackBufferWidth = side;
    pp.BackBufferHeight = side;
    pp.Windowed = 1;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device), D3D_OK);
  }
  void TearDown() override {
    // The pointer is still null if Start was never reached or failed to create the object.
    if (d3d) d3d->Release();
  }
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  D3DPRESENT_PARAMETERS pp;
};

// Render targets read back and textures released on other threads.
TEST_F(GlDeviceTest, RenderTargetsClearAndReadBack) {
  Start(16);
  // The checks inside Start end Start alone; without this line a test would go on with a null
  // device.
  if (HasFatalFailure()) return;
  IDirect3DTexture9* target = nullptr;
  ASSERT_EQ(D3DXCreateTexture(device, 8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_R8G8B8, D3DPOOL_DEFAULT, &target), D3D_OK);
  IDirect3DSurface9* surface = nullptr;
  target->GetSurfaceLevel(0, &surface);
  device->SetRenderTarget(0, surface);
  RECT half{0, 0, 4, 8};
  // Clears the left four columns with an alpha of 0, so the opaque alpha read back below can only
  // come from the format having none.
  ASSERT_EQ(device->Clear(1, &half, D3DCLEAR_TARGET, 0x00FF8000u, 1, 0), D3D_OK);
  IDirect3DSurface9* copy = nullptr;
  device->CreateOffscreenPlainSurface(8, 8, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr);
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(copy, nullptr, nullptr, surface, nullptr, nullptr, D3DX_FILTER_NONE, 0), D3D_OK);
  uint32_t left, right;
  // Takes pixels 3 and 5 of the first row, one on each side of the edge at x = 4.
  std::memcpy(&left, copy->Memory() + 3 * 4, 4);
  std::memcpy(&right, copy->Memory() + 5 * 4, 4);
  EXPECT_EQ(left, 0xFFFF8000u) << "no alpha channel: alpha reads as opaque";
  // Alpha is masked off here: for the half that was not cleared only the colour is fixed, and it
  // must be black.
  EXPECT_EQ(right & 0xFFFFFFu, 0u);
  IDirect3DSurface9* back = nullptr;
  device->GetRenderTarget(0, &back);
  EXPECT_EQ(back, surface);
  back->Release();
  // Reset needs every default-pool resource gone.
  D3DPRESENT_PARAMETERS again = pp;
  EXPECT_EQ(device->Reset(&again), D3DERR_INVALIDCALL);
  // The texture and its surface share one life, so both references have to go before Reset can
  // succeed. The copy lies in system memory and does not stand in the way.
  surface->Release();
  // The last reference is dropped on another thread; joining makes sure that has happened before
  // the Reset.
  std::thread([target] { target->Release(); }).join();
  EXPECT_EQ(device->Reset(&again), D3D_OK);
  copy->Release();
  EXPECT_EQ(device->Release(), 0u);
}

// The pixels of every level, as they stand in system memory.
std::vector<std::vector<uint8_t>> LevelBytes(IDirect3DTexture9* t) {
  // Copies the bytes, so the result stays valid when the texture later drops or packs its memory.
  // Whole rows are taken by pitch, including any padding.
  std::vector<std::vector<uint8_t>> levels;
  for (UINT i = 0; i < t->GetLevelCount(); ++i) {
    D3DSURFACE_DESC d;
    t->GetLevelDesc(i, &d);
    const uint8_t* p = t->Level(i)->Memory();
    levels.emplace_back(p, p + size_t(t->Level(i)->Pitch()) * d.Height);
  }
  return levels;
}

// Looks without touching: MemoryDropped is asked instead of reading pixels, since reading brings
// the memory back.
bool AnyLevelDropped(IDirect3DTexture9* t) {
  for (UINT i = 0; i < t->GetLevelCount(); ++i)
    if (t->Level(i)->MemoryDropped()) return true;
  return false;
}

// A picture from a file is held by the GL alone once uploaded; read or written again it comes back
// as it was, on the device's thread only, and keeps its copy from then on. Pictures made otherwise
// (caches written all along) keep theirs.
TEST_F(GlDeviceTest, APictureFromAFileGivesUpItsSystemCopyOnceUploadedAndGetsItBackWhenRead) {
  Start(16);
  if (HasFatalFailure()) return;
  // Uploading by hand belongs to the OpenGL device, so the cast is checked and the test stops if
  // another back end was made.
  auto* gl = dynamic_cast<GlDevice*>(device);
  ASSERT_NE(gl, nullptr);
  std::vector<uint8_t> bgra(5 * 3 * 4);
  // For these 60 bytes the pattern gives 60 different values, as 37 is odd, so a byte that came
  // back in the wrong place would be noticed.
  for (size_t i = 0; i < bgra.size(); ++i) bgra[i] = uint8_t(i * 37 + 11);
  const std::vector<uint8_t> png = VyrTest::EncodePng(5, 3, PNG_FORMAT_BGRA, bgra);
  const std::vector<uint8_t> jpg = EncodeJpeg(8, 8, 200, 100, 50);
  // The two files cover different ways back from the GL: one level with alpha, and a whole chain
  // of a format without it.
  for (const std::vector<uint8_t>* file : {&png, &jpg}) {
    SCOPED_TRACE(file == &png ? "PNG with alpha, one level" : "JPEG without alpha, the whole mip chain");
    IDirect3DTexture9* t = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, file->data(), UINT(file->size()), 0, 0,
                                                  file == &png ? 1 : 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                                  D3DX_FILTER_NONE, D3DX_DEFAULT, 0, nullptr, nullptr, &t),
              D3D_OK);
    // Taken before the upload, while the system copy is the only one, to compare with what is read
    // back.
    const std::vector<std::vector<uint8_t>> before = LevelBytes(t);
    EXPECT_FALSE(AnyLevelDropped(t)) << "nothing goes before the upload";
    gl->UploadTexture(t);
    for (UINT i = 0; i < t->GetLevelCount(); ++i) EXPECT_TRUE(t->Level(i)->MemoryDropped()) << "level " << i;
    D3DLOCKED_RECT locked;
    // Starts as success, so the check below passes only if the other thread really was refused.
    HRESULT elsewhere = D3D_OK;
    std::thread([&] { elsewhere = t->LockRect(0, &locked, nullptr, D3DLOCK_READONLY); }).join();
    EXPECT_EQ(elsewhere, D3DERR_INVALIDCALL) << "only the device's thread can read the GL";
    // The refused lock must not have brought back or half filled the level.
    EXPECT_TRUE(t->Level(0)->MemoryDropped());
    // Locking level 0 alone is enough to restore the whole chain, as the comparison of every level
    // shows.
    ASSERT_EQ(t->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    t->UnlockRect(0);
    EXPECT_EQ(LevelBytes(t), before) << "every level back as it was uploaded";
    EXPECT_FALSE(AnyLevelDropped(t));
    // Written after its upload: its copy stays.
    ASSERT_EQ(t->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Changes a byte for real, so the second upload has something new to send; it must not drop
    // the copy again.
    static_cast<uint8_t*>(locked.pBits)[0] ^= 0xFF;
    t->UnlockRect(0);
    gl->UploadTexture(t);
    EXPECT_FALSE(AnyLevelDropped(t));
    t->Release();
  }
  // A texture filled by its owner, as the glyph caches are, keeps its copy.
  IDirect3DTexture9* cache = nullptr;
  ASSERT_EQ(D3DXCreateTexture(device, 8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cache), D3D_OK);
  // The same upload as for the pictures above; the difference lies in how the texture was made.
  gl->UploadTexture(cache);
  EXPECT_FALSE(AnyLevelDropped(cache));
  cache->Release();
  EXPECT_EQ(device->Release(), 0u);
}

// A picture from a file left undrawn is packed after a while, every level, whether it never reached the
// GL or is held by it alone; read on any thread it comes back byte for byte. A locked one waits.
TEST_F(GlDeviceTest, AnIdlePictureIsPackedAndReadsBackByteForByteOnAnyThread) {
  Start(16);
  if (HasFatalFailure()) return;
  auto* gl = dynamic_cast<GlDevice*>(device);
  ASSERT_NE(gl, nullptr);
  const std::vector<uint8_t> jpg = EncodeJpeg(8, 8, 200, 100, 50);
  // Each call decodes the same file into a texture of its own, so the bytes of one serve as the
  // expected bytes of the others.
  auto load = [&] {
    IDirect3DTexture9* t = nullptr;
    EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, jpg.data(), UINT(jpg.size()), 0, 0, 0, 0, D3DFMT_UNKNOWN,
                                                  D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0, nullptr, nullptr,
                                                  &t),
              D3D_OK);
    return t;
  };
  IDirect3DTexture9* neverShown = load();
  IDirect3DTexture9* uploaded = load();
  IDirect3DTexture9* locked = load();
  ASSERT_TRUE(neverShown && uploaded && locked);
  // Made by its owner and not filled yet: it may be being written without the lock.
  IDirect3DTexture9* unfilled = nullptr;
  ASSERT_EQ(D3DXCreateTexture(device, 8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &unfilled), D3D_OK);
  ASSERT_GT(neverShown->GetLevelCount(), 1u);
  const std::vector<std::vector<uint8_t>> before = LevelBytes(neverShown);
  // Puts the second picture into the state where only the GL holds its pixels, so packing it has
  // to read them back first.
  gl->UploadTexture(uploaded);
  ASSERT_TRUE(uploaded->Level(0)->MemoryDropped());
  D3DLOCKED_RECT rect;
  ASSERT_EQ(locked->LockRect(0, &rect, nullptr, D3DLOCK_READONLY), D3D_OK);
  // A frame counts as over at Present, so idle time passes only through these three calls and not
  // by the clock.
  auto frames = [&](uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) {
      ASSERT_EQ(device->BeginScene(), D3D_OK);
      ASSERT_EQ(device->EndScene(), D3D_OK);
      ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    }
  };
  // One frame short of the limit nothing may be packed yet; the two frames after it carry the
  // count past the limit.
  frames(GlDevice::kPackAfterIdleFrames - 1);
  EXPECT_FALSE(neverShown->Level(0)->IsPacked()) << "not idle long enough";
  frames(2);
  for (IDirect3DTexture9* t : {neverShown, uploaded})
    for (UINT i = 0; i < t->GetLevelCount(); ++i) EXPECT_TRUE(t->Level(i)->IsPacked()) << "level " << i;
  // Once packed the texture has no GL name any more, so the pixels are not held twice.
  EXPECT_EQ(uploaded->backendName, 0u);
  EXPECT_FALSE(locked->Level(0)->IsPacked()) << "locked";
  EXPECT_FALSE(unfilled->Level(0)->IsPacked()) << "never filled";
  unfilled->Release();
  // Unlocked only after the checks, so the lock was held through every frame counted so far.
  locked->UnlockRect(0);
  std::vector<std::vector<uint8_t>> elsewhere[2];
  // Reading goes through LevelBytes, which unpacks as it asks for the memory. Unlike a picture
  // held by the GL alone, a packed one needs no device thread.
  std::thread([&] {
    elsewhere[0] = LevelBytes(neverShown);
    elsewhere[1] = LevelBytes(uploaded);
  }).join();
  EXPECT_EQ(elsewhere[0], before);
  EXPECT_EQ(elsewhere[1], before) << "read back from the GL when packed, inflated on another thread";
  EXPECT_FALSE(neverShown->Level(0)->IsPacked());
  EXPECT_TRUE(neverShown->fromFile.load()) << "still the picture from its file: uploaded, it gives up its copy";
  // Having been unpacked by the read, the picture goes through upload and drop as if freshly
  // loaded.
  gl->UploadTexture(neverShown);
  EXPECT_TRUE(neverShown->Level(0)->MemoryDropped());
  // Released while idle and packed: nothing of it is left to sweep.
  std::thread([&] { locked->Release(); }).join();
  // Runs long enough for another sweep after the release on the other thread; a device still
  // listing the freed texture would touch it here.
  frames(GlDevice::kPackAfterIdleFrames + 2);
  for (IDirect3DTexture9* t : {neverShown, uploaded}) t->Release();
  EXPECT_EQ(device->Release(), 0u);
}

// Pictures left behind together are packed a few megabytes a frame, not all in one.
TEST_F(GlDeviceTest, IdlePicturesArePackedAFewMegabytesAFrame) {
  Start(16);
  if (HasFatalFailure()) return;
  // At 4 bytes a pixel each picture takes 1024 * 1024 * 4 = 4194304 bytes, which is one frame's
  // allowance.
  const std::vector<uint8_t> jpg = EncodeJpeg(1024, 1024, 10, 20, 30);
  IDirect3DTexture9* t[2] = {};
  for (IDirect3DTexture9*& each : t)
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, jpg.data(), UINT(jpg.size()), 0, 0, 1, 0, D3DFMT_A8R8G8B8,
                                                  D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0, nullptr,
                                                  nullptr, &each),
              D3D_OK);
  // The counts below rest on this equality. If the allowance changes, the size of the picture has
  // to change with it.
  ASSERT_EQ(uint64_t(t[0]->Level(0)->Pitch()) * 1024, GlDevice::kPackBytesPerFrame) << "each takes a frame's share";
  auto frame = [&] {
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  };
  auto packed = [&] { return int(t[0]->Level(0)->IsPacked()) + int(t[1]->Level(0)->IsPacked()); };
  // Filled as they were loaded, they count as used in the first frame.
  for (uint64_t i = 0; i < GlDevice::kPackAfterIdleFrames + 1; ++i) frame();
  EXPECT_EQ(packed(), 1);
  frame();
  EXPECT_EQ(packed(), 2);
  for (IDirect3DTexture9* each : t) each->Release();
  EXPECT_EQ(device->Release(), 0u);
}

// A run that skips unseen frames: the frames nobody asked to see leave the back buffer alone and are
// not counted; the frame asked for is drawn whole; render targets draw in every frame, but for those
// drawn afresh each frame, which follow the frame (even when drawn before its back buffer); a reader
// that draws what it reads draws into the frame under way.
TEST_F(GlDeviceTest, UnseenFramesLeaveTheBackBufferAloneButForTheFramesAskedFor) {
  Start(8);
  if (HasFatalFailure()) return;
  IDirect3DSurface9* back = nullptr;
  ASSERT_EQ(device->GetRenderTarget(0, &back), D3D_OK);
  IDirect3DTexture9* target = nullptr;
  ASSERT_EQ(D3DXCreateTexture(device, 8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target), D3D_OK);
  IDirect3DSurface9* targetSurface = nullptr;
  target->GetSurfaceLevel(0, &targetSurface);
  IDirect3DTexture9* eachFrame = nullptr;
  ASSERT_EQ(D3DXCreateTexture(device, 8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &eachFrame), D3D_OK);
  // This mark is the one difference between the two render targets, so whatever they do
  // differently below comes from it.
  eachFrame->drawnEachFrame = true;
  IDirect3DSurface9* eachFrameSurface = nullptr;
  eachFrame->GetSurfaceLevel(0, &eachFrameSurface);
  IDirect3DSurface9* copy = nullptr;
  device->CreateOffscreenPlainSurface(8, 8, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr);
  // Returns the first pixel without alpha, because the targets are cleared with an alpha of 0 and
  // the back buffer with 255.
  auto pixel = [&](IDirect3DSurface9* surface) {
    EXPECT_EQ(D3DXLoadSurfaceFromSurface(copy, nullptr, nullptr, surface, nullptr, nullptr, D3DX_FILTER_NONE, 0), D3D_OK);
    uint32_t value;
    std::memcpy(&value, copy->Memory(), 4);
    return value & 0xFFFFFFu;
  };
  // A frame clears the back buffer to `colour` and both render targets to `colour` too.
  auto frame = [&](uint32_t colour, bool drawRest = false) {
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    // The marked target is drawn before the back buffer, at a point where nothing of the frame
    // itself has been drawn yet.
    device->SetRenderTarget(0, eachFrameSurface);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1, 0), D3D_OK);
    device->SetRenderTarget(0, targetSurface);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1, 0), D3D_OK);
    device->SetRenderTarget(0, back);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | colour, 1, 0), D3D_OK);
    if (drawRest) {
      // Asked for in mid-frame: the clear of the back buffer before it was left out, the one after
      // it takes effect.
      DrawRestOfFrame();
      EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | colour, 1, 0), D3D_OK);
    }
    EXPECT_EQ(device->EndScene(), D3D_OK);
  };
  frame(0x101010u);
  EXPECT_TRUE(FrameUnderWayWhole()) << "nothing is skipped yet";
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  SkipUnseenFrames(true);
  // The count runs for the whole process, so the test compares with its value here and not with 0.
  const uint64_t whole = WholeFramesPresented();

  frame(0x0000FFu);
  EXPECT_FALSE(FrameUnderWayWhole());
  EXPECT_EQ(pixel(back), 0x101010u) << "an unseen frame leaves the back buffer as the last one left it";
  EXPECT_EQ(pixel(targetSurface), 0x0000FFu) << "render targets draw in every frame";
  EXPECT_EQ(pixel(eachFrameSurface), 0x101010u) << "but a target drawn each frame goes with its frame";
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(WholeFramesPresented(), whole);

  // Holds for one frame; the frame after it, drawn below, is unseen again without being told so.
  SeeNextFrame();
  frame(0x00FF00u);
  EXPECT_TRUE(FrameUnderWayWhole());
  EXPECT_EQ(pixel(back), 0x00FF00u);
  EXPECT_EQ(pixel(eachFrameSurface), 0x00FF00u);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(WholeFramesPresented(), whole + 1);

  frame(0xFF0000u, true);
  EXPECT_EQ(pixel(back), 0xFF0000u) << "drawn from DrawRestOfFrame on";
  EXPECT_FALSE(FrameUnderWayWhole()) << "its start was left out";
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  // A frame that was drawn only from the middle on does not add to the count, even though its last
  // clear is visible.
  EXPECT_EQ(WholeFramesPresented(), whole + 1);

  // Skipping is switched for the whole process, so it has to be turned off or later tests would
  // lose their frames.
  SkipUnseenFrames(false);
  copy->Release();
  eachFrameSurface->Release();
  eachFrame->Release();
  targetSurface->Release();
  target->Release();
  back->Release();
  EXPECT_EQ(device->Release(), 0u);
}

// The recording device keeps every call of an unseen frame and skips only the back buffer's clears.
TEST_F(RecordingDeviceTest, AnUnseenFrameKeepsItsCallsButNotItsClear) {
  SkipUnseenFrames(true);
  const uint64_t whole = WholeFramesPresented();
  // The unseen frame runs first, so the back buffer still has its first content, opaque black, and
  // a clear that got through would show as blue.
  for (const bool seen : {false, true}) {
    if (seen) SeeNextFrame();
    device->ClearLog();
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, seen ? 0xFF00FF00u : 0xFF0000FFu, 1, 0), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    size_t clears = 0;
    // Adds 1 for each call that is a clear; the log must hold one in both rounds, whether or not
    // it changed a pixel.
    for (const RecordedCall& call : device->Calls()) clears += call.kind == CallKind::Clear;
    EXPECT_EQ(clears, 1u);
    uint32_t pixel;
    device->ReadSurfacePixels(device->BackBuffer(), RECT{0, 0, 1, 1}, reinterpret_cast<uint8_t*>(&pixel));
    EXPECT_EQ(pixel, seen ? 0xFF00FF00u : 0xFF000000u) << seen;
    // Only the second round adds to the count, which started from the value taken before the loop.
    EXPECT_EQ(WholeFramesPresented(), whole + (seen ? 1 : 0));
  }
  SkipUnseenFrames(false);
}

// A copy lands its rectangle as it is, through the GL and in memory alike, and is recorded.
TEST_F(GlDeviceTest, ACopyBetweenSurfacesLandsItsRectangleAsItIs) {
  Start(16);
  if (HasFatalFailure()) return;
  IDirect3DSurface9* written = nullptr;
  // The pointer that comes back is needed by the recording test alone; here the pixel checks
  // inside the helper do the work.
  ExpectCopiesBetweenSurfaces(device, written);
  EXPECT_EQ(device->Release(), 0u);
}

TEST_F(RecordingDeviceTest, ACopyBetweenSurfacesLandsItsRectangleAsItIsAndIsRecorded) {
  device->ClearLog();
  IDirect3DSurface9* written = nullptr;
  ExpectCopiesBetweenSurfaces(device, written);
  const std::vector<const RecordedCall*> copies = device->CallsOf(CallKind::StretchRect);
  // One accepted copy and the five refused ones: a refused call is recorded too, with its error as
  // the result.
  ASSERT_EQ(copies.size(), 6u);
  EXPECT_EQ(copies[0]->result, D3D_OK);
  EXPECT_EQ(copies[0]->target, written);
  // The source rectangle is recorded first and the destination second, so the second must show the
  // left edge 10 and the bottom edge 13 of the helper's target place.
  ASSERT_EQ(copies[0]->rects.size(), 2u);
  EXPECT_EQ(copies[0]->rects[1].left, 10);
  EXPECT_EQ(copies[0]->rects[1].bottom, 13);
  for (size_t i = 1; i < copies.size(); ++i) EXPECT_EQ(copies[i]->result, D3DERR_INVALIDCALL) << i;
}

}  // namespace
