/*
 * Keeps the CPU side of device resources: surfaces with their pixels, textures as chains of
 * surfaces, and byte buffers, followed by process-wide state for the window, cursor, message box
 * and error texts. A write to a surface runs from LockRect to UnlockRect, which adds the rectangle
 * to a dirty list and raises a version, both left for whoever uploads. Idle pixels can be
 * compressed (Pack) or given up (DropMemory), and the next lock brings them back, from the packed
 * bytes or from the device. memoryMutex_ guards the pixels in these moves, dirtyMutex_ the list.
 */
#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "platform/d3d9/d3d9.h"

namespace d3d9 {

// With holdDevice false the device pointer is kept uncounted, as for implicit surfaces and texture
// levels; the destructor tests the same flag, so the counts balance.
IDirect3DResource9::IDirect3DResource9(IDirect3DDevice9* device, D3DPOOL pool, bool holdDevice)
    : device_(device), pool_(pool), holdsDevice_(holdDevice) {
  if (device_ && holdsDevice_) device_->AddRef();
}

IDirect3DResource9::~IDirect3DResource9() {
  if (!device_) return;
  // Told before the release, which may be the last one. The derived parts are gone by now, so the
  // device can use the pointer only as an IDirect3DResource9.
  device_->OnResourceDestroyed(this);
  if (holdsDevice_) device_->Release();
}

IDirect3DSurface9::IDirect3DSurface9(IDirect3DDevice9* device, const D3DSURFACE_DESC& desc, bool withMemory,
                                     IDirect3DTexture9* container, UINT level, bool isImplicit)
    : IDirect3DResource9(device, desc.Pool, !isImplicit && !container),
      desc_(desc),
      container_(container),
      level_(level),
      isBackBuffer_(isImplicit && (desc.Usage & D3DUSAGE_RENDERTARGET)) {
  // A format for which BytesPerPixel gives 0 gets no memory, even when it is asked for.
  if (withMemory && BytesPerPixel(desc.Format)) memory_.assign(size_t(Pitch()) * desc.Height, 0);
}

IDirect3DSurface9::~IDirect3DSurface9() = default;

// A level of a texture has no count of its own: a reference to it is one to the texture, which
// keeps the whole chain alive.
UINT IDirect3DSurface9::AddRef() { return container_ ? container_->AddRef() : IUnknown::AddRef(); }
UINT IDirect3DSurface9::Release() { return container_ ? container_->Release() : IUnknown::Release(); }
UINT IDirect3DSurface9::RefCount() const { return container_ ? container_->RefCount() : IUnknown::RefCount(); }

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* desc) const {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = desc_;
  return D3D_OK;
}

// The first test spares the mutex in the common case; RestoreMemory tests again under it, since
// another thread may have restored the pixels meanwhile.
bool IDirect3DSurface9::EnsureMemory() const {
  if (!dropped_.load()) return true;
  std::lock_guard<std::mutex> guard(memoryMutex_);
  return RestoreMemory();
}

// The caller holds memoryMutex_. A failure leaves dropped_ set and the packed bytes as they were,
// so a later call can try again.
bool IDirect3DSurface9::RestoreMemory() const {
  if (!dropped_.load()) return true;
  std::vector<uint8_t> pixels(size_t(Pitch()) * desc_.Height);
  if (!packed_.empty()) {
    // Packed, not read back: the texture stays a picture from its file.
    uLongf length = uLongf(pixels.size());
    if (uncompress(pixels.data(), &length, packed_.data(), uLong(packed_.size())) != Z_OK || length != pixels.size())
      return false;
    memory_ = std::move(pixels);
    // Swapping with an empty vector frees the storage, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(packed_);
    // Cleared last, because EnsureMemory reads it without the mutex and takes false to mean that
    // memory_ is filled.
    dropped_.store(false);
    return true;
  }
  IDirect3DDevice9* device = GetDevice();
  // The mutex is held during this call, so the device must not lock, pack or drop this surface
  // from inside it.
  if (!device || !device->RestoreSurfaceMemory(const_cast<IDirect3DSurface9*>(this), pixels.data())) return false;
  memory_ = std::move(pixels);
  // Read or written after its upload: such a texture keeps its copy from now on.
  if (container_) container_->fromFile.store(false);
  dropped_.store(false);
  return true;
}

