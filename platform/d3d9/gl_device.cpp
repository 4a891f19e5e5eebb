/*
 * Draws the shared device state with OpenGL into an SDL window. GlDirect3D lists displays and
 * makes a GlDevice; its three draw calls meet in Draw, which checks the state, readies target,
 * states, textures and program, and then sends the vertices. GL objects are made at first use and
 * their names kept on the resource in backendName, with version numbers telling what has to be
 * uploaded again. GL calls belong to the thread that made the device, so objects released
 * elsewhere wait in pending_ until a later call frees them. Present copies the back buffer to the
 * window and packs textures that have lain idle.
 */
#include "platform/d3d9/gl_device.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/d3d9/effect.h"
#include "platform/d3d9/gl_shaders.h"
#include "platform/d3d9/pixel_format.h"

namespace d3d9 {

namespace {

// Starts at 1 because DeleteObject takes any other kind, such as the 0 that GlEffect passes, for a
// program.
enum ObjectKind : uint32_t { kTextureObject = 1, kBufferObject = 2, kRenderbufferObject = 3 };

constexpr GLenum kMaxAnisotropy = 0x84FE;  // GL_TEXTURE_MAX_ANISOTROPY
constexpr GLenum kMaxAnisotropyLimit = 0x84FF;  // GL_MAX_TEXTURE_MAX_ANISOTROPY

// Textures of the other formats have their alpha read as 1, whatever the fourth byte holds (see
// EnsureTexture).
bool HasAlpha(D3DFORMAT f) { return f == D3DFMT_A8R8G8B8 || f == D3DFMT_A4R4G4B4; }

// A factor not listed here falls back to GL_ONE.
GLenum BlendFactor(DWORD b) {
  switch (b) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

GLenum BlendEquation(DWORD op) {
  switch (op) {
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
  }
}

// The default covers D3DCMP_ALWAYS as well as values outside the enumeration, as AlphaTestPasses
// does.
GLenum CompareFunc(DWORD f) {
  switch (f) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

// The fixed program's alpha test on an alpha of 0..255.
bool AlphaTestPasses(DWORD func, DWORD reference, DWORD alpha) {
  switch (func) {
    case D3DCMP_NEVER: return false;
    case D3DCMP_LESS: return alpha < reference;
    case D3DCMP_EQUAL: return alpha == reference;
    case D3DCMP_LESSEQUAL: return alpha <= reference;
    case D3DCMP_GREATER: return alpha > reference;
    case D3DCMP_NOTEQUAL: return alpha != reference;
    case D3DCMP_GREATEREQUAL: return alpha >= reference;
    default: return true;
  }
}

GLenum WrapMode(DWORD a) {
  switch (a) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
  }
}

GLenum PrimitiveMode(D3DPRIMITIVETYPE t) {
  switch (t) {
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

// Two triangles take 6 vertices as a list but 4 as a strip or fan, where each one after the first
// adds a single vertex.
UINT VertexCount(D3DPRIMITIVETYPE t, UINT primitives) {
  return t == D3DPT_TRIANGLELIST ? primitives * 3 : primitives + 2;
}

// The one vertex layout Draw accepts: a position of 12 bytes, a colour of 4 and a texture
// coordinate of 8, which makes the 24 bytes below. SetVertexLayout and the alpha read at byte 15
// depend on it.
constexpr DWORD kVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr UINT kVertexSize = 24;

// A D3DCOLOR holds alpha in its top byte, then red, green and blue; the output order is red,
// green, blue, alpha. 0x80FF0000 gives 1, 0, 0 and about 0.502.
void ColorToFloats(D3DCOLOR c, float* out) {
  out[0] = ((c >> 16) & 255) / 255.0f;
  out[1] = ((c >> 8) & 255) / 255.0f;
  out[2] = (c & 255) / 255.0f;
  out[3] = ((c >> 24) & 255) / 255.0f;
}

}  // namespace

// Looks up each function of the list even after a miss and returns false if one was not found.
bool GlFunctions::Load() {
  bool ok = true;
#define VYR_GL_LOAD(name)                                                          \
  name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress(#name)); \
  ok = ok && name != nullptr;
  VYR_GL_FUNCTIONS(VYR_GL_LOAD)
#undef VYR_GL_LOAD
  return ok;
}

// An effect whose techniques are GL programs, each built at its first draw: the driver holds a
// program's compiled state from then on, and a screen draws with few of them.
class GlEffect : public EffectBase {
 public:
  struct Program {
    bool shaded = false;  // false: the device's fixed program
    bool tried = false;   // the build has been attempted
    GLuint program = 0;   // 0 until built, or when the build failed
    // An effect's program can also read the uniforms of the fixed stages, so their locations in it
    // are kept here for SetFixedUniforms.
    GlDevice::FixedProgram fixed;
    // One location per parameter of the description, in the same order; -1 where the program does
    // not use it. Empty until the build succeeds.
    std::vector<GLint> parameters;
  };
  GlEffect(GlDevice* device, EffectDescription description) : EffectBase(device, std::move(description)) {}
  // Runs before the base destructor gives up its reference, so the device is still there to take
  // the programs. From another thread they are queued.
  ~GlEffect() override {
    auto* gl = static_cast<GlDevice*>(device_);
    for (Program& p : programs)
      if (p.program) gl->DeleteObject(0, p.program);
  }
  std::vector<Program> programs;
};

// The constructing thread is remembered as the one allowed to make GL calls; DeleteObject and
// RestoreSurfaceMemory compare against it.
GlDevice::GlDevice(SDL_Window* window, bool ownWindow, const D3DPRESENT_PARAMETERS& parameters)
    : DeviceBase(parameters, false), window_(window), ownWindow_(ownWindow), thread_(std::this_thread::get_id()) {}

// Without a window the device makes a hidden one and owns it. If Initialise fails, Release runs
// the destructor, which also destroys an owned window.
GlDevice* GlDevice::Create(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters, HRESULT* result) {
  bool own = window == nullptr;
  if (own) {
    uint32_t flags = PrepareWindowAttributes() | SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow("vyr", 0, 0, 64, 64, flags);
    if (!window) {
      *result = D3DERR_NOTAVAILABLE;
      return nullptr;
    }
  }
  auto* device = new GlDevice(window, own, parameters);
  if (!device->Initialise(result)) {
    device->Release();
    return nullptr;
  }
  *result = D3D_OK;
  return device;
}

// Looks for the names as part of the renderer string, by exact case. A null string counts as
// hardware.
bool IsSoftwareRenderer(const char* renderer) {
  if (!renderer) return false;
  const std::string name = renderer;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer"})
    if (name.find(software) != std::string::npos) return true;
  return false;
}

// Makes the context, loads the functions and then creates the objects that live as long as the
// device. On false, Create releases the device, so nothing is undone here.
bool GlDevice::Initialise(HRESULT* result) {
  PrepareWindowAttributes();
  context_ = SDL_GL_CreateContext(window_);
  if (!context_ || !gl_.Load()) {
    *result = D3DERR_NOTAVAILABLE;
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  GLint extensions = 0;
  gl_.glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
  // Extension names are asked for one by one, since a core profile no longer offers them as a
  // single string.
  for (GLint i = 0; i < extensions; ++i) {
    const char* name = reinterpret_cast<const char*>(gl_.glGetStringi(GL_EXTENSIONS, i));
    if (name && (!std::strcmp(name, "GL_EXT_texture_filter_anisotropic") ||
                 !std::strcmp(name, "GL_ARB_texture_filter_anisotropic")))
      anisotropy_ = true;
  }
  const char* renderer = reinterpret_cast<const char*>(gl_.glGetString(GL_RENDERER));
  // On a software renderer the limit is not asked for, and maxAnisotropy_ keeps its initial value,
  // which then caps BindTextures and the reported caps.
  if (anisotropy_ && !IsSoftwareRenderer(renderer)) {
    GLint limit = 1;
    gl_.glGetIntegerv(kMaxAnisotropyLimit, &limit);
    maxAnisotropy_ = limit > 1 ? DWORD(limit) : 1;
  }
  gl_.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  // A core profile draws only with a vertex array bound. One is enough, as its attributes are set
  // again for each draw.
  gl_.glGenVertexArrays(1, &vao_);
  gl_.glGenBuffers(1, &userVbo_);
  gl_.glGenFramebuffers(1, &framebuffer_);
  gl_.glGenFramebuffers(1, &readFramebuffer_);
  gl_.glGenSamplers(2, samplers_);
  // Rows are then taken and given back without padding, whatever their width, which the pixel
  // reads and uploads below count on.
  gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::string error;
  // The general program, which takes its states from uniforms. It must build, because FixedFor
  // falls back on it when a specialised one does not.
  fixed_.program = BuildProgram(kFixedVertexShader, kFixedFragmentShader, &error);
  if (!fixed_.program) {
    SDL_Log("GlDevice: fixed-function program failed: %s", error.c_str());
    *result = D3DERR_NOTAVAILABLE;
    return false;
  }
  LocateFixedUniforms(fixed_);
  ApplyPresentationInterval();
  return true;
}

GlDevice::~GlDevice() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    // Bindings and implicit surfaces go while the GL objects can still be deleted.
    SetTexture(0, nullptr);
    SetTexture(1, nullptr);
    SetStreamSource(0, nullptr, 0, 0);
    SetIndices(nullptr);
    SetDepthStencilSurface(nullptr);
    state_.renderTarget->Release();
    state_.renderTarget = nullptr;
    if (backBuffer_) backBuffer_->Release();
    if (autoDepth_) autoDepth_->Release();
    // Cleared so that nothing that runs later can release them a second time.
    backBuffer_ = autoDepth_ = nullptr;
    // Names queued by other threads have to go before the context they belong to.
    FreePending();
    if (fixed_.program) gl_.glDeleteProgram(fixed_.program);
    for (auto& entry : specialised_) gl_.glDeleteProgram(entry.second.program);
    gl_.glDeleteSamplers(2, samplers_);
    gl_.glDeleteFramebuffers(1, &framebuffer_);
    gl_.glDeleteFramebuffers(1, &readFramebuffer_);
    gl_.glDeleteBuffers(1, &userVbo_);
    gl_.glDeleteVertexArrays(1, &vao_);
    SDL_GL_DeleteContext(context_);
  }
  if (ownWindow_ && window_) SDL_DestroyWindow(window_);
}

// Another context may have been made current since the last call, so entry points that use GL
// begin with this. The comparison saves a switch that is not needed.
void GlDevice::MakeCurrent() {
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void GlDevice::Finish() { gl_.glFinish(); }

// Intervals other than IMMEDIATE all wait for one refresh. The swap interval applies to the
// current context, so that has to be this device's. A window the device made for itself stays as
// it is.
void GlDevice::ApplyPresentationInterval() {
  SDL_GL_SetSwapInterval(parameters_.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
  if (ownWindow_) return;
  if (!parameters_.Windowed) {
    SDL_DisplayMode mode{};
    // The mode is read first so that the fields not set below, such as the pixel format, keep
    // valid values.
    SDL_GetWindowDisplayMode(window_, &mode);
    mode.w = int(parameters_.BackBufferWidth);
    mode.h = int(parameters_.BackBufferHeight);
    mode.refresh_rate = int(parameters_.FullScreen_RefreshRateInHz);
    SDL_SetWindowDisplayMode(window_, &mode);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
  } else if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(window_, 0);
  }
}

// Returns 0 on failure and appends the log to *error, which may be null. Both stages are compiled
// even if the first fails, so one attempt reports the errors of both. The caller owns the program
// returned.
GLuint GlDevice::BuildProgram(const std::string& vertex, const std::string& fragment, std::string* error) {
  auto compile = [&](GLenum type, const std::string& source) -> GLuint {
    GLuint shader = gl_.glCreateShader(type);
    const char* text = source.c_str();
    gl_.glShaderSource(shader, 1, &text, nullptr);
    gl_.glCompileShader(shader);
    GLint ok = 0;
    gl_.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[4096] = {};
      gl_.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
      if (error) *error += std::string(type == GL_VERTEX_SHADER ? "vertex: " : "pixel: ") + log;
      gl_.glDeleteShader(shader);
      return 0;
    }
    return shader;
  };
  GLuint vs = compile(GL_VERTEX_SHADER, vertex);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) {
    if (vs) gl_.glDeleteShader(vs);
    if (fs) gl_.glDeleteShader(fs);
    return 0;
  }
  GLuint program = gl_.glCreateProgram();
  gl_.glAttachShader(program, vs);
  gl_.glAttachShader(program, fs);
  gl_.glLinkProgram(program);
  // Deleting only marks the shaders: GL keeps them while they are attached and frees them with the
  // program.
  gl_.glDeleteShader(vs);
  gl_.glDeleteShader(fs);
  GLint ok = 0;
  gl_.glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[4096] = {};
    gl_.glGetProgramInfoLog(program, sizeof log, nullptr, log);
    if (error) *error += std::string("link: ") + log;
    gl_.glDeleteProgram(program);
    return 0;
  }
  return program;
}

// A name the program lacks gives -1, and GL ignores a uniform set at -1. That lets specialised and
// effect programs share SetFixedUniforms without having all of these.
void GlDevice::LocateFixedUniforms(FixedProgram& p) {
  auto at = [&](const char* name) { return gl_.glGetUniformLocation(p.program, name); };
  p.world = at("u_world");
  p.viewProjection = at("u_viewProjection");
  p.clipPlanes = at("u_clipPlanes");
  p.pixelShift = at("u_pixelShift");
  p.texture0 = at("u_texture0");
  p.texture1 = at("u_texture1");
  p.hasTexture0 = at("u_hasTexture0");
  p.hasTexture1 = at("u_hasTexture1");
  p.colorStage = at("u_colorStage");
  p.alphaStage = at("u_alphaStage");
  p.constant = at("u_constant");
  p.textureFactor = at("u_textureFactor");
  p.alphaTest = at("u_alphaTest");
  p.alphaFunc = at("u_alphaFunc");
  p.alphaRef = at("u_alphaRef");
}

// Gives the program specialised for the current stage states, building it the first time a key is
// met. With alphaTestPasses the caller vouches that each fragment passes the alpha test, so the
// test is left out of the key.
const GlDevice::FixedProgram* GlDevice::FixedFor(bool alphaTestPasses) {
  FixedFragmentKey key;
  for (int s = 0; s < 2; ++s) {
    const DWORD* ts = state_.stageStates[s];
    // Operation, argument 1, argument 2, argument 0: the order in which SetFixedUniforms packs
    // them too.
    key.color[s][0] = ts[D3DTSS_COLOROP], key.color[s][1] = ts[D3DTSS_COLORARG1];
    key.color[s][2] = ts[D3DTSS_COLORARG2], key.color[s][3] = ts[D3DTSS_COLORARG0];
    key.alpha[s][0] = ts[D3DTSS_ALPHAOP], key.alpha[s][1] = ts[D3DTSS_ALPHAARG1];
    key.alpha[s][2] = ts[D3DTSS_ALPHAARG2], key.alpha[s][3] = ts[D3DTSS_ALPHAARG0];
    key.texture[s] = state_.textures[s] != nullptr;
  }
  // Stages after a disabled one never run, so their states do not tell programs apart.
  if (key.color[0][0] == D3DTOP_DISABLE) key = FixedFragmentKey{};
  if (key.color[1][0] == D3DTOP_DISABLE) {
    // The + 1 spares the operation itself, which has to go on saying that the stage is off.
    std::memset(key.color[1] + 1, 0, sizeof(uint32_t) * 3);
    std::memset(key.alpha[1], 0, sizeof key.alpha[1]);
    key.texture[1] = false;
  }
  // Set after the resets above, so that a draw whose first stage is disabled still has its alpha
  // test and clipping in the key.
  if (state_.renderStates[D3DRS_ALPHATESTENABLE] && !alphaTestPasses)
    key.alphaFunc = state_.renderStates[D3DRS_ALPHAFUNC];
  // Only whether clipping is on picks the program; which of the six planes apply is sent as
  // uniforms.
  key.clipping = (state_.renderStates[D3DRS_CLIPPLANEENABLE] & 0x3F) != 0;
  auto found = specialised_.find(key);
  if (found != specialised_.end()) return &found->second;
  std::string error;
  FixedProgram p;
  p.program = BuildProgram(key.clipping ? kFixedVertexShader : kFixedVertexShaderNoClip, FixedFragmentSource(key),
                           &error);
  if (!p.program) {
    SDL_Log("GlDevice: fixed-function variant failed: %s", error.c_str());
    // The general program gets the same states as uniforms, so it can stand in for the variant.
    return &fixed_;
  }
  LocateFixedUniforms(p);
  return &specialised_.emplace(key, p).first->second;
}

// On the GL thread the object goes at once; on any other it is queued for FreePending. A kind
// outside ObjectKind means a program.
void GlDevice::DeleteObject(uint32_t kind, GLuint name) {
  if (std::this_thread::get_id() != thread_) {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    pending_.emplace_back(kind, name);
    return;
  }
  switch (kind) {
    case kTextureObject: gl_.glDeleteTextures(1, &name); break;
    case kBufferObject: gl_.glDeleteBuffers(1, &name); break;
    case kRenderbufferObject: gl_.glDeleteRenderbuffers(1, &name); break;
    default: gl_.glDeleteProgram(name); break;
  }
  // GL may give a deleted name to a new object. If the old one stayed on record, PrepareTarget
  // would take the new texture for one already attached and skip attaching it.
  if (kind == kTextureObject && name == attachedColor_) attachedColor_ = 0, attachedLevel_ = -1, framebufferChecked_ = false;
  if (kind == kRenderbufferObject && name == attachedDepth_) attachedDepth_ = 0, framebufferChecked_ = false;
}

// The list is swapped out under the lock and worked through after it, so other threads are not
// held up by GL calls and DeleteObject never meets the mutex already held.
void GlDevice::FreePending() {
  std::vector<std::pair<uint32_t, GLuint>> pending;
  {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    pending.swap(pending_);
  }
  for (auto& [kind, name] : pending) DeleteObject(kind, name);
}

// Managed textures without usage flags whose pixels are in memory are also listed in managed_,
// where PackIdleTextures looks for idle ones. The others are passed on as the base made them.
HRESULT GlDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                IDirect3DTexture9** texture, void* sharedHandle) {
  HRESULT hr = DeviceBase::CreateTexture(width, height, levels, usage, format, pool, texture, sharedHandle);
  if (FAILED(hr) || pool != D3DPOOL_MANAGED || usage != 0 || !(*texture)->Level(0)->HasMemory()) return hr;
  // Made now: a picture being loaded is not idle yet.
  (*texture)->lastUsedFrame.store(frame_);
  std::lock_guard<std::mutex> lock(managedMutex_);
  managed_.insert(*texture);
  return hr;
}

void GlDevice::OnTextureDestroying(IDirect3DTexture9* texture) {
  // Waits for a sweep that may be packing it.
  std::lock_guard<std::mutex> lock(managedMutex_);
  // A texture that was never listed comes through here too; erasing it does nothing.
  managed_.erase(texture);
}

// Called at each Present. Packs the memory of textures unused for kPackAfterIdleFrames frames and
// gives up their GL objects. The lock is held throughout, so a texture cannot be destroyed halfway
// through.
void GlDevice::PackIdleTextures() {
  std::lock_guard<std::mutex> lock(managedMutex_);
  uint64_t budget = kPackBytesPerFrame;
  bool freed = false;
  for (IDirect3DTexture9* texture : managed_) {
    // The budget counts unpacked bytes and is looked at between textures, so the last one may
    // overrun it: with 1 MB left, a 4 MB texture is still packed whole. The std::min below then
    // stops at 0, where a plain unsigned subtraction would wrap to a huge budget.
    if (budget == 0) break;
    // A write counts as a use: a texture its owner fills (a cache, a video) is not packed between writes.
    const uint64_t version = texture->ContentVersion();
    if (version != texture->sweptVersion) {
      texture->sweptVersion = version;
      texture->lastUsedFrame.store(frame_);
    }
    if (frame_ - texture->lastUsedFrame.load() < kPackAfterIdleFrames || texture->AnyLevelLocked() ||
        texture->Level(0)->IsPacked())
      continue;
    // A picture from a file is whole once marked so. A texture its owner fills is packed only once
    // filled, and only where every write takes the lock: mip levels are made from the first level in
    // place, and other formats are written through a staging surface, both without it.
    const D3DFORMAT format = texture->GetFormat();
    if (!texture->fromFile.load() &&
        (texture->GetLevelCount() > 1 || version <= 1 ||
         (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8 && format != D3DFMT_A4R4G4B4)))
      continue;
    bool packed = true;
    for (UINT i = 0; i < texture->GetLevelCount() && packed; ++i) {
      IDirect3DSurface9* level = texture->Level(i);
      D3DSURFACE_DESC d;
      level->GetDesc(&d);
      packed = level->Pack();
      if (!packed) break;
      freed = true;
      budget -= std::min<uint64_t>(budget, uint64_t(level->Pitch()) * d.Height);
    }
    // A level that could not be packed keeps the GL's copy in use; the packed ones inflate as they are read.
    if (!packed || !texture->backendName) continue;
    // With no name and version 0, the next EnsureTexture makes a new object and uploads all levels
    // in full.
    DeleteObject(texture->backendAux, texture->backendName);
    texture->backendName = 0;
    texture->uploadedVersion = 0;
  }
  // Freed pixels lie between live blocks of the heap: without this they stay resident.
  if (freed) malloc_trim(0);
}

void GlDevice::OnResourceDestroyed(IDirect3DResource9* resource) {
  DeviceBase::OnResourceDestroyed(resource);
  // The cache is keyed by address. A later texture at the same address could otherwise inherit
  // this one's answer if the versions happened to match.
  opacity_.erase(resource);
  if (resource->backendName && context_) DeleteObject(resource->backendAux, resource->backendName);
  resource->backendName = 0;
}

// Returns the GL texture, made and brought up to date if need be, and stamps it as used in this
// frame. It may bind the texture to the active unit, so callers bind what they need afterwards.
// Textures with pixels in memory are uploaded from there; the others exist only in the GL.
GLuint GlDevice::EnsureTexture(IDirect3DTexture9* texture) {
  texture->lastUsedFrame.store(frame_);
  GLuint name = texture->backendName;
  UINT levels = texture->GetLevelCount();
  bool memory = texture->Level(0)->HasMemory();
  if (!name) {
    gl_.glGenTextures(1, &name);
    texture->backendName = name;
    texture->backendAux = kTextureObject;
    texture->uploadedVersion = 0;
    gl_.glBindTexture(GL_TEXTURE_2D, name);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // GL expects a full chain down to 1x1 unless told where it ends, and treats a texture with
    // missing levels as incomplete. Five levels give a maximum of 4.
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels) - 1);
    // The fourth byte of such a format means nothing, so sampling gets 1 in its place.
    if (!HasAlpha(texture->GetFormat())) gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    if (memory) {
      // Pixels in memory are B, G, R, A bytes. They are stored as they are, as if R, G, B, A, and
      // sampled with red and blue swapped back: the GL copies them without converting each pixel.
      gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
      gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    } else {
      for (UINT i = 0; i < levels; ++i) {
        D3DSURFACE_DESC d;
        texture->GetLevelDesc(i, &d);
        // The null pointer reserves storage only; the pixels are undefined until something is
        // drawn or copied in.
        gl_.glTexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGBA8, GLsizei(d.Width), GLsizei(d.Height), 0, GL_BGRA,
                         GL_UNSIGNED_BYTE, nullptr);
      }
    }
  }
  if (memory) {
    uint64_t version = texture->ContentVersion();
    // A level still being written (on the loader thread) is uploaded at a later draw.
    if (version != texture->uploadedVersion && !texture->AnyLevelLocked()) {
      gl_.glBindTexture(GL_TEXTURE_2D, name);
      // The first upload gives every level its storage and whole content; later ones send only
      // the rectangles written since. A write that lands while this runs leaves its rectangle
      // and a newer version behind, so it goes at the next draw.
      bool first = texture->uploadedVersion == 0;
      for (UINT i = 0; i < levels; ++i) {
        IDirect3DSurface9* level = texture->Level(i);
        // Taken on the first upload as well, though unused there: the whole level is sent, and
        // rectangles left behind would be sent again later.
        std::vector<RECT> dirty = level->TakeDirtyRects();
        if (first) {
          D3DSURFACE_DESC d;
          level->GetDesc(&d);
          UploadLevelRect(level, GLint(i), RECT{0, 0, LONG(d.Width), LONG(d.Height)}, true);
          continue;
        }
        for (const RECT& r : dirty) UploadLevelRect(level, GLint(i), r, false);
      }
      // Stores the version read before the upload. Reading it again here could record a write that
      // came too late to be sent.
      texture->uploadedVersion = version;
      // Has to follow the line above, because DropSystemCopy lets go only if the uploaded version
      // is the current one.
      if (first) DropSystemCopy(texture);
    }
  } else if (texture->mipsStale) {
    // PrepareTarget and StretchRect raise this flag when they write to a texture with several
    // levels. The smaller levels are rebuilt here at the next use, once for however many draws
    // came before it.
    texture->mipsStale = false;
    if (levels > 1) {
      gl_.glBindTexture(GL_TEXTURE_2D, name);
      gl_.glGenerateMipmap(GL_TEXTURE_2D);
    }
  }
  return name;
}

