/*
 * Runs each frame from BeginScene to Present and decides whether drawing lands in the back buffer
 * or in a texture wrapped as a RenderTarget. The functions share the GraphicsState record, where a
 * null currentRenderTarget stands for the back buffer; its surfaces are held aside while a target
 * is current. Batched quads are flushed before a switch, clear or copy, so that they reach the
 * surface they were meant for. Drawing goes between BeginRendering and EndRendering. While
 * postProcessCounter is above zero, a frame starts in postProcessA, and EndPostProcess filters
 * that picture and brings it to the back buffer.
 */
#include "engine/render/render_target.h"

#include <cerrno>
#include <utility>

#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/safe_release.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"

using namespace d3d9;
using Vyr::Root;

namespace DX8 {

namespace {
GraphicsStateRecord& S = GraphicsState;

// From two levels up the driver generates the smaller mip levels from level 0, the only one drawn
// into.
DWORD Usage(int32_t levels) { return D3DUSAGE_RENDERTARGET | (levels >= 2 ? D3DUSAGE_AUTOGENMIPMAP : 0); }

// Uses the rounded-up texture size, because Direct3D 9 needs a depth surface at least as large as
// the colour surface. A failure leaves depthSurface null and does not change valid.
void CreateDepth(RenderTarget* t) {
  if (!t->hasDepth) return;
  D3DFORMAT format = CurrentSettings().depthBuffer ? D3DFMT_D16 : D3DFMT_UNKNOWN;
  if (!S.device || FAILED(S.device->CreateDepthStencilSurface(t->textureWidth, t->textureHeight, format,
                                                              D3DMULTISAMPLE_NONE, 0, 0, &t->depthSurface, nullptr))) {
    t->depthSurface = nullptr;
    Vyr::Log(0, "Backbuffer for RT creation failed");
  }
}
}  // namespace

// Doubles from 1 until the value is reached: 600 gives 1024, while 512 stays 512.
uint32_t NextPowerOfTwo(uint32_t value) {
  // The loop stops at 2^31, since one more shift would give 0, which stays below the value
  // forever.
  uint32_t p = 1;
  while (p < value && p < 0x80000000u) p <<= 1;
  return p;
}

// The texture sides are rounded up, but width and height keep the requested size. Whoever draws
// the texture scales its coordinates by the ratio: a width of 800 sits in 1024 texels, so u ends
// at 0.78125.
RenderTarget::RenderTarget(uint32_t w, uint32_t h, bool depth, bool alpha, int32_t levels)
    : textureWidth(NextPowerOfTwo(w)),
      textureHeight(NextPowerOfTwo(h)),
      width(w),
      height(h),
      hasDepth(depth ? 1 : 0),
      withAlpha(alpha ? 1 : 0),
      viewport{0, 0, int32_t(w), int32_t(h)},
      mipLevels(levels) {
  // Linked before the device calls, so a target whose texture could not be made is in the list too
  // and the destructor unlinks it the same way.
  next = S.renderTargetList;
  if (next) next->previous = this;
  S.renderTargetList = this;
  HRESULT hr = S.device ? D3DXCreateTexture(S.device, textureWidth, textureHeight, UINT(levels), Usage(levels),
                                            alpha ? D3DFMT_A8R8G8B8 : D3DFMT_R8G8B8, D3DPOOL_DEFAULT, &texture)
                        : D3DERR_INVALIDCALL;
  // The early returns from here on leave valid at 0; whatever was created by then stays held until
  // ReleaseDeviceObjects.
  if (FAILED(hr)) {
    texture = nullptr;
    Vyr::Log(0, "RenderTarget::RenderTarget -> Can't create texture of size: %d x %d", int(w), int(h));
    return;
  }
  if (!texture) {
    Vyr::Log(0, "RenderTarget::RenderTarget -> Bad Texture ");
    return;
  }
  if (FAILED(texture->GetSurfaceLevel(0, &surface))) {
    surface = nullptr;
    Vyr::Log(0, "RenderTarget::RenderTarget -> Can't acces surface of texture");
    return;
  }
  CreateDepth(this);
  valid = 1;
}

RenderTarget::~RenderTarget() {
  if (previous) previous->next = next;
  else if (S.renderTargetList == this) S.renderTargetList = next;
  if (next) next->previous = previous;
  // Without this the next SetRenderTarget would store surfaces into a deleted object.
  if (S.currentRenderTarget == this) S.currentRenderTarget = nullptr;
  ReleaseDeviceObjects();
}

// Pointers are cleared as they are released, so a second call releases nothing, though it still
// raises the count. Sizes, format and mip count stay, and _ResetDevice rebuilds from them.
void RenderTarget::ReleaseDeviceObjects() {
  SafeRelease(surface);
  SafeRelease(depthSurface);
  SafeRelease(texture);
  valid = 0;
  ++releases;
}

// Kept on the target as well as on the texture, because _ResetDevice replaces the texture and
// copies the mark to the new one.
void RenderTarget::SetDrawnEachFrame() {
  drawnEachFrame = 1;
  if (texture) texture->drawnEachFrame = true;
}

// Builds the device objects again from the stored sizes and flags. Releasing first also raises the
// release count, which tells owners that the old picture is gone.
void _ResetDevice(RenderTarget* t) {
  t->ReleaseDeviceObjects();
  if (!S.device || FAILED(D3DXCreateTexture(S.device, t->textureWidth, t->textureHeight, UINT(t->mipLevels),
                                            Usage(t->mipLevels), t->withAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_R8G8B8,
                                            D3DPOOL_DEFAULT, &t->texture))) {
    t->texture = nullptr;
    Vyr::Log(0, "DX8::_ResetDevice -> Can't create texture of size: %d x %d", int(t->textureWidth),
             int(t->textureHeight));
    return;
  }
  t->texture->drawnEachFrame = t->drawnEachFrame != 0;
  if (FAILED(t->texture->GetSurfaceLevel(0, &t->surface))) {
    t->surface = nullptr;
    Vyr::Log(0, "DX8::_ResetDevice -> Can't access surface of texture");
  } else {
    t->valid = 1;
  }
  CreateDepth(t);
}

// A null target means the back buffer. False also comes back when the target is already current,
// so it does not always mean a failure.
bool SetRenderTarget(RenderTarget* target) {
  if (!IsDeviceUsable() || target == S.currentRenderTarget) return false;
  IDirect3DDevice9* d = S.device;
  // The outgoing target takes its surfaces back from the device. Each Get call adds a reference,
  // so the one already held is released first; otherwise it would leak.
  if (RenderTarget* current = S.currentRenderTarget) {
    SafeRelease(current->surface);
    if (FAILED(d->GetRenderTarget(0, &current->surface))) {
      current->surface = nullptr;
      Vyr::Log(0, "GetRenderTargetfail <SetRenderTarget>");
    }
    if (current->hasDepth) {
      SafeRelease(current->depthSurface);
      if (FAILED(d->GetDepthStencilSurface(&current->depthSurface))) {
        current->depthSurface = nullptr;
        Vyr::Log(0, "GetDepthStencilSurface <SetRenderTarget>");
      }
    }
  }
  // Pending quads belong to the outgoing target and must be drawn while it is still set.
  FlushBatch(false);
  D3DVIEWPORT9 vp;
  d->GetViewport(&vp);
  vp.MinZ = 0, vp.MaxZ = 1;
  if (target) {
    const IntRect& r = target->viewport;
    vp.X = DWORD(r.left), vp.Y = DWORD(r.top), vp.Width = DWORD(r.right - r.left), vp.Height = DWORD(r.bottom - r.top);
    S.currentViewport = r;
    // With the MAX operation the target's alpha keeps the larger of the old and new values, so a
    // half-transparent quad (128) over an opaque pixel (255) leaves it at 255.
    if (target->withAlpha) {
      d->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, 1);
      d->SetRenderState(D3DRS_BLENDOPALPHA, D3DBLENDOP_MAX);
    } else {
      d->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, 0);
    }
    // Saved only when leaving the back buffer. Going from one target to another keeps the earlier
    // save, which would otherwise be overwritten with an off-screen surface.
    if (!S.currentRenderTarget) {
      if (FAILED(d->GetRenderTarget(0, &S.savedBackBuffer))) {
        S.savedBackBuffer = nullptr;
        Vyr::Log(0, "GetRenderTargetfail <SetRenderTarget>");
      }
      if (CurrentSettings().depthBuffer && FAILED(d->GetDepthStencilSurface(&S.savedDepthSurface))) {
        S.savedDepthSurface = nullptr;
        Vyr::Log(0, "GetDepthStencilSurface <SetRenderTarget>");
      }
    }
    if (FAILED(d->SetRenderTarget(0, target->surface))) Vyr::Log(0, "SetRenderTarget <SetRenderTarget>");
    // Being made current counts as drawn, which spares the target in
    // ReleaseTargetsUndrawnThisFrame.
    target->drawnThisFrame = 1;
    // A null depth surface unbinds the previous one, which might not fit this target.
    d->SetDepthStencilSurface(target->depthSurface);
    S.currentRenderTarget = target;
  } else {
    const IntRect& r = S.fullViewport;
    vp.X = DWORD(r.left), vp.Y = DWORD(r.top), vp.Width = DWORD(r.right - r.left), vp.Height = DWORD(r.bottom - r.top);
    S.currentViewport = r;
    if (S.savedBackBuffer) {
      S.currentRenderTarget = nullptr;
      d->SetRenderTarget(0, S.savedBackBuffer);
      d->SetDepthStencilSurface(S.savedDepthSurface);
      // Gives back the references taken when the back buffer was left, and clears the pointers for
      // the next save.
      SafeRelease(S.savedBackBuffer);
      SafeRelease(S.savedDepthSurface);
    } else {
      Vyr::Log(0, "Original surface was not saved properly!");
    }
  }
  // Set last, because SetRenderTarget in Direct3D 9 resets the viewport to the whole surface.
  d->SetViewport(&vp);
  return true;
}

