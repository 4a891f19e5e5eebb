#pragma once
// The recording back end: a device that draws nothing and keeps every call it receives, for
// headless tests of drawing code.
//
// Use:
//   d3d9::SetBackend(d3d9::Backend::Recording);      // before the renderer creates its context
//   d3d9::RecordingConfig() = {...};                  // optional: adapters, modes, failures
//   ... run the code under test ...
//   d3d9::RecordingDevice* dev = d3d9::RecordingDevice::Current();
//   for (const d3d9::RecordedCall* draw : dev->Draws()) { draw->vertices, draw->state->... }
//   dev->CountOf(d3d9::CallKind::SetRenderState, d3d9::D3DRS_SRCBLEND);
//   dev->ClearLog();
//
// Every surface keeps its pixels in memory, so Clear fills the target and pixel reads work; draws
// leave pixels untouched. Device loss can be simulated (SimulateLoss / SimulateRestore).
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d9/device_base.h"

namespace d3d9 {

enum class CallKind {
  Reset,
  TestCooperativeLevel,
  BeginScene,
  EndScene,
  Present,
  Clear,
  SetRenderTarget,
  SetDepthStencilSurface,
  SetRenderState,
  SetTextureStageState,
  SetSamplerState,
  SetTexture,
  SetTransform,
  SetViewport,
  SetClipPlane,
  SetFVF,
  SetStreamSource,
  SetIndices,
  SetVertexShader,
  SetPixelShader,
  DrawPrimitive,
  DrawIndexedPrimitive,
  DrawPrimitiveUP,
  StretchRect,
  // Calls on an effect of this device.
  EffectSetTechnique,
  EffectSetTexture,
  EffectSetMatrix,
  EffectSetFloat,
  EffectSetInt,
  EffectBegin,
  EffectBeginPass,
  EffectCommitChanges,
  EffectEndPass,
  EffectEnd,
  EffectOnLostDevice,
  EffectOnResetDevice,
};
const char* CallKindName(CallKind kind);

// One vertex of the renderer's layout (24 bytes).
struct RecordedVertex {
  float x, y, z;
  D3DCOLOR color;
  float u, v;
};

// The device state at a draw: what the draw was subject to.
struct DrawState {
  DWORD renderStates[kRenderStateCount];
  DWORD stageStates[kTextureStageCount][kTextureStageStateCount];
  DWORD samplerStates[kSamplerCount][kSamplerStateCount];
  const IDirect3DBaseTexture9* textures[2];
  D3DXMATRIX world, view, projection;
  D3DVIEWPORT9 viewport;
  float clipPlanes[6][4];
  const IDirect3DSurface9* renderTarget;
  const IDirect3DSurface9* depthStencil;
  // The effect technique the draw ran through, empty for the fixed pipeline.
  std::string technique;
  DWORD RenderState(D3DRENDERSTATETYPE s) const { return renderStates[s]; }
  DWORD StageState(DWORD stage, D3DTEXTURESTAGESTATETYPE t) const { return stageStates[stage][t]; }
};

// One call. Which fields are filled depends on the kind:
// - SetRenderState / SetTextureStageState / SetSamplerState: `type` (state), `stage` (stage or
//   sampler), `value`.
// - SetTexture: `stage`, `object` (the texture or null). SetRenderTarget / SetDepthStencilSurface:
//   `stage` (target index), `object`. SetStreamSource / SetIndices: `object`, `value` (stride).
// - SetTransform: `type` (D3DTS_*), `floats` (16, row-major). SetClipPlane: `stage` (plane index),
//   `floats` (4). SetViewport: `floats` = X, Y, Width, Height, MinZ, MaxZ. SetFVF: `value`.
// - Clear: `value` (flags), `color`, `z`, `rects`. Present: `rects` (source, dest; empty when null).
// - Draws: `type` (primitive type), `value` (primitive count), `vertices` (the vertex range the draw
//   reads, in buffer order: 4 per quad for the indexed quad batch, 3 per triangle otherwise),
//   `state` (snapshot).
// - StretchRect: `object` (the source's texture, or the source surface when it is none), `target`
//   (the surface written), `value` (filter), `rects` (source, dest; the whole surfaces for null ones).
// - Effect calls: `name` (technique or parameter), `floats` (the values set), `object` (texture).
struct RecordedCall {
  CallKind kind{};
  DWORD type = 0;
  DWORD stage = 0;
  DWORD value = 0;
  D3DCOLOR color = 0;
  float z = 0;
  std::vector<float> floats;
  const void* object = nullptr;
  const void* target = nullptr;
  std::string name;
  std::vector<RECT> rects;
  std::vector<RecordedVertex> vertices;
  std::shared_ptr<const DrawState> state;
  HRESULT result = D3D_OK;
};

// What the recording Direct3D object reports and how device creation behaves.
struct RecordingAdapter {
  std::string deviceName = "\\\\.\\DISPLAY1";
  std::string description = "Recording Adapter";
  std::string driver = "recording.drv";
  std::vector<D3DDISPLAYMODE> modes;  // X8R8G8B8 modes, any order
  D3DDISPLAYMODE desktop{1920, 1080, 60, D3DFMT_X8R8G8B8};
  bool hardwareVertexProcessing = true;
  bool squareTexturesOnly = false;
  // Device creation on this adapter fails for these behaviour flags (bit test on the vertex
  // processing flags): 0 never, D3DCREATE_HARDWARE_VERTEXPROCESSING, ... .
  DWORD failCreateWith = 0;
};
struct RecordingSetup {
  std::vector<RecordingAdapter> adapters;
  bool failContext = false;        // Direct3DCreate9 answers null
  DWORD shaderVersionMajor = 3;    // vertex and pixel shader versions reported
  DWORD maxAnisotropy = 16;        // the caps' MaxAnisotropy: 1 answers as a software rasteriser does
  bool failNextReset = false;      // the next Reset fails with D3DERR_DEVICELOST
  RecordingSetup();
};
// The set-up the next Direct3DCreate9 (recording back end) uses; tests change it first.
RecordingSetup& RecordingConfig();
// Back to the default set-up: one adapter with a handful of common modes.
void ResetRecordingConfig();

class RecordingDevice : public DeviceBase {
 public:
  RecordingDevice(const D3DPRESENT_PARAMETERS& parameters, UINT adapter, DWORD behaviorFlags);
  ~RecordingDevice() override;
  // The most recently created recording device that is still alive, or null.
  static RecordingDevice* Current();

