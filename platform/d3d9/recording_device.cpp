/*
 * Implements a Direct3D 9 device that draws nothing but keeps a log of the calls made to it. Most
 * state setters pass the call to DeviceBase, which holds the current state, and then add a record
 * with the arguments and the result. Successful draws also store the vertices they read and a
 * snapshot of the state, so a caller can inspect them later through the query methods. The shared
 * RecordingConfig describes the adapters and can force failures; both the Direct3D object and its
 * devices read it at the time of each call.
 */
#include "platform/d3d9/recording_device.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d9/effect.h"

namespace d3d9 {

namespace {
// The device constructed last, or null once that one is destroyed. It is not an owning pointer.
RecordingDevice* g_current = nullptr;

// Each size is listed at 59 and then 60 Hz, giving 12 modes; mode 2 is therefore 1024 x 768 at 59
// Hz.
RecordingAdapter DefaultAdapter() {
  RecordingAdapter a;
  const UINT sizes[][2] = {{800, 600}, {1024, 768}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}};
  for (const auto& s : sizes)
    for (UINT hz : {59u, 60u}) a.modes.push_back(D3DDISPLAYMODE{s[0], s[1], hz, D3DFMT_X8R8G8B8});
  return a;
}
}  // namespace

RecordingSetup::RecordingSetup() { adapters.push_back(DefaultAdapter()); }

// One setup for the whole process, created on first use. Changes stay in force until
// ResetRecordingConfig.
RecordingSetup& RecordingConfig() {
  static RecordingSetup setup;
  return setup;
}

// Assigns over the same object, so a reference to the setup stays valid, but references to its
// adapters do not.
void ResetRecordingConfig() { RecordingConfig() = RecordingSetup(); }

// The names are looked up by position, so they must follow the order of CallKind exactly; a kind
// added in the middle needs its name at the same place. Values past the end give "?".
const char* CallKindName(CallKind kind) {
  static const char* const kNames[] = {
      "Reset", "TestCooperativeLevel", "BeginScene", "EndScene", "Present", "Clear", "SetRenderTarget",
      "SetDepthStencilSurface", "SetRenderState", "SetTextureStageState", "SetSamplerState", "SetTexture",
      "SetTransform", "SetViewport", "SetClipPlane", "SetFVF", "SetStreamSource", "SetIndices", "SetVertexShader",
      "SetPixelShader", "DrawPrimitive", "DrawIndexedPrimitive", "DrawPrimitiveUP", "StretchRect", "EffectSetTechnique",
      "EffectSetTexture", "EffectSetMatrix", "EffectSetFloat", "EffectSetInt", "EffectBegin", "EffectBeginPass",
      "EffectCommitChanges", "EffectEndPass", "EffectEnd", "EffectOnLostDevice", "EffectOnResetDevice"};
  size_t i = static_cast<size_t>(kind);
  return i < sizeof kNames / sizeof kNames[0] ? kNames[i] : "?";
}

RecordingDevice::RecordingDevice(const D3DPRESENT_PARAMETERS& parameters, UINT adapter, DWORD behaviorFlags)
    : DeviceBase(parameters, true), adapter_(adapter), behaviorFlags_(behaviorFlags) {
  g_current = this;
}

// Only the current device clears the pointer, so destroying an older device does not hide a newer
// one.
RecordingDevice::~RecordingDevice() {
  if (g_current == this) g_current = nullptr;
}

RecordingDevice* RecordingDevice::Current() { return g_current; }

// Callers fill in the returned record at once and must not hold on to it. With recording off,
// every call shares one scratch record, which the next Add wipes.
RecordedCall& RecordingDevice::Add(CallKind kind, HRESULT result) {
  if (!recording_) {
    // Nothing is kept: the scratch call keeps its storage, so that filling it allocates nothing.
    scratch_.floats.clear();
    scratch_.name.clear();
    scratch_.rects.clear();
    scratch_.vertices.clear();
    scratch_.state.reset();
    scratch_.kind = kind;
    scratch_.type = scratch_.stage = scratch_.value = 0;
    scratch_.color = 0;
    scratch_.z = 0;
    scratch_.object = nullptr;
    scratch_.target = nullptr;
    scratch_.result = result;
    return scratch_;
  }
  calls_.emplace_back();
  calls_.back().kind = kind;
  calls_.back().result = result;
  return calls_.back();
}

