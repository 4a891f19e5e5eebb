#pragma once
// The part of the device both back ends share: the state record, resource creation, render-target
// bindings and the implicit back buffer. Back ends add drawing, clearing, presenting and resets.
#include <atomic>
#include <string>

#include "platform/d3d9/d3dx.h"

namespace d3d9 {

class EffectBase;

// Everything the device would apply to the next draw.
struct DeviceState {
  DWORD renderStates[kRenderStateCount] = {};
  DWORD stageStates[kTextureStageCount][kTextureStageStateCount] = {};
  DWORD samplerStates[kSamplerCount][kSamplerStateCount] = {};
  // Bound textures (the device holds a reference on each).
  IDirect3DBaseTexture9* textures[kSamplerCount] = {};
  D3DXMATRIX world = D3DXMATRIX::Identity();
  D3DXMATRIX view = D3DXMATRIX::Identity();
  D3DXMATRIX projection = D3DXMATRIX::Identity();
  D3DVIEWPORT9 viewport;
  float clipPlanes[6][4] = {};
  DWORD fvf = 0;
  IDirect3DVertexBuffer9* stream = nullptr;
  UINT streamOffset = 0, streamStride = 0;
  IDirect3DIndexBuffer9* indices = nullptr;
  IDirect3DSurface9* renderTarget = nullptr;
  IDirect3DSurface9* depthStencil = nullptr;
  // The effect whose pass is running (between BeginPass and EndPass), and its technique.
  EffectBase* effect = nullptr;
  int technique = -1;
};

// What an effect reports to its device, so the recording device can keep it.
enum class EffectCall {
  SetTechnique,
  SetTexture,
  SetMatrix,
  SetFloat,
  SetInt,
  Begin,
  BeginPass,
  CommitChanges,
  EndPass,
  End,
  OnLostDevice,
  OnResetDevice,
};

class DeviceBase : public IDirect3DDevice9 {
 public:
  // pixelsInMemory: every surface, render targets included, keeps its pixels in memory.
  DeviceBase(const D3DPRESENT_PARAMETERS& parameters, bool pixelsInMemory);
  ~DeviceBase() override;

  HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture9** texture, void* sharedHandle) override;
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                             void* sharedHandle) override;
  HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, IDirect3DIndexBuffer9** buffer,
                            void* sharedHandle) override;
  HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                    DWORD quality, BOOL discard, IDirect3DSurface9** surface,
                                    void* sharedHandle) override;
  HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DSurface9** surface, void* sharedHandle) override;
  HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) override;
  HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override;
  HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) override;
  HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override;
  // Surfaces that keep their pixels in memory, copied at the same size; D3DERR_INVALIDCALL otherwise.
  HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest, const RECT* destRect,
                      D3DTEXTUREFILTERTYPE filter) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
  HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
  HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
  HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
  HRESULT SetClipPlane(DWORD index, const float* plane) override;
  HRESULT SetFVF(DWORD fvf) override;
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
  HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) override;
  HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
  HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  void OnResourceDestroyed(IDirect3DResource9* resource) override;
  HRESULT ReadSurfacePixels(IDirect3DSurface9* surface, const RECT& rect, uint8_t* bgra) override;
  HRESULT WriteSurfacePixels(IDirect3DSurface9* surface, const RECT& rect, const uint8_t* bgra) override;

  const DeviceState& State() const { return state_; }
  const D3DPRESENT_PARAMETERS& Parameters() const { return parameters_; }
  IDirect3DSurface9* BackBuffer() const { return backBuffer_; }
  bool InScene() const { return inScene_; }
  // Default-pool resources made through this device that are still alive.
  int LiveDefaultPoolResources() const { return liveDefault_.load(); }

  // Effects report their calls here and mark the pass they run.
  virtual void NoteEffectCall(EffectCall call, const char* name, const float* values, int count,
                              IDirect3DBaseTexture9* texture) {}
  void SetActiveEffectPass(EffectBase* effect, int technique);

 protected:
  // Checks that nothing of the default pool is left, drops every binding, restores the default
  // states and makes the implicit surfaces for `parameters`. D3DERR_INVALIDCALL when a resource of
  // the default pool or a reference to the old back buffer is still held.
  HRESULT ResetCommon(const D3DPRESENT_PARAMETERS& parameters);
  // The rectangles of a copy between two colour surfaces, whole surfaces for null ones: false when a
  // surface is missing or not a colour surface, the two are one, or a rectangle is empty or leaves
  // its surface.
  static bool CopyRects(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                        const RECT* destRect, RECT& from, RECT& to);
  // Fills `rect` (the viewport when null) of the memory of `surface` with a colour.
  static void FillSurfaceMemory(IDirect3DSurface9* surface, const RECT& rect, D3DCOLOR color);
  // The viewport (or `rects`) clipped to the current render target.
  std::vector<RECT> ClearRects(DWORD count, const RECT* rects) const;
  // Called when the implicit surfaces are about to be replaced.
  virtual void OnImplicitSurfacesChanging() {}
  // Whether work for the current render target belongs to a frame nobody looks at (see
  // SkipUnseenFrames): decided at the frame's first draw or clear into the back buffer or into a
  // target drawn each frame.
  bool DropsUnseenFrameWork();
  // A present ends the frame: true when it was drawn whole, which is then counted.
  bool EndFrame();

  DeviceState state_;
  D3DPRESENT_PARAMETERS parameters_;
  IDirect3DSurface9* backBuffer_ = nullptr;
  IDirect3DSurface9* autoDepth_ = nullptr;
  bool pixelsInMemory_;
  bool inScene_ = false;
  // Patched: dropped at first, drawn from a DrawRestOfFrame on.
  enum class FrameFate { Open, Drawn, Dropped, Patched } frameFate_ = FrameFate::Open;

 private:
  void DefaultStates();
  void DropBindings();
  void MakeImplicitSurfaces();
  template <class T>
  static void Rebind(T*& slot, T* value);
  std::atomic<int> liveDefault_{0};
};

}  // namespace d3d9
