#pragma once
// The renderer's one global state record. The renderer is a set of free functions in DX8, DX9 and
// Vyr::DX8Graphics over this record; other subsystems read and write some of its fields (clip
// rectangle and flags, post-process settings, current texture, blend mode) following the state
// rules: check the device, compare with the cache, flush the batch, then store and send.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/graphics_settings.h"
#include "platform/d3d9/d3dx.h"

namespace DX8 {

class RenderTarget;

// A vertex of the quad batch: position, ARGB colour (alpha in the top byte), texture coordinates.
struct Vertex {
  float x, y, z;
  uint32_t color;
  float u, v;
};
static_assert(sizeof(Vertex) == 24, "the vertex layout is 24 bytes");

struct Quad {
  Vertex v[4];
};
struct Triangle {
  Vertex v[3];
};

// Render modes.
enum RenderMode : int32_t { RENDER_NONE = 0, RENDER_2D = 1, RENDER_2D_SHADER = 2, RENDER_3D = 3, RENDER_3D_SHADER = 4 };

// Post-process flags.
enum PostProcessFlag : uint32_t {
  PP_BLUR = 1,
  PP_SATURATION = 2,
  PP_SEPARABLE_BLUR = 4,
  PP_BLUR_X = 8,
  PP_BLUR_Y = 16,
  PP_DEPTH_BIAS = 32,
  PP_SUPER_SAMPLING = 64,
  PP_ANISOTROPY = 128,
};

constexpr uint32_t kBatchCapacity = 1000;
constexpr uint32_t kBatchFlushAt = 999;

struct DisplayMode {
  uint32_t width = 0, height = 0, refreshRate = 0;
  bool operator==(const DisplayMode&) const = default;
};

struct AdapterInfo {
  std::string deviceName;
  std::string description;
  std::string driverName;
  d3d9::HMONITOR monitor = 0;
  uint32_t physicalMonitors = 0;
};

struct IntRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const IntRect&) const = default;
};

struct GraphicsStateRecord {
  // Device.
  bool contextCreated = false;
  d3d9::IDirect3D9* d3d = nullptr;
  d3d9::IDirect3DDevice9* device = nullptr;
  d3d9::D3DPRESENT_PARAMETERS presentParameters;
  int32_t currentAdapter = -1;
  int32_t actualWidth = 0, actualHeight = 0;
  IntRect displayRect;
  d3d9::D3DFORMAT backBufferFormat = d3d9::D3DFMT_X8R8G8B8;
  d3d9::IDirect3DTexture9* stretchTexture = nullptr;
  d3d9::IDirect3DSurface9* stretchSurface = nullptr;
  d3d9::IDirect3DSurface9* realBackBuffer = nullptr;
  d3d9::IDirect3DSurface9* realDepthSurface = nullptr;
  bool stretchEnabled = false;
  bool deviceLost = false;
  std::function<void(int32_t)> fatalErrorCallback;
  int32_t desktopRefreshRate = -1;
  int32_t screenWidth = -1, screenHeight = -1;
  // The settings last applied to the device.
  Vyr::GraphicsSettings appliedSettings;

  // Batch.
  d3d9::IDirect3DVertexBuffer9* vertexBuffer = nullptr;
  d3d9::IDirect3DIndexBuffer9* indexBuffer = nullptr;
  Vertex* vertexWrite = nullptr;
  uint32_t queuedCount = 0;
  uint32_t triangleList = 0;
  int32_t renderMode = RENDER_NONE;
  d3d9::IDirect3DBaseTexture9* currentTexture = nullptr;
  d3d9::ID3DXEffect* effect = nullptr;

  // Caches of device states.
  int32_t blendMode = 1;
  int32_t colorOperation = 1;
  uint32_t constantColor = 0xFFFFFFFFu;
  uint8_t depthTestEnable = 0, depthWriteEnable = 1;
  uint32_t depthFunction = d3d9::D3DCMP_LESSEQUAL;
  uint8_t alphaTestEnable = 0, alphaReference = 5;
  uint32_t alphaFunction = d3d9::D3DCMP_GREATEREQUAL;
  int32_t textureFilterLevel = 1;
  uint8_t alphaBlendEnable = 1;

  // Post-processing.
  uint32_t postProcessFlags = 0;
  uint32_t postProcessColor = 0xFFFFFFFFu;
  float blurStrength = 0.5f;
  float saturation = 0.0f;
  float depthBias = 0.0f;
  int32_t anisotropy = 1;
  int32_t postProcessCounter = 0;
  int32_t postProcessNextFrame = 0;
  RenderTarget* postProcessA = nullptr;
  RenderTarget* postProcessB = nullptr;

  // Transforms.
  d3d9::D3DXMATRIX transform2D = d3d9::D3DXMATRIX::Identity();
  d3d9::D3DXMATRIX projection2D = d3d9::D3DXMATRIX::Identity();
  d3d9::D3DXMATRIX world3D = d3d9::D3DXMATRIX::Identity();
  d3d9::D3DXMATRIX view3D = d3d9::D3DXMATRIX::Identity();
  d3d9::D3DXMATRIX projection3D = d3d9::D3DXMATRIX::Identity();
  d3d9::D3DXMATRIX textureTransform3D = d3d9::D3DXMATRIX::Zero();
  float fieldOfView = 0.78539816f;
  float aspectRatio = 16.0f / 9.0f;
  float nearPlane = 1.0f, farPlane = 1400.0f;
  bool orthographic = false;
  float orthoWidth = 1680.0f, orthoHeight = 1080.0f;
  d3d9::D3DXVECTOR3 cameraEye{0, 0, 0}, cameraTarget{0, 0, 1}, cameraUp{0, 1, 0};
  IntRect projection2DRect;

  // Clipping.
  float clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;
  uint8_t clipInScreenSpace = 0;
  uint8_t clipPlanesKept = 0;
  uint8_t clipDirty = 0;
  d3d9::D3DXPLANE clipPlanes[4];

  // Viewports and targets.
  IntRect fullViewport;
  IntRect currentViewport;
  RenderTarget* renderTargetList = nullptr;
  RenderTarget* currentRenderTarget = nullptr;
  d3d9::IDirect3DSurface9* savedBackBuffer = nullptr;
  d3d9::IDirect3DSurface9* savedDepthSurface = nullptr;
  bool frameBegun = false;
};

extern GraphicsStateRecord GraphicsState;

// The design size of 2D content from the root's current settings (width or height when 0).
int32_t DesignWidth();
int32_t DesignHeight();
// The root's current settings.
const Vyr::GraphicsSettings& CurrentSettings();

}  // namespace DX8