// Leaves the surface with packed_ filled, memory_ empty and dropped_ set. Every failure returns
// before these change, so the pixels stay as they were.
bool IDirect3DSurface9::Pack() {
  std::lock_guard<std::mutex> guard(memoryMutex_);
  if (locked_.load()) return false;
  if (!packed_.empty()) return true;
  std::vector<uint8_t> readBack;
  const std::vector<uint8_t>* pixels = &memory_;
  // Empty memory has two meanings: dropped earlier, when the device can still supply the pixels,
  // or never allocated, when there is nothing to pack.
  if (memory_.empty()) {
    if (!dropped_.load()) return false;
    readBack.resize(size_t(Pitch()) * desc_.Height);
    IDirect3DDevice9* device = GetDevice();
    if (!device || !device->RestoreSurfaceMemory(this, readBack.data())) return false;
    pixels = &readBack;
  }
  // The fastest level: pictures go idle and come back whole, and a frame waits for both.
  std::vector<uint8_t> packed(compressBound(uLong(pixels->size())));
  uLongf length = uLongf(packed.size());
  if (compress2(packed.data(), &length, pixels->data(), uLong(pixels->size()), Z_BEST_SPEED) != Z_OK) return false;
  packed.resize(length);
  packed.shrink_to_fit();
  packed_ = std::move(packed);
  std::vector<uint8_t>().swap(memory_);
  dropped_.store(true);
  return true;
}

bool IDirect3DSurface9::IsPacked() const {
  std::lock_guard<std::mutex> guard(memoryMutex_);
  return !packed_.empty();
}

// Keeps no copy, so the next restore has to ask the device. A locked surface is passed over
// because the caller holds a pointer into memory_, and a packed one because its memory_ is already
// empty.
void IDirect3DSurface9::DropMemory() {
  std::lock_guard<std::mutex> guard(memoryMutex_);
  if (memory_.empty() || locked_.load()) return;
  dropped_.store(true);
  std::vector<uint8_t>().swap(memory_);
}

HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (!locked || !HasMemory()) return D3DERR_INVALIDCALL;
  RECT r = rect ? *rect : RECT{0, 0, LONG(desc_.Width), LONG(desc_.Height)};
  // An empty rectangle inside the surface passes; one that is reversed or reaches outside is
  // refused, not clipped.
  if (r.left < 0 || r.top < 0 || r.right > LONG(desc_.Width) || r.bottom > LONG(desc_.Height) || r.left > r.right ||
      r.top > r.bottom)
    return D3DERR_INVALIDCALL;
  // Held while the lock is taken, so that the copy is not dropped under it.
  std::lock_guard<std::mutex> guard(memoryMutex_);
  if (!RestoreMemory()) return D3DERR_INVALIDCALL;
  bool expected = false;
  // One lock at a time: a second one fails until UnlockRect, even for a different rectangle.
  if (!locked_.compare_exchange_strong(expected, true)) return D3DERR_INVALIDCALL;
  lockedForWrite_ = !(flags & D3DLOCK_READONLY);
  lockedRect_ = r;
  locked->Pitch = static_cast<INT>(Pitch());
  // With a pitch of 256 and 4 bytes per pixel, a rectangle at left 10, top 2 starts at byte 2 *
  // 256 + 10 * 4 = 552.
  locked->pBits = memory_.data() + size_t(r.top) * Pitch() + size_t(r.left) * BytesPerPixel(desc_.Format);
  return D3D_OK;
}

HRESULT IDirect3DSurface9::UnlockRect() {
  if (!locked_.load()) return D3DERR_INVALIDCALL;
  // Noted before locked_ is cleared, since the next lock overwrites lockedRect_. A read-only lock
  // leaves version and dirty list alone.
  if (lockedForWrite_) Touch(&lockedRect_);
  locked_.store(false);
  return D3D_OK;
}

