/*
 * Keeps the device state that a Direct3D 9 renderer draws from, creates resources, and offers CPU
 * versions of surface reads, writes and fills. Setters store into state_, where bound textures,
 * buffers and surfaces each hold a reference through Rebind. The back buffer and automatic depth
 * surface belong to the device and are rebuilt by ResetCommon, which succeeds only once outside
 * users have let go of them and of all counted default-pool resources. Process-wide flags decide
 * whether a frame's drawing may be dropped: DropsUnseenFrameWork settles this at the first
 * back-buffer work, and EndFrame reports the outcome and starts afresh.
 */
#include "platform/d3d9/device_base.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d9/pixel_format.h"

namespace d3d9 {

namespace {
// These flags are shared by every device in the process. g_skipUnseen stays as set, while
// g_seeNext and g_drawRest are requests that DropsUnseenFrameWork clears when it uses them.
std::atomic<bool> g_skipUnseen{false}, g_seeNext{false}, g_drawRest{false};
std::atomic<uint64_t> g_wholeFrames{0};
// Whether the frame under way was decided to be drawn whole (set at its first back-buffer work).
std::atomic<bool> g_underWayWhole{false};
}  // namespace

void SkipUnseenFrames(bool skip) { g_skipUnseen = skip; }
bool UnseenFramesSkipped() { return g_skipUnseen; }
void SeeNextFrame() { g_seeNext = true; }
void DrawRestOfFrame() { g_drawRest = true; }
uint64_t WholeFramesPresented() { return g_wholeFrames; }
// With skipping off, the answer is always true. With it on, it is false until the frame's first
// back-buffer work has been decided, and again after EndFrame.
bool FrameUnderWayWhole() { return !g_skipUnseen || g_underWayWhole; }

// Tells the caller whether to leave out the work it is about to do. The first call in a frame that
// concerns the back buffer, or a texture marked drawnEachFrame, fixes the frame's fate; later
// calls repeat the answer unless DrawRestOfFrame steps in.
bool DeviceBase::DropsUnseenFrameWork() {
  IDirect3DSurface9* target = state_.renderTarget;
  IDirect3DTexture9* container = target ? target->GetContainer() : nullptr;
  // Work on other targets always goes ahead and leaves the fate open, since its result may be used
  // by later frames.
  if (target != backBuffer_ && !(container && container->drawnEachFrame)) return false;
  // A request to draw the rest makes an undecided frame Drawn. One that already lost work can only
  // become Patched: drawing resumes, but the frame is not counted as whole. The exchange comes
  // first, so the request is used up even if the frame was Drawn anyway.
  if (g_drawRest.exchange(false) && frameFate_ != FrameFate::Drawn)
    frameFate_ = frameFate_ == FrameFate::Open ? FrameFate::Drawn : FrameFate::Patched;
  // The order matters: with skipping off, g_seeNext is not read, so a pending SeeNextFrame request
  // waits until skipping is on.
  if (frameFate_ == FrameFate::Open)
    frameFate_ = !g_skipUnseen || g_seeNext.exchange(false) ? FrameFate::Drawn : FrameFate::Dropped;
  g_underWayWhole = frameFate_ == FrameFate::Drawn;
  return frameFate_ == FrameFate::Dropped;
}

bool DeviceBase::EndFrame() {
  // A frame that drew nothing into the back buffer shows what the last one left there.
  const bool whole = frameFate_ == FrameFate::Drawn || (frameFate_ == FrameFate::Open && !g_skipUnseen);
  frameFate_ = FrameFate::Open;
  g_underWayWhole = false;
  if (whole) ++g_wholeFrames;
  return whole;
}

DeviceBase::DeviceBase(const D3DPRESENT_PARAMETERS& parameters, bool pixelsInMemory)
    : parameters_(parameters), pixelsInMemory_(pixelsInMemory) {
  // Default states come first because MakeImplicitSurfaces then replaces the viewport with one
  // matching the real back buffer, whose size may have been raised from 0 to 1.
  DefaultStates();
  MakeImplicitSurfaces();
}

DeviceBase::~DeviceBase() {
  // Bindings go first, so the releases below give up the device's own references to the two
  // implicit surfaces last.
  DropBindings();
  if (backBuffer_) backBuffer_->Release();
  if (autoDepth_) autoDepth_->Release();
}

// Points a slot at a new object and moves the reference count along. The new object is retained
// before the old one is released, in case only the old one kept it alive, and the slot is updated
// before the release so it never names a destroyed object. Null is allowed on either side.
template <class T>
void DeviceBase::Rebind(T*& slot, T* value) {
  if (slot == value) return;
  if (value) value->AddRef();
  T* old = slot;
  slot = value;
  if (old) old->Release();
}

// Fills the state arrays with zero and then sets the entries whose starting value differs. It
// reads parameters_, so those must be current before the call, and it leaves the bindings alone.
void DeviceBase::DefaultStates() {
  DWORD* rs = state_.renderStates;
  std::fill(rs, rs + kRenderStateCount, 0u);
  // Depth testing starts on only when the device makes its own depth surface.
  rs[D3DRS_ZENABLE] = parameters_.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
  rs[D3DRS_ZWRITEENABLE] = 1;
  rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  rs[D3DRS_CULLMODE] = D3DCULL_CCW;
  rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
  rs[D3DRS_LIGHTING] = 1;
  rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
  rs[D3DRS_SRCBLENDALPHA] = D3DBLEND_ONE;
  rs[D3DRS_DESTBLENDALPHA] = D3DBLEND_ZERO;
  rs[D3DRS_BLENDOPALPHA] = D3DBLENDOP_ADD;
  for (UINT s = 0; s < kTextureStageCount; ++s) {
    DWORD* ts = state_.stageStates[s];
    std::fill(ts, ts + kTextureStageStateCount, 0u);
    // Only stage 0 starts active, multiplying texture and current colour and taking alpha from the
    // texture. The others are disabled until set.
    ts[D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    ts[D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    ts[D3DTSS_COLORARG0] = D3DTA_CURRENT;
    ts[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
    // Each stage starts with the texture coordinate set of its own number, so stage 2 reads set 2.
    ts[D3DTSS_TEXCOORDINDEX] = s;
    ts[D3DTSS_CONSTANT] = 0xFFFFFFFFu;
  }
  for (UINT s = 0; s < kSamplerCount; ++s) {
    DWORD* ss = state_.samplerStates[s];
    std::fill(ss, ss + kSamplerStateCount, 0u);
    ss[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
    ss[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
    ss[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
    ss[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    ss[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    ss[D3DSAMP_MAXANISOTROPY] = 1;
  }
  state_.world = state_.view = state_.projection = D3DXMATRIX::Identity();
  std::memset(state_.clipPlanes, 0, sizeof state_.clipPlanes);
  state_.fvf = 0;
  state_.viewport = D3DVIEWPORT9{0, 0, parameters_.BackBufferWidth, parameters_.BackBufferHeight, 0.0f, 1.0f};
}

// Unbinds everything through Rebind, which gives back the references. Afterwards a count above one
// on an implicit surface means someone outside the device holds it, which ResetCommon relies on.
void DeviceBase::DropBindings() {
  for (auto& texture : state_.textures) Rebind(texture, static_cast<IDirect3DBaseTexture9*>(nullptr));
  Rebind(state_.stream, static_cast<IDirect3DVertexBuffer9*>(nullptr));
  Rebind(state_.indices, static_cast<IDirect3DIndexBuffer9*>(nullptr));
  Rebind(state_.renderTarget, static_cast<IDirect3DSurface9*>(nullptr));
  Rebind(state_.depthStencil, static_cast<IDirect3DSurface9*>(nullptr));
  // The effect is a plain pointer with no reference to release; -1 marks that no technique is
  // active.
  state_.effect = nullptr;
  state_.technique = -1;
}

void DeviceBase::MakeImplicitSurfaces() {
  D3DSURFACE_DESC desc;
  desc.Format = parameters_.BackBufferFormat == D3DFMT_UNKNOWN ? D3DFMT_X8R8G8B8 : parameters_.BackBufferFormat;
  desc.Usage = D3DUSAGE_RENDERTARGET;
  desc.Pool = D3DPOOL_DEFAULT;
  // A zero size becomes 1, so the surface always has at least one pixel.
  desc.Width = parameters_.BackBufferWidth ? parameters_.BackBufferWidth : 1;
  desc.Height = parameters_.BackBufferHeight ? parameters_.BackBufferHeight : 1;
  // The values actually used are written back, so later readers of parameters_ see the real size
  // and format instead of 0 or unknown.
  parameters_.BackBufferWidth = desc.Width;
  parameters_.BackBufferHeight = desc.Height;
  parameters_.BackBufferFormat = desc.Format;
  backBuffer_ = new IDirect3DSurface9(this, desc, pixelsInMemory_, nullptr, 0, true);
  // The device keeps the reference from creation and the binding adds a second. Binding another
  // target therefore does not destroy the back buffer.
  Rebind(state_.renderTarget, backBuffer_);
  if (parameters_.EnableAutoDepthStencil) {
    // Copies the back buffer's description so the depth surface has the same size and pool; only
    // format and usage differ. It gets no pixel memory, even when pixelsInMemory_ is set.
    D3DSURFACE_DESC depth = desc;
    depth.Format = parameters_.AutoDepthStencilFormat == D3DFMT_UNKNOWN ? D3DFMT_D16 : parameters_.AutoDepthStencilFormat;
    depth.Usage = D3DUSAGE_DEPTHSTENCIL;
    autoDepth_ = new IDirect3DSurface9(this, depth, false, nullptr, 0, true);
    Rebind(state_.depthStencil, autoDepth_);
  }
  state_.viewport = D3DVIEWPORT9{0, 0, desc.Width, desc.Height, 0.0f, 1.0f};
}

// Rebuilds the implicit surfaces for new parameters. A refused reset keeps the old surfaces and
// parameters, but the textures, buffers and effect that were bound stay unbound.
HRESULT DeviceBase::ResetCommon(const D3DPRESENT_PARAMETERS& parameters) {
  DropBindings();
  // Must follow DropBindings, or the device's own bindings would count as outside holders.
  // Implicit surfaces are not part of liveDefault_, so they need this separate test.
  bool implicitHeld = (backBuffer_ && backBuffer_->RefCount() > 1) || (autoDepth_ && autoDepth_->RefCount() > 1);
  if (liveDefault_.load() > 0 || implicitHeld) {
    // The old back buffer stays bound so the device remains usable after the failed reset.
    Rebind(state_.renderTarget, backBuffer_);
    Rebind(state_.depthStencil, autoDepth_);
    return D3DERR_INVALIDCALL;
  }
  // Gives the derived device its chance to react while the old surfaces still exist.
  OnImplicitSurfacesChanging();
  if (backBuffer_) backBuffer_->Release();
  if (autoDepth_) autoDepth_->Release();
  backBuffer_ = autoDepth_ = nullptr;
  // Set before the two calls below, because both read parameters_.
  parameters_ = parameters;
  DefaultStates();
  MakeImplicitSurfaces();
  inScene_ = false;
  return D3D_OK;
}

HRESULT DeviceBase::GetDeviceCaps(D3DCAPS9* caps) {
  if (!caps) return D3DERR_INVALIDCALL;
  *caps = D3DCAPS9{};
  caps->DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
  caps->MaxTextureWidth = caps->MaxTextureHeight = 8192;
  caps->MaxTextureAspectRatio = 8192;
  caps->MaxAnisotropy = 16;
  caps->MaxUserClipPlanes = 6;
  caps->VertexShaderVersion = D3DVS_VERSION(3, 0);
  caps->PixelShaderVersion = D3DPS_VERSION(3, 0);
  return D3D_OK;
}

HRESULT DeviceBase::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DTexture9** texture, void*) {
  if (!texture || width == 0 || height == 0 || !BytesPerPixel(format)) return D3DERR_INVALIDCALL;
  // Direct3D 9 allows render targets only in the default pool.
  if ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
  // The limit matches the texture size that GetDeviceCaps reports.
  if (width > 8192 || height > 8192) return D3DERR_OUTOFVIDEOMEMORY;
  // Only a default-pool render target on a device without pixelsInMemory_ goes without CPU memory.
  // Code such as D3DXFilterTexture asks HasMemory for this reason.
  bool memory = pixelsInMemory_ || pool != D3DPOOL_DEFAULT || !(usage & D3DUSAGE_RENDERTARGET);
  auto* t = new IDirect3DTexture9(this, width, height, levels, usage, format, pool, memory);
  if (pool == D3DPOOL_DEFAULT) {
    // The flag and the counter must change together: OnResourceDestroyed subtracts only for
    // flagged resources, and a mismatch would make ResetCommon refuse for good or succeed too
    // early.
    t->countedAsDefault = true;
    ++liveDefault_;
  }
  *texture = t;
  return D3D_OK;
}

HRESULT DeviceBase::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer9** buffer, void*) {
  if (!buffer || length == 0) return D3DERR_INVALIDCALL;
  auto* b = new IDirect3DVertexBuffer9(this, length, usage, fvf, pool);
  if (pool == D3DPOOL_DEFAULT) {
    b->countedAsDefault = true;
    ++liveDefault_;
  }
  *buffer = b;
  return D3D_OK;
}

HRESULT DeviceBase::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DIndexBuffer9** buffer, void*) {
  // Only 16-bit indices are accepted.
  if (!buffer || length == 0 || format != D3DFMT_INDEX16) return D3DERR_INVALIDCALL;
  auto* b = new IDirect3DIndexBuffer9(this, length, usage, format, pool);
  if (pool == D3DPOOL_DEFAULT) {
    b->countedAsDefault = true;
    ++liveDefault_;
  }
  *buffer = b;
  return D3D_OK;
}

HRESULT DeviceBase::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE, DWORD,
                                              BOOL, IDirect3DSurface9** surface, void*) {
  if (!surface || width == 0 || height == 0) return D3DERR_INVALIDCALL;
  if (format != D3DFMT_D16 && format != D3DFMT_D24S8) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC desc;
  desc.Format = format;
  desc.Usage = D3DUSAGE_DEPTHSTENCIL;
  desc.Pool = D3DPOOL_DEFAULT;
  desc.Width = width;
  desc.Height = height;
  // Depth surfaces have no CPU memory, so ReadSurfacePixels and WriteSurfacePixels here refuse
  // them. They always live in the default pool and so always count against a reset.
  auto* s = new IDirect3DSurface9(this, desc, false, nullptr, 0);
  s->countedAsDefault = true;
  ++liveDefault_;
  *surface = s;
  return D3D_OK;
}

HRESULT DeviceBase::CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                                IDirect3DSurface9** surface, void*) {
  if (!surface || width == 0 || height == 0 || !BytesPerPixel(format)) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC desc;
  desc.Format = format;
  desc.Pool = pool;
  desc.Width = width;
  desc.Height = height;
  // Plain surfaces get CPU memory whatever pixelsInMemory_ says.
  auto* s = new IDirect3DSurface9(this, desc, true, nullptr, 0);
  if (pool == D3DPOOL_DEFAULT) {
    s->countedAsDefault = true;
    ++liveDefault_;
  }
  *surface = s;
  return D3D_OK;
}

// Undoes the count taken at creation; once it reaches zero, ResetCommon is no longer blocked by
// default-pool resources.
void DeviceBase::OnResourceDestroyed(IDirect3DResource9* resource) {
  if (resource->countedAsDefault) --liveDefault_;
}

HRESULT DeviceBase::GetRenderTarget(DWORD index, IDirect3DSurface9** surface) {
  if (!surface || index != 0 || !state_.renderTarget) return D3DERR_INVALIDCALL;
  // The caller receives its own reference and must release it. One kept on the back buffer makes
  // ResetCommon fail.
  state_.renderTarget->AddRef();
  *surface = state_.renderTarget;
  return D3D_OK;
}

// There is a single target, at index 0, and it cannot be unbound with null.
HRESULT DeviceBase::SetRenderTarget(DWORD index, IDirect3DSurface9* surface) {
  if (index != 0 || !surface) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC desc;
  surface->GetDesc(&desc);
  if (!(desc.Usage & D3DUSAGE_RENDERTARGET)) return D3DERR_INVALIDCALL;
  Rebind(state_.renderTarget, surface);
  // Binding a target resets the viewport to the whole target.
  state_.viewport = D3DVIEWPORT9{0, 0, desc.Width, desc.Height, 0.0f, 1.0f};
  return D3D_OK;
}

HRESULT DeviceBase::GetDepthStencilSurface(IDirect3DSurface9** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  // With nothing bound the result is set to null and a distinct error returned, so callers can
  // tell this from a bad argument.
  if (!state_.depthStencil) {
    *surface = nullptr;
    return D3DERR_NOTAVAILABLE;
  }
  state_.depthStencil->AddRef();
  *surface = state_.depthStencil;
  return D3D_OK;
}

// Unlike the render target, null is accepted and leaves the device without a depth surface.
HRESULT DeviceBase::SetDepthStencilSurface(IDirect3DSurface9* surface) {
  if (surface) {
    D3DSURFACE_DESC desc;
    surface->GetDesc(&desc);
    if (!(desc.Usage & D3DUSAGE_DEPTHSTENCIL)) return D3DERR_INVALIDCALL;
  }
  Rebind(state_.depthStencil, surface);
  return D3D_OK;
}

// Checks a copy and resolves its rectangles: a null one becomes the whole surface. Copies within
// one surface, depth surfaces, and empty or out-of-range rectangles are refused. Sizes are not
// compared; StretchRect does that itself.
bool DeviceBase::CopyRects(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                           const RECT* destRect, RECT& from, RECT& to) {
  if (!source || !dest || source == dest) return false;
  D3DSURFACE_DESC s, d;
  source->GetDesc(&s);
  dest->GetDesc(&d);
  if ((s.Usage | d.Usage) & D3DUSAGE_DEPTHSTENCIL) return false;
  from = sourceRect ? *sourceRect : RECT{0, 0, LONG(s.Width), LONG(s.Height)};
  to = destRect ? *destRect : RECT{0, 0, LONG(d.Width), LONG(d.Height)};
  const auto inside = [](const RECT& r, const D3DSURFACE_DESC& desc) {
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= LONG(desc.Width) &&
           r.bottom <= LONG(desc.Height);
  };
  return inside(from, s) && inside(to, d);
}

HRESULT DeviceBase::StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                                const RECT* destRect, D3DTEXTUREFILTERTYPE) {
  RECT from, to;
  if (!CopyRects(source, sourceRect, dest, destRect, from, to)) return D3DERR_INVALIDCALL;
  // This version copies without scaling, so both rectangles must have the same size; the filter
  // argument is unused.
  if (from.right - from.left != to.right - to.left || from.bottom - from.top != to.bottom - to.top)
    return D3DERR_INVALIDCALL;
  // Four bytes a pixel whatever the formats, so a 64 × 32 copy takes 8192 bytes. Passing through
  // this buffer converts between differing formats.
  std::vector<uint8_t> pixels(size_t(from.right - from.left) * size_t(from.bottom - from.top) * 4);
  if (FAILED(ReadSurfacePixels(source, from, pixels.data()))) return D3DERR_INVALIDCALL;
  return WriteSurfacePixels(dest, to, pixels.data());
}

HRESULT DeviceBase::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  // The value is stored unchecked; only the index is tested, as it addresses a fixed array.
  if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  state_.renderStates[state] = value;
  return D3D_OK;
}

HRESULT DeviceBase::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (state >= kRenderStateCount || !value) return D3DERR_INVALIDCALL;
  *value = state_.renderStates[state];
  return D3D_OK;
}

HRESULT DeviceBase::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  if (stage >= kTextureStageCount || type >= kTextureStageStateCount) return D3DERR_INVALIDCALL;
  state_.stageStates[stage][type] = value;
  return D3D_OK;
}

