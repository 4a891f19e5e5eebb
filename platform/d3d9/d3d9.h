#pragma once
// A small stand-in for the Direct3D 9 device interface: result codes, state enumerations, resources
// and the device, shaped after what the renderer calls. Two back ends implement the device: a
// recording device for headless tests (recording_device.h) and an OpenGL 3.3 core device
// (gl_device.h). Pick one with SetBackend() before Direct3DCreate9().
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

struct SDL_Window;

namespace d3d9 {

using HRESULT = int32_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using INT = int32_t;
using BOOL = int32_t;
using LONG = int32_t;
using D3DCOLOR = uint32_t;
// The window a device presents into.
using HWND = SDL_Window*;
// A display: its index + 1, so that null means none.
using HMONITOR = uintptr_t;

constexpr HRESULT D3D_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);

constexpr bool FAILED(HRESULT hr) { return hr < 0; }
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }

constexpr UINT D3D_SDK_VERSION = 32;
constexpr UINT D3DADAPTER_DEFAULT = 0;

struct RECT {
  LONG left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const RECT&) const = default;
};

enum D3DFORMAT : uint32_t {
  D3DFMT_UNKNOWN = 0,
  D3DFMT_R8G8B8 = 20,
  D3DFMT_A8R8G8B8 = 21,
  D3DFMT_X8R8G8B8 = 22,
  D3DFMT_R5G6B5 = 23,
  D3DFMT_A4R4G4B4 = 26,
  D3DFMT_L8 = 50,
  D3DFMT_D24S8 = 75,
  D3DFMT_D16 = 80,
  D3DFMT_INDEX16 = 101,
};
// Bytes per pixel of a colour format, 0 for depth and unknown formats.
UINT BytesPerPixel(D3DFORMAT format);

enum D3DPOOL : uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2, D3DPOOL_SCRATCH = 3 };
enum D3DRESOURCETYPE : uint32_t { D3DRTYPE_SURFACE = 1, D3DRTYPE_TEXTURE = 3, D3DRTYPE_VERTEXBUFFER = 6, D3DRTYPE_INDEXBUFFER = 7 };
enum D3DMULTISAMPLE_TYPE : uint32_t { D3DMULTISAMPLE_NONE = 0 };
enum D3DDEVTYPE : uint32_t { D3DDEVTYPE_HAL = 1 };
enum D3DSWAPEFFECT : uint32_t { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_FLIP = 2, D3DSWAPEFFECT_COPY = 3 };
enum D3DPRIMITIVETYPE : uint32_t { D3DPT_TRIANGLELIST = 4, D3DPT_TRIANGLESTRIP = 5, D3DPT_TRIANGLEFAN = 6 };
enum D3DTRANSFORMSTATETYPE : uint32_t { D3DTS_VIEW = 2, D3DTS_PROJECTION = 3, D3DTS_WORLD = 256 };

constexpr DWORD D3DUSAGE_RENDERTARGET = 0x1;
constexpr DWORD D3DUSAGE_DEPTHSTENCIL = 0x2;
constexpr DWORD D3DUSAGE_WRITEONLY = 0x8;
constexpr DWORD D3DUSAGE_DYNAMIC = 0x200;
constexpr DWORD D3DUSAGE_AUTOGENMIPMAP = 0x400;

constexpr DWORD D3DLOCK_READONLY = 0x10;
constexpr DWORD D3DLOCK_NOSYSLOCK = 0x800;
constexpr DWORD D3DLOCK_NOOVERWRITE = 0x1000;
constexpr DWORD D3DLOCK_DISCARD = 0x2000;

constexpr DWORD D3DCREATE_MULTITHREADED = 0x4;
constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;

constexpr DWORD D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 0x1;
constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0;
constexpr UINT D3DPRESENT_INTERVAL_ONE = 1;
constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

constexpr DWORD D3DCLEAR_TARGET = 0x1;
constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;
constexpr DWORD D3DCLEAR_STENCIL = 0x4;