// A picture from a file, uploaded whole and not written since, is held by the GL alone: the driver
// keeps its own copy (in this process on a software renderer), so the system copy would hold every
// such picture twice. Its formats go up byte for byte, so the GL gives them back unchanged when read
// (RestoreSurfaceMemory); the opacity the draws ask for is learnt first.
void GlDevice::DropSystemCopy(IDirect3DTexture9* texture) {
  const D3DFORMAT format = texture->GetFormat();
  // A version newer than the uploaded one means pixels that exist only in memory, and a locked
  // level is still being written; dropping either would lose them.
  if (!texture->fromFile.load() || texture->GetPool() != D3DPOOL_MANAGED || texture->GetUsage() != 0 ||
      (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) || texture->AnyLevelLocked() ||
      texture->ContentVersion() != texture->uploadedVersion)
    return;
  // Called for what it leaves in opacity_: while the version stays the same, later calls answer
  // from there instead of reading the pixels back from the GL.
  IsOpaque(texture);
  for (UINT i = 0; i < texture->GetLevelCount(); ++i) texture->Level(i)->DropMemory();
}

// Refills a level's memory after DropSystemCopy. pixels must hold the whole level, width x height
// x 4 bytes. False when called off the GL thread, where no GL call may be made, or when the
// texture has no GL object to read.
bool GlDevice::RestoreSurfaceMemory(IDirect3DSurface9* surface, uint8_t* pixels) {
  IDirect3DTexture9* texture = surface->GetContainer();
  if (std::this_thread::get_id() != thread_ || !texture || !texture->backendName) return false;
  MakeCurrent();
  // A read may come in the middle of binding a draw's textures: the active unit keeps what it had bound.
  GLint bound = 0;
  gl_.glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  gl_.glBindTexture(GL_TEXTURE_2D, texture->backendName);
  // Stored as R, G, B, A from the level's B, G, R, A bytes (see EnsureTexture): read back the same way, with the
  // rows packed as the device packs every read.
  gl_.glGetTexImage(GL_TEXTURE_2D, GLint(surface->GetLevel()), GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  gl_.glBindTexture(GL_TEXTURE_2D, GLuint(bound));
  return true;
}

// Sends one rectangle of a level. With allocate, the rectangle must be the whole level, since its
// size becomes the size of the storage. Works on the texture bound to the active unit.
void GlDevice::UploadLevelRect(IDirect3DSurface9* level, GLint index, const RECT& r, bool allocate) {
  D3DSURFACE_DESC d;
  level->GetDesc(&d);
  GLsizei w = GLsizei(r.right - r.left), h = GLsizei(r.bottom - r.top);
  UINT bpp = BytesPerPixel(d.Format);
  const uint8_t* memory = level->Memory();
  if (!memory) return;
  // With a pitch of 1024 and 4 bytes a pixel, a rectangle at left 8, top 2 starts at byte 2 x 1024
  // + 8 x 4 = 2080.
  const uint8_t* first = memory + size_t(r.top) * level->Pitch() + size_t(r.left) * bpp;
  const uint8_t* pixels = first;
  if (d.Format == D3DFMT_A8R8G8B8) {
    // Read straight from the level's memory: its rows are the level's width apart.
    gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(d.Width));
  } else {
    // A scratch buffer kept between calls. Its rows are exactly w pixels long, so the default row
    // length fits and only the branch above has to set one.
    converted_.resize(size_t(w) * size_t(h) * 4);
    for (GLsizei y = 0; y < h; ++y)
      PixelsToBgra(d.Format, first + size_t(y) * level->Pitch(), &converted_[size_t(y) * size_t(w) * 4], UINT(w));
    pixels = converted_.data();
  }
  // Sent as R, G, B, A: the texture's swizzle puts red and blue back (see EnsureTexture).
  if (allocate)
    gl_.glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  else
    gl_.glTexSubImage2D(GL_TEXTURE_2D, index, r.left, r.top, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Back to rows as long as the upload is wide, which WriteSurfacePixels and the converted uploads
  // expect.
  gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  textureBytesUploaded_ += uint64_t(w) * uint64_t(h) * 4;
}

// Does ahead of time what the first draw with the texture would do, so that the draw need not wait
// for the upload.
void GlDevice::UploadTexture(IDirect3DTexture9* texture) {
  MakeCurrent();
  FreePending();
  EnsureTexture(texture);
}

// The back buffer is a texture of its own, not the window's buffer, so that it can be drawn to,
// read and blitted like any other target. Its pixels are undefined until the first clear or draw.
GLuint GlDevice::EnsureBackBuffer(IDirect3DSurface9* surface) {
  if (!surface->backendName) {
    D3DSURFACE_DESC d;
    surface->GetDesc(&d);
    GLuint name = 0;
    gl_.glGenTextures(1, &name);
    gl_.glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter expects mip levels; ending the chain at level 0 makes the
    // texture complete.
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(d.Width), GLsizei(d.Height), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     nullptr);
    surface->backendName = name;
    surface->backendAux = kTextureObject;
  }
  return surface->backendName;
}