HRESULT DeviceBase::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
  if (sampler >= kSamplerCount || type >= kSamplerStateCount) return D3DERR_INVALIDCALL;
  state_.samplerStates[sampler][type] = value;
  return D3D_OK;
}

HRESULT DeviceBase::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
  // Bounded by the number of samplers rather than of texture stages, since each sampler has its
  // own slot.
  if (stage >= kSamplerCount) return D3DERR_INVALIDCALL;
  Rebind(state_.textures[stage], texture);
  return D3D_OK;
}

HRESULT DeviceBase::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  if (!matrix) return D3DERR_INVALIDCALL;
  // Only the world, view and projection matrices are kept; any other state falls out of the switch
  // as an invalid call.
  switch (state) {
    case D3DTS_WORLD: state_.world = *matrix; return D3D_OK;
    case D3DTS_VIEW: state_.view = *matrix; return D3D_OK;
    case D3DTS_PROJECTION: state_.projection = *matrix; return D3D_OK;
  }
  return D3DERR_INVALIDCALL;
}

HRESULT DeviceBase::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
  if (!matrix) return D3DERR_INVALIDCALL;
  switch (state) {
    case D3DTS_WORLD: *matrix = state_.world; return D3D_OK;
    case D3DTS_VIEW: *matrix = state_.view; return D3D_OK;
    case D3DTS_PROJECTION: *matrix = state_.projection; return D3D_OK;
  }
  return D3DERR_INVALIDCALL;
}