// The pointers refer to records inside the log, in call order, and must not be used after the log
// changes. Failed draws are included; check result before relying on state or vertices.
std::vector<const RecordedCall*> RecordingDevice::Draws() const {
  std::vector<const RecordedCall*> out;
  for (const auto& c : calls_)
    if (c.kind == CallKind::DrawPrimitive || c.kind == CallKind::DrawIndexedPrimitive ||
        c.kind == CallKind::DrawPrimitiveUP)
      out.push_back(&c);
  return out;
}

std::vector<const RecordedCall*> RecordingDevice::CallsOf(CallKind kind) const {
  std::vector<const RecordedCall*> out;
  for (const auto& c : calls_)
    if (c.kind == kind) out.push_back(&c);
  return out;
}

// A type of ~0u matches any type. The type field holds whatever the call stored there: a render
// state, a sampler state, a transform or a primitive type.
size_t RecordingDevice::CountOf(CallKind kind, DWORD type) const {
  return std::count_if(calls_.begin(), calls_.end(),
                       [&](const RecordedCall& c) { return c.kind == kind && (type == ~0u || c.type == type); });
}

// Searches from the newest record back and returns null when there is no call of this kind.
const RecordedCall* RecordingDevice::Last(CallKind kind) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->kind == kind) return &*it;
  return nullptr;
}

// Copies the state arrays by value, so later state changes do not alter a recorded draw. The copy
// sizes come from DrawState, so its arrays must match those of the device state in layout.
std::shared_ptr<const DrawState> RecordingDevice::Snapshot() const {
  auto s = std::make_shared<DrawState>();
  std::memcpy(s->renderStates, state_.renderStates, sizeof s->renderStates);
  std::memcpy(s->stageStates, state_.stageStates, sizeof s->stageStates);
  std::memcpy(s->samplerStates, state_.samplerStates, sizeof s->samplerStates);
  s->textures[0] = state_.textures[0];
  s->textures[1] = state_.textures[1];
  s->world = state_.world;
  s->view = state_.view;
  s->projection = state_.projection;
  s->viewport = state_.viewport;
  std::memcpy(s->clipPlanes, state_.clipPlanes, sizeof s->clipPlanes);
  s->renderTarget = state_.renderTarget;
  s->depthStencil = state_.depthStencil;
  // A negative technique index means none is chosen; the name then stays as DrawState initialises
  // it.
  if (state_.effect && state_.technique >= 0)
    s->technique = state_.effect->Description().techniques[state_.technique].name;
  return s;
}

// Copies up to count vertices and stops at the first that would run past the available bytes. With
// a stride of sizeof(RecordedVertex) and memory for 10 vertices, first = 8 and count = 6 record
// two. A wider stride is fine, as the leading bytes of each vertex are taken; a narrower one
// records nothing.
void RecordingDevice::CopyVertices(RecordedCall& call, const uint8_t* bytes, size_t available, UINT first, UINT count,
                                   UINT stride) {
  if (stride < sizeof(RecordedVertex)) return;
  for (UINT i = 0; i < count; ++i) {
    size_t offset = size_t(first + i) * stride;
    if (offset + sizeof(RecordedVertex) > available) break;
    RecordedVertex v;
    std::memcpy(&v, bytes + offset, sizeof v);
    call.vertices.push_back(v);
  }
}

HRESULT RecordingDevice::TestCooperativeLevel() {
  switch (lost_) {
    case Loss::Lost: return D3DERR_DEVICELOST;
    case Loss::NotReset: return D3DERR_DEVICENOTRESET;
    default: return D3D_OK;
  }
}

