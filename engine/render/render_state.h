#pragma once
// Render state calls with their caches, and the quad batch.
#include "engine/render/graphics_state.h"

namespace DX8 {

void SetRenderMode(int32_t mode);
bool SetTexture(d3d9::IDirect3DBaseTexture9* texture);
void SetBlendMode(int32_t mode);
// Switches the cached alpha-blending state: off, what is drawn replaces what is there, alpha and all.
void SetAlphaBlending(bool on);
void SetColorOperation(int32_t operation);
void SetConstantColor(uint32_t color);
void SetDepthTestOff();
void SetAlphaTest(bool enable, uint8_t reference);
void SetTextureFilter(int32_t level);
bool ShadersSupported();
// The largest texture side the device takes (the smaller of width and height); 0 without a device.
uint32_t MaxTextureSide();
// The highest anisotropic filtering level the device applies (1: none, as on a software
// rasteriser); 0 without a device.
uint32_t MaxAnisotropy();

void AddQuad(const Quad& quad);
void AddQuads(const Quad* quads, uint32_t count);
void AddTriangle(const Triangle& triangle);
void AddTriangles(const Triangle* triangles, uint32_t count);
bool FlushBatch(bool final);
void DrawBatch(bool final);

// Draws in greyscale through the saturation pass while it lives (needs shaders); the render mode, the
// amount and the post-process flags come back as they were.
class GreyscaleScope {
 public:
  GreyscaleScope();
  ~GreyscaleScope();
  GreyscaleScope(const GreyscaleScope&) = delete;
  GreyscaleScope& operator=(const GreyscaleScope&) = delete;

 private:
  int32_t mode_ = 0;
  uint32_t flags_ = 0;
  float saturation_ = 0;
};

}  // namespace DX8