// D16 gets a plain 16-bit depth buffer; other formats get 24-bit depth with 8 bits of stencil.
// PrepareTarget attaches the stencil part only for D24S8.
GLuint GlDevice::EnsureDepth(IDirect3DSurface9* surface) {
  if (!surface->backendName) {
    D3DSURFACE_DESC d;
    surface->GetDesc(&d);
    GLuint name = 0;
    gl_.glGenRenderbuffers(1, &name);
    gl_.glBindRenderbuffer(GL_RENDERBUFFER, name);
    gl_.glRenderbufferStorage(GL_RENDERBUFFER, d.Format == D3DFMT_D16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8,
                              GLsizei(d.Width), GLsizei(d.Height));
    surface->backendName = name;
    surface->backendAux = kRenderbufferObject;
  }
  return surface->backendName;
}

// Attaches a texture level or the back buffer and leaves the framebuffer bound. False for any
// other surface, with nothing changed.
bool GlDevice::AttachColor(GLuint framebuffer, IDirect3DSurface9* surface) {
  GLuint name = 0;
  GLint level = 0;
  if (IDirect3DTexture9* t = surface->GetContainer()) {
    name = EnsureTexture(t);
    level = GLint(surface->GetLevel());
  } else if (surface->IsBackBuffer()) {
    name = EnsureBackBuffer(surface);
  } else {
    return false;
  }
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, level);
  // The record describes framebuffer_ alone; attaching to the read framebuffer must not disturb
  // it, or PrepareTarget would compare against the wrong object.
  if (framebuffer == framebuffer_) attachedColor_ = name, attachedLevel_ = level;
  return true;
}