bool CopyTargetPixels(const RenderTarget& from, const IntRect& source, const IntRect& dest) {
  if (!IsDeviceUsable() || !from.texture) return false;
  // Quads queued earlier belong beneath the copied pixels, so they are drawn first.
  FlushBatch(false);
  IDirect3DSurface9 *read = nullptr, *written = nullptr;
  bool copied = false;
  // Both calls add a reference; the releases below also cover the case where only the first
  // succeeds.
  if (SUCCEEDED(from.texture->GetSurfaceLevel(0, &read)) && SUCCEEDED(S.device->GetRenderTarget(0, &written))) {
    const RECT s{source.left, source.top, source.right, source.bottom}, d{dest.left, dest.top, dest.right, dest.bottom};
    copied = SUCCEEDED(S.device->StretchRect(read, &s, written, &d, D3DTEXF_POINT));
  }
  SafeRelease(read);
  SafeRelease(written);
  return copied;
}

bool Clear(bool withDepth, float z, uint32_t color) {
  if (!IsDeviceUsable()) return false;
  // Quads queued before the clear would otherwise be drawn on top of it.
  FlushBatch(false);
  DWORD flags = D3DCLEAR_TARGET;
  // Direct3D 9 fails the whole call when a depth clear is asked for without a depth buffer, and
  // the colour would then stay uncleared too.
  if (withDepth) {
    bool targetDepth = S.currentRenderTarget ? (S.currentRenderTarget->hasDepth && S.currentRenderTarget->depthSurface)
                                             : S.appliedSettings.depthBuffer;
    if (targetDepth) flags |= D3DCLEAR_ZBUFFER;
  }
  HRESULT hr = S.device->Clear(0, nullptr, flags, color, z, 0);
  if (FAILED(hr)) {
    Vyr::Log(1, "DX8:Clear != D3D_OK (%d)", hr);
    return false;
  }
  return true;
}

