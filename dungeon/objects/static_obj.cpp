/*
 * Keeps a batch of ready-made quads and sends it to the renderer unchanged in whichever pass asks
 * for it. Setup takes over the vertices and holds the texture; after that MoveBy is what keeps the
 * stored vertices in step with the object's position.
 */
#include "dungeon/objects/static_obj.h"

#include <utility>

#include "dungeon/objects/static_objects.h"
#include "dungeon/scene/dungeon_base.h"
#include "engine/gui/widget.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"

using namespace EmwStaticObjectsShared;

VYR_IMPLEMENT_CLASS(EmwStaticObj, "EmwStaticObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwStaticObj, EmwDungObj))

EmwStaticObj::~EmwStaticObj() { Hold(texture_, nullptr); }

void EmwStaticObj::Setup(float posX, float posY, Vyr::Texture* quadTexture, std::vector<DX8::Vertex> quadVertices) {
  // The position is not added to the vertices, so they must arrive already placed.
  SetPos(posX, posY);
  Hold(texture_, quadTexture);
  vertices_ = std::move(quadVertices);
  // Leftover vertices that do not fill a quad are cut: 10 become 2 quads and 8 vertices.
  quadCount_ = static_cast<uint32_t>(vertices_.size() / 4);
  vertices_.resize(quadCount_ * 4u);
  radius = kEmwStaticRadius;
  flags = kEmwStaticFlags;
}

void EmwStaticObj::DrawQuads() {
  if (!texture_) return;
  // The cast below reads the vertex array as quads, which needs the two sizes to match exactly.
  static_assert(sizeof(DX8::Quad) == 4 * sizeof(DX8::Vertex), "a quad is four vertices");
  DX8::SetTexture(texture_->GetDeviceTexture());
  DX8::AddQuads(reinterpret_cast<const DX8::Quad*>(vertices_.data()), quadCount_);
}

void EmwStaticObj::Render(float, EmwDungeonBase* scene) {
  if (scene) DrawQuads();
}

void EmwStaticObj::RenderFront(float, EmwDungeonBase* scene) {
  if (scene) DrawQuads();
}

void EmwStaticObj::RenderBack(float, EmwDungeonBase* scene) {
  if (scene) DrawQuads();
}

void EmwStaticObj::RenderTop(float, EmwDungeonBase* scene) {
  if (scene) DrawQuads();
}

void EmwStaticObj::RenderPreview(float, const Vyr::GUIRect&) { DrawQuads(); }

void EmwStaticObj::MoveBy(float dx, float dy, EmwDungeonBase* scene) {
  OffsetPos(dx, dy);
  // Vertices are in drawing units: a dy of 10 at a vertical scale of 0.8 shifts them by 12.5.
  // Without a scene dy is used as it is.
  float screenDy = dy / (scene ? scene->verticalScale : 1.0f);
  for (DX8::Vertex& vertex : vertices_) {
    vertex.x += dx;
    vertex.y += screenDy;
  }
}