// A reset cannot succeed while the device is Lost; it has to reach NotReset first. Only a
// successful reset ends the loss. The attempt is logged either way, with the requested back-buffer
// size as a rectangle.
HRESULT RecordingDevice::Reset(D3DPRESENT_PARAMETERS* parameters) {
  HRESULT hr;
  if (!parameters) {
    hr = D3DERR_INVALIDCALL;
  } else if (lost_ == Loss::Lost || RecordingConfig().failNextReset) {
    // The forced failure works once. A reset refused because the device is Lost uses it up as
    // well, but a call without parameters does not.
    RecordingConfig().failNextReset = false;
    hr = D3DERR_DEVICELOST;
  } else {
    hr = ResetCommon(*parameters);
    if (SUCCEEDED(hr)) lost_ = Loss::None;
  }
  RecordedCall& c = Add(CallKind::Reset, hr);
  if (parameters) c.rects.push_back(RECT{0, 0, LONG(parameters->BackBufferWidth), LONG(parameters->BackBufferHeight)});
  return hr;
}

HRESULT RecordingDevice::BeginScene() {
  // A forced failure skips the base class, so no scene is opened by it. The flag is cleared on
  // every call.
  HRESULT hr = FailNextBeginScene ? D3DERR_INVALIDCALL : DeviceBase::BeginScene();
  FailNextBeginScene = false;
  Add(CallKind::BeginScene, hr);
  return hr;
}

HRESULT RecordingDevice::EndScene() {
  HRESULT hr = DeviceBase::EndScene();
  Add(CallKind::EndScene, hr);
  return hr;
}

HRESULT RecordingDevice::Present(const RECT* source, const RECT* dest, HWND, const void*) {
  // Loss is tested before an open scene, and a device waiting for its reset also reports
  // DEVICELOST here. Only a successful present counts and ends the frame.
  HRESULT hr = lost_ != Loss::None ? D3DERR_DEVICELOST : (inScene_ ? D3DERR_INVALIDCALL : D3D_OK);
  if (SUCCEEDED(hr)) {
    ++presents_;
    EndFrame();
  }
  RecordedCall& c = Add(CallKind::Present, hr);
  // If either rectangle is given, two are stored, with an empty one for the missing side, so index
  // 0 is the source and index 1 the destination.
  if (source || dest) {
    c.rects.push_back(source ? *source : RECT{});
    c.rects.push_back(dest ? *dest : RECT{});
  }
  return hr;
}

// Asking to clear depth without a depth surface fails the whole call, so the colour is not filled
// either. On a lost device the call succeeds but writes no memory.
HRESULT RecordingDevice::Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD) {
  HRESULT hr = D3D_OK;
  if ((flags & D3DCLEAR_ZBUFFER) && !state_.depthStencil) hr = D3DERR_INVALIDCALL;
  std::vector<RECT> areas = ClearRects(count, rects);
  // A frame nobody looks at keeps its call in the log but leaves the back buffer's memory alone.
  if (SUCCEEDED(hr) && (flags & D3DCLEAR_TARGET) && lost_ == Loss::None && !DropsUnseenFrameWork())
    for (const RECT& r : areas) FillSurfaceMemory(state_.renderTarget, r, color);
  RecordedCall& c = Add(CallKind::Clear, hr);
  c.value = flags;
  c.color = color;
  c.z = z;
  // Logs the rectangles as the caller passed them, not the areas worked out by ClearRects. A null
  // array logs none, whatever count says.
  for (DWORD i = 0; rects && i < count; ++i) c.rects.push_back(rects[i]);
  return hr;
}