// The one vertex layout the renderer uses: position, diffuse colour, one texture coordinate pair.
constexpr DWORD D3DFVF_XYZ = 0x2;
constexpr DWORD D3DFVF_DIFFUSE = 0x40;
constexpr DWORD D3DFVF_TEX1 = 0x100;

enum D3DRENDERSTATETYPE : uint32_t {
  D3DRS_ZENABLE = 7,
  D3DRS_ZWRITEENABLE = 14,
  D3DRS_ALPHATESTENABLE = 15,
  D3DRS_SRCBLEND = 19,
  D3DRS_DESTBLEND = 20,
  D3DRS_CULLMODE = 22,
  D3DRS_ZFUNC = 23,
  D3DRS_ALPHAREF = 24,
  D3DRS_ALPHAFUNC = 25,
  D3DRS_DITHERENABLE = 26,
  D3DRS_ALPHABLENDENABLE = 27,
  D3DRS_TEXTUREFACTOR = 60,
  D3DRS_LIGHTING = 137,
  D3DRS_CLIPPLANEENABLE = 152,
  D3DRS_BLENDOP = 171,
  D3DRS_SCISSORTESTENABLE = 174,
  D3DRS_SEPARATEALPHABLENDENABLE = 206,
  D3DRS_SRCBLENDALPHA = 207,
  D3DRS_DESTBLENDALPHA = 208,
  D3DRS_BLENDOPALPHA = 209,
};
constexpr UINT kRenderStateCount = 210;

