/*
 * Creates, resets and tears down the Direct3D 9 device and the resources tied to it, keeping all
 * of it in the one GraphicsState record that the three namespaces below share. Init chooses an
 * adapter and a display mode, fills the present parameters, creates the device, then adds the
 * optional stretch target and the device objects. ReInit releases what a reset cannot tolerate,
 * fills the parameters again, resets the device and repeats those last two steps. The order
 * matters throughout: the display rectangle follows from the actual size, and the stretch decision
 * and the viewport follow from that rectangle. BindRenderEdges hands the entry points to the
 * platform hooks, through which other code can call them.
 */
#include "engine/render/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/render/app_renderer_dx8.h"
#include "engine/render/embedded_resources.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/safe_release.h"
#include "engine/render/transform.h"
#include "engine/render/window_bridge.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/root.h"

using namespace d3d9;
using Vyr::Root;

namespace DX8 {

GraphicsStateRecord GraphicsState;

namespace {
GraphicsStateRecord& S = GraphicsState;

// Vertex has to follow this layout exactly: position, then diffuse colour, then one pair of
// texture coordinates. The device reads the buffer by these flags, not by the struct.
constexpr DWORD kVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Does not return, so Init may rely on a device existing after its last check. The callback runs
// before the blocking message box, and the reported code is separate from the exit code: the
// device failure in Init reports 99002 but exits with 0.
[[noreturn]] void Fatal(int32_t code, const char* caption, const char* text, int exitCode) {
  if (S.fatalErrorCallback) S.fatalErrorCallback(code);
  d3d9::MessageBox(text, caption, MB_OK);
  std::exit(exitCode);
}
}  // namespace

// Reads the settings held by Root, which must already exist. They can differ from
// S.appliedSettings, which ReInit replaces only after a successful reset.
const Vyr::GraphicsSettings& CurrentSettings() { return Root::Get()->GetSettings(); }
int32_t DesignWidth() { return CurrentSettings().DesignWidth(); }
int32_t DesignHeight() { return CurrentSettings().DesignHeight(); }

// TestCooperativeLevel gives D3D_OK only when the device can draw; a lost device and one waiting
// for a reset both count as unusable here.
bool IsDeviceUsable() { return S.device && S.device->TestCooperativeLevel() == D3D_OK; }

// Call this only while S.d3d is null, as the callers here do: the pointer is overwritten without a
// release. No device is made yet, just the interface that lists adapters and creates devices.
bool CreateContext() {
  Vyr::Log(2, "CreateContext: 1");
  S.world3D = D3DXMATRIX::Identity();
  Vyr::Log(2, "CreateContext: 2");
  // The device layer is linked in, so there is no library to look for.
  Vyr::Log(2, "CreateContext: 3");
  Vyr::Log(2, "CreateContext: 4");
  Vyr::Log(2, "CreateContext: 5");
  Vyr::Log(2, "CreateContext: 6");
  S.d3d = Direct3DCreate9(D3D_SDK_VERSION);
  if (!S.d3d) {
    Vyr::Log(0, "Failed to create LPDIRECT3D9");
    return false;
  }
  S.contextCreated = true;
  Vyr::Log(2, "Context created");
  return true;
}

// Works before Init too, since it creates the context on demand. An empty result can therefore
// mean that Direct3D itself could not be started.
std::vector<AdapterInfo> GetAvailableAdapters() {
  std::vector<AdapterInfo> out;
  if (!S.d3d) {
    Vyr::Log(1, "GetAvailableAdapters: No device");
    if (!CreateContext()) {
      Vyr::Log(0, "GetAvailableAdapters: Context creation failed");
      return out;
    }
  }
  UINT count = S.d3d->GetAdapterCount();
  for (UINT i = 0; i < count; ++i) {
    D3DADAPTER_IDENTIFIER9 id;
    S.d3d->GetAdapterIdentifier(i, 0, &id);
    AdapterInfo info;
    info.deviceName = id.DeviceName;
    info.description = id.Description;
    info.driverName = id.Driver;
    info.monitor = S.d3d->GetAdapterMonitor(i);
    // Every display of this platform is one physical monitor.
    info.physicalMonitors = info.monitor ? 1 : 0;
    out.push_back(info);
  }
  return out;
}

std::vector<DisplayMode> GetSupportedDisplayModes(int32_t adapter) {
  std::vector<DisplayMode> out;
  if (!S.d3d) {
    Vyr::Log(1, "GetSupportedDisplayModes: No device");
    if (!CreateContext()) {
      Vyr::Log(0, "GetSupportedDisplayModes: Context creation failed");
      return out;
    }
  }
  // A negative index means the adapter in use, or adapter 0 while none has been chosen. An index
  // past the end gives an empty list, which callers treat like an adapter without modes.
  if (adapter < 0) adapter = S.currentAdapter < 0 ? 0 : S.currentAdapter;
  if (UINT(adapter) >= S.d3d->GetAdapterCount()) return out;
  UINT count = S.d3d->GetAdapterModeCount(UINT(adapter), D3DFMT_X8R8G8B8);
  for (UINT i = 0; i < count; ++i) {
    D3DDISPLAYMODE mode;
    if (SUCCEEDED(S.d3d->EnumAdapterModes(UINT(adapter), D3DFMT_X8R8G8B8, i, &mode)))
      out.push_back(DisplayMode{mode.Width, mode.Height, mode.RefreshRate});
  }
  // Callers depend on this ascending order: _InitFullScreen takes the last entry as the largest
  // mode, FindDisplayMode lets the higher refresh rate win among equal sizes, and Init walks the
  // list backwards to try high rates first.
  std::sort(out.begin(), out.end(), [](const DisplayMode& a, const DisplayMode& b) {
    if (a.width != b.width) return a.width < b.width;
    if (a.height != b.height) return a.height < b.height;
    return a.refreshRate < b.refreshRate;
  });
  return out;
}

void SetFatalErrorCallback(std::function<void(int32_t)> callback) { S.fatalErrorCallback = std::move(callback); }

void LogError(HRESULT hr) {
  Vyr::Log(0, "Error: %s, description: %s\n", DXGetErrorString(hr), DXGetErrorDescription(hr));
}

void LogDebugInfo() {
  Vyr::LogScope scope(2, "GRAPHICS :: DEBUG INFO");
  const Vyr::GraphicsSettings& a = S.appliedSettings;
  const D3DPRESENT_PARAMETERS& pp = S.presentParameters;
  Vyr::Log(2, "Cur Adapter: %d", S.currentAdapter);
  Vyr::Log(2, "Window mode: %d", a.windowMode);
  Vyr::Log(2, "Apps window size: %d,%d", a.width, a.height);
  Vyr::Log(2, "Apps design size: %d,%d", a.DesignWidth(), a.DesignHeight());
  Vyr::Log(2, "Apps proportional scaling: %d", a.proportionalScaling ? 1 : 0);
  Vyr::Log(2, "Vista stretch enabled: %d", S.stretchEnabled ? 1 : 0);
  Vyr::Log(2, "Actual window size: %d,%d", S.actualWidth, S.actualHeight);
  Vyr::Log(2, "Display rect: %d,%d,%d,%d", S.displayRect.left, S.displayRect.top, S.displayRect.right,
           S.displayRect.bottom);
  Vyr::Log(2, "g_PParms.Windowed: %d", pp.Windowed);
  Vyr::Log(2, "g_PParms.BackBufferCount: %d", pp.BackBufferCount);
  Vyr::Log(2, "g_PParms.BackBufferWidth: %d", pp.BackBufferWidth);
  Vyr::Log(2, "g_PParms.BackBufferHeight: %d", pp.BackBufferHeight);
  Vyr::Log(2, "g_PParms.AutoDepthStencilFormat: %d", int(pp.AutoDepthStencilFormat));
  Vyr::Log(2, "g_PParms.FullScreen_RefreshRateInHz: %d", pp.FullScreen_RefreshRateInHz);
}

bool _TryCreateDevice(int32_t adapter, DWORD vertexProcessing) {
  IDirect3DDevice9* device = nullptr;
  HRESULT hr = S.d3d->CreateDevice(UINT(adapter), D3DDEVTYPE_HAL, GetMainWindow(),
                                   vertexProcessing | D3DCREATE_MULTITHREADED, &S.presentParameters, &device);
  if (FAILED(hr)) {
    LogError(hr);
    return false;
  }
  S.device = device;
  return true;
}

// Expects a live device and already released quad buffers, because their pointers are overwritten.
// It runs after creation and again after a reset, since Reset returns device states to their
// defaults and default-pool resources have to be made anew.
void _InitDeviceObjects(const Vyr::GraphicsSettings& settings) {
  for (RenderTarget* target = S.renderTargetList; target; target = target->next) _ResetDevice(target);
  // The post-process targets measure two thirds of the configured size in each direction, rounded
  // down: 1280x720 gives 853x480. Only targets that exist at this point are rebuilt; null ones
  // stay null.
  int32_t ppWidth = int32_t(float(settings.width) / 1.5f), ppHeight = int32_t(float(settings.height) / 1.5f);
  if (S.postProcessA) {
    delete S.postProcessA;
    S.postProcessA = new RenderTarget(uint32_t(ppWidth), uint32_t(ppHeight), settings.depthBuffer, false, 1);
  }
  if (S.postProcessB) {
    delete S.postProcessB;
    S.postProcessB = new RenderTarget(uint32_t(ppWidth), uint32_t(ppHeight), false, false, 1);
  }
  // The effect is compiled once and kept across resets through OnLostDevice and OnResetDevice.
  // Failure is not fatal: S.effect stays null, which is why its users here test it first. The
  // initial error code makes a resource that was not found take the same path as a compile error.
  if (!S.effect) {
    const void* text = nullptr;
    size_t size = 0;
    ID3DXBuffer* errors = nullptr;
    HRESULT hr = D3DERR_NOTAVAILABLE;
    if (Vyr::FindEmbeddedResource(Vyr::kEffectResourceId, &text, &size))
      hr = D3DXCreateEffect(S.device, text, UINT(size), nullptr, nullptr, 0, nullptr, &S.effect, &errors);
    if (FAILED(hr)) {
      S.effect = nullptr;
      if (errors) Vyr::Log(0, "%s", static_cast<const char*>(errors->GetBufferPointer()));
      else Vyr::Log(0, "Shader failed to load, no errors were returned. HR: %d", hr);
    }
    SafeRelease(errors);
  }
  // Room for kBatchCapacity quads of four vertices. It is dynamic and write-only because the
  // processor refills it, and it lies in the default pool, so it must be released before a reset.
  // If either buffer fails, the function ends before the states below are set.
  if (FAILED(S.device->CreateVertexBuffer(kBatchCapacity * 4 * sizeof(Vertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                          kVertexFormat, D3DPOOL_DEFAULT, &S.vertexBuffer, nullptr))) {
    S.vertexBuffer = nullptr;
    Vyr::Log(0, "Failed to create Vertex Buffer for BasicVertex");
    return;
  }
  if (FAILED(S.device->CreateIndexBuffer(kBatchCapacity * 6 * sizeof(uint16_t), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                         D3DPOOL_DEFAULT, &S.indexBuffer, nullptr))) {
    S.indexBuffer = nullptr;
    Vyr::Log(0, "Failed to create Index Buffer for BasicVertex");
    return;
  }
  void* memory = nullptr;
  if (FAILED(S.indexBuffer->Lock(0, 0, &memory, 0))) {
    Vyr::Log(0, "Can't lock Index buffer");
    return;
  }
  auto* index = static_cast<uint16_t*>(memory);
  // The indices never change, so they are written once here. Each quad becomes two triangles
  // sharing a diagonal: quad 2 starts at vertex 8 and gives 8, 9, 10 and 10, 11, 8. With 16-bit
  // indices kBatchCapacity may not exceed 16384, or b would wrap around.
  for (uint32_t q = 0; q < kBatchCapacity; ++q) {
    uint16_t b = uint16_t(4 * q);
    *index++ = b, *index++ = uint16_t(b + 1), *index++ = uint16_t(b + 2);
    *index++ = uint16_t(b + 2), *index++ = uint16_t(b + 3), *index++ = b;
  }
  S.indexBuffer->Unlock();
  S.vertexWrite = nullptr;

  IDirect3DDevice9* d = S.device;
  // These calls set the baseline for drawing, and the fields assigned after them record the same
  // values. Change both together, for instance the alpha reference 5, or the record no longer
  // tells what the device really holds.
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_LIGHTING, 0);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetRenderState(D3DRS_ZWRITEENABLE, 1);
  d->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  d->SetRenderState(D3DRS_DITHERENABLE, 1);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  d->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
  d->SetRenderState(D3DRS_ALPHAREF, 5);
  d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  d->SetTextureStageState(0, D3DTSS_CONSTANT, 0xFFFFFFFFu);
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);

