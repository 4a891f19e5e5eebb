#pragma once
// Frames, clearing, off-screen render targets and full-screen post-processing.
#include "engine/render/graphics_state.h"

namespace DX8 {

// An off-screen colour target with an optional depth surface, linked into the render-target list
// (new targets at the head) so that device resets re-create it.
class RenderTarget {
 public:
  RenderTarget(uint32_t width, uint32_t height, bool hasDepth, bool withAlpha, int32_t mipLevels);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Releases the surfaces and the texture and marks the target invalid (before a reset).
  void ReleaseDeviceObjects();
  // The target is cleared, drawn and read within each frame that uses it, so a frame nobody sees
  // may drop its work too (d3d9::SkipUnseenFrames), and a frame that does not draw into it gives its
  // device objects back (EndRendering): its owner makes it again at its next use. Kept across
  // device resets.
  void SetDrawnEachFrame();

  d3d9::IDirect3DSurface9* surface = nullptr;
  d3d9::IDirect3DSurface9* depthSurface = nullptr;
  RenderTarget* next = nullptr;
  RenderTarget* previous = nullptr;
  uint32_t textureWidth = 0, textureHeight = 0;
  uint32_t width = 0, height = 0;
  d3d9::IDirect3DTexture9* texture = nullptr;
  uint8_t hasDepth = 0;
  uint8_t valid = 0;
  uint8_t withAlpha = 0;
  IntRect viewport;
  int32_t mipLevels = 1;
  // Counts the releases of the device objects: a reset re-creates the target empty, so whoever drew
  // into it compares this with the count it drew at.
  uint32_t releases = 0;
  uint8_t drawnEachFrame = 0;
  // Made current since the last EndRendering.
  uint8_t drawnThisFrame = 0;
};

// The smallest power of two not below `value` (1 for 0 and 1).
uint32_t NextPowerOfTwo(uint32_t value);

bool BeginRendering();
// Ends the frame and presents it; then releases the device objects of the targets drawn each
// frame that this frame did not draw into.
bool EndRendering();
void ReleaseTargetsUndrawnThisFrame();
bool PresentVideo();
// The present path through the stretch texture.
bool EndRenderingStretched();
bool Clear(bool withDepth, float z, uint32_t color);
// Copies `source` of a target's pixels to `dest` of the target drawn into now (the back buffer outside
// any), at the same size: no pixel is shaded, and neither the clip nor blending applies. False where the
// device refuses it (the caller then draws the pixels).
bool CopyTargetPixels(const RenderTarget& from, const IntRect& source, const IntRect& dest);
void _ResetDevice(RenderTarget* target);
bool SetRenderTarget(RenderTarget* target);
void EndPostProcess();
void PostProcessPass();

}  // namespace DX8