enum D3DBLEND : uint32_t {
  D3DBLEND_ZERO = 1,
  D3DBLEND_ONE = 2,
  D3DBLEND_SRCCOLOR = 3,
  D3DBLEND_INVSRCCOLOR = 4,
  D3DBLEND_SRCALPHA = 5,
  D3DBLEND_INVSRCALPHA = 6,
  D3DBLEND_DESTALPHA = 7,
  D3DBLEND_INVDESTALPHA = 8,
  D3DBLEND_DESTCOLOR = 9,
  D3DBLEND_INVDESTCOLOR = 10,
};
enum D3DBLENDOP : uint32_t { D3DBLENDOP_ADD = 1, D3DBLENDOP_SUBTRACT = 2, D3DBLENDOP_REVSUBTRACT = 3, D3DBLENDOP_MIN = 4, D3DBLENDOP_MAX = 5 };
enum D3DCMPFUNC : uint32_t {
  D3DCMP_NEVER = 1,
  D3DCMP_LESS = 2,
  D3DCMP_EQUAL = 3,
  D3DCMP_LESSEQUAL = 4,
  D3DCMP_GREATER = 5,
  D3DCMP_NOTEQUAL = 6,
  D3DCMP_GREATEREQUAL = 7,
  D3DCMP_ALWAYS = 8,
};
enum D3DCULL : uint32_t { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
enum D3DZBUFFERTYPE : uint32_t { D3DZB_FALSE = 0, D3DZB_TRUE = 1 };

enum D3DTEXTURESTAGESTATETYPE : uint32_t {
  D3DTSS_COLOROP = 1,
  D3DTSS_COLORARG1 = 2,
  D3DTSS_COLORARG2 = 3,
  D3DTSS_ALPHAOP = 4,
  D3DTSS_ALPHAARG1 = 5,
  D3DTSS_ALPHAARG2 = 6,
  D3DTSS_TEXCOORDINDEX = 11,
  D3DTSS_COLORARG0 = 26,
  D3DTSS_ALPHAARG0 = 27,
  D3DTSS_RESULTARG = 28,
  D3DTSS_CONSTANT = 32,
};
constexpr UINT kTextureStageStateCount = 33;
constexpr UINT kTextureStageCount = 8;

enum D3DTEXTUREOP : uint32_t {
  D3DTOP_DISABLE = 1,
  D3DTOP_SELECTARG1 = 2,
  D3DTOP_SELECTARG2 = 3,
  D3DTOP_MODULATE = 4,
  D3DTOP_MODULATE2X = 5,
  D3DTOP_MODULATE4X = 6,
  D3DTOP_ADD = 7,
  D3DTOP_MULTIPLYADD = 24,
  D3DTOP_LERP = 25,
};
// Texture stage arguments.
constexpr DWORD D3DTA_DIFFUSE = 0;
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;
constexpr DWORD D3DTA_TFACTOR = 3;
constexpr DWORD D3DTA_CONSTANT = 6;

enum D3DSAMPLERSTATETYPE : uint32_t {
  D3DSAMP_ADDRESSU = 1,
  D3DSAMP_ADDRESSV = 2,
  D3DSAMP_MAGFILTER = 5,
  D3DSAMP_MINFILTER = 6,
  D3DSAMP_MIPFILTER = 7,
  D3DSAMP_MIPMAPLODBIAS = 8,
  D3DSAMP_MAXANISOTROPY = 10,
};
constexpr UINT kSamplerStateCount = 11;
constexpr UINT kSamplerCount = 8;
enum D3DTEXTUREFILTERTYPE : uint32_t { D3DTEXF_NONE = 0, D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2, D3DTEXF_ANISOTROPIC = 3 };
enum D3DTEXTUREADDRESS : uint32_t { D3DTADDRESS_WRAP = 1, D3DTADDRESS_MIRROR = 2, D3DTADDRESS_CLAMP = 3 };

constexpr DWORD D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x10000;
constexpr DWORD D3DPTEXTURECAPS_SQUAREONLY = 0x20;
constexpr DWORD D3DVS_VERSION(DWORD major, DWORD minor) { return 0xFFFE0000u | (major << 8) | minor; }
constexpr DWORD D3DPS_VERSION(DWORD major, DWORD minor) { return 0xFFFF0000u | (major << 8) | minor; }

struct D3DMATRIX {
  union {
    struct {
      float _11, _12, _13, _14;
      float _21, _22, _23, _24;
      float _31, _32, _33, _34;
      float _41, _42, _43, _44;
    };
    float m[4][4];
  };
};

struct D3DVIEWPORT9 {
  DWORD X = 0, Y = 0, Width = 0, Height = 0;
  float MinZ = 0, MaxZ = 1;
};

struct D3DDISPLAYMODE {
  UINT Width = 0, Height = 0, RefreshRate = 0;
  D3DFORMAT Format = D3DFMT_UNKNOWN;
};

struct D3DPRESENT_PARAMETERS {
  UINT BackBufferWidth = 0;
  UINT BackBufferHeight = 0;
  D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
  UINT BackBufferCount = 0;
  D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
  DWORD MultiSampleQuality = 0;
  D3DSWAPEFFECT SwapEffect = D3DSWAPEFFECT_DISCARD;
  HWND hDeviceWindow = nullptr;
  BOOL Windowed = 0;
  BOOL EnableAutoDepthStencil = 0;
  D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
  DWORD Flags = 0;
  UINT FullScreen_RefreshRateInHz = 0;
  UINT PresentationInterval = 0;
};

struct D3DADAPTER_IDENTIFIER9 {
  char Driver[512] = {};
  char Description[512] = {};
  char DeviceName[32] = {};
};

struct D3DCAPS9 {
  DWORD DevCaps = 0;
  DWORD TextureCaps = 0;
  DWORD MaxTextureWidth = 0;
  DWORD MaxTextureHeight = 0;
  DWORD MaxTextureAspectRatio = 0;
  DWORD MaxAnisotropy = 0;
  DWORD MaxUserClipPlanes = 0;
  DWORD VertexShaderVersion = 0;
  DWORD PixelShaderVersion = 0;
};

struct D3DSURFACE_DESC {
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  D3DRESOURCETYPE Type = D3DRTYPE_SURFACE;
  DWORD Usage = 0;
  D3DPOOL Pool = D3DPOOL_DEFAULT;
  D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
  DWORD MultiSampleQuality = 0;
  UINT Width = 0, Height = 0;
};

struct D3DLOCKED_RECT {
  INT Pitch = 0;
  void* pBits = nullptr;
};

class IDirect3DDevice9;
class IDirect3DTexture9;

// Reference counting shared by every object of this layer. Objects start with one reference.
class IUnknown {
 public:
  virtual ~IUnknown() = default;
  virtual UINT AddRef() { return ++refs_; }
  virtual UINT Release() {
    UINT left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  virtual UINT RefCount() const { return refs_; }

 protected:
  IUnknown() = default;
  IUnknown(const IUnknown&) = delete;
  IUnknown& operator=(const IUnknown&) = delete;

 private:
  std::atomic<UINT> refs_{1};
};

// A device resource. It keeps its device alive and tells it when it goes, so a back end can free
// what it made for it (on its own thread).
class IDirect3DResource9 : public IUnknown {
 public:
  ~IDirect3DResource9() override;
  IDirect3DDevice9* GetDevice() const { return device_; }
  D3DPOOL GetPool() const { return pool_; }
  // Back-end data: a GL object name and the content version it was last uploaded at.
  uint32_t backendName = 0;
  uint32_t backendAux = 0;
  uint64_t uploadedVersion = 0;
  // Set by the device for default-pool resources it counts (they must be gone before a reset).
  bool countedAsDefault = false;