  S.blendMode = 1;
  S.colorOperation = 1;
  S.constantColor = 0xFFFFFFFFu;
  // No texture counts as current after a rebuild, so a pointer from before the reset cannot be
  // mistaken for a bound one.
  S.currentTexture = nullptr;
  S.renderMode = RENDER_NONE;
  S.depthTestEnable = 0, S.depthWriteEnable = 1, S.depthFunction = D3DCMP_LESSEQUAL;
  S.alphaTestEnable = 0, S.alphaReference = 5, S.alphaFunction = D3DCMP_GREATEREQUAL;
  S.clipX1 = S.clipY1 = S.clipX2 = S.clipY2 = 0;
  S.clipInScreenSpace = 0;
  S.clipDirty = 0;

  // The viewport starts as the configured size at the origin. In full screen without stretching it
  // is centred in the back buffer: 1280x720 on a 1280x1024 mode gives dy = (1024 - 720) / 2 = 152,
  // so it spans rows 152 to 872.
  S.fullViewport = IntRect{0, 0, settings.width, settings.height};
  if (settings.windowMode == Vyr::GraphicsSettings::FULL_SCREEN) {
    RECT r{S.displayRect.left, S.displayRect.top, S.displayRect.right, S.displayRect.bottom};
    ClipCursor(&r);
    if (!DX9::_NeedsStretch(settings)) {
      int32_t dx = (int32_t(S.presentParameters.BackBufferWidth) - settings.width) / 2;
      int32_t dy = (int32_t(S.presentParameters.BackBufferHeight) - settings.height) / 2;
      S.fullViewport.left += dx, S.fullViewport.right += dx;
      S.fullViewport.top += dy, S.fullViewport.bottom += dy;
    }
  }
  if (IsDeviceUsable()) {
    // FlushBatch comes before SetViewport because a viewport applies to whatever is drawn after
    // it. A current render target's own viewport takes precedence over the full one.
    FlushBatch(false);
    const IntRect& r = S.currentRenderTarget ? S.currentRenderTarget->viewport : S.fullViewport;
    D3DVIEWPORT9 vp{DWORD(r.left), DWORD(r.top), DWORD(r.right - r.left), DWORD(r.bottom - r.top), 0.0f, 1.0f};
    S.device->SetViewport(&vp);
    S.currentViewport = r;
  }
  // The window's client area is covered by the next present, so it is not painted here.
  if (S.deviceLost) {
    S.deviceLost = false;
    Vyr::Log(2, "Graphics: device restored");
  }
}