// Also recovers a lost device: frames are refused while it is lost, and once it can be reset the
// objects are rebuilt and the frame goes on. False means no new scene was begun.
bool BeginRendering() {
  HRESULT level = S.device ? S.device->TestCooperativeLevel() : D3DERR_INVALIDCALL;
  if (level == D3DERR_DEVICELOST) {
    // The flag keeps the effect from being told, and the loss from being logged, on every refused
    // frame.
    if (!S.deviceLost) {
      if (S.effect) S.effect->OnLostDevice();
      S.deviceLost = true;
      Vyr::Log(2, "Graphics: device lost");
    }
    return false;
  }
  if (level == D3DERR_DEVICENOTRESET) {
    // Reset fails while default-pool objects are alive, so they go first. If it still fails, the
    // next call finds the same state and tries again.
    _ReleaseDeviceObjects();
    if (FAILED(S.device->Reset(&S.presentParameters))) return false;
    if (S.effect) S.effect->OnResetDevice();
    DX9::_InitVistaStretch(CurrentSettings());
    _InitDeviceObjects(CurrentSettings());
  } else if (FAILED(level)) {
    return false;
  }
  if (S.frameBegun) {
    Vyr::Log(1, "DX8:BeginRendering -> Already begun");
    return false;
  }
  if (FAILED(S.device->BeginScene())) {
    Vyr::Log(1, "DX8:BeginRendering != D3D_OK");
    return false;
  }
  S.frameBegun = true;
  // The cached texture and the device are cleared together so that they agree.
  S.currentTexture = nullptr;
  S.device->SetTexture(0, nullptr);
  S.renderMode = RENDER_NONE;
  if (S.postProcessCounter > 0) {
    if (!S.postProcessA) {
      const Vyr::GraphicsSettings& a = S.appliedSettings;
      // Each side is two thirds of the picture: 1920 x 1080 gives a target of 1280 x 720 in a 2048
      // x 1024 texture.
      S.postProcessA = new RenderTarget(uint32_t(float(a.width) / 1.5f), uint32_t(float(a.height) / 1.5f),
                                        a.depthBuffer, false, 1);
      Clear(true, 1.0f, 0xFF000000u);
    }
    // Going through the back buffer makes the next switch take effect even if postProcessA was
    // still current, as SetRenderTarget ignores a target that already is.
    SetRenderTarget(nullptr);
    SetRenderTarget(S.postProcessA);
  }
  return true;
}