// CopyRects checks the request and works out the actual rectangles; the copy and the log both use
// those. If the copy is skipped for a lost device or an unseen frame, the call still reports
// success.
HRESULT RecordingDevice::StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                                     const RECT* destRect, D3DTEXTUREFILTERTYPE filter) {
  RECT from{}, to{};
  HRESULT hr = CopyRects(source, sourceRect, dest, destRect, from, to) ? D3D_OK : D3DERR_INVALIDCALL;
  // As a clear, a frame nobody looks at leaves the target's memory alone.
  if (SUCCEEDED(hr) && lost_ == Loss::None && !(dest == state_.renderTarget && DropsUnseenFrameWork()))
    hr = DeviceBase::StretchRect(source, &from, dest, &to, filter);
  RecordedCall& c = Add(CallKind::StretchRect, hr);
  // A surface that belongs to a texture is logged as that texture, so it can be compared with the
  // pointer given to SetTexture. The destination stays a surface.
  c.object = source && source->GetContainer() ? static_cast<const void*>(source->GetContainer()) : source;
  c.target = dest;
  c.value = filter;
  c.rects = {from, to};
  return hr;
}

// The configured shader version and anisotropy replace those of the base class. A major version of
// 3 is reported as 3.0 for both shader kinds.
HRESULT RecordingDevice::GetDeviceCaps(D3DCAPS9* caps) {
  HRESULT hr = DeviceBase::GetDeviceCaps(caps);
  if (SUCCEEDED(hr)) {
    DWORD v = RecordingConfig().shaderVersionMajor;
    caps->VertexShaderVersion = D3DVS_VERSION(v, 0);
    caps->PixelShaderVersion = D3DPS_VERSION(v, 0);
    caps->MaxAnisotropy = RecordingConfig().maxAnisotropy;
  }
  return hr;
}

// As in the setters that follow, the base class runs first and the call is logged even if it was
// refused, so a record shows what was asked for and result whether it was accepted.
HRESULT RecordingDevice::SetRenderTarget(DWORD index, IDirect3DSurface9* surface) {
  HRESULT hr = DeviceBase::SetRenderTarget(index, surface);
  RecordedCall& c = Add(CallKind::SetRenderTarget, hr);
  c.stage = index;
  c.object = surface;
  return hr;
}

HRESULT RecordingDevice::SetDepthStencilSurface(IDirect3DSurface9* surface) {
  HRESULT hr = DeviceBase::SetDepthStencilSurface(surface);
  Add(CallKind::SetDepthStencilSurface, hr).object = surface;
  return hr;
}

// Setting a value that is already in force is logged too, so counts show calls made, not actual
// changes of state.
HRESULT RecordingDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  HRESULT hr = DeviceBase::SetRenderState(state, value);
  RecordedCall& c = Add(CallKind::SetRenderState, hr);
  c.type = state;
  c.value = value;
  return hr;
}

HRESULT RecordingDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  HRESULT hr = DeviceBase::SetTextureStageState(stage, type, value);
  RecordedCall& c = Add(CallKind::SetTextureStageState, hr);
  c.stage = stage;
  c.type = type;
  c.value = value;
  return hr;
}

HRESULT RecordingDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
  HRESULT hr = DeviceBase::SetSamplerState(sampler, type, value);
  RecordedCall& c = Add(CallKind::SetSamplerState, hr);
  c.stage = sampler;
  c.type = type;
  c.value = value;
  return hr;
}

HRESULT RecordingDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
  HRESULT hr = DeviceBase::SetTexture(stage, texture);
  RecordedCall& c = Add(CallKind::SetTexture, hr);
  c.stage = stage;
  c.object = texture;
  return hr;
}

HRESULT RecordingDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  HRESULT hr = DeviceBase::SetTransform(state, matrix);
  RecordedCall& c = Add(CallKind::SetTransform, hr);
  c.type = state;
  // Stores the 16 elements row by row, so m[3][0] is at index 12. A null matrix leaves the list
  // empty.
  if (matrix) c.floats.assign(&matrix->m[0][0], &matrix->m[0][0] + 16);
  return hr;
}