// Binds framebuffer_ with the current target and depth surface and sets the viewport. False
// without a target or when GL finds the combination incomplete. Attachments are touched only when
// they differ from the recorded ones, and checked again only after a change.
bool GlDevice::PrepareTarget() {
  IDirect3DSurface9* target = state_.renderTarget;
  if (!target) return false;
  GLuint color = 0;
  GLint level = 0;
  if (IDirect3DTexture9* t = target->GetContainer()) {
    color = EnsureTexture(t);
    level = GLint(target->GetLevel());
    // Set after EnsureTexture, which clears the flag: what is about to be drawn makes the smaller
    // levels stale again.
    if (t->GetLevelCount() > 1) t->mipsStale = true;
  } else {
    color = EnsureBackBuffer(target);
  }
  GLuint depth = state_.depthStencil ? EnsureDepth(state_.depthStencil) : 0;
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (color != attachedColor_ || level != attachedLevel_) {
    gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, level);
    attachedColor_ = color, attachedLevel_ = level;
    framebufferChecked_ = false;
  }
  if (depth != attachedDepth_) {
    // Zeroed, so that without a depth surface the format does not match D24S8 and 0 detaches the
    // old stencil buffer.
    D3DSURFACE_DESC d{};
    if (state_.depthStencil) state_.depthStencil->GetDesc(&d);
    gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  d.Format == D3DFMT_D24S8 ? depth : 0);
    attachedDepth_ = depth;
    framebufferChecked_ = false;
  }
  if (!framebufferChecked_) {
    // A failure is not remembered, so the next call checks again.
    if (gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    framebufferChecked_ = true;
  }
  const D3DVIEWPORT9& vp = state_.viewport;
  // Y goes in without a flip, because targets keep their top row first.
  gl_.glViewport(GLint(vp.X), GLint(vp.Y), GLsizei(vp.Width), GLsizei(vp.Height));
  gl_.glDepthRange(vp.MinZ, vp.MaxZ);
  return true;
}