bool EndRendering() {
  if (!S.frameBegun) {
    Vyr::Log(1, "DX9:EndRendering -> rendering not begun");
    return false;
  }
  // Cleared before anything can fail, so that the next BeginRendering is not refused as already
  // begun.
  S.frameBegun = false;
  FlushBatch(true);
  if (!IsDeviceUsable()) return false;
  // A post-process begun but not ended would send the next frame off-screen again, so the count is
  // dropped and the back buffer restored.
  if (S.postProcessCounter > 0) {
    Vyr::Log(1, "DX9:EndRendering:PostProcessCounter was not zero! Value %d", S.postProcessCounter);
    S.postProcessCounter = 0;
    SetRenderTarget(nullptr);
  }
  const bool presented = S.stretchEnabled ? EndRenderingStretched() : PresentVideo();
  // Runs even when presenting failed, so the drawn marks start afresh for the next frame.
  ReleaseTargetsUndrawnThisFrame();
  return presented;
}

void ReleaseTargetsUndrawnThisFrame() {
  // A full-screen picture held by a screen that no longer draws it would otherwise keep its
  // texture, tens of megabytes at large sizes, for as long as the program runs.
  for (RenderTarget* t = S.renderTargetList; t; t = t->next) {
    // The current target is spared because the device still has its surfaces bound.
    if (t->drawnEachFrame && !t->drawnThisFrame && t->texture && t != S.currentRenderTarget) t->ReleaseDeviceObjects();
    t->drawnThisFrame = 0;
  }
}

bool PresentVideo() {
  HRESULT hr = S.device->EndScene();
  if (FAILED(hr)) {
    Vyr::Log(0, "DX8:EndRendering:EndScene != D3D_OK");
    LogError(hr);
    return false;
  }
  const Vyr::GraphicsSettings& a = S.appliedSettings;
  bool fullScreen = a.windowMode == Vyr::GraphicsSettings::FULL_SCREEN;
  RECT source{0, 0, a.width, a.height};
  RECT dest{S.displayRect.left, S.displayRect.top, S.displayRect.right, S.displayRect.bottom};
  // In a window, Present itself scales the picture into displayRect; full screen shows the whole
  // back buffer.
  hr = fullScreen ? S.device->Present(nullptr, nullptr, nullptr, nullptr)
                  : S.device->Present(&source, &dest, nullptr, nullptr);
  if (FAILED(hr)) {
    Vyr::Log(1, "PresentVideo()");
    Vyr::Log(1, "-----------------------------------------");
    Vyr::Log(1, "DX8:EndRendering:Present != D3D_OK");
    LogError(hr);
    if (!fullScreen) {
      Vyr::Log(1, "src: %ld %ld, %ld %ld", long(source.left), long(source.top), long(source.right), long(source.bottom));
      Vyr::Log(1, "dst: %ld %ld, %ld %ld", long(dest.left), long(dest.top), long(dest.right), long(dest.bottom));
    }
    Vyr::Log(1, "-----------------------------------------");
    return false;
  }
  return true;
}