HRESULT DeviceBase::SetViewport(const D3DVIEWPORT9* viewport) {
  if (!viewport) return D3DERR_INVALIDCALL;
  state_.viewport = *viewport;
  return D3D_OK;
}

HRESULT DeviceBase::GetViewport(D3DVIEWPORT9* viewport) {
  if (!viewport) return D3DERR_INVALIDCALL;
  *viewport = state_.viewport;
  return D3D_OK;
}

HRESULT DeviceBase::SetClipPlane(DWORD index, const float* plane) {
  // Six planes, as GetDeviceCaps reports, of four floats each. The values are copied, so the
  // caller's array need not outlive the call.
  if (index >= 6 || !plane) return D3DERR_INVALIDCALL;
  std::memcpy(state_.clipPlanes[index], plane, sizeof(float) * 4);
  return D3D_OK;
}

HRESULT DeviceBase::SetFVF(DWORD fvf) {
  state_.fvf = fvf;
  return D3D_OK;
}

// Only stream 0 exists. A null buffer unbinds, and offset and stride are stored even when the
// buffer stays the same.
HRESULT DeviceBase::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) {
  if (stream != 0) return D3DERR_INVALIDCALL;
  Rebind(state_.stream, buffer);
  state_.streamOffset = offset;
  state_.streamStride = stride;
  return D3D_OK;
}