// Sets its states in full at each draw, so Clear, StretchRect and Present can change masks and
// scissor without putting them back. replaces says that each fragment has alpha 1 under a
// source-alpha blend, where blending would return the source unchanged.
void GlDevice::ApplyState(bool replaces) {
  const DWORD* rs = state_.renderStates;
  if (rs[D3DRS_ALPHABLENDENABLE] && !replaces) {
    gl_.glEnable(GL_BLEND);
    // Without a separate alpha blend, alpha is mixed with the colour's factors and operation.
    bool separate = rs[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
    gl_.glBlendFuncSeparate(BlendFactor(rs[D3DRS_SRCBLEND]), BlendFactor(rs[D3DRS_DESTBLEND]),
                            BlendFactor(separate ? rs[D3DRS_SRCBLENDALPHA] : rs[D3DRS_SRCBLEND]),
                            BlendFactor(separate ? rs[D3DRS_DESTBLENDALPHA] : rs[D3DRS_DESTBLEND]));
    gl_.glBlendEquationSeparate(BlendEquation(rs[D3DRS_BLENDOP]),
                                BlendEquation(separate ? rs[D3DRS_BLENDOPALPHA] : rs[D3DRS_BLENDOP]));
  } else {
    gl_.glDisable(GL_BLEND);
  }
  // Switching the test off in GL stops depth writes too, so the mask needs no care in the other
  // branch.
  if (rs[D3DRS_ZENABLE] && state_.depthStencil) {
    gl_.glEnable(GL_DEPTH_TEST);
    gl_.glDepthFunc(CompareFunc(rs[D3DRS_ZFUNC]));
    gl_.glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
  } else {
    gl_.glDisable(GL_DEPTH_TEST);
  }
  // Rows are stored top first, so the device's clockwise is GL's counter-clockwise.
  if (rs[D3DRS_CULLMODE] == D3DCULL_NONE) {
    gl_.glDisable(GL_CULL_FACE);
  } else {
    gl_.glEnable(GL_CULL_FACE);
    gl_.glFrontFace(GL_CCW);
    // With GL_CCW as front, front faces are the device's clockwise ones. D3DCULL_CCW removes the
    // counter-clockwise ones, which are GL's back faces.
    gl_.glCullFace(rs[D3DRS_CULLMODE] == D3DCULL_CCW ? GL_BACK : GL_FRONT);
  }
  for (int i = 0; i < 6; ++i) {
    // Bit i stands for plane i: a mask of 5 enables distances 0 and 2.
    if (rs[D3DRS_CLIPPLANEENABLE] & (1u << i)) gl_.glEnable(GL_CLIP_DISTANCE0 + i);
    else gl_.glDisable(GL_CLIP_DISTANCE0 + i);
  }
  gl_.glDisable(GL_SCISSOR_TEST);
  gl_.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Binds the textures of both units and brings each unit's sampler object in line with its sampler
// states. An empty slot, or a texture that is not an IDirect3DTexture9, leaves the unit unbound.
void GlDevice::BindTextures(bool) {
  for (int unit = 0; unit < 2; ++unit) {
    auto* t = dynamic_cast<IDirect3DTexture9*>(state_.textures[unit]);
    gl_.glActiveTexture(GL_TEXTURE0 + unit);
    if (!t) {
      gl_.glBindTexture(GL_TEXTURE_2D, 0);
      continue;
    }
    GLuint name = EnsureTexture(t);
    // Needed even after EnsureTexture, which binds only when it has something to create, upload or
    // rebuild.
    gl_.glBindTexture(GL_TEXTURE_2D, name);
    const DWORD* ss = state_.samplerStates[unit];
    bool hasMips = t->GetLevelCount() > 1;
    // The sampler object is left alone while the unit's states are the same, byte for byte.
    // Whether the texture has mip levels is compared as well, because the minifying filter chosen
    // below depends on it.
    if (samplerApplied_[unit] && std::memcmp(appliedSampler_[unit], ss, sizeof appliedSampler_[unit]) == 0 &&
        appliedMips_[unit] == hasMips) {
      gl_.glBindSampler(GLuint(unit), samplers_[unit]);
      continue;
    }
    std::memcpy(appliedSampler_[unit], ss, sizeof appliedSampler_[unit]);
    samplerApplied_[unit] = true;
    appliedMips_[unit] = hasMips;
    // A single-level texture gets a filter without mip levels whatever the state asks for. With
    // several levels, linear minifying and point between levels give GL_LINEAR_MIPMAP_NEAREST.
    bool mips = ss[D3DSAMP_MIPFILTER] != D3DTEXF_NONE && t->GetLevelCount() > 1;
    // The comparison also takes the anisotropic filter, which is numbered above linear, as linear;
    // its extra samples are set further down.
    bool linearMin = ss[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR;
    bool linearMip = ss[D3DSAMP_MIPFILTER] >= D3DTEXF_LINEAR;
    GLenum minFilter = !mips ? (linearMin ? GL_LINEAR : GL_NEAREST)
                             : linearMin ? (linearMip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                                         : (linearMip ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    GLuint sampler = samplers_[unit];
    gl_.glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
    gl_.glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, ss[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    gl_.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GLint(WrapMode(ss[D3DSAMP_ADDRESSU])));
    gl_.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GLint(WrapMode(ss[D3DSAMP_ADDRESSV])));
    float bias;
    // The state holds the bits of a float in a DWORD, so they are copied, not converted.
    std::memcpy(&bias, &ss[D3DSAMP_MIPMAPLODBIAS], sizeof bias);
    gl_.glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, bias);
    if (anisotropy_) {
      bool aniso = ss[D3DSAMP_MINFILTER] == D3DTEXF_ANISOTROPIC;
      // A request for 16 with a limit of 8 gives 8, and 0 gives 1, the lowest value GL accepts.
      DWORD level = std::clamp<DWORD>(ss[D3DSAMP_MAXANISOTROPY], 1, maxAnisotropy_);
      gl_.glSamplerParameterf(sampler, kMaxAnisotropy, aniso ? float(level) : 1.0f);
    }
    gl_.glBindSampler(GLuint(unit), sampler);
  }
  // Uploads elsewhere bind to whichever unit is active; leaving unit 0 active keeps that
  // predictable.
  gl_.glActiveTexture(GL_TEXTURE0);
}

// Sends the whole fixed-function state to the program in use, be it the general one, a variant or
// an effect's. The program must already be current, since glUniform acts on that one.
void GlDevice::SetFixedUniforms(const FixedProgram& p, bool) {
  // GL_TRUE because the matrices lie in memory row by row, while GL reads columns by default.
  gl_.glUniformMatrix4fv(p.world, 1, GL_TRUE, &state_.world.m[0][0]);
  D3DXMATRIX vp = state_.view * state_.projection;
  gl_.glUniformMatrix4fv(p.viewProjection, 1, GL_TRUE, &vp.m[0][0]);
  // Programs that write clip distances get zero planes for the switched-off ones: a driver may cut
  // by every distance the vertex shader writes, enabled or not (llvmpipe does), and the stored
  // planes stay behind after clipping is switched off.
  float planes[6][4] = {};
  for (int i = 0; i < 6; ++i)
    if (state_.renderStates[D3DRS_CLIPPLANEENABLE] & (1u << i))
      std::memcpy(planes[i], state_.clipPlanes[i], sizeof planes[i]);
  gl_.glUniform4fv(p.clipPlanes, 6, &planes[0][0]);
  const D3DVIEWPORT9& v = state_.viewport;
  // Clip space is 2 units wide, so 1 / width is half a pixel: at 800 pixels, 1/800 x 400 = 0.5.
  // This makes up for Direct3D 9 placing pixel centres on whole coordinates and GL on halves. An
  // empty viewport gives 0 instead of a division by zero.
  gl_.glUniform2f(p.pixelShift, v.Width ? 1.0f / float(v.Width) : 0.0f, v.Height ? 1.0f / float(v.Height) : 0.0f);
  // Sampler uniforms hold unit numbers, the same two that BindTextures fills.
  gl_.glUniform1i(p.texture0, 0);
  gl_.glUniform1i(p.texture1, 1);
  gl_.glUniform1i(p.hasTexture0, state_.textures[0] ? 1 : 0);
  gl_.glUniform1i(p.hasTexture1, state_.textures[1] ? 1 : 0);
  GLint color[8], alpha[8];
  float constants[8];
  for (int s = 0; s < 2; ++s) {
    const DWORD* ts = state_.stageStates[s];
    // Four integers a stage, so stage 1 starts at element 4 and each stage arrives as one ivec4.
    color[s * 4 + 0] = GLint(ts[D3DTSS_COLOROP]);
    color[s * 4 + 1] = GLint(ts[D3DTSS_COLORARG1]);
    color[s * 4 + 2] = GLint(ts[D3DTSS_COLORARG2]);
    color[s * 4 + 3] = GLint(ts[D3DTSS_COLORARG0]);
    alpha[s * 4 + 0] = GLint(ts[D3DTSS_ALPHAOP]);
    alpha[s * 4 + 1] = GLint(ts[D3DTSS_ALPHAARG1]);
    alpha[s * 4 + 2] = GLint(ts[D3DTSS_ALPHAARG2]);
    alpha[s * 4 + 3] = GLint(ts[D3DTSS_ALPHAARG0]);
    ColorToFloats(ts[D3DTSS_CONSTANT], &constants[s * 4]);
  }
  gl_.glUniform4iv(p.colorStage, 2, color);
  gl_.glUniform4iv(p.alphaStage, 2, alpha);
  gl_.glUniform4fv(p.constant, 2, constants);
  float factor[4];
  ColorToFloats(state_.renderStates[D3DRS_TEXTUREFACTOR], factor);
  gl_.glUniform4fv(p.textureFactor, 1, factor);
  gl_.glUniform1i(p.alphaTest, state_.renderStates[D3DRS_ALPHATESTENABLE] ? 1 : 0);
  gl_.glUniform1i(p.alphaFunc, GLint(state_.renderStates[D3DRS_ALPHAFUNC]));
  // Only the low 8 bits count, as in the test Draw makes with AlphaTestPasses.
  gl_.glUniform1f(p.alphaRef, float(state_.renderStates[D3DRS_ALPHAREF] & 255));
}

// Makes sure at least the first `bytes` bytes are in the GL buffer and leaves it bound to target.
// uploadedBytes remembers how far the current content has been sent: if one draw needed 2400 bytes
// and the next needs 3600, only the 1200 after offset 2400 are sent.
void GlDevice::UploadBuffer(IDirect3DBufferBase9* buffer, GLenum target, UINT bytes) {
  if (!buffer->backendName) {
    GLuint name = 0;
    gl_.glGenBuffers(1, &name);
    buffer->backendName = name;
    buffer->backendAux = kBufferObject;
    buffer->uploadedVersion = 0;
  }
  gl_.glBindBuffer(target, buffer->backendName);
  if (buffer->uploadedVersion != buffer->ContentVersion()) {
    // New storage without data: the driver can hand out fresh memory while earlier draws still
    // read the old, instead of waiting for them.
    gl_.glBufferData(target, buffer->Length(), nullptr,
                     (buffer->GetUsage() & D3DUSAGE_DYNAMIC) ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    buffer->uploadedVersion = buffer->ContentVersion();
    buffer->uploadedBytes = 0;
  }
  if (bytes > buffer->Length()) bytes = buffer->Length();
  if (bytes > buffer->uploadedBytes) {
    gl_.glBufferSubData(target, buffer->uploadedBytes, bytes - buffer->uploadedBytes,
                        buffer->Bytes() + buffer->uploadedBytes);
    buffer->uploadedBytes = bytes;
  }
}

// Describes position, colour and texture coordinate at bytes 0, 12 and 16 of a vertex. The
// pointers are offsets into the buffer bound to GL_ARRAY_BUFFER, so that buffer and the vertex
// array must be bound first.
void GlDevice::SetVertexLayout(UINT stride, size_t offset) {
  gl_.glEnableVertexAttribArray(0);
  gl_.glEnableVertexAttribArray(1);
  gl_.glEnableVertexAttribArray(2);
  gl_.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, GLsizei(stride), reinterpret_cast<void*>(offset));
  // GL_BGRA as the size makes GL reorder the colour's B, G, R, A bytes, so the shader receives red
  // first.
  gl_.glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, GLsizei(stride),
                            reinterpret_cast<void*>(offset + 12));
  gl_.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, GLsizei(stride), reinterpret_cast<void*>(offset + 16));
}

// The common path of the three draw calls. A non-null userVertices is drawn from the caller's
// memory; otherwise the bound stream is used, through the bound indices if indexed is set. D3D_OK
// also comes back when there is nothing to draw or the draw is skipped.
HRESULT GlDevice::Draw(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* userVertices, UINT userStride,
                       UINT startVertex, bool indexed, INT baseVertex, UINT startIndex) {
  MakeCurrent();
  FreePending();
  if (!inScene_ || state_.fvf != kVertexFormat) return D3DERR_INVALIDCALL;
  if (primitiveCount == 0) return D3D_OK;
  if (DropsUnseenFrameWork()) {
    // Used all the same: what a skipping run draws is not packed.
    for (IDirect3DBaseTexture9* used : state_.textures)
      if (used) used->lastUsedFrame.store(frame_);
    return D3D_OK;
  }
  const UINT count = VertexCount(type, primitiveCount);
  IDirect3DVertexBuffer9* vb = state_.stream;
  IDirect3DIndexBuffer9* ib = state_.indices;
  if (!userVertices) {
    if (!vb || vb->IsLocked() || state_.streamStride < kVertexSize) return D3DERR_INVALIDCALL;
    // Indices are 16 bits wide: two listed triangles from index 6 need (6 + 6) x 2 = 24 bytes.
    if (indexed && (!ib || ib->IsLocked() || (startIndex + count) * 2 > ib->Length())) return D3DERR_INVALIDCALL;
  }
  // A view of the vertices for the checks made on the CPU; it points into the caller's memory or
  // the buffers and copies nothing.
  DrawVertices vertices;
  vertices.count = count;
  if (userVertices) {
    vertices.bytes = static_cast<const uint8_t*>(userVertices);
    vertices.length = size_t(count) * userStride;
    vertices.stride = userStride;
  } else {
    // Keeps the pointer inside the buffer when the offset lies past its end. The length is then 0
    // and At finds no vertex.
    const size_t offset = std::min<size_t>(state_.streamOffset, vb->Length());
    vertices.bytes = vb->Bytes() + offset;
    vertices.length = vb->Length() - offset;
    vertices.stride = state_.streamStride;
    if (indexed) {
      vertices.indices = reinterpret_cast<const uint16_t*>(ib->Bytes()) + startIndex;
      vertices.base = baseVertex;
    } else {
      vertices.first = startVertex;
    }
  }
  // Under a source-alpha blend a draw whose every fragment has alpha 0 changes nothing: it is not
  // sent. One whose every fragment has alpha 1 replaces what it covers: it is drawn unblended.
  const bool usesEffect = state_.effect != nullptr;
  bool replaces = false;
  uint8_t lowest = 0, highest = 255;
  // Effects are left out because their shaders may compute any alpha. The blend states are tested
  // first, so the vertices are read only when the answer matters.
  if (!usesEffect && BlendsBySourceAlpha() && AlphaRange(vertices, &lowest, &highest)) {
    const FragmentAlpha alpha = FixedFragmentAlpha(lowest, highest);
    if (alpha == FragmentAlpha::Zero) return D3D_OK;
    // The alpha test then passes every fragment or none; a test that passes none is left to run.
    replaces = alpha == FragmentAlpha::One && (!state_.renderStates[D3DRS_ALPHATESTENABLE] ||
                                               AlphaTestPasses(state_.renderStates[D3DRS_ALPHAFUNC],
                                                               state_.renderStates[D3DRS_ALPHAREF] & 255, 255));
  }
  // The target comes before the textures: readying it may bind a texture to the active unit, which
  // BindTextures then puts right.
  if (!PrepareTarget()) return D3DERR_INVALIDCALL;
  ApplyState(replaces);
  BindTextures(usesEffect);

  const FixedProgram* fixed = nullptr;
  GlEffect* effect = static_cast<GlEffect*>(state_.effect);
  const GlEffect::Program* program = nullptr;
  if (effect && state_.technique >= 0 && size_t(state_.technique) < effect->programs.size()) {
    GlEffect::Program& p = effect->programs[state_.technique];
    // tried keeps a technique that failed to build from being compiled again at each draw.
    if (p.shaded && !p.tried) BuildTechnique(*effect, size_t(state_.technique));
    if (p.program) {
      program = &p;
      fixed = &program->fixed;
    }
  }
  // Reached without an effect, with a technique that is fixed in both stages, or when its program
  // did not build.
  if (!fixed) fixed = FixedFor(replaces);
  gl_.glUseProgram(fixed->program);
  // Sent for effects as well, because a technique may leave one of its stages to the fixed
  // function.
  SetFixedUniforms(*fixed, true);
  if (program) {
    const EffectDescription& d = effect->Description();
    for (size_t i = 0; i < d.parameters.size(); ++i) {
      GLint at = program->parameters[i];
      if (at < 0) continue;
      const float* v = effect->Values(int(i));
      switch (d.parameters[i].type) {
        case EffectDescription::Type::Float: gl_.glUniform1f(at, v[0]); break;
        case EffectDescription::Type::Int: gl_.glUniform1i(at, GLint(v[0])); break;
        case EffectDescription::Type::Matrix: gl_.glUniformMatrix4fv(at, 1, GL_TRUE, v); break;
        case EffectDescription::Type::Texture: {
          // Finds the unit named by the @sampler line for this texture, where BeginPass bound it.
          // Without such a line it is 0.
          GLint unit = 0;
          for (const auto& s : d.samplers)
            if (s.texture == d.parameters[i].name) unit = GLint(s.unit);
          gl_.glUniform1i(at, unit);
          break;
        }
      }
    }
  }

  // Has to precede SetVertexLayout and the index upload: attribute settings and the element buffer
  // binding are stored in the vertex array.
  gl_.glBindVertexArray(vao_);
  // Around the GL draw call alone, so the observer's queries count what the draw shades.
  struct Observed {
    GlDrawObserver* observer;
    GlDrawSummary summary;
    // The constructor and destructor bracket the rest of Draw, so AfterDraw is called on each of
    // the returns below.
    Observed(GlDrawObserver* o, const GlDrawSummary& s) : observer(o), summary(s) {
      if (observer) observer->BeforeDraw();
    }
    ~Observed() {
      if (observer) observer->AfterDraw(summary);
    }
  };
  GlDrawSummary summary{type, count, state_.textures[0], program != nullptr, state_.renderTarget != backBuffer_};
  summary.blended = state_.renderStates[D3DRS_ALPHABLENDENABLE] && !replaces;
  // Only for an observer, since it transforms each vertex on the CPU.
  if (drawObserver_) MeasureDraw(summary, vertices);
  Observed observed(drawObserver_, summary);
  if (userVertices) {
    gl_.glBindBuffer(GL_ARRAY_BUFFER, userVbo_);
    gl_.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count) * userStride, userVertices, GL_STREAM_DRAW);
    SetVertexLayout(userStride, 0);
    gl_.glDrawArrays(PrimitiveMode(type), 0, GLsizei(count));
    return D3D_OK;
  }
  const UINT stride = state_.streamStride;
  if (!indexed) {
    // Counted from the start of the buffer to the last vertex used: offset 0, start 4, count 6 and
    // stride 24 give 240 bytes.
    UploadBuffer(vb, GL_ARRAY_BUFFER, state_.streamOffset + (startVertex + count) * stride);
    SetVertexLayout(stride, state_.streamOffset);
    gl_.glDrawArrays(PrimitiveMode(type), GLint(startVertex), GLsizei(count));
    return D3D_OK;
  }
  // Only the vertices the indices can reach are sent: the dynamic buffer is refilled every batch.
  UINT highestIndex = 0;
  for (UINT i = 0; i < count; ++i) highestIndex = std::max<UINT>(highestIndex, vertices.indices[i]);
  // A highest index of 9 with base 20 reaches vertex 29, so 30 vertices are needed: 720 bytes at a
  // stride of 24.
  UploadBuffer(vb, GL_ARRAY_BUFFER, state_.streamOffset + UINT(INT(highestIndex + 1) + baseVertex) * stride);
  SetVertexLayout(stride, state_.streamOffset);
  UploadBuffer(ib, GL_ELEMENT_ARRAY_BUFFER, ib->Length());
  // GL takes the start as a byte offset into the element buffer: index 6 is byte 12.
  if (baseVertex == 0)
    gl_.glDrawElements(PrimitiveMode(type), GLsizei(count), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(size_t(startIndex) * 2));
  else
    gl_.glDrawElementsBaseVertex(PrimitiveMode(type), GLsizei(count), GL_UNSIGNED_SHORT,
                                 reinterpret_cast<void*>(size_t(startIndex) * 2), baseVertex);
  return D3D_OK;
}

