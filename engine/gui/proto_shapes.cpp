/*
 * Turns rectangles and colours into calls on the render primitives, and tests the cursor against a
 * rectangle. Only the lone triangle touches shared state, the batch's triangleList mode, which it
 * puts back as found.
 */
#include "engine/gui/proto_shapes.h"

#include "engine/gui/proto_drawer.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/storage/root.h"

namespace Vyr {
namespace ProtoShapes {

// A negative n grows the rectangle; nothing stops a large n from crossing the edges over.
GUIRect Inset(const GUIRect& r, float n) { return {r.left + n, r.top + n, r.right - n, r.bottom - n}; }

void Fill(const GUIRect& r, Color c, float z) { DrawRect(r.left, r.top, r.right, r.bottom, z, c.argb); }

void Outline(const GUIRect& r, float thickness, Color c, float z) {
  DrawRectOutline(r.left, r.top, r.right, r.bottom, z, thickness, c.argb);
}

Color Rgb(Color c, float f) { return ScaleColor(c, f, f, f, 1); }

bool CursorInside(const GUIRect& r) {
  Root* root = Root::Instance();
  if (!root || !root->IsCursorOverWindow()) return false;
  const InputState& input = root->GetInputState();
  return r.Contains(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY));
}

void AddLoneTriangle(const DX8::Triangle& triangle) {
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  const uint32_t previous = g.triangleList;
  if (!previous) {
    // Shapes already queued must go out under the old mode, and the triangle under its own, so
    // each flush comes before the change of triangleList.
    DX8::FlushBatch(false);
    g.triangleList = 1;
  }
  DX8::AddTriangle(triangle);
  if (!previous) {
    DX8::FlushBatch(false);
    g.triangleList = 0;
  }
}

void Triangle(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour, float z) {
  AddLoneTriangle({{DX8::Vertex{x1, y1, z, colour, 0, 0}, DX8::Vertex{x2, y2, z, colour, 1, 1},
                    DX8::Vertex{x3, y3, z, colour, 0, 0}}});
}

}  // namespace ProtoShapes
}  // namespace Vyr