HRESULT DeviceBase::SetIndices(IDirect3DIndexBuffer9* buffer) {
  Rebind(state_.indices, buffer);
  return D3D_OK;
}

// Null, which selects fixed-function processing in Direct3D 9, is the only shader accepted here.
HRESULT DeviceBase::SetVertexShader(IDirect3DVertexShader9* shader) { return shader ? D3DERR_INVALIDCALL : D3D_OK; }
HRESULT DeviceBase::SetPixelShader(IDirect3DPixelShader9* shader) { return shader ? D3DERR_INVALIDCALL : D3D_OK; }

// Scenes must not nest, and EndScene without a BeginScene is refused too. A successful reset
// closes an open scene.
HRESULT DeviceBase::BeginScene() {
  if (inScene_) return D3DERR_INVALIDCALL;
  inScene_ = true;
  return D3D_OK;
}

HRESULT DeviceBase::EndScene() {
  if (!inScene_) return D3DERR_INVALIDCALL;
  inScene_ = false;
  return D3D_OK;
}

// Takes no reference, unlike the bindings made with Rebind, so the effect must stay alive while it
// is set.
void DeviceBase::SetActiveEffectPass(EffectBase* effect, int technique) {
  state_.effect = effect;
  state_.technique = technique;
}

// Copies a rectangle into tightly packed B, G, R, A rows, top row first. The rectangle must
// already lie inside the surface, and bgra must hold width * height * 4 bytes; CopyRects and
// D3DXLoadSurfaceFromSurface check the bounds before calling.
HRESULT DeviceBase::ReadSurfacePixels(IDirect3DSurface9* surface, const RECT& rect, uint8_t* bgra) {
  D3DSURFACE_DESC desc;
  surface->GetDesc(&desc);
  const uint8_t* memory = surface->Memory();
  if (!memory) return D3DERR_INVALIDCALL;
  UINT bpp = BytesPerPixel(desc.Format);
  UINT width = UINT(rect.right - rect.left);
  for (LONG y = rect.top; y < rect.bottom; ++y) {
    // Surface rows are Pitch bytes apart, which may exceed the pixels' width. For top 20 and left
    // 10 at 4 bytes a pixel, reading starts at 20 * Pitch + 40.
    const uint8_t* row = memory + size_t(y) * surface->Pitch() + size_t(rect.left) * bpp;
    PixelsToBgra(desc.Format, row, bgra + size_t(y - rect.top) * width * 4, width);
  }
  return D3D_OK;
}