// Resolves the i-th vertex of the draw, through the indices if there are any, or returns null when
// it does not lie wholly inside the data. The sum is made in 64 bits, so a negative base gives a
// negative position and not a wrapped one. With stride 24 and length 240, vertex 9 is found and 10
// is not.
const uint8_t* GlDevice::DrawVertices::At(UINT i) const {
  const int64_t at = indices ? int64_t(indices[i]) + base : int64_t(first) + i;
  if (at < 0 || uint64_t(at + 1) * stride > length) return nullptr;
  return bytes + size_t(at) * stride;
}

// Interpolation keeps a fragment's diffuse alpha between those of its vertices, so their lowest
// and highest bound the whole draw. False, with the outputs untouched, as soon as a vertex lies
// outside the data; Draw then blends as usual.
bool GlDevice::AlphaRange(const DrawVertices& vertices, uint8_t* lowest, uint8_t* highest) {
  uint8_t low = 255, high = 0;
  for (UINT i = 0; i < vertices.count; ++i) {
    const uint8_t* v = vertices.At(i);
    if (!v) return false;
    const uint8_t alpha = v[15];  // the diffuse colour's alpha: B, G, R, A bytes after the position
    low = std::min(low, alpha), high = std::max(high, alpha);
  }
  *lowest = low, *highest = high;
  return true;
}

// Fills in the screen rectangle and the alpha range of the draw for the observer. Vertices outside
// the data are passed over.
void GlDevice::MeasureDraw(GlDrawSummary& summary, const DrawVertices& vertices) const {
  const D3DXMATRIX all = state_.world * state_.view * state_.projection;
  const D3DVIEWPORT9& vp = state_.viewport;
  // The limits start inside out, so the first vertex sets all four. They stay that way if no
  // vertex could be read.
  float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
  for (UINT i = 0; i < vertices.count; ++i) {
    const uint8_t* v = vertices.At(i);
    if (!v) continue;
    D3DXVECTOR3 p, out;
    std::memcpy(&p, v, sizeof p);
    D3DXVec3TransformCoord(&out, &p, &all);
    // Maps -1..1 to the viewport: with X 0 and a width of 800, 0 lands on 400. The line for y
    // subtracts from 1 because clip space points up and rows count down.
    const float x = float(vp.X) + (out.x + 1) * 0.5f * float(vp.Width);
    const float y = float(vp.Y) + (1 - out.y) * 0.5f * float(vp.Height);
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    summary.minAlpha = std::min(summary.minAlpha, v[15]);
    summary.maxAlpha = std::max(summary.maxAlpha, v[15]);
  }
  summary.bounds[0] = left, summary.bounds[1] = top, summary.bounds[2] = right, summary.bounds[3] = bottom;
}

// True only for source x alpha + target x (1 - alpha), in both colour and alpha. With this blend
// alone does alpha 0 keep the target and alpha 1 replace it, which is what Draw's shortcuts build
// on.
bool GlDevice::BlendsBySourceAlpha() const {
  const DWORD* rs = state_.renderStates;
  if (!rs[D3DRS_ALPHABLENDENABLE] || rs[D3DRS_SRCBLEND] != D3DBLEND_SRCALPHA ||
      rs[D3DRS_DESTBLEND] != D3DBLEND_INVSRCALPHA || rs[D3DRS_BLENDOP] != D3DBLENDOP_ADD)
    return false;
  // The target's alpha mixes by the same factors unless a separate alpha blend says otherwise.
  return !rs[D3DRS_SEPARATEALPHABLENDENABLE] ||
         (rs[D3DRS_SRCBLENDALPHA] == D3DBLEND_SRCALPHA && rs[D3DRS_DESTBLENDALPHA] == D3DBLEND_INVSRCALPHA &&
          rs[D3DRS_BLENDOPALPHA] == D3DBLENDOP_ADD);
}

// Follows alpha through the two stages knowing only three answers: Zero, One, or Any when it
// cannot tell. A diffuse alpha of 0 modulated with any texture gives Zero; 255 modulated with an
// opaque texture gives One. Any costs no more than an ordinary blended draw, so doubtful cases
// must end there.
GlDevice::FragmentAlpha GlDevice::FixedFragmentAlpha(uint8_t lowest, uint8_t highest) {
  using A = FragmentAlpha;
  const A diffuse = highest == 0 ? A::Zero : lowest == 255 ? A::One : A::Any;
  // An argument's alpha as the stage reads it.
  auto argument = [&](int stage, DWORD arg, A current) {
    if (arg & 16) return A::Any;  // complemented
    // The low three bits name the source; the higher ones are modifiers.
    switch (arg & 7) {
      case D3DTA_DIFFUSE: return diffuse;
      case D3DTA_CURRENT: return current;
      case D3DTA_TEXTURE: {
        if (!state_.textures[stage]) return A::One;  // the stage reads white
        // A texture of another type fails the cast and counts as Any.
        auto* t = dynamic_cast<IDirect3DTexture9*>(state_.textures[stage]);
        return t && IsOpaque(t) ? A::One : A::Any;
      }
      case D3DTA_TFACTOR: {
        const DWORD a = state_.renderStates[D3DRS_TEXTUREFACTOR] >> 24;
        return a == 255 ? A::One : a == 0 ? A::Zero : A::Any;
      }
      case D3DTA_CONSTANT: {
        const DWORD a = state_.stageStates[stage][D3DTSS_CONSTANT] >> 24;
        return a == 255 ? A::One : a == 0 ? A::Zero : A::Any;
      }
      default: return A::Any;
    }
  };
  A current = diffuse;
  for (int stage = 0; stage < 2; ++stage) {
    const DWORD* ts = state_.stageStates[stage];
    // The fixed program stops at the first stage whose colour operation is off.
    if (ts[D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
    const A a1 = argument(stage, ts[D3DTSS_ALPHAARG1], current), a2 = argument(stage, ts[D3DTSS_ALPHAARG2], current);
    switch (ts[D3DTSS_ALPHAOP]) {
      // Leaves only the switch: with its alpha operation off, a stage passes the current alpha on.
      case D3DTOP_DISABLE: break;
      case D3DTOP_SELECTARG1: current = a1; break;
      case D3DTOP_SELECTARG2: current = a2; break;
      case D3DTOP_MODULATE:
      case D3DTOP_MODULATE2X:
      case D3DTOP_MODULATE4X:
        // A product is 0 with either factor 0; the scaled ones are clamped, so 1 stays 1.
        current = a1 == A::Zero || a2 == A::Zero ? A::Zero : a1 == A::One && a2 == A::One ? A::One : A::Any;
        break;
      default: current = A::Any; break;
    }
  }
  return current;
}

// Tells whether each pixel of each level has alpha 255; all levels count, since a draw may sample
// any of them. The answer is cached by content version. A locked texture is answered with false
// and not cached, as its pixels may be changing, and so is A4R4G4B4, which is not examined.
bool GlDevice::IsOpaque(IDirect3DTexture9* texture) {
  if (!HasAlpha(texture->GetFormat())) return true;
  if (texture->GetFormat() != D3DFMT_A8R8G8B8 || texture->AnyLevelLocked()) return false;
  const uint64_t version = texture->ContentVersion();
  auto found = opacity_.find(texture);
  if (found != opacity_.end() && found->second.version == version) return found->second.opaque;
  bool opaque = true;
  for (UINT i = 0; i < texture->GetLevelCount() && opaque; ++i) {
    IDirect3DSurface9* level = texture->Level(i);
    // Pixels kept only in the GL (a render target's) are not known here.
    if (!level->HasMemory()) {
      opaque = false;
      break;
    }
    D3DSURFACE_DESC d;
    level->GetDesc(&d);
    const uint8_t* p = level->Memory();
    if (!p) {
      opaque = false;
      break;
    }
    const size_t pixels = size_t(d.Width) * d.Height;
    // Treats the level as one run of 4-byte pixels, B, G, R, A, so byte 3 is alpha. Stops at the
    // first pixel that is not opaque.
    for (size_t k = 0; k < pixels && opaque; ++k) opaque = p[k * 4 + 3] == 255;
  }
  // Filed under the version read before the scan, so a write made meanwhile leads to a new scan.
  opacity_[texture] = Opacity{version, opaque};
  return opaque;
}

HRESULT GlDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
  return Draw(type, primitiveCount, nullptr, 0, startVertex, false, 0, 0);
}

// The caller's index range and vertex count are not used: Draw reads the indices and finds the
// highest itself.
HRESULT GlDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT, UINT, UINT startIndex,
                                       UINT primitiveCount) {
  return Draw(type, primitiveCount, nullptr, 0, 0, true, baseVertex, startIndex);
}