HRESULT RecordingDevice::SetViewport(const D3DVIEWPORT9* viewport) {
  HRESULT hr = DeviceBase::SetViewport(viewport);
  RecordedCall& c = Add(CallKind::SetViewport, hr);
  // The order is X, Y, Width, Height, MinZ, MaxZ. A null viewport leaves the list empty.
  if (viewport)
    c.floats = {float(viewport->X), float(viewport->Y), float(viewport->Width), float(viewport->Height),
                viewport->MinZ, viewport->MaxZ};
  return hr;
}

HRESULT RecordingDevice::SetClipPlane(DWORD index, const float* plane) {
  HRESULT hr = DeviceBase::SetClipPlane(index, plane);
  RecordedCall& c = Add(CallKind::SetClipPlane, hr);
  c.stage = index;
  if (plane) c.floats.assign(plane, plane + 4);
  return hr;
}

HRESULT RecordingDevice::SetFVF(DWORD fvf) {
  HRESULT hr = DeviceBase::SetFVF(fvf);
  Add(CallKind::SetFVF, hr).value = fvf;
  return hr;
}

// The record keeps the buffer and the stride; a draw's vertices are located from the device state,
// which also has the offset.
HRESULT RecordingDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) {
  HRESULT hr = DeviceBase::SetStreamSource(stream, buffer, offset, stride);
  RecordedCall& c = Add(CallKind::SetStreamSource, hr);
  c.object = buffer;
  c.value = stride;
  return hr;
}

HRESULT RecordingDevice::SetIndices(IDirect3DIndexBuffer9* buffer) {
  HRESULT hr = DeviceBase::SetIndices(buffer);
  Add(CallKind::SetIndices, hr).object = buffer;
  return hr;
}

HRESULT RecordingDevice::SetVertexShader(IDirect3DVertexShader9* shader) {
  HRESULT hr = DeviceBase::SetVertexShader(shader);
  Add(CallKind::SetVertexShader, hr).object = shader;
  return hr;
}

HRESULT RecordingDevice::SetPixelShader(IDirect3DPixelShader9* shader) {
  HRESULT hr = DeviceBase::SetPixelShader(shader);
  Add(CallKind::SetPixelShader, hr).object = shader;
  return hr;
}

namespace {
// Four triangles need 12 vertices as a list but 6 as a strip or fan. Other primitive types give 0,
// so their draws are logged without vertices.
UINT VerticesFor(D3DPRIMITIVETYPE type, UINT primitives) {
  switch (type) {
    case D3DPT_TRIANGLELIST: return primitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return primitives + 2;
  }
  return 0;
}
}  // namespace

HRESULT RecordingDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
  IDirect3DVertexBuffer9* vb = state_.stream;
  // A draw needs an open scene and a bound, unlocked vertex buffer. The vertex range is not part
  // of this test: a draw reaching past the buffer succeeds with fewer vertices recorded.
  HRESULT hr = (!vb || vb->IsLocked() || !inScene_) ? D3DERR_INVALIDCALL : D3D_OK;
  RecordedCall& c = Add(CallKind::DrawPrimitive, hr);
  c.type = type;
  c.value = primitiveCount;
  // Copying vertices and state is the costly part, so it is left out when nothing is kept.
  if (recording_ && SUCCEEDED(hr)) {
    CopyVertices(c, vb->Bytes() + state_.streamOffset, vb->Length() - state_.streamOffset, startVertex,
                 VerticesFor(type, primitiveCount), state_.streamStride);
    c.state = Snapshot();
  }
  return hr;
}