 protected:
  // Surfaces that the device itself owns (the back buffer) do not keep it alive.
  IDirect3DResource9(IDirect3DDevice9* device, D3DPOOL pool, bool holdDevice = true);

 private:
  IDirect3DDevice9* device_;
  D3DPOOL pool_;
  bool holdsDevice_;
};

// A 2D pixel surface: a texture level, an offscreen plain surface, a depth surface or the back
// buffer. Surfaces with system memory keep their pixels here; the rest live in the back end.
class IDirect3DSurface9 : public IDirect3DResource9 {
 public:
  HRESULT GetDesc(D3DSURFACE_DESC* desc) const;
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
  HRESULT UnlockRect();

  // The texture this surface is a level of, or null.
  IDirect3DTexture9* GetContainer() const { return container_; }
  UINT GetLevel() const { return level_; }
  // Whether the surface's pixels live in system memory, kept there or handed to the back end after
  // their upload (DropMemory).
  bool HasMemory() const { return !memory_.empty() || dropped_.load(); }
  // The pixels; a dropped copy is asked back from the device first: null for a surface without memory
  // and where the copy cannot be had (on a thread other than the back end's).
  uint8_t* Memory() { return EnsureMemory() && !memory_.empty() ? memory_.data() : nullptr; }
  const uint8_t* Memory() const { return EnsureMemory() && !memory_.empty() ? memory_.data() : nullptr; }
  // Frees the system copy of pixels the back end holds; the next access asks for them back.
  void DropMemory();
  bool MemoryDropped() const { return dropped_.load(); }
  // Deflates the pixels (the system copy, else the back end's, read back on its thread) into a small
  // packed copy and frees the system copy: the back end may then free its own. The next access
  // inflates them back byte for byte, on any thread. False while locked or when they cannot be had.
  bool Pack();
  bool IsPacked() const;
  UINT Pitch() const { return desc_.Width * BytesPerPixel(desc_.Format); }
  bool IsLocked() const { return locked_.load(); }
  // Raised by every unlock that may have written.
  uint64_t ContentVersion() const { return version_.load(); }
  // Notes a write into `rect` of the memory (the whole surface when null) and raises the version.
  void Touch(const RECT* rect = nullptr);
  // The rectangles written since the last call, overlapping and adjoining ones merged, and forgets
  // them: a back end sends only these.
  std::vector<RECT> TakeDirtyRects();
  bool IsBackBuffer() const { return isBackBuffer_; }