HRESULT GlDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) {
  if (!vertices || stride < kVertexSize) return D3DERR_INVALIDCALL;
  HRESULT hr = Draw(type, primitiveCount, vertices, stride, 0, false, 0, 0);
  // Direct3D leaves stream 0 unbound after a draw from user memory, so a caller has to set its
  // stream again here too.
  DeviceBase::SetStreamSource(0, nullptr, 0, 0);
  return hr;
}

void GlDevice::BindRenderTargetFramebuffer() {
  MakeCurrent();
  PrepareTarget();
}

// Clears rectangle by rectangle through the scissor, because glClear takes no rectangle of its
// own. ClearRects has already cut them to the target.
HRESULT GlDevice::Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD) {
  MakeCurrent();
  FreePending();
  if ((flags & D3DCLEAR_ZBUFFER) && !state_.depthStencil) return D3DERR_INVALIDCALL;
  if (DropsUnseenFrameWork()) return D3D_OK;
  if (!PrepareTarget()) return D3DERR_INVALIDCALL;
  GLbitfield bits = 0;
  if (flags & D3DCLEAR_TARGET) bits |= GL_COLOR_BUFFER_BIT;
  if (flags & D3DCLEAR_ZBUFFER) bits |= GL_DEPTH_BUFFER_BIT;
  float c[4];
  ColorToFloats(color, c);
  gl_.glClearColor(c[0], c[1], c[2], c[3]);
  gl_.glClearDepth(z);
  // glClear obeys the write masks, and a draw may have left depth writes off: without these two
  // lines the depth clear could do nothing.
  gl_.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_.glDepthMask(GL_TRUE);
  gl_.glEnable(GL_SCISSOR_TEST);
  for (const RECT& r : ClearRects(count, rects)) {
    gl_.glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
    gl_.glClear(bits);
  }
  gl_.glDisable(GL_SCISSOR_TEST);
  return D3D_OK;
}

// Copies with a GL blit when both surfaces live only in the GL; other pairs go to the base class,
// which copies in memory. The current target is attached again at the end.
HRESULT GlDevice::StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                              const RECT* destRect, D3DTEXTUREFILTERTYPE filter) {
  RECT from, to;
  if (!CopyRects(source, sourceRect, dest, destRect, from, to)) return D3DERR_INVALIDCALL;
  const auto onGl = [](IDirect3DSurface9* s) { return !s->HasMemory() && (s->GetContainer() || s->IsBackBuffer()); };
  if (!onGl(source) || !onGl(dest)) return DeviceBase::StretchRect(source, &from, dest, &to, filter);
  MakeCurrent();
  FreePending();
  // Only a copy into the current target belongs to the frame being judged; copies into other
  // surfaces are always made.
  if (dest == state_.renderTarget && DropsUnseenFrameWork()) return D3D_OK;
  if (!AttachColor(readFramebuffer_, source)) return D3DERR_INVALIDCALL;
  if (!AttachColor(framebuffer_, dest)) {
    PrepareTarget();
    return D3DERR_INVALIDCALL;
  }
  // framebuffer_ now holds dest beside the old depth buffer, a pair not yet checked. AttachColor
  // has recorded dest, so PrepareTarget sees the difference and puts the real target back.
  framebufferChecked_ = false;
  if (IDirect3DTexture9* t = dest->GetContainer(); t && t->GetLevelCount() > 1) t->mipsStale = true;
  gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
  gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  // A blit is cut by the scissor and filtered by the colour mask, so both are opened first.
  gl_.glDisable(GL_SCISSOR_TEST);
  gl_.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Every colour surface keeps its rows top first, so the rectangles carry over as they are; at one
  // size the software rasteriser copies the rows instead of shading them.
  const bool same = from.right - from.left == to.right - to.left && from.bottom - from.top == to.bottom - to.top;
  gl_.glBlitFramebuffer(from.left, from.top, from.right, from.bottom, to.left, to.top, to.right, to.bottom,
                        GL_COLOR_BUFFER_BIT, same || filter <= D3DTEXF_POINT ? GL_NEAREST : GL_LINEAR);
  gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (state_.renderTarget) PrepareTarget();
  return D3D_OK;
}

// Ends the frame and shows the back buffer, scaled if source and dest differ in size. Refused
// between BeginScene and EndScene.
HRESULT GlDevice::Present(const RECT* source, const RECT* dest, HWND, const void*) {
  MakeCurrent();
  FreePending();
  if (inScene_) return D3DERR_INVALIDCALL;
  // Counts each accepted present, shown or not, so the idle time of textures runs on while frames
  // are skipped.
  ++frame_;
  PackIdleTextures();
  // A frame that was not drawn whole is not shown; the window keeps its last picture.
  if (!EndFrame()) return D3D_OK;
  if (drawObserver_) drawObserver_->BeforePresent();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  RECT src = source ? *source : RECT{0, 0, LONG(parameters_.BackBufferWidth), LONG(parameters_.BackBufferHeight)};
  RECT dst = dest ? *dest : RECT{0, 0, w, h};
  // Framebuffer 0 is the window. It is cleared to black first, so parts outside dest do not show
  // old pixels.
  gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_.glDisable(GL_SCISSOR_TEST);
  gl_.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_.glClearColor(0, 0, 0, 1);
  gl_.glClear(GL_COLOR_BUFFER_BIT);
  gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
  gl_.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, EnsureBackBuffer(backBuffer_), 0);
  // At equal size, nearest copies the pixels unchanged. In the blit the top edge goes to h -
  // dst.top: in a window 600 high, rows 0 to 600 land on 600 down to 0, which turns the picture
  // over.
  bool same = src.right - src.left == dst.right - dst.left && src.bottom - src.top == dst.bottom - dst.top;
  // Rows are stored top first; the window's rows count from the bottom.
  gl_.glBlitFramebuffer(src.left, src.top, src.right, src.bottom, dst.left, h - dst.top, dst.right, h - dst.bottom,
                        GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(window_);
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return D3D_OK;
}

// ResetCommon decides whether the reset may happen. On success the caller's structure receives the
// parameters now in force.
HRESULT GlDevice::Reset(D3DPRESENT_PARAMETERS* parameters) {
  if (!parameters) return D3DERR_INVALIDCALL;
  MakeCurrent();
  FreePending();
  HRESULT hr = ResetCommon(*parameters);
  if (FAILED(hr)) return hr;
  *parameters = parameters_;
  // The implicit surfaces were replaced, and GL may reuse their names; a fresh start makes
  // PrepareTarget attach again.
  attachedColor_ = 0, attachedLevel_ = -1, attachedDepth_ = 0;
  framebufferChecked_ = false;
  ApplyPresentationInterval();
  return D3D_OK;
}

// Puts the driver's limits in place of the base values. The texture size stays as the base gave it
// if GL reported none.
HRESULT GlDevice::GetDeviceCaps(D3DCAPS9* caps) {
  HRESULT hr = DeviceBase::GetDeviceCaps(caps);
  if (SUCCEEDED(hr)) {
    if (maxTextureSize_ > 0)
      caps->MaxTextureWidth = caps->MaxTextureHeight = caps->MaxTextureAspectRatio = DWORD(maxTextureSize_);
    caps->MaxAnisotropy = maxAnisotropy_;
  }
  return hr;
}

// Writes the rectangle as B, G, R, A rows without gaps, top row first. Surfaces without memory
// hold their channels in true order, unlike uploaded pictures (see EnsureTexture), so GL_BGRA
// yields the right bytes.
HRESULT GlDevice::ReadSurfacePixels(IDirect3DSurface9* surface, const RECT& rect, uint8_t* bgra) {
  if (surface->HasMemory()) return DeviceBase::ReadSurfacePixels(surface, rect, bgra);
  MakeCurrent();
  if (!AttachColor(readFramebuffer_, surface)) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC d;
  surface->GetDesc(&d);
  gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
  gl_.glReadPixels(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, GL_BGRA, GL_UNSIGNED_BYTE,
                   bgra);
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The GL stores alpha for these formats too, and drawing may have left any value in it; the
  // device's format says opaque.
  if (!HasAlpha(d.Format)) {
    size_t n = size_t(rect.right - rect.left) * size_t(rect.bottom - rect.top);
    for (size_t i = 0; i < n; ++i) bgra[i * 4 + 3] = 255;
  }
  return D3D_OK;
}

