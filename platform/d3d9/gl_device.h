#pragma once
// The OpenGL 3.3 core back end. The device draws into a back-buffer texture and copies it into its
// window at Present; render targets are textures attached to a framebuffer object. Managed
// textures keep their pixels in memory and are uploaded when first drawn with after a change, on
// the thread that created the device. Resources released on other threads are freed on that thread
// at its next draw or present.
#include <SDL.h>

#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/d3d9/device_base.h"
#include "platform/d3d9/gl_functions.h"
#include "platform/d3d9/gl_shaders.h"

namespace d3d9 {

class GlEffect;

// One draw as the device sent it to the GL, for tools that measure what a frame costs.
struct GlDrawSummary {
  D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
  UINT vertices = 0;  // vertices or indices the draw reads
  IDirect3DBaseTexture9* texture = nullptr;  // stage 0
  bool effect = false;
  bool renderTarget = false;  // into a render target, not the back buffer
  bool blended = false;       // sent with blending on
  // The viewport rectangle the vertices span (left, top, right, bottom) and their alpha range.
  float bounds[4] = {};
  uint8_t minAlpha = 255, maxAlpha = 0;
};

// Told around every draw the device sends to the GL; bound by the tool, never by the game.
class GlDrawObserver {
 public:
  virtual ~GlDrawObserver() = default;
  virtual void BeforeDraw() = 0;
  virtual void AfterDraw(const GlDrawSummary& draw) = 0;
  // Before the back buffer is copied to the window: the frame's own draws are done.
  virtual void BeforePresent() {}
};

// Whether a GL renderer string (GL_RENDERER) names a software rasteriser (Mesa's llvmpipe, softpipe
// or its plain software rasteriser), on which anisotropic filtering costs most of a frame.
bool IsSoftwareRenderer(const char* renderer);

class GlDevice : public DeviceBase {
 public:
  // Makes the context on `window` (or a hidden window of its own when null). Null on failure.
  static GlDevice* Create(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters, HRESULT* result);
  ~GlDevice() override;