namespace {
// More separate rectangles than this are sent as their bounding box.
constexpr size_t kMaxDirtyRects = 8;

LONG Area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }
bool Contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}
RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// Adds `r` to `list`. Two rectangles become one when their bounding box holds no more pixels than
// the two apart (side by side, one inside the other): one upload of it then costs no more than
// the two would.
void AddMerged(std::vector<RECT>& list, RECT r) {
  for (size_t i = 0; i < list.size();) {
    const RECT& d = list[i];
    // Already covered, so the list needs no change.
    if (Contains(d, r)) return;
    RECT u = Union(d, r);
    // {0,0,10,10} and {10,0,20,10} have a box of 200 pixels, equal to 100 + 100, and merge. With
    // {20,0,30,10} as the second, the box is 300 against 200 and they stay apart.
    if (Contains(r, d) || Area(u) <= Area(d) + Area(r)) {
      r = u;
      // `d` refers into the list and is invalid after the erase, which is why the union is copied
      // to `r` first.
      list.erase(list.begin() + std::ptrdiff_t(i));
      i = 0;  // the larger rectangle may now take in one already passed
      continue;
    }
    ++i;
  }
  list.push_back(r);
  // The ninth rectangle collapses the list into one box, so at most eight are left on return.
  if (list.size() > kMaxDirtyRects) {
    RECT box = list[0];
    for (const RECT& d : list) box = Union(box, d);
    list.assign(1, box);
  }
}
}  // namespace

// Null stands for the whole surface. A rectangle that is empty after clipping adds nothing to the
// list, yet the version still goes up.
void IDirect3DSurface9::Touch(const RECT* rect) {
  RECT whole{0, 0, LONG(desc_.Width), LONG(desc_.Height)};
  RECT r = rect ? *rect : whole;
  r.left = std::max(r.left, whole.left), r.top = std::max(r.top, whole.top);
  r.right = std::min(r.right, whole.right), r.bottom = std::min(r.bottom, whole.bottom);
  if (r.left < r.right && r.top < r.bottom) {
    std::lock_guard<std::mutex> guard(dirtyMutex_);
    AddMerged(dirty_, r);
  }
  // After the rectangle: whoever sees the new version also finds what changed.
  ++version_;
}

// Hands over the list and leaves it empty, so each change is given out once; a second taker would
// find only what was touched since.
std::vector<RECT> IDirect3DSurface9::TakeDirtyRects() {
  std::lock_guard<std::mutex> guard(dirtyMutex_);
  std::vector<RECT> taken;
  taken.swap(dirty_);
  return taken;
}

namespace {
// Counts levels down to 1x1, a side that reaches 1 staying there: 256x64 takes eight halvings of
// the width, so nine levels, and 5x3 goes to 2x1 and 1x1, so three.
UINT FullChainLength(UINT width, UINT height) {
  UINT levels = 1;
  while (width > 1 || height > 1) {
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
    ++levels;
  }
  return levels;
}
}  // namespace

IDirect3DTexture9::IDirect3DTexture9(IDirect3DDevice9* device, UINT width, UINT height, UINT levels, DWORD usage,
                                     D3DFORMAT format, D3DPOOL pool, bool withMemory)
    : IDirect3DBaseTexture9(device, pool), usage_(usage), format_(format) {
  UINT chain = FullChainLength(width, height);
  // Zero asks for the full chain, and a larger count than the chain holds is cut to it.
  if (levels == 0 || levels > chain) levels = chain;
  for (UINT i = 0; i < levels; ++i) {
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Type = D3DRTYPE_SURFACE;
    desc.Usage = usage;
    desc.Pool = pool;
    desc.Width = width;
    desc.Height = height;
    // Passing `this` as the container makes the level forward its counting here and hold no
    // reference to the device.
    levels_.push_back(new IDirect3DSurface9(device, desc, withMemory, this, i));
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
  }
}

IDirect3DTexture9::~IDirect3DTexture9() {
  // Called while the levels still exist, so the device can reach them. They are then deleted
  // directly, as Release on a level would count on this texture.
  if (IDirect3DDevice9* device = GetDevice()) device->OnTextureDestroying(this);
  for (IDirect3DSurface9* level : levels_) delete level;
}