// Takes B, G, R, A rows without gaps. Getting the name first also makes the storage, without which
// glTexSubImage2D has nothing to write to.
HRESULT GlDevice::WriteSurfacePixels(IDirect3DSurface9* surface, const RECT& rect, const uint8_t* bgra) {
  if (surface->HasMemory()) return DeviceBase::WriteSurfacePixels(surface, rect, bgra);
  MakeCurrent();
  GLuint name = 0;
  GLint level = 0;
  if (IDirect3DTexture9* t = surface->GetContainer()) {
    name = EnsureTexture(t);
    level = GLint(surface->GetLevel());
  } else if (surface->IsBackBuffer()) {
    name = EnsureBackBuffer(surface);
  } else {
    return D3DERR_INVALIDCALL;
  }
  gl_.glBindTexture(GL_TEXTURE_2D, name);
  gl_.glTexSubImage2D(GL_TEXTURE_2D, level, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                      GL_BGRA, GL_UNSIGNED_BYTE, bgra);
  return D3D_OK;
}

// *out is null on any failure after the first check, and *errors, if asked for, receives the
// message. source needs no terminator, as length bounds it.
HRESULT GlDevice::CreateEffect(const char* source, UINT length, ID3DXEffect** out, ID3DXBuffer** errors) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  EffectDescription description;
  std::string error;
  if (!ParseEffectText(std::string_view(source, length), &description, &error)) {
    if (errors) *errors = new ID3DXBuffer(error);
    return D3DXERR_INVALIDDATA;
  }
  MakeCurrent();
  auto* effect = new GlEffect(this, description);
  for (const auto& technique : description.techniques) {
    GlEffect::Program p;
    p.shaded = technique.vertex != "fixed" || technique.pixel != "fixed";
    if (p.shaded) {
      // Built once to refuse a broken effect here, then let go until a draw needs it.
      std::string log;
      GLuint check = BuildProgram(EffectVertexSource(description, technique),
                                  EffectFragmentSource(description, technique), &log);
      if (!check) {
        if (errors) *errors = new ID3DXBuffer("technique " + technique.name + ": " + log);
        // Drops the half-made effect, and with it the device reference its base class took.
        effect->Release();
        return D3DXERR_INVALIDDATA;
      }
      gl_.glDeleteProgram(check);
    }
    // One entry per technique in the description's order, since Draw indexes the list with the
    // device's technique number.
    effect->programs.push_back(std::move(p));
  }
  *out = effect;
  return D3D_OK;
}

// Builds the program of one technique at its first draw and looks up its uniforms. Needs the
// context current, which Draw has seen to.
void GlDevice::BuildTechnique(GlEffect& effect, size_t index) {
  const EffectDescription& description = effect.Description();
  const EffectDescription::Technique& technique = description.techniques[index];
  GlEffect::Program& p = effect.programs[index];
  p.tried = true;
  std::string log;
  p.program = BuildProgram(EffectVertexSource(description, technique), EffectFragmentSource(description, technique),
                           &log);
  if (!p.program) {
    // It built when the effect was made: the fixed program draws instead.
    SDL_Log("GlDevice: technique %s failed: %s", technique.name.c_str(), log.c_str());
    return;
  }
  // Draw takes the program name from the fixed part, so it is repeated there. The object is still
  // deleted only once, through p.program.
  p.fixed.program = p.program;
  LocateFixedUniforms(p.fixed);
  // Entries of -1 are kept, so that a parameter's number is also its place in this list.
  for (const auto& parameter : description.parameters)
    p.parameters.push_back(gl_.glGetUniformLocation(p.program, parameter.name.c_str()));
}

// The OpenGL Direct3D object: one adapter per SDL display.
class GlDirect3D : public IDirect3D9 {
 public:
  GlDirect3D() = default;
  // The static flag is shared by all instances, so the library is loaded by the first one that
  // starts.
  bool Start() {
    started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The GL library is loaded once and kept: windows come and go, the driver's own state stays.
    static bool libraryLoaded = false;
    if (started_ && !libraryLoaded) libraryLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    return started_;
  }
  // The video subsystem stays up once started: the GL driver keeps state of its own for the whole
  // process, and the window layer shuts SDL down at exit.
  ~GlDirect3D() override = default;
  UINT GetAdapterCount() override {
    int n = SDL_GetNumVideoDisplays();
    // At least one adapter is reported even when SDL finds no display or fails.
    return n > 0 ? UINT(n) : 1;
  }
  HRESULT GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER9* id) override {
    if (!id || adapter >= GetAdapterCount()) return D3DERR_INVALIDCALL;
    *id = D3DADAPTER_IDENTIFIER9{};
    std::snprintf(id->DeviceName, sizeof id->DeviceName, "display %u", adapter + 1);
    const char* name = SDL_GetDisplayName(int(adapter));
    std::snprintf(id->Description, sizeof id->Description, "%s", name ? name : "OpenGL display");
    const char* driver = SDL_GetCurrentVideoDriver();
    std::snprintf(id->Driver, sizeof id->Driver, "%s", driver ? driver : "sdl");
    return D3D_OK;
  }
  UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) override {
    // Only X8R8G8B8 has modes; for other formats the count is 0 and EnumAdapterModes refuses.
    return format == D3DFMT_X8R8G8B8 ? UINT(Modes(adapter).size()) : 0;
  }
  HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* out) override {
    if (!out || format != D3DFMT_X8R8G8B8) return D3DERR_INVALIDCALL;
    // The list is built anew for each call, so a mode number means the same mode only while the
    // display's list is unchanged.
    std::vector<D3DDISPLAYMODE> modes = Modes(adapter);
    if (mode >= modes.size()) return D3DERR_INVALIDCALL;
    *out = modes[mode];
    return D3D_OK;
  }
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* out) override {
    if (!out || adapter >= GetAdapterCount()) return D3DERR_INVALIDCALL;
    SDL_DisplayMode m{};
    // Stands in when SDL cannot tell the desktop mode. SDL gives a refresh rate of 0 for an
    // unknown one, which is reported as 60.
    if (SDL_GetDesktopDisplayMode(int(adapter), &m) != 0) m = SDL_DisplayMode{0, 1024, 768, 60, nullptr};
    *out = D3DDISPLAYMODE{UINT(m.w), UINT(m.h), UINT(m.refresh_rate > 0 ? m.refresh_rate : 60), D3DFMT_X8R8G8B8};
    return D3D_OK;
  }
  // Fixed figures, because no GL context exists before a device does. The device's own
  // GetDeviceCaps gives the driver's limits.
  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE, D3DCAPS9* caps) override {
    if (!caps || adapter >= GetAdapterCount()) return D3DERR_INVALIDCALL;
    *caps = D3DCAPS9{};
    caps->DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    caps->MaxTextureWidth = caps->MaxTextureHeight = caps->MaxTextureAspectRatio = 8192;
    caps->MaxAnisotropy = 16;
    caps->MaxUserClipPlanes = 6;
    caps->VertexShaderVersion = D3DVS_VERSION(3, 0);
    caps->PixelShaderVersion = D3DPS_VERSION(3, 0);
    return D3D_OK;
  }
  // Adapter numbers are shifted by one so that 0 can mean no monitor.
  HMONITOR GetAdapterMonitor(UINT adapter) override { return adapter < GetAdapterCount() ? adapter + 1 : 0; }
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE, HWND focus, DWORD, D3DPRESENT_PARAMETERS* pp,
                       IDirect3DDevice9** device) override {
    if (!device || !pp || adapter >= GetAdapterCount()) return D3DERR_INVALIDCALL;
    // The device window wins over the focus window, and that over the main one. If all are null,
    // Create makes a hidden window of its own.
    SDL_Window* window = pp->hDeviceWindow ? pp->hDeviceWindow : focus ? focus : GetMainWindow();
    HRESULT hr = D3D_OK;
    GlDevice* d = GlDevice::Create(window, *pp, &hr);
    if (!d) return hr;
    *pp = d->Parameters();
    *device = d;
    return D3D_OK;
  }

 private:
  std::vector<D3DDISPLAYMODE> Modes(UINT adapter) {
    std::vector<D3DDISPLAYMODE> out;
    if (adapter >= GetAdapterCount()) return out;
    int n = SDL_GetNumDisplayModes(int(adapter));
    for (int i = 0; i < n; ++i) {
      SDL_DisplayMode m{};
      if (SDL_GetDisplayMode(int(adapter), i, &m) != 0) continue;
      D3DDISPLAYMODE d{UINT(m.w), UINT(m.h), UINT(m.refresh_rate > 0 ? m.refresh_rate : 60), D3DFMT_X8R8G8B8};
      bool seen = false;
      // SDL lists one size and rate again for each pixel format, but here all are reported as
      // X8R8G8B8. 1920x1080 at 60 Hz in two formats becomes one entry.
      for (const auto& o : out) seen = seen || (o.Width == d.Width && o.Height == d.Height && o.RefreshRate == d.RefreshRate);
      if (!seen) out.push_back(d);
    }
    // A valid adapter thus has at least one mode, its desktop mode.
    if (out.empty()) {
      D3DDISPLAYMODE desktop;
      GetAdapterDisplayMode(adapter, &desktop);
      out.push_back(desktop);
    }
    return out;
  }
  bool started_ = false;
};

// Returns null if the video subsystem does not start; otherwise the caller owns the reference.
IDirect3D9* CreateGlDirect3D() {
  auto* d3d = new GlDirect3D();
  if (!d3d->Start()) {
    d3d->Release();
    return nullptr;
  }
  return d3d;
}

IDirect3D9* CreateRecordingDirect3D();

// A caller built for another SDK version gets null. The back end chosen here serves the devices
// made from the object.
IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
  if (sdkVersion != D3D_SDK_VERSION) return nullptr;
  return GetBackend() == Backend::Recording ? CreateRecordingDirect3D() : CreateGlDirect3D();
}

}  // namespace d3d9