namespace {
void ReleaseQuadBuffers() {
  // A non-null vertexWrite marks the vertex buffer as locked. The lock has to end before the
  // buffer is released, and the pointer is cleared because it leads into memory that is no longer
  // mapped.
  if (S.vertexWrite && S.vertexBuffer) S.vertexBuffer->Unlock();
  S.vertexWrite = nullptr;
  SafeRelease(S.vertexBuffer);
  SafeRelease(S.indexBuffer);
}

void ReleaseStretch() {
  SafeRelease(S.stretchSurface);
  SafeRelease(S.stretchTexture);
  SafeRelease(S.realBackBuffer);
  SafeRelease(S.realDepthSurface);
}
}  // namespace

// Lets go of the default-pool resources and the bindings that hold them, because Reset fails while
// any of them is alive. The device, the effect and the list of render targets stay.
void _ReleaseDeviceObjects() {
  ReleaseQuadBuffers();
  // The shader's hold on the last texture it drew would outlive the reset.
  if (S.effect) S.effect->SetTexture("Tex01", nullptr);
  delete S.postProcessB;
  S.postProcessB = nullptr;
  delete S.postProcessA;
  S.postProcessA = nullptr;
  // The targets drop their surfaces but remain in the list, so that _InitDeviceObjects can walk
  // the same list afterwards and call _ResetDevice on each.
  for (RenderTarget* target = S.renderTargetList; target; target = target->next) target->ReleaseDeviceObjects();
  if (S.stretchEnabled && S.device) {
    // The real back buffer goes back in place before the stretch surfaces are let go, so that
    // nothing of the default pool stays bound through the reset.
    if (FAILED(S.device->SetRenderTarget(0, S.realBackBuffer)) ||
        FAILED(S.device->SetDepthStencilSurface(S.realDepthSurface)))
      Vyr::Log(1, "DX8:BeginRendering -> SetRenderTarget failed at reset atempt");
    ReleaseStretch();
  }
  SafeRelease(S.savedBackBuffer);
  SafeRelease(S.savedDepthSurface);
  S.currentRenderTarget = nullptr;
}

}  // namespace DX8