// The reverse of ReadSurfacePixels, with the same demands on rectangle and buffer.
HRESULT DeviceBase::WriteSurfacePixels(IDirect3DSurface9* surface, const RECT& rect, const uint8_t* bgra) {
  D3DSURFACE_DESC desc;
  surface->GetDesc(&desc);
  uint8_t* memory = surface->Memory();
  if (!memory) return D3DERR_INVALIDCALL;
  UINT bpp = BytesPerPixel(desc.Format);
  UINT width = UINT(rect.right - rect.left);
  for (LONG y = rect.top; y < rect.bottom; ++y) {
    uint8_t* row = memory + size_t(y) * surface->Pitch() + size_t(rect.left) * bpp;
    PixelsFromBgra(desc.Format, bgra + size_t(y - rect.top) * width * 4, row, width);
  }
  // Reports just the changed rectangle to the surface.
  surface->Touch(&rect);
  return D3D_OK;
}

// Works out the areas a clear covers, each cut to both the viewport and the render target. With no
// rectangles given it is the whole viewport. The result may be empty, and overlapping rectangles
// are kept as they are.
std::vector<RECT> DeviceBase::ClearRects(DWORD count, const RECT* rects) const {
  const D3DVIEWPORT9& vp = state_.viewport;
  RECT viewport{LONG(vp.X), LONG(vp.Y), LONG(vp.X + vp.Width), LONG(vp.Y + vp.Height)};
  D3DSURFACE_DESC desc;
  if (state_.renderTarget) state_.renderTarget->GetDesc(&desc);
  std::vector<RECT> out;
  auto add = [&](RECT r) {
    r.left = std::max(r.left, std::max(viewport.left, LONG(0)));
    r.top = std::max(r.top, std::max(viewport.top, LONG(0)));
    r.right = std::min(r.right, std::min(viewport.right, LONG(desc.Width)));
    r.bottom = std::min(r.bottom, std::min(viewport.bottom, LONG(desc.Height)));
    // Cutting can leave nothing, or turn edges around, and such rectangles are dropped. In a 640 ×
    // 480 viewport, {600, 400, 700, 500} becomes {600, 400, 640, 480}.
    if (r.left < r.right && r.top < r.bottom) out.push_back(r);
  };
  if (count == 0 || !rects) {
    add(viewport);
  } else {
    for (DWORD i = 0; i < count; ++i) add(rects[i]);
  }
  return out;
}