// The frame was drawn into the stretch texture. It is drawn here as one textured quad on the real
// back buffer and presented, and the stretch surface is then set again for the next frame.
bool EndRenderingStretched() {
  IDirect3DDevice9* d = S.device;
  // Comes first, since a texture must not be read while it is the render target.
  if (FAILED(d->SetRenderTarget(0, S.realBackBuffer))) Vyr::Log(1, "DX8->EndRendering Failed to set render target... (1)");
  if (FAILED(d->SetTexture(0, S.stretchTexture))) Vyr::Log(1, "DX8->EndRendering Failed to set render texture... (1)");
  // The device was called directly, so the cached texture is brought into line by hand.
  S.currentTexture = S.stretchTexture;
  // The picture is copied as it is: normal blending, plain texture, no clip planes, whatever the
  // frame left behind.
  SetBlendMode(1);
  SetColorOperation(1);
  d->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
  // The planes were switched off directly on the device, so the cached clip is marked as no longer
  // matching.
  S.clipDirty = 1;
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // With wrapping, filtering at the picture's border would blend in texels from the opposite edge;
  // mirroring repeats the near ones. Wrapping is set again after the draw.
  d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR);
  d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_MIRROR);
  S.transform2D = D3DXMATRIX::Identity();
  d->SetTransform(D3DTS_VIEW, &S.transform2D);
  D3DXMATRIX identity = D3DXMATRIX::Identity();
  d->SetTransform(D3DTS_WORLD, &identity);
  D3DVIEWPORT9 vp{0, 0, DWORD(S.actualWidth), DWORD(S.actualHeight), 0.0f, 1.0f};
  d->SetViewport(&vp);
  // One unit is one real screen pixel here, so displayRect serves directly as vertex positions.
  SetProjection2D(IntRect{0, 0, S.actualWidth, S.actualHeight}, 0.5f);
  const IntRect& r = S.displayRect;
  // Blackens what the picture leaves free. With a 1920 x 1080 screen and displayRect from 240 to
  // 1680 across, the bars are 0 to 240 and 1680 to 1920. A picture that fills the screen needs
  // none.
  if (r.left > 0) {
    RECT bars[2] = {{0, 0, r.left, S.actualHeight}, {r.right, 0, S.actualWidth, S.actualHeight}};
    d->Clear(2, bars, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  } else if (r.top >= 1) {
    RECT bars[2] = {{0, 0, S.actualWidth, r.top}, {0, r.bottom, S.actualWidth, S.actualHeight}};
    d->Clear(2, bars, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  }
  float left = float(r.left), top = float(r.top), right = float(r.right), bottom = float(r.bottom);
  Vertex fan[4] = {{left, top, 0, 0xFFFFFFFFu, 0, 0},
                   {right, top, 0, 0xFFFFFFFFu, 1, 0},
                   {right, bottom, 0, 0xFFFFFFFFu, 1, 1},
                   {left, bottom, 0, 0xFFFFFFFFu, 0, 1}};
  // The format has to match the order of the fields in Vertex: position, colour, one pair of
  // texture coordinates.
  d->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, fan, sizeof(Vertex));
  d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
  // The stream binding went with the draw from memory; the batch's buffer is bound again.
  d->SetStreamSource(0, S.vertexBuffer, 0, sizeof(Vertex));
  HRESULT hr = d->EndScene();
  if (FAILED(hr)) {
    Vyr::Log(0, "DX8:EndRendering:EndScene != D3D_OK");
    LogError(hr);
    return false;
  }
  hr = d->Present(nullptr, nullptr, nullptr, nullptr);
  if (FAILED(hr)) {
    Vyr::Log(0, "DX8:EndRendering:Present != D3D_OK, result:%ld", long(hr));
    LogError(hr);
    return false;
  }
  // The picture is already on screen by now, so a failure here is logged and the result stays
  // true.
  if (FAILED(d->SetRenderTarget(0, S.stretchSurface)) || FAILED(d->SetDepthStencilSurface(S.realDepthSurface))) {
    Vyr::Log(1, "DX8->EndRendering Failed to set render target... (2)");
    Vyr::Log(1, "last err: %ld", long(errno));
  }
  return true;
}