namespace DX9 {

using DX8::GraphicsState;

namespace {
// The size is read once and cached; a negative width means not yet read. After a failed query it
// stays negative, so the next call tries again, and _InitDisplayMode keeps the configured size
// meanwhile.
void ReadScreenSize() {
  if (GraphicsState.screenWidth >= 0) return;
  D3DDISPLAYMODE mode;
  UINT adapter = GraphicsState.currentAdapter < 0 ? 0 : UINT(GraphicsState.currentAdapter);
  if (GraphicsState.d3d && SUCCEEDED(GraphicsState.d3d->GetAdapterDisplayMode(adapter, &mode))) {
    GraphicsState.screenWidth = int32_t(mode.Width);
    GraphicsState.screenHeight = int32_t(mode.Height);
  }
}

int32_t DesktopRefreshRate() {
  if (GraphicsState.desktopRefreshRate < 0) {
    D3DDISPLAYMODE mode;
    UINT adapter = GraphicsState.currentAdapter < 0 ? 0 : UINT(GraphicsState.currentAdapter);
    // Unlike the screen size, a failure is cached too: the rate stays 0 until ShutDown sets it
    // back to -1. _InitFullScreen takes 0 as no cap.
    GraphicsState.desktopRefreshRate = 0;
    if (GraphicsState.d3d && SUCCEEDED(GraphicsState.d3d->GetAdapterDisplayMode(adapter, &mode)))
      GraphicsState.desktopRefreshRate = int32_t(mode.RefreshRate);
  }
  return GraphicsState.desktopRefreshRate;
}
}  // namespace

// Finds where the picture lands within the actual size, which the caller must have set before.
// With proportional scaling the aspect ratio is kept and the rest is left as bars: 1024x768 on
// 1920x1080 gives a width of 1080 * 1024 / 768 = 1440 and a left edge of 240, so columns 240 to
// 1680.
void _UpdateDisplayRect(const Vyr::GraphicsSettings& settings) {
  auto& S = GraphicsState;
  int32_t W = S.actualWidth, H = S.actualHeight, w = settings.width, h = settings.height;
  // Without proportional scaling the picture fills everything. Zero or negative sizes take the
  // same way out, which keeps them from the divisions below.
  if (!settings.proportionalScaling || w <= 0 || h <= 0 || W <= 0 || H <= 0) {
    S.displayRect = DX8::IntRect{0, 0, W, H};
    return;
  }
  if (float(W) / float(H) >= float(w) / float(h)) {
    int32_t width = int32_t(float(H) * float(w) / float(h));
    int32_t left = (W - width) / 2;
    S.displayRect = DX8::IntRect{left, 0, left + width, H};
  } else {
    int32_t height = int32_t(float(W) * float(h) / float(w));
    int32_t top = (H - height) / 2;
    S.displayRect = DX8::IntRect{0, top, W, top + height};
  }
}

// Reads S.displayRect, so _UpdateDisplayRect or _InitPresentParameters must have run for the same
// settings. Full screen needs a stretch whenever the sizes differ; in a window only a ratio that
// is not whole counts: 1280 / 1920 = 0.667 needs one, 1920 / 960 = 2 does not.
bool _NeedsStretch(const Vyr::GraphicsSettings& settings) {
  const DX8::IntRect& r = GraphicsState.displayRect;
  int32_t rw = r.right - r.left, rh = r.bottom - r.top;
  if (settings.windowMode == Vyr::GraphicsSettings::FULL_SCREEN) return !(settings.width == rw && settings.height == rh);
  if (rw <= 0 || rh <= 0) return false;
  double fx = double(settings.width) / rw, fy = double(settings.height) / rh;
  return fx - std::floor(fx) > 0.001 || fy - std::floor(fy) > 0.001;
}

// Sets the windowed baseline, with the actual size and display rectangle equal to the configured
// size. It discards earlier contents, so the full-screen overrides have to come after it, and
// _InitDisplayMode adds the depth format last.
void _InitPresentParameters(const Vyr::GraphicsSettings& settings) {
  auto& S = GraphicsState;
  S.actualWidth = settings.width;
  S.actualHeight = settings.height;
  S.displayRect = DX8::IntRect{0, 0, settings.width, settings.height};
  D3DPRESENT_PARAMETERS& pp = S.presentParameters;
  pp = D3DPRESENT_PARAMETERS{};
  pp.BackBufferWidth = UINT(settings.width);
  pp.BackBufferHeight = UINT(settings.height);
  pp.BackBufferFormat = S.backBufferFormat;
  pp.BackBufferCount = 1;
  pp.MultiSampleType = D3DMULTISAMPLE_NONE;
  // The copy swap effect permits exactly one back buffer and no multisampling, so these three
  // values belong together. The lockable flag below is what lets the back buffer be locked from
  // the processor.
  pp.SwapEffect = D3DSWAPEFFECT_COPY;
  pp.hDeviceWindow = GetMainWindow();
  pp.Windowed = 1;
  pp.EnableAutoDepthStencil = settings.depthBuffer ? 1 : 0;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  pp.FullScreen_RefreshRateInHz = 0;
  pp.PresentationInterval = settings.vsync ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
}

// Returns the index of the smallest mode that covers the requested size, or -1. A wanted width or
// height of 0 accepts any value. For a 640x480 request on 800x600 at 60 Hz, 800x600 at 75 Hz and
// 1024x768, index 1 wins: the second replaces its equal, the third is larger.
int FindDisplayMode(const std::vector<DX8::DisplayMode>& modes, bool aspectTest, float referenceAspect,
                    int32_t requestedWidth, int32_t requestedHeight, int32_t wantedWidth, int32_t wantedHeight) {
  int best = -1;
  for (size_t i = 0; i < modes.size(); ++i) {
    const DX8::DisplayMode& m = modes[i];
    // Both sides are widened to 64 bits because the modes are unsigned and the request is signed;
    // a negative request would otherwise turn into a huge number.
    if (int64_t(m.width) < requestedWidth || int64_t(m.height) < requestedHeight) continue;
    if (wantedWidth > 0 && int64_t(m.width) != wantedWidth) continue;
    if (wantedHeight > 0 && int64_t(m.height) != wantedHeight) continue;
    // The tolerance admits modes that are nearly of the same shape. Against 1920x1080 (1.7778),
    // 1366x768 (1.7786) passes, while 1360x768 (1.7708) is rejected.
    if (aspectTest && m.height > 0 && std::fabs(float(m.width) / float(m.height) - referenceAspect) > 0.005f) continue;
    if (best >= 0 && (m.width > modes[best].width || m.height > modes[best].height)) continue;
    best = int(i);
  }
  return best;
}

// Searches in steps that give up one demand at a time: exact size, one matching side, smallest
// mode that covers the request, the same without the aspect test, and finally the largest mode
// with the picture scaled down.
void _InitFullScreen(const Vyr::GraphicsSettings& settings, const std::vector<DX8::DisplayMode>& modes) {
  auto& S = GraphicsState;
  Vyr::LogScope scope(2, "DX9::_InitFullScreen");
  Vyr::Log(2, "App is requesting resolution %dx%d", settings.width, settings.height);
  const int32_t w = settings.width, h = settings.height;
  bool aspect = settings.proportionalScaling;
  // The largest mode stands for the shape of the display. The value 1 for an empty list has no
  // effect, as there is then nothing to compare.
  float reference = modes.empty() || modes.back().height == 0 ? 1.0f
                                                              : float(modes.back().width) / float(modes.back().height);
  int found = FindDisplayMode(modes, aspect, reference, w, h, w, h);
  if (found < 0) {
    Vyr::Log(2, "Perefect resolution for %d,%d not found", w, h);
    int byWidth = FindDisplayMode(modes, aspect, reference, w, h, w, 0);
    int byHeight = FindDisplayMode(modes, aspect, reference, w, h, 0, h);
    // If one mode matches the width and another the height, the one with fewer pixels wins, and
    // the width match wins a tie. For 1280x768, a 1280x800 mode (1024000 pixels) beats 1360x768
    // (1044480).
    if (byWidth >= 0 && byHeight >= 0) {
      uint64_t aw = uint64_t(modes[byWidth].width) * modes[byWidth].height;
      uint64_t ah = uint64_t(modes[byHeight].width) * modes[byHeight].height;
      found = ah < aw ? byHeight : byWidth;
    } else {
      found = byWidth >= 0 ? byWidth : byHeight;
    }
  }
  if (found < 0) {
    Vyr::Log(2, "X or Y matching resolution also not found");
    found = FindDisplayMode(modes, aspect, reference, w, h, 0, 0);
  }
  if (found < 0 && aspect) {
    Vyr::Log(2, "No aspect matching resolutin found");
    found = FindDisplayMode(modes, false, reference, w, h, 0, 0);
  }
  if (found < 0) {
    Vyr::Log(2, "No resolution found. Downscaling fallback.");
    found = modes.empty() ? -1 : int(modes.size()) - 1;
  }
  // With no modes at all the request itself is used at 60 Hz.
  DX8::DisplayMode chosen = found >= 0 ? modes[found] : DX8::DisplayMode{uint32_t(w), uint32_t(h), 60};
  Vyr::Log(2, "Selected resolution: %dx%d %dHz", chosen.width, chosen.height, chosen.refreshRate);

  // A negative cap means the desktop's refresh rate, 0 means no cap, and a positive value is taken
  // as it is. A desktop rate below 2 is not a usable number and turns the cap off.
  int32_t cap = settings.refreshCap;
  if (cap < 0) {
    cap = DesktopRefreshRate();
    if (cap < 2) cap = 0;
  }
  if (cap > 0 && int64_t(cap) < int64_t(chosen.refreshRate)) {
    // Takes the highest rate within the cap for the chosen size, relying on the ascending order.
    // With 50, 60 and 75 Hz and a cap of 60, chosen goes from 75 to 50 and then up to 60. If all
    // rates exceed the cap, the lowest remains.
    for (const DX8::DisplayMode& m : modes) {
      if (m.width != chosen.width || m.height != chosen.height) continue;
      if (int64_t(chosen.refreshRate) > cap) {
        if (m.refreshRate < chosen.refreshRate) chosen = m;
      } else if (int64_t(m.refreshRate) <= cap) {
        chosen = m;
      }
    }
    Vyr::Log(2, "Selected resolution: %dx%d %dHz (after refresh cap %d Hz)", chosen.width, chosen.height,
             chosen.refreshRate, cap);
  }
  // This call resets the parameters to the windowed baseline, so the overrides must follow it. The
  // actual size has to be stored before _UpdateDisplayRect, which computes from it.
  _InitPresentParameters(settings);
  S.presentParameters.Windowed = 0;
  S.presentParameters.BackBufferWidth = chosen.width;
  S.presentParameters.BackBufferHeight = chosen.height;
  S.presentParameters.FullScreen_RefreshRateInHz = chosen.refreshRate;
  S.actualWidth = int32_t(chosen.width);
  S.actualHeight = int32_t(chosen.height);
  _UpdateDisplayRect(settings);
}

// Only fills S.presentParameters and the size fields; nothing reaches the device until Init
// creates it or ReInit resets it with these values.
void _InitDisplayMode(const Vyr::GraphicsSettings& settings, const std::vector<DX8::DisplayMode>& modes) {
  auto& S = GraphicsState;
  _InitPresentParameters(settings);
  if (settings.windowMode == Vyr::GraphicsSettings::FULL_SCREEN) {
    _InitFullScreen(settings, modes);
  } else if (settings.windowMode == Vyr::GraphicsSettings::FULL_WINDOW) {
    ReadScreenSize();
    if (S.screenWidth > 0) {
      S.actualWidth = S.screenWidth;
      S.actualHeight = S.screenHeight;
    }
    _UpdateDisplayRect(settings);
    // In a full window the back buffer grows to screen size only if a stretch is needed, as for
    // 1280x720 on 1920x1080. Otherwise it keeps the configured size.
    if (_NeedsStretch(settings)) {
      S.presentParameters.BackBufferWidth = UINT(S.actualWidth);
      S.presentParameters.BackBufferHeight = UINT(S.actualHeight);
    }
  }
  S.presentParameters.AutoDepthStencilFormat = settings.depthBuffer ? D3DFMT_D16 : D3DFMT_UNKNOWN;
}

// Redirects drawing into a texture of the configured size when the back buffer differs from it. It
// needs the device and the final display rectangle. If the texture cannot be made, drawing simply
// goes on to the back buffer.
void _InitVistaStretch(const Vyr::GraphicsSettings& settings) {
  auto& S = GraphicsState;
  if (!_NeedsStretch(settings)) return;
  if (FAILED(D3DXCreateTexture(S.device, UINT(settings.width), UINT(settings.height), 1, D3DUSAGE_RENDERTARGET,
                               S.backBufferFormat, D3DPOOL_DEFAULT, &S.stretchTexture))) {
    S.stretchTexture = nullptr;
    Vyr::Log(2, "No Vista stretch available!");
    return;
  }
  Vyr::Log(2, "Switching to special stretch on Vista...");
  // The real surfaces are fetched before the stretch surface is bound, since afterwards the device
  // would return the replacement. Each of these calls adds a reference, which must be released
  // before a reset.
  if (FAILED(S.device->GetRenderTarget(0, &S.realBackBuffer))) {
    S.realBackBuffer = nullptr;
    Vyr::Log(1, "Failed to obtain the render target");
  }
  if (FAILED(S.stretchTexture->GetSurfaceLevel(0, &S.stretchSurface))) {
    S.stretchSurface = nullptr;
    Vyr::Log(1, "Failed to get render surface level...");
  }
  if (FAILED(S.device->GetDepthStencilSurface(&S.realDepthSurface))) {
    S.realDepthSurface = nullptr;
    Vyr::Log(1, "Failed to get depth surface...");
  }
  // Frames are drawn into the stretch texture from now on; it starts black.
  if (S.stretchSurface) {
    S.device->SetRenderTarget(0, S.stretchSurface);
    S.device->SetDepthStencilSurface(S.realDepthSurface);
    S.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  }
  Vyr::Log(2, "Vista stretch enabled");
  S.stretchEnabled = true;
}

}  // namespace DX9