HRESULT IDirect3DTexture9::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const {
  if (level >= levels_.size()) return D3DERR_INVALIDCALL;
  return levels_[level]->GetDesc(desc);
}

HRESULT IDirect3DTexture9::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
  if (!surface || level >= levels_.size()) return D3DERR_INVALIDCALL;
  // The reference is taken on the texture; calling Release on the returned surface gives it back.
  AddRef();
  *surface = levels_[level];
  return D3D_OK;
}

HRESULT IDirect3DTexture9::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (level >= levels_.size()) return D3DERR_INVALIDCALL;
  return levels_[level]->LockRect(locked, rect, flags);
}

HRESULT IDirect3DTexture9::UnlockRect(UINT level) {
  if (level >= levels_.size()) return D3DERR_INVALIDCALL;
  return levels_[level]->UnlockRect();
}

HRESULT IDirect3DTexture9::AddDirtyRect(const RECT* rect) {
  for (UINT i = 0; i < levels_.size(); ++i) {
    if (!rect) {
      levels_[i]->Touch(nullptr);
      continue;
    }
    // The part of a smaller level that the rectangle reaches, rounded outwards.
    LONG scale = LONG(1) << i;
    // For level 2 the scale is 4, so {5,0,9,4} becomes {1,0,3,1}: left 5 / 4 = 1, right (9 + 3) /
    // 4 = 3. Rounding right and bottom down would miss partly covered pixels.
    RECT r{rect->left / scale, rect->top / scale, (rect->right + scale - 1) / scale,
           (rect->bottom + scale - 1) / scale};
    levels_[i]->Touch(&r);
  }
  ++dirtyVersion_;
  return D3D_OK;
}

// A write to any level raises one of the summed counters and so changes the result; the number
// serves for comparison, not as a count of writes.
uint64_t IDirect3DTexture9::ContentVersion() const {
  uint64_t v = dirtyVersion_.load();
  for (IDirect3DSurface9* level : levels_) v += level->ContentVersion();
  return v;
}

bool IDirect3DTexture9::AnyLevelLocked() const {
  for (IDirect3DSurface9* level : levels_)
    if (level->IsLocked()) return true;
  return false;
}

IDirect3DBufferBase9::IDirect3DBufferBase9(IDirect3DDevice9* device, UINT length, DWORD usage, D3DPOOL pool)
    : IDirect3DResource9(device, pool), bytes_(length, 0), usage_(usage) {}

HRESULT IDirect3DBufferBase9::Lock(UINT offset, UINT size, void** data, DWORD flags) {
  if (!data || locked_ || offset > bytes_.size()) return D3DERR_INVALIDCALL;
  // Size 0 means up to the end: offset 40 in a buffer of 100 bytes gives 60.
  if (size == 0) size = static_cast<UINT>(bytes_.size()) - offset;
  // Compared with the remainder because offset + size could wrap around in 32 bits; the earlier
  // test keeps the subtraction from going below zero.
  if (size > bytes_.size() - offset) return D3DERR_INVALIDCALL;
  locked_ = true;
  // Raised at the lock, not at Unlock, and whatever the flags are.
  ++version_;
  // D3DLOCK_NOOVERWRITE promises to leave bytes already in use alone, so the count stands; another
  // kind of lock may change anything and starts it again at 0.
  uploadedBytes = (flags & D3DLOCK_NOOVERWRITE) ? uploadedBytes : 0;
  *data = bytes_.data() + offset;
  return D3D_OK;
}

HRESULT IDirect3DBufferBase9::Unlock() {
  if (!locked_) return D3DERR_INVALIDCALL;
  locked_ = false;
  return D3D_OK;
}