HRESULT RecordingDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount,
                                              UINT startIndex, UINT primitiveCount) {
  IDirect3DVertexBuffer9* vb = state_.stream;
  IDirect3DIndexBuffer9* ib = state_.indices;
  // Indices take two bytes each. Starting at index 6, four listed triangles need (6 + 12) * 2 = 36
  // bytes in the buffer.
  bool indicesFit = ib && (size_t(startIndex) + VerticesFor(type, primitiveCount)) * 2 <= ib->Length();
  HRESULT hr = (!vb || !ib || vb->IsLocked() || ib->IsLocked() || !inScene_ || !indicesFit) ? D3DERR_INVALIDCALL
                                                                                           : D3D_OK;
  RecordedCall& c = Add(CallKind::DrawIndexedPrimitive, hr);
  c.type = type;
  c.value = primitiveCount;
  if (recording_ && SUCCEEDED(hr)) {
    // Records the vertex range the caller declared, in buffer order, not the vertices in the order
    // the indices name them. A negative base works through unsigned wrap-around: -2 plus a minimum
    // index of 5 starts at vertex 3.
    CopyVertices(c, vb->Bytes() + state_.streamOffset, vb->Length() - state_.streamOffset,
                 UINT(baseVertex) + minIndex, vertexCount, state_.streamStride);
    c.state = Snapshot();
  }
  return hr;
}

HRESULT RecordingDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                         UINT stride) {
  HRESULT hr = (!vertices || !inScene_) ? D3DERR_INVALIDCALL : D3D_OK;
  RecordedCall& c = Add(CallKind::DrawPrimitiveUP, hr);
  c.type = type;
  c.value = primitiveCount;
  if (recording_ && SUCCEEDED(hr)) {
    UINT n = VerticesFor(type, primitiveCount);
    // The caller's memory has no known length, so it must hold at least n * stride bytes; that
    // product serves as the limit for the copy.
    CopyVertices(c, static_cast<const uint8_t*>(vertices), size_t(n) * stride, 0, n, stride);
    c.state = Snapshot();
  }
  // As on the original device, the stream binding is gone after a draw from memory.
  DeviceBase::SetStreamSource(0, nullptr, 0, 0);
  return hr;
}

// The output pointer is set to null first and filled only when parsing succeeds. The length is
// explicit, so the source needs no terminator. The error buffer is created only on a parse failure
// and only if requested; otherwise errors is left untouched.
HRESULT RecordingDevice::CreateEffect(const char* source, UINT length, ID3DXEffect** effect, ID3DXBuffer** errors) {
  if (!effect) return D3DERR_INVALIDCALL;
  *effect = nullptr;
  EffectDescription description;
  std::string error;
  if (!ParseEffectText(std::string_view(source, length), &description, &error)) {
    if (errors) *errors = new ID3DXBuffer(error);
    return D3DXERR_INVALIDDATA;
  }
  *effect = new EffectBase(this, std::move(description));
  return D3D_OK;
}

// Puts an effect's calls into the same log as the device calls, so their relative order can be
// checked. The table is indexed by EffectCall without a range test and must follow the order of
// that enumeration. Values are copied; an absent name or array leaves its field empty.
void RecordingDevice::NoteEffectCall(EffectCall call, const char* name, const float* values, int count,
                                     IDirect3DBaseTexture9* texture) {
  static const CallKind kKinds[] = {
      CallKind::EffectSetTechnique, CallKind::EffectSetTexture,    CallKind::EffectSetMatrix,
      CallKind::EffectSetFloat,     CallKind::EffectSetInt,        CallKind::EffectBegin,
      CallKind::EffectBeginPass,    CallKind::EffectCommitChanges, CallKind::EffectEndPass,
      CallKind::EffectEnd,          CallKind::EffectOnLostDevice,  CallKind::EffectOnResetDevice};
  RecordedCall& c = Add(kKinds[static_cast<int>(call)]);
  if (name) c.name = name;
  if (values && count > 0) c.floats.assign(values, values + count);
  c.object = texture;
}