namespace Vyr::DX8Graphics {

using DX8::GraphicsState;

// Optional and null by default. Init calls it once the device objects exist; ReInit does not call
// it again.
void (*RegisterScriptInterface)() = nullptr;

// Returns false only if the context cannot be created. Having no display modes or no device ends
// the process through Fatal.
bool Init(const GraphicsSettings& settings) {
  auto& S = GraphicsState;
  LogScope scope(2, "Vyr::DX8Graphics::Init");
  DX8::AttachAppWindow();
  if (!S.d3d && !DX8::CreateContext()) return false;
  Log(2, "System monitors: %d", int(S.d3d->GetAdapterCount()));
  std::vector<DX8::AdapterInfo> adapters = DX8::GetAvailableAdapters();
  int32_t count = int32_t(adapters.size());
  // An adapter index outside the list falls back to 0, and so does one that offers no X8R8G8B8
  // modes.
  int32_t wanted = settings.adapter < 0 || settings.adapter >= count ? 0 : settings.adapter;
  S.currentAdapter = wanted;
  if (S.d3d->GetAdapterModeCount(UINT(wanted), D3DFMT_X8R8G8B8) == 0) S.currentAdapter = 0;
  Log(2, "System adapters: %d", count);
  for (int32_t i = 0; i < count; ++i) {
    const DX8::AdapterInfo& a = adapters[size_t(i)];
    Log(2, "Adapter enum %d (name: %s desc: %s, driver: %s)", i, a.deviceName.c_str(), a.description.c_str(),
        a.driverName.c_str());
    D3DCAPS9 caps;
    if (SUCCEEDED(S.d3d->GetDeviceCaps(UINT(i), D3DDEVTYPE_HAL, &caps))) {
      Log(2, "\tD3D caps - hardware vertex processing: %s",
          (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) ? "yes" : "no");
      Log(2, "\tD3D caps - max texture: %d, %d", int(caps.MaxTextureWidth), int(caps.MaxTextureHeight));
      Log(2, "\tD3D caps - max texture aspect: %d", int(caps.MaxTextureAspectRatio));
      if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) Log(1, "\tD3D caps - textures must be square");
    }
    std::vector<DX8::DisplayMode> modes = DX8::GetSupportedDisplayModes(i);
    Log(2, "\tFound %u supported modes (running on %d physical monitor(s))", unsigned(modes.size()),
        int(a.physicalMonitors));
    for (const auto& m : modes) Log(2, "\t\t%u %u %u Hz", m.width, m.height, m.refreshRate);
    // Moves on from a chosen adapter without modes. As the loop visits the next one right after,
    // this can repeat: if 0 and 1 are empty among three adapters, 2 is chosen. The last one has no
    // successor and is caught by the check below.
    if (modes.empty() && i == S.currentAdapter && i != count - 1) S.currentAdapter = i + 1;
  }
  Log(2, "Game will run on adapter: %d", S.currentAdapter);
  std::vector<DX8::DisplayMode> modes = DX8::GetSupportedDisplayModes(S.currentAdapter);
  if (modes.empty()) {
    char caption[64], text[512];
    std::snprintf(caption, sizeof caption, "Critical Failure %d", 99001);
    std::snprintf(text, sizeof text,
                  "Video subsystem initialization ended with error code %d.\nThis might be caused by outdated graphics "
                  "card drivers or multi-display management software.\nPlease restart the game to launch in safe mode ",
                  99001);
    DX8::Fatal(99001, caption, text, 99001);
  }
  S.actualWidth = S.actualHeight = 0;
  S.presentParameters = D3DPRESENT_PARAMETERS{};
  S.appliedSettings = settings;
  S.fullViewport = DX8::IntRect{0, 0, settings.width, settings.height};
  D3DDISPLAYMODE desktop;
  // The back buffer takes the desktop's pixel format. This must precede _InitDisplayMode, which
  // copies the format into the present parameters.
  if (SUCCEEDED(S.d3d->GetAdapterDisplayMode(UINT(S.currentAdapter), &desktop))) S.backBufferFormat = desktop.Format;
  DX9::_InitDisplayMode(settings, modes);

