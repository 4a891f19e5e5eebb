#pragma once
// The current transform, the 2D and 3D projections, the camera and clipping through user planes.
#include "engine/render/graphics_state.h"

namespace DX8 {

d3d9::D3DXMATRIX GetTransform();
void SetTransform(const d3d9::D3DXMATRIX& matrix);
void ResetTransform();
void Translate(float x, float y);
void Scale(float sx, float sy);
void Rotate(float cx, float cy, float angle);
void Skew(float angle);
void Taper(bool rightEdge, float a, float b, float c);
void Translate3D(float x, float y, float z);
void Scale3D(float x, float y, float z);
void SetProjection2D(const IntRect& rect, float pixelOffset);
void SetProjection3D(float fieldOfView, float aspect, float nearPlane, float farPlane, bool orthographic,
                     float orthoWidth, float orthoHeight);
void SetCamera3D(const d3d9::D3DXVECTOR3& eye, const d3d9::D3DXVECTOR3& target, const d3d9::D3DXVECTOR3& up);
// Where 2D drawing coordinates land on the current target's pixels, one axis at a time:
// pixel = coordinate × scale + offset, with pixel centres on whole numbers. Valid only in the 2D
// modes while the transform and projection scale and move each axis on its own (no rotation, skew
// or perspective).
struct PixelMapping2D {
  bool valid = false;
  float scaleX = 1, offsetX = 0, scaleY = 1, offsetY = 0;
};
PixelMapping2D CurrentPixelMapping2D(float z);
// Screen position of a 3D point in design coordinates.
d3d9::D3DXVECTOR2 Project(const d3d9::D3DXVECTOR3& point);
// The bounds of the rectangle (x1, y1)-(x2, y2) carried through the 2D transform `m`: where a
// rectangle given in drawing coordinates lies on the screen, as screen-space clipping wants it.
struct Bounds2D {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
Bounds2D MapBounds2D(const d3d9::D3DXMATRIX& m, float x1, float y1, float x2, float y2);
void SetClipping(bool inScreenSpace);
void UpdateClipping();
// Sets the clip rectangle as code outside the renderer does: flush, store, mark dirty, planes not
// kept. (0, 0, 0, 0) clears it.
void SetClipRect(float x1, float y1, float x2, float y2);

}  // namespace DX8