  // A texture level shares its texture's reference count.
  UINT AddRef() override;
  UINT Release() override;
  UINT RefCount() const override;

  // isImplicit: a surface the device owns (back buffer, automatic depth surface).
  IDirect3DSurface9(IDirect3DDevice9* device, const D3DSURFACE_DESC& desc, bool withMemory,
                    IDirect3DTexture9* container, UINT level, bool isImplicit = false);
  ~IDirect3DSurface9() override;

 private:
  bool EnsureMemory() const;
  // With memoryMutex_ held.
  bool RestoreMemory() const;

  D3DSURFACE_DESC desc_;
  mutable std::vector<uint8_t> memory_;
  // Deflated pixels while packed (dropped_ is then set too).
  mutable std::vector<uint8_t> packed_;
  mutable std::atomic<bool> dropped_{false};
  mutable std::mutex memoryMutex_;
  IDirect3DTexture9* container_;
  UINT level_;
  bool isBackBuffer_;
  std::atomic<bool> locked_{false};
  bool lockedForWrite_ = false;
  RECT lockedRect_;
  std::atomic<uint64_t> version_{1};
  // Written by the thread that fills the surface, taken by the one that uploads it.
  std::mutex dirtyMutex_;
  std::vector<RECT> dirty_;
};

class IDirect3DBaseTexture9 : public IDirect3DResource9 {
 public:
  using IDirect3DResource9::IDirect3DResource9;
  // The back end's frame count when it was made or a draw last used it.
  std::atomic<uint64_t> lastUsedFrame{0};
};

// A 2D texture with its mip levels. Managed and system-memory textures keep their pixels in memory
// (they can be created and filled on any thread); render targets live in the back end.
class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
 public:
  // levels 0: the whole chain down to 1 × 1. withMemory: the levels keep their pixels in memory.
  IDirect3DTexture9(IDirect3DDevice9* device, UINT width, UINT height, UINT levels, DWORD usage,
                    D3DFORMAT format, D3DPOOL pool, bool withMemory);
  ~IDirect3DTexture9() override;

  UINT GetLevelCount() const { return static_cast<UINT>(levels_.size()); }
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const;
  // The caller owns the reference it receives.
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface);
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
  HRESULT UnlockRect(UINT level);
  // Marks `rect` of level 0 (and the matching part of every other level) as changed; null marks
  // the whole texture.
  HRESULT AddDirtyRect(const RECT* rect);

  DWORD GetUsage() const { return usage_; }
  D3DFORMAT GetFormat() const { return format_; }
  // Borrowed level surface.
  IDirect3DSurface9* Level(UINT level) const { return levels_[level]; }
  // Sum of the levels' content versions: changes whenever any level was written.
  uint64_t ContentVersion() const;
  bool AnyLevelLocked() const;
  // Made from an image file and not written since: once uploaded, its system copy may go.
  std::atomic<bool> fromFile{false};
  // Render targets: set when drawn into, cleared when the back end rebuilt their mip levels.
  bool mipsStale = false;
  // A render target drawn afresh and read within each frame that uses it (see SkipUnseenFrames).
  bool drawnEachFrame = false;
  // The content version the back end last looked at when looking for idle textures.
  uint64_t sweptVersion = 0;

 private:
  std::vector<IDirect3DSurface9*> levels_;
  DWORD usage_;
  D3DFORMAT format_;
  std::atomic<uint64_t> dirtyVersion_{0};
};