  bool created = DX8::_TryCreateDevice(S.currentAdapter, D3DCREATE_HARDWARE_VERTEXPROCESSING);
  for (int32_t j = 0; !created && j < count; ++j) {
    if (j == S.currentAdapter) continue;
    std::vector<DX8::DisplayMode> other = DX8::GetSupportedDisplayModes(j);
    D3DPRESENT_PARAMETERS& pp = S.presentParameters;
    // Other adapters are tried only with modes of exactly the back buffer size already chosen,
    // highest refresh rate first, so the display rectangle computed earlier stays valid.
    for (auto m = other.rbegin(); !created && m != other.rend(); ++m) {
      if (m->width != pp.BackBufferWidth || m->height != pp.BackBufferHeight) continue;
      if (pp.Windowed && m->refreshRate > pp.FullScreen_RefreshRateInHz) continue;
      // The old rate is put back after a failed attempt, so that the software fallback below does
      // not start from a rate belonging to another adapter.
      UINT saved = pp.FullScreen_RefreshRateInHz;
      pp.FullScreen_RefreshRateInHz = m->refreshRate;
      Log(2, "Attempting to create device on adapter %d with add_flags=%d", j,
          int(D3DCREATE_HARDWARE_VERTEXPROCESSING));
      if (DX8::_TryCreateDevice(j, D3DCREATE_HARDWARE_VERTEXPROCESSING)) {
        S.currentAdapter = j;
        created = true;
      } else {
        pp.FullScreen_RefreshRateInHz = saved;
      }
    }
  }
  if (!created) {
    // The last resort trades speed for compatibility: software vertex processing on every adapter
    // in turn, at no more than 60 Hz. A windowed setup has rate 0 and is unaffected.
    if (S.presentParameters.FullScreen_RefreshRateInHz > 60) S.presentParameters.FullScreen_RefreshRateInHz = 60;
    for (int32_t i = 0; !created && i < count; ++i) {
      Log(2, "Attempting to create device on adapter %d with add_flags=%d", i,
          int(D3DCREATE_SOFTWARE_VERTEXPROCESSING));
      if (DX8::_TryCreateDevice(i, D3DCREATE_SOFTWARE_VERTEXPROCESSING)) {
        S.currentAdapter = i;
        created = true;
      }
    }
  }
  if (!created) {
    Log(0, "Failed to create D3D device - last attempt");
    DX8::Fatal(99002, "VYR DX9 Error",
               "Could not initialize the game because of problems with graphic drivers.\nPlease make sure you are "
               "using the latest DirectX and graphic card drivers.",
               0);
  }
  // The stretch target comes before the device objects because binding a render target resets the
  // viewport, which _InitDeviceObjects then sets to its proper rectangle.
  DX9::_InitVistaStretch(settings);
  DX8::_InitDeviceObjects(settings);
  if (RegisterScriptInterface) RegisterScriptInterface();
  DX8::LogDebugInfo();
  return true;
}