  const std::vector<RecordedCall>& Calls() const { return calls_; }
  // The draw calls, in order.
  std::vector<const RecordedCall*> Draws() const;
  std::vector<const RecordedCall*> CallsOf(CallKind kind) const;
  // Calls of a kind; for the state kinds only those that set state `type` (any when ~0).
  size_t CountOf(CallKind kind, DWORD type = ~0u) const;
  const RecordedCall* Last(CallKind kind) const;
  void ClearLog() { calls_.clear(); }
  // While off, nothing is recorded (bulk set-up in tests).
  void SetRecording(bool on) { recording_ = on; }

  // Loss: TestCooperativeLevel answers D3DERR_DEVICELOST until SimulateRestore, then
  // D3DERR_DEVICENOTRESET until a Reset succeeds.
  void SimulateLoss() { lost_ = Loss::Lost; }
  void SimulateRestore() { if (lost_ == Loss::Lost) lost_ = Loss::NotReset; }
  bool FailNextBeginScene = false;
  UINT Adapter() const { return adapter_; }
  DWORD BehaviorFlags() const { return behaviorFlags_; }
  int PresentCount() const { return presents_; }

  HRESULT TestCooperativeLevel() override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Present(const RECT* source, const RECT* dest, HWND window, const void* dirtyRegion) override;
  HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
  HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
  HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override;
  HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
  HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
  HRESULT SetClipPlane(DWORD index, const float* plane) override;
  HRESULT SetFVF(DWORD fvf) override;
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
  HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) override;
  HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
  HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount,
                               UINT startIndex, UINT primitiveCount) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) override;
  HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest, const RECT* destRect,
                      D3DTEXTUREFILTERTYPE filter) override;
  HRESULT CreateEffect(const char* source, UINT length, ID3DXEffect** effect, ID3DXBuffer** errors) override;
  void NoteEffectCall(EffectCall call, const char* name, const float* values, int count,
                      IDirect3DBaseTexture9* texture) override;

 private:
  enum class Loss { None, Lost, NotReset };
  RecordedCall& Add(CallKind kind, HRESULT result = D3D_OK);
  std::shared_ptr<const DrawState> Snapshot() const;
  static void CopyVertices(RecordedCall& call, const uint8_t* bytes, size_t available, UINT first, UINT count,
                           UINT stride);
  std::vector<RecordedCall> calls_;
  RecordedCall scratch_;
  bool recording_ = true;
  Loss lost_ = Loss::None;
  UINT adapter_;
  DWORD behaviorFlags_;
  int presents_ = 0;
};

}  // namespace d3d9