// Vertex and index buffers keep their bytes in memory; a back end uploads the written range.
class IDirect3DBufferBase9 : public IDirect3DResource9 {
 public:
  HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags);
  HRESULT Unlock();
  UINT Length() const { return static_cast<UINT>(bytes_.size()); }
  const uint8_t* Bytes() const { return bytes_.data(); }
  DWORD GetUsage() const { return usage_; }
  bool IsLocked() const { return locked_; }
  uint64_t ContentVersion() const { return version_; }
  // Bytes at the front of the buffer the back end already has for the current version.
  UINT uploadedBytes = 0;

 protected:
  IDirect3DBufferBase9(IDirect3DDevice9* device, UINT length, DWORD usage, D3DPOOL pool);

 private:
  std::vector<uint8_t> bytes_;
  DWORD usage_;
  bool locked_ = false;
  uint64_t version_ = 1;
};

class IDirect3DVertexBuffer9 : public IDirect3DBufferBase9 {
 public:
  IDirect3DVertexBuffer9(IDirect3DDevice9* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
      : IDirect3DBufferBase9(device, length, usage, pool), fvf_(fvf) {}
  DWORD GetFVF() const { return fvf_; }

 private:
  DWORD fvf_;
};

class IDirect3DIndexBuffer9 : public IDirect3DBufferBase9 {
 public:
  IDirect3DIndexBuffer9(IDirect3DDevice9* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool)
      : IDirect3DBufferBase9(device, length, usage, pool), format_(format) {}
  D3DFORMAT GetFormat() const { return format_; }

 private:
  D3DFORMAT format_;
};

// Shader objects are never created here; the renderer only unbinds them.
class IDirect3DVertexShader9;
class IDirect3DPixelShader9;

class ID3DXEffect;
class ID3DXBuffer;

// The device. Resource creation and the state record are shared by both back ends; drawing,
// clearing, presenting and reading pixels back are theirs.
class IDirect3DDevice9 : public IUnknown {
 public:
  virtual HRESULT TestCooperativeLevel() = 0;
  virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;
  virtual HRESULT Present(const RECT* source, const RECT* dest, HWND window, const void* dirtyRegion) = 0;
  virtual HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) = 0;
  virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;

  virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                IDirect3DTexture9** texture, void* sharedHandle) = 0;
  virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                     IDirect3DVertexBuffer9** buffer, void* sharedHandle) = 0;
  virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                    IDirect3DIndexBuffer9** buffer, void* sharedHandle) = 0;
  virtual HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                            DWORD quality, BOOL discard, IDirect3DSurface9** surface,
                                            void* sharedHandle) = 0;
  virtual HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                              IDirect3DSurface9** surface, void* sharedHandle) = 0;

  // The caller owns the references these return.
  virtual HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) = 0;
  virtual HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) = 0;
  virtual HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) = 0;
  virtual HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) = 0;
  // Copies a rectangle of one colour surface into another (whole surfaces where a rectangle is
  // null), filtered with `filter` where the sizes differ. Neither the scissor nor blending applies.
  virtual HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                              const RECT* destRect, D3DTEXTUREFILTERTYPE filter) = 0;

  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
  virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
  virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
  virtual HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) = 0;
  virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) = 0;
  virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
  virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
  virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
  virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
  virtual HRESULT SetClipPlane(DWORD index, const float* plane) = 0;
  virtual HRESULT SetFVF(DWORD fvf) = 0;
  virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) = 0;
  virtual HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) = 0;
  virtual HRESULT SetVertexShader(IDirect3DVertexShader9* shader) = 0;
  virtual HRESULT SetPixelShader(IDirect3DPixelShader9* shader) = 0;

  virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) = 0;
  virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount,
                                       UINT startIndex, UINT primitiveCount) = 0;
  virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) = 0;

  // Not part of the original interface: the back end of the effect creation function, and the
  // notification that a resource is going.
  virtual HRESULT CreateEffect(const char* source, UINT length, ID3DXEffect** effect, ID3DXBuffer** errors) = 0;
  virtual void OnResourceDestroyed(IDirect3DResource9* resource) = 0;
  // Reads or writes a rectangle of a surface as B, G, R, A bytes, rows tightly packed; used by the
  // extension library for surfaces whose pixels live in the back end.
  virtual HRESULT ReadSurfacePixels(IDirect3DSurface9* surface, const RECT& rect, uint8_t* bgra) = 0;
  virtual HRESULT WriteSurfacePixels(IDirect3DSurface9* surface, const RECT& rect, const uint8_t* bgra) = 0;
  // Reads back the pixels of a texture level whose system copy was dropped after its upload, in the
  // level's own format and pitch; false where the back end cannot (none holds them, another thread).
  virtual bool RestoreSurfaceMemory(IDirect3DSurface9* surface, uint8_t* pixels) { return false; }
  // A texture is about to go, its levels still there (OnResourceDestroyed comes after they went).
  virtual void OnTextureDestroying(IDirect3DTexture9* /*texture*/) {}

 protected:
  IDirect3DDevice9() = default;
};