  HRESULT TestCooperativeLevel() override { return D3D_OK; }
  HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
  HRESULT Present(const RECT* source, const RECT* dest, HWND window, const void* dirtyRegion) override;
  HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
  // A framebuffer blit between colour surfaces of the GL; surfaces without one are copied in memory.
  HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest, const RECT* destRect,
                      D3DTEXTUREFILTERTYPE filter) override;
  HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount,
                               UINT startIndex, UINT primitiveCount) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) override;
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture9** texture, void* sharedHandle) override;
  HRESULT CreateEffect(const char* source, UINT length, ID3DXEffect** effect, ID3DXBuffer** errors) override;
  void OnResourceDestroyed(IDirect3DResource9* resource) override;
  void OnTextureDestroying(IDirect3DTexture9* texture) override;
  HRESULT ReadSurfacePixels(IDirect3DSurface9* surface, const RECT& rect, uint8_t* bgra) override;
  HRESULT WriteSurfacePixels(IDirect3DSurface9* surface, const RECT& rect, const uint8_t* bgra) override;

  // For benchmarks and tests that draw with OpenGL next to the device.
  const GlFunctions& Gl() const { return gl_; }
  SDL_Window* Window() const { return window_; }
  void MakeCurrent();
  // Binds the framebuffer of the current render target, as the device draws into it.
  void BindRenderTargetFramebuffer();
  // Waits until the GL has finished everything submitted.
  void Finish();
  // Sends what changed in a managed texture now instead of at its next draw.
  void UploadTexture(IDirect3DTexture9* texture);
  bool RestoreSurfaceMemory(IDirect3DSurface9* surface, uint8_t* pixels) override;
  // Null to stop; the observer outlives its binding.
  void SetDrawObserver(GlDrawObserver* observer) { drawObserver_ = observer; }
  // Bytes of pixels sent to the GL for managed textures since the device was made.
  uint64_t TextureBytesUploaded() const { return textureBytesUploaded_; }
  // A managed texture that no draw has used nor anyone written for this many frames is packed: its
  // pixels deflated in system memory, the GL's copy freed. A screen keeps what it does not show (a
  // battle the town's billboards, the menu's opening the menu's own pictures) and the software
  // renderer holds every texture in this process. The next draw or access inflates it again.
  static constexpr uint64_t kPackAfterIdleFrames = 60;
  // Pixels packed at most after one frame, so that a screen leaving many pictures behind is not
  // held up by packing them all at once.
  static constexpr uint64_t kPackBytesPerFrame = uint64_t(4) << 20;
  // Frames presented (or skipped unseen) since the device was made.
  uint64_t FrameCount() const { return frame_; }

  // Compiles a program from vertex and fragment source; 0 with the log in `error` on failure.
  GLuint BuildProgram(const std::string& vertex, const std::string& fragment, std::string* error);

 private:
  GlDevice(SDL_Window* window, bool ownWindow, const D3DPRESENT_PARAMETERS& parameters);
  bool Initialise(HRESULT* result);
  void FreePending();
  void DeleteObject(uint32_t kind, GLuint name);
  GLuint EnsureTexture(IDirect3DTexture9* texture);
  // Sends rectangle `r` of a level's memory to the bound texture; `allocate` (whole level only)
  // also gives the level its storage.
  void UploadLevelRect(IDirect3DSurface9* level, GLint index, const RECT& r, bool allocate);
  void DropSystemCopy(IDirect3DTexture9* texture);
  // Packs idle pictures (see kPackAfterIdleFrames), up to kPackBytesPerFrame of them.
  void PackIdleTextures();
  GLuint EnsureBackBuffer(IDirect3DSurface9* surface);
  GLuint EnsureDepth(IDirect3DSurface9* surface);
  // Attaches the surface's colour storage to `framebuffer`; false when it has none.
  bool AttachColor(GLuint framebuffer, IDirect3DSurface9* surface);
  bool PrepareTarget();
  // `replaces`: the draw's fragments all have alpha 1 under a source-alpha blend, which is left off.
  void ApplyState(bool replaces);
  void BindTextures(bool effect);
  void UploadBuffer(IDirect3DBufferBase9* buffer, GLenum target, UINT bytes);
  void SetVertexLayout(UINT stride, size_t offset);

  // The vertices a draw reads: `count` of them from `first`, or through `indices` (plus `base`).
  struct DrawVertices {
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    UINT stride = 0;
    const uint16_t* indices = nullptr;
    INT base = 0;
    UINT first = 0, count = 0;
    // The vertex the draw's `i`th element reads, or null past the buffer's end.
    const uint8_t* At(UINT i) const;
  };
  // The range of the vertices' diffuse alpha; false when a vertex lies past its buffer.
  static bool AlphaRange(const DrawVertices& vertices, uint8_t* lowest, uint8_t* highest);
  // The bounds of the vertices on the viewport, for the draw observer.
  void MeasureDraw(GlDrawSummary& summary, const DrawVertices& vertices) const;
  // What the fixed stages make of every fragment's alpha when the vertices' alpha lies in
  // [lowest, highest]: 0 (the draw leaves the target as it is), 1 (blending replaces the target, so
  // drawing without it gives the same pixels and lets the rasteriser drop what lies beneath) or
  // anything.
  enum class FragmentAlpha { Any, Zero, One };
  FragmentAlpha FixedFragmentAlpha(uint8_t lowest, uint8_t highest);
  // Whether the blend state mixes by source alpha so that alpha 0 keeps the target and alpha 1
  // replaces it.
  bool BlendsBySourceAlpha() const;
  // Whether every texel of every level in memory has alpha 255, kept per content version.
  bool IsOpaque(IDirect3DTexture9* texture);
  HRESULT Draw(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* userVertices, UINT userStride, UINT startVertex,
               bool indexed, INT baseVertex, UINT startIndex);
  void ApplyPresentationInterval();

  struct FixedProgram {
    GLuint program = 0;
    GLint world = -1, viewProjection = -1, clipPlanes = -1, pixelShift = -1;
    GLint texture0 = -1, texture1 = -1, hasTexture0 = -1, hasTexture1 = -1, colorStage = -1, alphaStage = -1,
          constant = -1, textureFactor = -1, alphaTest = -1, alphaFunc = -1, alphaRef = -1;
  };
  void LocateFixedUniforms(FixedProgram& p);
  void SetFixedUniforms(const FixedProgram& p, bool fragmentStages);
  // The fixed-function program specialised for the current stage states, built on first use;
  // without the alpha test when every fragment is known to pass it.
  const FixedProgram* FixedFor(bool alphaTestPasses);
  // Builds the effect's technique `index` at its first draw.
  void BuildTechnique(GlEffect& effect, size_t index);
  friend class GlEffect;

  SDL_Window* window_;
  bool ownWindow_;
  SDL_GLContext context_ = nullptr;
  GlFunctions gl_;
  std::thread::id thread_;
  GLuint vao_ = 0, userVbo_ = 0, framebuffer_ = 0, readFramebuffer_ = 0;
  GLuint samplers_[2] = {};
  FixedProgram fixed_;
  std::map<FixedFragmentKey, FixedProgram> specialised_;
  // Sampler states last given to the sampler objects, so unchanged ones are not sent again.
  DWORD appliedSampler_[2][kSamplerStateCount] = {};
  bool samplerApplied_[2] = {};
  bool appliedMips_[2] = {};
  bool framebufferChecked_ = false;
  bool anisotropy_ = false;
  // The largest anisotropy the device reports and applies: 1 without the extension or on a software
  // rasteriser, decided once at creation.
  DWORD maxAnisotropy_ = 1;
  // Read once at creation: the caps are asked for on every card text drawn.
  GLint maxTextureSize_ = 0;
  GLuint attachedColor_ = 0;
  GLint attachedLevel_ = -1;
  GLuint attachedDepth_ = 0;
  // Scratch for levels whose format the GL cannot read as they are.
  std::vector<uint8_t> converted_;
  uint64_t textureBytesUploaded_ = 0;
  GlDrawObserver* drawObserver_ = nullptr;
  struct Opacity {
    uint64_t version = 0;
    bool opaque = false;
  };
  std::unordered_map<const IDirect3DResource9*, Opacity> opacity_;
  std::mutex pendingMutex_;
  std::vector<std::pair<uint32_t, GLuint>> pending_;
  uint64_t frame_ = 0;
  // Managed textures with their pixels in memory: the candidates for packing. Made on any thread.
  std::mutex managedMutex_;
  std::unordered_set<IDirect3DTexture9*> managed_;
};

class IDirect3D9;
IDirect3D9* CreateGlDirect3D();

}  // namespace d3d9
