/*
 * Collects vertices in a locked vertex buffer and sends them to the Direct3D 9 device in batches.
 * The setters share one pattern around GraphicsState: they return if the value is already
 * recorded, flush what was queued under the old state, then record the new value and pass it to
 * the device. A device state changed past them would leave that record stale. FlushBatch prepares
 * the device for the render mode and DrawBatch issues the draw call, then locks the buffer again
 * unless the flush is final. The queue counts whole quads in the 2D modes and whole triangles in
 * the 3D modes.
 */
#include "engine/render/render_state.h"

#include <algorithm>
#include <cstring>

#include "engine/render/graphics.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"

using namespace d3d9;
using Vyr::Root;

namespace DX8 {

namespace {
GraphicsStateRecord& S = GraphicsState;
// Position, packed colour and one pair of texture coordinates; the layout of Vertex has to match
// it.
constexpr DWORD kVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// DISCARD hands out fresh memory while the device may still read the old, so earlier contents are
// gone after each lock. On failure vertexWrite is null, which the Add functions take as nowhere to
// write.
bool LockVertexBuffer() {
  void* memory = nullptr;
  if (!S.vertexBuffer || FAILED(S.vertexBuffer->Lock(0, 0, &memory, D3DLOCK_DISCARD))) {
    S.vertexWrite = nullptr;
    return false;
  }
  S.vertexWrite = static_cast<Vertex*>(memory);
  return true;
}

// Appends single entries of `size` vertices; a flush that fails drops the entry.
void AddOne(const Vertex* vertices, uint32_t size) {
  if (S.queuedCount >= kBatchFlushAt && !FlushBatch(false)) return;
  // The batch may not have drained (no render mode, or no buffer): never write past it.
  if (!S.vertexWrite || S.queuedCount >= kBatchCapacity) return;
  // The queue counts entries, not vertices: with two quads queued, the third starts at vertex 2 *
  // 4 = 8.
  std::memcpy(S.vertexWrite + size_t(S.queuedCount) * size, vertices, sizeof(Vertex) * size);
  ++S.queuedCount;
}

// Copies in runs as large as the room left. If a batch held 10 entries, 25 of them would go as 10,
// 10 and 5, with a flush after each full run.
void AddMany(const Vertex* vertices, uint32_t count, uint32_t size) {
  while (count > 0) {
    // A flush can return true without emptying the queue, as in shader mode without an effect.
    // With a full queue the run would then be 0 and the loop would never end.
    if (!S.vertexWrite || S.queuedCount >= kBatchCapacity) return;
    uint32_t run = std::min(count, kBatchCapacity - S.queuedCount);
    std::memcpy(S.vertexWrite + size_t(S.queuedCount) * size, vertices, sizeof(Vertex) * size * run);
    S.queuedCount += run;
    vertices += size_t(run) * size;
    count -= run;
    if (S.queuedCount >= kBatchFlushAt && !FlushBatch(false)) return;
  }
}

void RunEffectPasses(bool final) {
  UINT passes = 0;
  // With this flag the effect does not put the device state back, so what its passes set stays in
  // force after End.
  if (FAILED(S.effect->Begin(&passes, D3DXFX_DONOTSAVESTATE))) return;
  for (UINT p = 0; p < passes; ++p) {
    S.effect->BeginPass(p);
    DrawBatch(final);
    S.effect->EndPass();
  }
  S.effect->End();
}
}  // namespace

void SetRenderMode(int32_t mode) {
  if (!IsDeviceUsable() || mode == S.renderMode) return;
  // Entries queued so far belong to the old mode, with its matrices and entry size, so they go out
  // first.
  FlushBatch(false);
  S.clipDirty = 1;
  IDirect3DDevice9* d = S.device;
  switch (mode) {
    case RENDER_2D:
    case RENDER_2D_SHADER: {
      if (mode == RENDER_2D_SHADER && !S.effect) {
        Vyr::Log(1, "DX9: Shader not loaded, cannot switch to shader based rendering!");
        // Leaves before renderMode is written, so the old mode stays in force.
        return;
      }
      // This flag decides whether an entry is read as four vertices or three, so it changes only
      // after a flush.
      if (S.triangleList) {
        FlushBatch(false);
        S.triangleList = 0;
      }
      d->SetTransform(D3DTS_PROJECTION, &S.projection2D);
      SetProjection2D(IntRect{0, 0, DesignWidth(), DesignHeight()}, 0.5f);
      D3DXMATRIX identity = D3DXMATRIX::Identity();
      d->SetTransform(D3DTS_WORLD, &identity);
      d->SetTransform(D3DTS_VIEW, &S.transform2D);
      if (mode == RENDER_2D) {
        d->SetVertexShader(nullptr);
        d->SetPixelShader(nullptr);
      }
      d->SetFVF(kVertexFormat);
      d->SetIndices(S.indexBuffer);
      break;
    }
    case RENDER_3D:
    case RENDER_3D_SHADER: {
      if (mode == RENDER_3D_SHADER && !S.effect) {
        Vyr::Log(1, "Render in 3D with shaders selected but no effect, switching to fixed");
        // Falls back to the fixed pipeline, and RENDER_3D is also what gets recorded below.
        mode = RENDER_3D;
      }
      if (!S.triangleList) {
        FlushBatch(false);
        S.triangleList = 1;
      }
      if (mode == RENDER_3D) {
        d->SetTransform(D3DTS_WORLD, &S.world3D);
        d->SetTransform(D3DTS_VIEW, &S.view3D);
        d->SetTransform(D3DTS_PROJECTION, &S.projection3D);
      } else {
        D3DXMATRIX identity = D3DXMATRIX::Identity();
        d->SetTransform(D3DTS_WORLD, &identity);
        d->SetTransform(D3DTS_VIEW, &identity);
        d->SetTransform(D3DTS_PROJECTION, &identity);
      }
      d->SetTransform(D3DTS_WORLD, &S.world3D);
      SetProjection3D(S.fieldOfView, S.aspectRatio, S.nearPlane, S.farPlane, S.orthographic, S.orthoWidth,
                      S.orthoHeight);
      SetCamera3D(S.cameraEye, S.cameraTarget, S.cameraUp);
      d->SetFVF(kVertexFormat);
      d->SetIndices(nullptr);
      break;
    }
    default:
      // An unknown mode is only recorded. FlushBatch then draws nothing but still returns true.
      S.renderMode = mode;
      return;
  }
  bool quads = mode == RENDER_2D || mode == RENDER_2D_SHADER;
  // Quads share corners through the index buffer, while triangles are drawn straight from the
  // vertices.
  d->SetIndices(quads ? S.indexBuffer : nullptr);
  d->SetFVF(kVertexFormat);
  d->SetStreamSource(0, S.vertexBuffer, 0, sizeof(Vertex));
  if (!S.vertexWrite) LockVertexBuffer();
  // Entries the flush could not draw are dropped, since they may have the wrong size for the new
  // mode.
  S.queuedCount = 0;
  S.renderMode = mode;
}

// True only if the texture changed; false means the same texture or an unusable device. Null is a
// valid value and stands for drawing without a texture.
bool SetTexture(IDirect3DBaseTexture9* texture) {
  if (!IsDeviceUsable() || texture == S.currentTexture) return false;
  FlushBatch(false);
  S.currentTexture = texture;
  S.device->SetTexture(0, texture);
  return true;
}

void SetBlendMode(int32_t mode) {
  if (!IsDeviceUsable() || mode == S.blendMode) return;
  FlushBatch(false);
  S.blendMode = mode;
  // Each row holds the operation, the source factor and the destination factor. Row 1 is ordinary
  // transparency: at alpha 0.25 the result is 0.25 of the source plus 0.75 of the target. Row 2
  // adds, row 3 leaves the target as it is, and row 4 multiplies the two. MAX and MIN ignore the
  // factors.
  static const DWORD kModes[8][3] = {
      {0, 0, 0},
      {D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
      {D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
      {D3DBLENDOP_ADD, D3DBLEND_ZERO, D3DBLEND_ONE},
      {D3DBLENDOP_ADD, D3DBLEND_DESTCOLOR, D3DBLEND_ZERO},
      {D3DBLENDOP_REVSUBTRACT, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
      {D3DBLENDOP_MAX, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
      {D3DBLENDOP_MIN, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
  };
  // Other modes are recorded, but the device keeps the blending it had. Row 0 is there so that the
  // mode can index the table directly.
  if (mode < 1 || mode > 7) return;
  S.device->SetRenderState(D3DRS_BLENDOP, kModes[mode][0]);
  S.device->SetRenderState(D3DRS_SRCBLEND, kModes[mode][1]);
  S.device->SetRenderState(D3DRS_DESTBLEND, kModes[mode][2]);
}

// The factors from SetBlendMode take effect only while this is on.
void SetAlphaBlending(bool on) {
  const uint8_t value = on ? 1 : 0;
  if (!IsDeviceUsable() || S.alphaBlendEnable == value) return;
  FlushBatch(false);
  S.alphaBlendEnable = value;
  S.device->SetRenderState(D3DRS_ALPHABLENDENABLE, value);
}

void SetColorOperation(int32_t operation) {
  if (!IsDeviceUsable() || operation == S.colorOperation) return;
  FlushBatch(false);
  S.colorOperation = operation;
  IDirect3DDevice9* d = S.device;
  switch (operation) {
    case 1:
      // Texture times vertex colour: CURRENT in stage 0 is the diffuse colour, as no stage comes
      // before it.
      d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
      d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
      d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
      d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
      break;
    case 2:
      // Adds the constant to the product: texture 0.5, vertex colour 0.5 and constant 0.2 give 0.2
      // + 0.25 = 0.45.
      d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MULTIPLYADD);
      d->SetTextureStageState(0, D3DTSS_COLORARG0, D3DTA_CONSTANT);
      d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
      d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
      d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
      break;
    case 3:
      d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
      d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
      d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
      // A second stage multiplies the first result by the constant, in alpha as well as in colour.
      // The other operations disable this stage again.
      d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
      d->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CONSTANT);
      d->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
      d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
      d->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CONSTANT);
      d->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
      break;
    default:
      break;
  }
}

void SetConstantColor(uint32_t color) {
  if (!IsDeviceUsable() || color == S.constantColor) return;
  FlushBatch(false);
  S.constantColor = color;
  // Operation 2 reads the constant of stage 0 and operation 3 that of stage 1, so both are kept
  // equal.
  S.device->SetTextureStageState(0, D3DTSS_CONSTANT, color);
  S.device->SetTextureStageState(1, D3DTSS_CONSTANT, color);
}

// Brings test, write and comparison to one fixed combination. At most one flush is needed, and
// only the values that differ are sent.
void SetDepthTestOff() {
  if (!IsDeviceUsable()) return;
  if (S.depthTestEnable == 0 && S.depthWriteEnable == 1 && S.depthFunction == D3DCMP_LESSEQUAL) return;
  FlushBatch(false);
  if (S.depthTestEnable != 0) {
    S.depthTestEnable = 0;
    S.device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  }
  if (S.depthWriteEnable != 1) {
    S.depthWriteEnable = 1;
    S.device->SetRenderState(D3DRS_ZWRITEENABLE, 1);
  }
  if (S.depthFunction != D3DCMP_LESSEQUAL) {
    S.depthFunction = D3DCMP_LESSEQUAL;
    S.device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  }
}

// A pixel passes if its alpha is at least the reference: with 128, alpha 127 is dropped and 128 is
// drawn. The reference is stored even when the test is off, so a caller that only wants to switch
// the test passes the old reference along.
void SetAlphaTest(bool enable, uint8_t reference) {
  if (!IsDeviceUsable()) return;
  uint8_t on = enable ? 1 : 0;
  if (S.alphaTestEnable == on && S.alphaReference == reference && S.alphaFunction == D3DCMP_GREATEREQUAL) return;
  FlushBatch(false);
  if (S.alphaTestEnable != on) {
    S.alphaTestEnable = on;
    S.device->SetRenderState(D3DRS_ALPHATESTENABLE, on);
  }
  if (S.alphaReference != reference) {
    S.alphaReference = reference;
    S.device->SetRenderState(D3DRS_ALPHAREF, reference);
  }
  if (S.alphaFunction != D3DCMP_GREATEREQUAL) {
    S.alphaFunction = D3DCMP_GREATEREQUAL;
    S.device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  }
}

// Below 1 means linear filtering within and between mip levels. From 1 up, the level becomes the
// anisotropy limit; the mip filter stays linear, since anisotropic is not a mip filter in Direct3D
// 9. Only sampler 0 is set.
void SetTextureFilter(int32_t level) {
  if (!IsDeviceUsable() || level == S.textureFilterLevel) return;
  FlushBatch(false);
  S.textureFilterLevel = level;
  IDirect3DDevice9* d = S.device;
  if (level < 1) {
    d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(0, D3DSAMP_MAXANISOTROPY, 1);
  } else {
    d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_ANISOTROPIC);
    d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_ANISOTROPIC);
    d->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(0, D3DSAMP_MAXANISOTROPY, DWORD(level));
  }
}

bool ShadersSupported() {
  if (!S.device) return false;
  D3DCAPS9 caps;
  if (FAILED(S.device->GetDeviceCaps(&caps))) return false;
  // The high word of a version is a marker and the low word holds major and minor: 0xFFFE0300
  // masks to 0x300, which is at least 0x200, shader model 2.0.
  return (caps.VertexShaderVersion & 0xFFFF) >= 0x200 && (caps.PixelShaderVersion & 0xFFFF) >= 0x200;
}

uint32_t MaxTextureSide() {
  if (!S.device) return 0;
  D3DCAPS9 caps;
  if (FAILED(S.device->GetDeviceCaps(&caps))) return 0;
  // The smaller limit, so a square texture of this side fits both ways. Without a device or its
  // caps the answer is 0.
  return std::min<uint32_t>(caps.MaxTextureWidth, caps.MaxTextureHeight);
}

uint32_t MaxAnisotropy() {
  if (!S.device) return 0;
  D3DCAPS9 caps;
  if (FAILED(S.device->GetDeviceCaps(&caps))) return 0;
  return caps.MaxAnisotropy;
}

// Four vertices per entry match the 2D modes only, as DrawBatch reads the queue by the mode's
// entry size.
void AddQuad(const Quad& quad) { AddOne(quad.v, 4); }
void AddQuads(const Quad* quads, uint32_t count) {
  // Treats the array as one run of vertices, which needs quads that hold nothing but their four.
  // The count is tested first so that an empty array is not touched.
  if (count) AddMany(quads[0].v, count, 4);
}
// Three vertices per entry, for the 3D modes only.
void AddTriangle(const Triangle& triangle) { AddOne(triangle.v, 3); }
void AddTriangles(const Triangle* triangles, uint32_t count) {
  if (count) AddMany(triangles[0].v, count, 3);
}

// False only if the device cannot be used. True does not mean that something was drawn: an empty
// queue or a missing effect also ends in true.
bool FlushBatch(bool final) {
  if (!IsDeviceUsable()) return false;
  bool queued = S.vertexWrite && S.queuedCount > 0;
  bool drew = false;
  switch (S.renderMode) {
    case RENDER_2D:
      if (queued) {
        DrawBatch(final);
        drew = true;
      }
      break;
    case RENDER_2D_SHADER: {
      if (!queued || !S.effect) break;
      ID3DXEffect* e = S.effect;
      e->SetTexture("Tex01", S.currentTexture);
      // Direct3D multiplies row vectors from the left, so the matrix applied first stands first.
      D3DXMATRIX viewProjection = S.transform2D * S.projection2D;
      e->SetMatrix("MatViewProj", &viewProjection);
      // Null and textures of other kinds fail the cast, and the effect keeps the sizes it had.
      if (auto* t = dynamic_cast<IDirect3DTexture9*>(S.currentTexture)) {
        D3DSURFACE_DESC desc;
        if (SUCCEEDED(t->GetLevelDesc(0, &desc))) {
          e->SetFloat("TexResX", float(desc.Width));
          e->SetFloat("TexResY", float(desc.Height));
        }
      }
      // The flags choose one technique, and the first match in this chain wins. PP_SATURATION with
      // PP_BLUR gives "BlurLuminance", while PP_SATURATION with PP_BLUR_X gives plain "BlurX",
      // without the saturation.
      uint32_t f = S.postProcessFlags;
      if (f == 0) {
        e->SetTechnique(S.currentTexture ? "Simple" : "SimpleNoTex");
      } else if (f & PP_BLUR_X) {
        e->SetTechnique("BlurX");
        e->SetFloat("BlurStrength", S.blurStrength);
      } else if (f & PP_BLUR_Y) {
        if (f & PP_SATURATION) {
          e->SetTechnique("BlurYLuminance");
          e->SetFloat("BlurStrength", S.blurStrength);
          e->SetFloat("Saturation", S.saturation);
        } else {
          e->SetTechnique("BlurY");
          e->SetFloat("BlurStrength", S.blurStrength);
        }
      } else if (f & PP_SATURATION) {
        if (f & PP_BLUR) {
          e->SetTechnique("BlurLuminance");
          e->SetFloat("BlurStrength", S.blurStrength);
          e->SetFloat("Saturation", S.saturation);
        } else {
          e->SetTechnique("Saturation");
          e->SetFloat("Saturation", S.saturation);
        }
      } else if (f & PP_BLUR) {
        e->SetTechnique("Blur");
        e->SetFloat("BlurStrength", S.blurStrength);
      } else if (f & PP_DEPTH_BIAS) {
        e->SetTechnique((f & PP_SUPER_SAMPLING) ? "ZBiasWithSuperSampling" : "ZBias");
        e->SetFloat("ZBias", S.depthBias);
      } else if (f & PP_SUPER_SAMPLING) {
        e->SetTechnique("SuperSampling");
      }
      if (f >= PP_ANISOTROPY) e->SetInt("Anisotropy", S.anisotropy);
      RunEffectPasses(final);
      drew = true;
      break;
    }
    case RENDER_3D:
      // The fixed pipeline works only with no shaders bound, and an effect may have left its own
      // on the device.
      S.device->SetVertexShader(nullptr);
      S.device->SetPixelShader(nullptr);
      if (queued) {
        S.device->SetTransform(D3DTS_WORLD, &S.world3D);
        DrawBatch(final);
        drew = true;
      }
      break;
    case RENDER_3D_SHADER: {
      if (!queued || !S.effect) break;
      ID3DXEffect* e = S.effect;
      S.device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
      D3DXMATRIX worldViewProjection = S.world3D * S.view3D * S.projection3D;
      e->SetMatrix("matWorldViewProj3D", &worldViewProjection);
      e->SetMatrix("matTextureTransform3D", &S.textureTransform3D);
      S.device->SetFVF(kVertexFormat);
      e->SetTexture("Tex01", S.currentTexture);
      e->SetTechnique(S.currentTexture ? "Shader3D" : "Shader3DNoTex");
      RunEffectPasses(final);
      drew = true;
      break;
    }
    default:
      break;
  }
  // DrawBatch updates the clipping itself, so a final flush that drew nothing does it here.
  if (!drew && final) UpdateClipping();
  return true;
}

// After a final draw the buffer stays unlocked and vertexWrite null, so the Add functions drop
// entries until it is locked again.
void DrawBatch(bool final) {
  UpdateClipping();
  if (!IsDeviceUsable()) return;
  if (S.queuedCount == 0) {
    if (final && S.vertexWrite) {
      S.vertexBuffer->Unlock();
      S.vertexWrite = nullptr;
    }
    return;
  }
  // The buffer has to be unlocked before the device may draw from it.
  if (S.vertexWrite) S.vertexBuffer->Unlock();
  S.vertexWrite = nullptr;
  if (!S.triangleList) {
    S.device->SetIndices(S.indexBuffer);
    // Each quad is four vertices and two triangles: 3 queued quads give 12 vertices and 6
    // triangles. The index buffer must hold six indices for each quad.
    S.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4 * S.queuedCount, 0, 2 * S.queuedCount);
  } else {
    S.device->SetIndices(nullptr);
    S.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, S.queuedCount);
  }
  if (!final) {
    // Locking with DISCARD gives an empty buffer, so the count starts again at 0.
    LockVertexBuffer();
    S.queuedCount = 0;
  }
}

// The old values are kept in the scope itself, so scopes can nest. If the shader mode cannot be
// entered, the old mode stays; in RENDER_2D the flags are not read and drawing keeps its colours.
GreyscaleScope::GreyscaleScope() {
  GraphicsStateRecord& g = GraphicsState;
  mode_ = g.renderMode;
  flags_ = g.postProcessFlags;
  saturation_ = g.saturation;
  SetRenderMode(RENDER_2D_SHADER);
  // The flags have no setter that flushes, so quads queued earlier are sent before they change.
  FlushBatch(false);
  g.postProcessFlags |= PP_SATURATION;
  g.saturation = 1.0f;
}

GreyscaleScope::~GreyscaleScope() {
  GraphicsStateRecord& g = GraphicsState;
  // Sends the quads of this scope while its flags still hold; after the restore they would be
  // drawn with the old ones.
  FlushBatch(false);
  g.postProcessFlags = flags_;
  g.saturation = saturation_;
  SetRenderMode(mode_);
}

}  // namespace DX8