// Returns false without a device or when Reset fails. In the latter case appliedSettings keeps the
// old values, the quad buffers stay released and an interrupted frame is not resumed.
bool ReInit(const GraphicsSettings& settings) {
  auto& S = GraphicsState;
  LogScope scope(2, "Vyr::DX8Graphics::ReInit");
  if (!S.device) return false;
  // A device cannot be reset in the middle of a scene, so a running frame is ended first and begun
  // again after the rebuild.
  bool interrupted = S.frameBegun;
  if (interrupted) DX8::EndRendering();
  if (S.vertexWrite && S.vertexBuffer) S.vertexBuffer->Unlock();
  S.vertexWrite = nullptr;
  DX8::SafeRelease(S.vertexBuffer);
  DX8::SafeRelease(S.indexBuffer);
  delete S.postProcessB;
  S.postProcessB = nullptr;
  delete S.postProcessA;
  S.postProcessA = nullptr;
  for (DX8::RenderTarget* t = S.renderTargetList; t; t = t->next) t->ReleaseDeviceObjects();
  if (S.stretchEnabled) {
    if (FAILED(S.device->SetRenderTarget(0, S.realBackBuffer)) ||
        FAILED(S.device->SetDepthStencilSurface(S.realDepthSurface)))
      Log(1, "ReInit->ResetDevice Failed to set render target...");
    // Cleared so that _InitVistaStretch decides afresh; the new settings may need no stretch, in
    // which case it returns without touching the flag.
    S.stretchEnabled = false;
  }
  DX8::SafeRelease(S.stretchSurface);
  DX8::SafeRelease(S.stretchTexture);
  DX8::SafeRelease(S.realBackBuffer);
  DX8::SafeRelease(S.realDepthSurface);
  DX8::SafeRelease(S.savedBackBuffer);
  DX8::SafeRelease(S.savedDepthSurface);
  // Whatever target was current is gone with its surfaces; drawing resumes on the back buffer.
  S.currentRenderTarget = nullptr;
  S.currentTexture = nullptr;
  S.device->SetTexture(0, nullptr);

  std::vector<DX8::DisplayMode> modes = DX8::GetSupportedDisplayModes(S.currentAdapter);
  DX9::_InitDisplayMode(settings, modes);
  // The effect must give up its device resources before Reset and take them back with
  // OnResetDevice afterwards. With deviceLost already set, the first call is skipped.
  if (!S.deviceLost && S.effect) S.effect->OnLostDevice();
  // The shader holds the last texture it drew (a render target's, of the default pool), which a
  // reset refuses to outlive.
  if (S.effect) S.effect->SetTexture("Tex01", nullptr);
  HRESULT hr = S.device->Reset(&S.presentParameters);
  std::this_thread::yield();
  if (FAILED(hr)) {
    Log(0, "DX9 Graphics reinit failed");
    DX8::LogError(hr);
    return false;
  }
  if (S.effect) S.effect->OnResetDevice();
  DX9::_InitVistaStretch(settings);
  DX8::_InitDeviceObjects(settings);
  S.appliedSettings = settings;
  if (interrupted) DX8::BeginRendering();
  return true;
}