// Draws postProcessA into postProcessB with the current flags, then swaps the two, so that A holds
// the newest result and passes can be chained.
void PostProcessPass() {
  if (!IsDeviceUsable()) return;
  const Vyr::GraphicsSettings& settings = CurrentSettings();
  int32_t w = int32_t(float(settings.width) / 1.5f), h = int32_t(float(settings.height) / 1.5f);
  if (!S.postProcessB) S.postProcessB = new RenderTarget(uint32_t(w), uint32_t(h), false, false, 1);
  RenderTarget* b = S.postProcessB;
  SetRenderTarget(b);
  D3DXMATRIX saved = GetTransform();
  ResetTransform();
  SetTexture(S.postProcessA ? S.postProcessA->texture : nullptr);
  SetProjection2D(IntRect{0, 0, w, h}, 1.0f);
  SetBlendMode(1);
  // The texture coordinates stop where the picture ends in its rounded-up texture: 1280 of 2048
  // gives 0.625, 720 of 1024 gives 0.703125.
  Vyr::DrawRect(0, 0, float(b->width), float(b->height), 0, S.postProcessColor, 0, 0,
                float(b->width) / float(b->textureWidth), float(b->height) / float(b->textureHeight));
  SetTransform(saved);
  // The quad is drawn while A is still the bound texture and B the target.
  FlushBatch(false);
  std::swap(S.postProcessA, S.postProcessB);
  // After the swap this texture belongs to the next pass's target, so it must not stay bound for
  // reading.
  SetTexture(nullptr);
  SetProjection2D(IntRect{0, 0, DesignWidth(), DesignHeight()}, 0.5f);
}

void EndPostProcess() {
  if (!IsDeviceUsable() || S.postProcessCounter == 0) return;
  int32_t mode = S.renderMode;
  SetRenderMode(RENDER_2D_SHADER);
  SetBlendMode(1);
  // Holds the count before the decrement: 1 is the outermost post-process, which ends on the back
  // buffer, while a nested one stays off-screen.
  int32_t level = S.postProcessCounter--;
  // Runs the X half of a separable blur off-screen and leaves the Y flag set, so the draw that
  // follows does the other half. Without the separable flag it does nothing.
  auto separablePass = [] {
    if (S.postProcessFlags & PP_SEPARABLE_BLUR) {
      S.postProcessFlags |= PP_BLUR_X;
      PostProcessPass();
      S.postProcessFlags = (S.postProcessFlags & ~uint32_t(PP_BLUR_X)) | PP_BLUR_Y;
    }
  };
  if (level == 1) {
    separablePass();
    // Has to follow the separable pass, which leaves an off-screen target current.
    SetRenderTarget(nullptr);
    RenderTarget* a = S.postProcessA;
    SetTexture(a ? a->texture : nullptr);
    SetProjection2D(IntRect{0, 0, DesignWidth(), DesignHeight()}, 0.5f);
    D3DXMATRIX saved = GetTransform();
    ResetTransform();
    if (a)
      Vyr::DrawRect(0, 0, float(DesignWidth()), float(DesignHeight()), 0, S.postProcessColor, 0, 0,
                    float(a->width) / float(a->textureWidth), float(a->height) / float(a->textureHeight));
    SetTransform(saved);
    FlushBatch(false);
    SetTexture(nullptr);
  } else {
    separablePass();
    // Its swap makes the target just drawn into the new postProcessA, so the enclosing level goes
    // on drawing over this result.
    PostProcessPass();
  }
  // Pending quads go out before the flags and the render mode of this pass are taken away.
  FlushBatch(false);
  S.postProcessFlags = 0;
  SetRenderMode(mode);
}

}  // namespace DX8