// Fills a rectangle with one colour, and does nothing if the surface is null or has no CPU memory.
// The rectangle must lie inside the surface, as those from ClearRects do for the render target.
void DeviceBase::FillSurfaceMemory(IDirect3DSurface9* surface, const RECT& rect, D3DCOLOR color) {
  uint8_t* memory = surface ? surface->Memory() : nullptr;
  if (!memory) return;
  D3DSURFACE_DESC desc;
  surface->GetDesc(&desc);
  // D3DCOLOR holds alpha in the top byte and blue in the lowest, so 0x80FF0000 becomes the bytes
  // 0, 0, 255, 128.
  uint8_t bgra[4] = {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16), uint8_t(color >> 24)};
  uint8_t packed[4];
  // Converting once and copying the packed pixel avoids a conversion for every pixel of the area.
  PixelsFromBgra(desc.Format, bgra, packed, 1);
  const size_t bpp = BytesPerPixel(desc.Format);
  const size_t rowBytes = size_t(rect.right - rect.left) * bpp;
  if (rowBytes == 0 || rect.bottom <= rect.top) return;
  // The first row is filled by doubling copies of the pixel, every other row is a copy of it: a
  // clear runs at the speed of a block copy (headless runs clear the back buffer several times a frame).
  uint8_t* first = memory + size_t(rect.top) * surface->Pitch() + size_t(rect.left) * bpp;
  std::memcpy(first, packed, bpp);
  // With 4-byte pixels and a 20-byte row, the steps copy 4, 8 and then the last 4 bytes. The
  // minimum stops at the row's end, and source and target never overlap, as memcpy requires.
  for (size_t done = bpp; done < rowBytes; done *= 2) std::memcpy(first + done, first, std::min(done, rowBytes - done));
  for (LONG y = rect.top + 1; y < rect.bottom; ++y)
    std::memcpy(memory + size_t(y) * surface->Pitch() + size_t(rect.left) * bpp, first, rowBytes);
  surface->Touch(&rect);
}

}  // namespace d3d9