// Unbinds first, then releases the resources, then the device, and last the interface that created
// it. Clearing S.d3d makes a later Init create a new context.
bool ShutDown() {
  auto& S = GraphicsState;
  LogScope scope(2, "Vyr::DX8Graphics::ShutDown");
  if (S.device) {
    DX8::SetRenderTarget(nullptr);
    // Bindings hold their resources and resources hold the device: everything bound is let go
    // so that releasing the device really frees it.
    if (S.stretchEnabled && S.realBackBuffer) {
      S.device->SetRenderTarget(0, S.realBackBuffer);
      S.device->SetDepthStencilSurface(S.realDepthSurface);
    }
    for (d3d9::DWORD stage = 0; stage < 2; ++stage) S.device->SetTexture(stage, nullptr);
    S.device->SetStreamSource(0, nullptr, 0, 0);
    S.device->SetIndices(nullptr);
  }
  if (S.vertexWrite && S.vertexBuffer) S.vertexBuffer->Unlock();
  S.vertexWrite = nullptr;
  DX8::SafeRelease(S.vertexBuffer);
  DX8::SafeRelease(S.indexBuffer);
  DX8::SafeRelease(S.stretchSurface);
  DX8::SafeRelease(S.stretchTexture);
  DX8::SafeRelease(S.realBackBuffer);
  DX8::SafeRelease(S.realDepthSurface);
  DX8::SafeRelease(S.savedBackBuffer);
  DX8::SafeRelease(S.savedDepthSurface);
  DX8::SafeRelease(S.effect);
  delete S.postProcessB;
  S.postProcessB = nullptr;
  delete S.postProcessA;
  S.postProcessA = nullptr;
  DX8::SafeRelease(S.device);
  DX8::SafeRelease(S.d3d);
  S.contextCreated = false;
  S.stretchEnabled = false;
  S.currentRenderTarget = nullptr;
  S.currentTexture = nullptr;
  S.renderMode = DX8::RENDER_NONE;
  S.queuedCount = 0;
  S.frameBegun = false;
  S.deviceLost = false;
  // The value -1 means unknown for all of these, so a later Init chooses the adapter and reads the
  // desktop's size and rate again.
  S.currentAdapter = -1;
  S.desktopRefreshRate = -1;
  S.screenWidth = S.screenHeight = -1;
  return true;
}

// The cursor clip affects the whole desktop, not just this window, so it is lifted when the
// application loses focus and set again on return. Other window modes are left alone, as
// _InitDeviceObjects confines the cursor only in full screen.
void Activate(bool active) {
  auto& S = GraphicsState;
  if (S.appliedSettings.windowMode != GraphicsSettings::FULL_SCREEN) return;
  if (active) {
    RECT r{S.displayRect.left, S.displayRect.top, S.displayRect.right, S.displayRect.bottom};
    ClipCursor(&r);
  } else {
    ClipCursor(nullptr);
  }
}

// Must run before the graphics hooks are used, as it is what points them at the functions above.
void BindRenderEdges() {
  PlatformHooks& hooks = GetPlatformHooks();
  hooks.GraphicsInit = &Init;
  hooks.GraphicsReInit = &ReInit;
  hooks.GraphicsShutDown = &ShutDown;
  hooks.GraphicsActivate = &Activate;
  BindAppRendererEdge();
}

}  // namespace Vyr::DX8Graphics
