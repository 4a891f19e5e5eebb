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
#include <vector>

#include "platform/d3d9/device_base.h"
#include "platform/d3d9/gl_functions.h"
#include "platform/d3d9/gl_shaders.h"

namespace d3d9 {

class GlEffect;

class GlDevice : public DeviceBase {
 public:
  // Makes the context on `window` (or a hidden window of its own when null). Null on failure.
  static GlDevice* Create(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters, HRESULT* result);
  ~GlDevice() override;

  HRESULT TestCooperativeLevel() override { return D3D_OK; }
  HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
  HRESULT Present(const RECT* source, const RECT* dest, HWND window, const void* dirtyRegion) override;
  HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
  HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount,
                               UINT startIndex, UINT primitiveCount) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) override;
  HRESULT CreateEffect(const char* source, UINT length, ID3DXEffect** effect, ID3DXBuffer** errors) override;
  void OnResourceDestroyed(IDirect3DResource9* resource) override;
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
  // Bytes of pixels sent to the GL for managed textures since the device was made.
  uint64_t TextureBytesUploaded() const { return textureBytesUploaded_; }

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
  GLuint EnsureBackBuffer(IDirect3DSurface9* surface);
  GLuint EnsureDepth(IDirect3DSurface9* surface);
  // Attaches the surface's colour storage to `framebuffer`; false when it has none.
  bool AttachColor(GLuint framebuffer, IDirect3DSurface9* surface);
  bool PrepareTarget();
  void ApplyState();
  void BindTextures(bool effect);
  void UploadBuffer(IDirect3DBufferBase9* buffer, GLenum target, UINT bytes);
  void SetVertexLayout(UINT stride, size_t offset);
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
  // The fixed-function program specialised for the current stage states, built on first use.
  const FixedProgram* FixedFor();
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
  GLuint attachedColor_ = 0;
  GLint attachedLevel_ = -1;
  GLuint attachedDepth_ = 0;
  // Scratch for levels whose format the GL cannot read as they are.
  std::vector<uint8_t> converted_;
  uint64_t textureBytesUploaded_ = 0;
  std::mutex pendingMutex_;
  std::vector<std::pair<uint32_t, GLuint>> pending_;
};

class IDirect3D9;
IDirect3D9* CreateGlDirect3D();

}  // namespace d3d9
