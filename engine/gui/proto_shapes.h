#pragma once
// The untextured shapes the prototype looks are made of, shared by all of their drawing files.
#include <cstdint>

#include "engine/gui/widget.h"

namespace DX8 {
struct Triangle;
}  // namespace DX8

namespace Vyr {
namespace ProtoShapes {

GUIRect Inset(const GUIRect& r, float n);
void Fill(const GUIRect& r, Color c, float z = 0);
void Outline(const GUIRect& r, float thickness, Color c, float z = 0);
// The colour's red, green and blue times f, alpha kept.
Color Rgb(Color c, float f);
// The cursor inside the rectangle (edges included) and over the window, input blocked or not.
bool CursorInside(const GUIRect& r);
// Queues one triangle. The batch holds quads in the 2D modes, so it is switched to triangles for the
// triangle and back, with a flush at each switch; a batch already in triangles is left so.
void AddLoneTriangle(const DX8::Triangle& triangle);
// One flat triangle, queued so.
void Triangle(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour, float z = 0);

}  // namespace ProtoShapes
}  // namespace Vyr
