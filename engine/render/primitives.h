/*
 * Geometry and colours come in as arguments and no function returns a value, so a caller sets the
 * drawing state first and learns nothing of a shape that was not drawn. The render cache uses
 * DrawRect both to clear a place on a page and to draw a cached image from it.
 */
#pragma once
// Shapes turned into quads of the batch, with the current texture, blend mode, transform and clip.
#include <cstdint>

#include "engine/render/graphics_state.h"

namespace Vyr {

// The default texture coordinates 0 to 1 span the whole texture. For a part of it, pixel edges are
// divided by the texture size: pixels 64 to 128 of 256 become 0.25 to 0.5.
void DrawRect(float x1, float y1, float x2, float y2, float z, uint32_t color, float tu1 = 0, float tv1 = 0,
              float tu2 = 1, float tv2 = 1);
// The corner colours go clockwise from the top left, so the bottom right one comes before the
// bottom left.
void DrawRectGradient(float x1, float y1, float x2, float y2, float z, uint32_t topLeft, uint32_t topRight,
                      uint32_t bottomRight, uint32_t bottomLeft, float tu1 = 0, float tv1 = 0, float tu2 = 1,
                      float tv2 = 1);
void DrawRectMapped(float x1, float y1, float x2, float y2, float z, uint32_t color, float width, float height,
                    float originX, float originY);
void DrawRectFrame(float x1, float y1, float x2, float y2, float z, uint32_t color);
void DrawRectOutline(float x1, float y1, float x2, float y2, float z, float thickness, uint32_t color);
void DrawLine(float x1, float y1, float x2, float y2, float startWidth, float endWidth, float z, uint32_t color);
void DrawRing(float cx, float cy, float z, float r1, float r2, uint32_t c1, uint32_t c2, float horizontalScale);
void DrawRingSegment(float cx, float cy, float z, float r1, float r2, float startAngle, float endAngle, uint32_t c1,
                     uint32_t c2, float horizontalScale);
void DrawCircleSector(float cx, float cy, float z, float r, float startAngle, float endAngle, uint32_t color,
                      float uc, float vc, float ru, float rv);
void DrawFadingPolyline(const DX8::Vertex* points, int32_t count, float width);
void DrawFadedGrid(float x, float y, float width, float height, int32_t columns, int32_t rows, float tu1, float tv1,
                   float tu2, float tv2, uint32_t color, float b0, float b1, float b2, float b3);
void FillScreen(bool whole, float z, uint32_t color);

}  // namespace Vyr