namespace {
Backend g_backend = Backend::OpenGL;
SDL_Window* g_mainWindow = nullptr;
bool g_cursorClipped = false;
// Holds a meaningful rectangle only while g_cursorClipped is true.
RECT g_cursorClip;
MessageBoxFn g_messageBox = nullptr;

int SdlMessageBox(const char* text, const char* caption, int kind) {
  SDL_MessageBoxButtonData buttons[2];
  int count = 1;
  if (kind == MB_YESNO) {
    buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"};
    buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"};
    count = 2;
  } else {
    buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"};
  }
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_ERROR;
  data.window = g_mainWindow;
  data.title = caption;
  data.message = text;
  data.numbuttons = count;
  data.buttons = buttons;
  int pressed = -1;
  // A box that could not be shown, or was closed without a button, counts as No for a question and
  // as OK otherwise.
  if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0) return kind == MB_YESNO ? IDNO : IDOK;
  return pressed;
}
}  // namespace

void SetBackend(Backend backend) { g_backend = backend; }
Backend GetBackend() { return g_backend; }

void SetMainWindow(SDL_Window* window) { g_mainWindow = window; }
SDL_Window* GetMainWindow() { return g_mainWindow; }

// SDL applies these attributes when a window is created, so call this first and pass the returned
// flag to the creation.
uint32_t PrepareWindowAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  return SDL_WINDOW_OPENGL;
}

void ClipCursor(const RECT* rect) {
  g_cursorClipped = rect != nullptr;
  if (rect) g_cursorClip = *rect;
  if (!g_mainWindow) return;
  if (rect) {
    // SDL takes a corner and a size: {100,50,300,250} becomes x 100, y 50, 200 wide and 200 high.
    SDL_Rect r{rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top};
    SDL_SetWindowMouseRect(g_mainWindow, &r);
  } else {
    SDL_SetWindowMouseRect(g_mainWindow, nullptr);
  }
}

// `rect` may be null to ask only whether a clip is set; without a clip it is left unwritten.
bool GetCursorClip(RECT* rect) {
  if (g_cursorClipped && rect) *rect = g_cursorClip;
  return g_cursorClipped;
}

// Null brings back the SDL box. A handler must answer with the same ID values, since MessageBox
// returns its result unchanged.
void SetMessageBoxHandler(MessageBoxFn handler) { g_messageBox = handler; }

int MessageBox(const char* text, const char* caption, int kind) {
  return g_messageBox ? g_messageBox(text, caption, kind) : SdlMessageBox(text, caption, kind);
}

// The strings are literals, so callers must not free them; an unlisted code gives a fallback text,
// not null.
const char* DXGetErrorString(HRESULT hr) {
  switch (hr) {
    case D3D_OK: return "D3D_OK";
    case E_FAIL: return "E_FAIL";
    case E_OUTOFMEMORY: return "E_OUTOFMEMORY";
    case D3DERR_DEVICELOST: return "D3DERR_DEVICELOST";
    case D3DERR_DEVICENOTRESET: return "D3DERR_DEVICENOTRESET";
    case D3DERR_NOTAVAILABLE: return "D3DERR_NOTAVAILABLE";
    case D3DERR_INVALIDCALL: return "D3DERR_INVALIDCALL";
    case D3DERR_OUTOFVIDEOMEMORY: return "D3DERR_OUTOFVIDEOMEMORY";
    case D3DXERR_INVALIDDATA: return "D3DXERR_INVALIDDATA";
    default: return "Unknown";
  }
}

const char* DXGetErrorDescription(HRESULT hr) {
  switch (hr) {
    case D3D_OK: return "No error occurred.";
    case E_FAIL: return "An undetermined error occurred.";
    case E_OUTOFMEMORY: return "Out of memory.";
    case D3DERR_DEVICELOST: return "The device has been lost but cannot be reset at this time.";
    case D3DERR_DEVICENOTRESET: return "The device has been lost but can be reset at this time.";
    case D3DERR_NOTAVAILABLE: return "This device does not support the queried technique.";
    case D3DERR_INVALIDCALL: return "Invalid call.";
    case D3DERR_OUTOFVIDEOMEMORY: return "Out of video memory.";
    case D3DXERR_INVALIDDATA: return "The data is invalid.";
    default: return "Unknown error.";
  }
}

}  // namespace d3d9