// The recording Direct3D object.
class RecordingDirect3D : public IDirect3D9 {
 public:
  UINT GetAdapterCount() override { return UINT(RecordingConfig().adapters.size()); }
  HRESULT GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER9* id) override {
    if (!id || adapter >= GetAdapterCount()) return D3DERR_INVALIDCALL;
    const RecordingAdapter& a = RecordingConfig().adapters[adapter];
    *id = D3DADAPTER_IDENTIFIER9{};
    // Copies at most one character less than the field holds. As the structure was zeroed before,
    // a long name is cut but still terminated.
    std::strncpy(id->DeviceName, a.deviceName.c_str(), sizeof id->DeviceName - 1);
    std::strncpy(id->Description, a.description.c_str(), sizeof id->Description - 1);
    std::strncpy(id->Driver, a.driver.c_str(), sizeof id->Driver - 1);
    return D3D_OK;
  }
  // Modes are reported for X8R8G8B8 alone; other formats and unknown adapters have none.
  UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) override {
    if (adapter >= GetAdapterCount() || format != D3DFMT_X8R8G8B8) return 0;
    return UINT(RecordingConfig().adapters[adapter].modes.size());
  }
  HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* out) override {
    // The mode count is 0 for a bad adapter or format, so this one comparison rejects those as
    // well.
    if (!out || mode >= GetAdapterModeCount(adapter, format)) return D3DERR_INVALIDCALL;
    *out = RecordingConfig().adapters[adapter].modes[mode];
    // Overrides the format in the configured mode, so that it agrees with the format the caller
    // asked for.
    out->Format = D3DFMT_X8R8G8B8;
    return D3D_OK;
  }
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* out) override {
    if (!out || adapter >= GetAdapterCount()) return D3DERR_INVALIDCALL;
    *out = RecordingConfig().adapters[adapter].desktop;
    return D3D_OK;
  }
  // Builds the capabilities from zero, so whatever is not set here reads as unsupported. Shader
  // version and anisotropy come from the same settings as in RecordingDevice::GetDeviceCaps, which
  // keeps the two answers in agreement.
  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE, D3DCAPS9* caps) override {
    if (!caps || adapter >= GetAdapterCount()) return D3DERR_INVALIDCALL;
    const RecordingAdapter& a = RecordingConfig().adapters[adapter];
    *caps = D3DCAPS9{};
    caps->DevCaps = a.hardwareVertexProcessing ? D3DDEVCAPS_HWTRANSFORMANDLIGHT : 0;
    caps->TextureCaps = a.squareTexturesOnly ? D3DPTEXTURECAPS_SQUAREONLY : 0;
    caps->MaxTextureWidth = caps->MaxTextureHeight = caps->MaxTextureAspectRatio = 8192;
    caps->MaxAnisotropy = RecordingConfig().maxAnisotropy;
    caps->VertexShaderVersion = D3DVS_VERSION(RecordingConfig().shaderVersionMajor, 0);
    caps->PixelShaderVersion = D3DPS_VERSION(RecordingConfig().shaderVersionMajor, 0);
    return D3D_OK;
  }
  // Handles start at 1, so that 0 can mean no monitor.
  HMONITOR GetAdapterMonitor(UINT adapter) override { return adapter < GetAdapterCount() ? adapter + 1 : 0; }
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE, HWND, DWORD flags, D3DPRESENT_PARAMETERS* pp,
                       IDirect3DDevice9** device) override {
    if (!device || !pp || adapter >= GetAdapterCount()) return D3DERR_INVALIDCALL;
    DWORD fail = RecordingConfig().adapters[adapter].failCreateWith;
    // The setting is a mask of creation flags, and one shared bit is enough to refuse. With the
    // hardware vertex processing bit set, such a device fails while one asking for software
    // processing is created, which exercises a caller's fallback.
    if (fail & flags) return D3DERR_NOTAVAILABLE;
    *device = new RecordingDevice(*pp, adapter, flags);
    // The device fills in what was left to it (back-buffer size and format).
    *pp = static_cast<RecordingDevice*>(*device)->Parameters();
    return D3D_OK;
  }
};

// Null stands for a failed start of Direct3D, as with Direct3DCreate9, so callers must test the
// result.
IDirect3D9* CreateRecordingDirect3D() {
  if (RecordingConfig().failContext) return nullptr;
  return new RecordingDirect3D();
}

}  // namespace d3d9