// The Direct3D object: adapters, display modes and device creation.
class IDirect3D9 : public IUnknown {
 public:
  virtual UINT GetAdapterCount() = 0;
  virtual HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier) = 0;
  virtual UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) = 0;
  virtual HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* displayMode) = 0;
  virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* displayMode) = 0;
  virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) = 0;
  virtual HMONITOR GetAdapterMonitor(UINT adapter) = 0;
  virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                               D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) = 0;
};

enum class Backend { OpenGL, Recording };
// Which device Direct3DCreate9 makes. OpenGL unless set otherwise.
void SetBackend(Backend backend);
Backend GetBackend();

// Frames nobody looks at. A test that steps a whole program between the frames it reads back can
// spare the software renderer the others: while unseen frames are skipped, the OpenGL device drops
// what a frame draws and clears into the back buffer and presents nothing, but for the frames a
// reader asks to see. Render targets draw as ever, so what they keep across frames is whole when a
// frame is seen, but for those marked drawnEachFrame, whose work goes with the frame's. The recording
// device keeps every call and skips only the clears of what the frame drops.
void SkipUnseenFrames(bool skip);
bool UnseenFramesSkipped();
// The next frame to start drawing into the back buffer is drawn whole.
void SeeNextFrame();
// The rest of the current frame is drawn, for a reader that clears and draws what it reads itself.
void DrawRestOfFrame();
// The frame under way has been drawn whole so far (always, while no frames are skipped).
bool FrameUnderWayWhole();
// Frames presented whole so far: a reader calls SeeNextFrame, notes this count, and reads the back
// buffer once the count has moved on (the frame it asked for is then the last one drawn).
uint64_t WholeFramesPresented();

// Creates the Direct3D object of the selected back end, or null when it cannot start.
IDirect3D9* Direct3DCreate9(UINT sdkVersion);

// The application's main window. The window layer creates it with WindowFlags() and registers it
// here; the OpenGL device presents into it. Without one the device makes its own hidden window.
void SetMainWindow(SDL_Window* window);
SDL_Window* GetMainWindow();
// SDL window flags (and GL attributes, set as a side effect) a window needs for the OpenGL device.
uint32_t PrepareWindowAttributes();

// Clips the mouse cursor to a rectangle of the main window's client area; null releases the clip.
void ClipCursor(const RECT* rect);
// The last clip ClipCursor set, for tests: false when none is set.
bool GetCursorClip(RECT* rect);

// Message boxes of the device set-up. The default shows an SDL message box; tests replace it.
enum MessageBoxKind { MB_OK = 0, MB_YESNO = 4 };
enum MessageBoxResult { IDOK = 1, IDYES = 6, IDNO = 7 };
using MessageBoxFn = int (*)(const char* text, const char* caption, int kind);
void SetMessageBoxHandler(MessageBoxFn handler);
int MessageBox(const char* text, const char* caption, int kind);

// Name and description of a result code, for logs.
const char* DXGetErrorString(HRESULT hr);
const char* DXGetErrorDescription(HRESULT hr);

}  // namespace d3d9
