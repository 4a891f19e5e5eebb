#pragma once
// Level decoration that never animates: a baked batch of textured quads drawn in every pass with one
// texture bind.
#include <cstdint>
#include <vector>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"
#include "engine/render/graphics_state.h"

namespace Vyr {
class Texture;
}

class EmwStaticObj : public EmwDungObj, public Vyr::Allocator<EmwStaticObj, 32, 4, EmwStaticObj> {
  VYR_DECLARE_CLASS(EmwStaticObj)
 public:
  EmwStaticObj() = default;
  ~EmwStaticObj() override;

  // Position, texture (referenced), the quads' vertices in drawing coordinates (4 per quad).
  void Setup(float posX, float posY, Vyr::Texture* quadTexture, std::vector<DX8::Vertex> quadVertices);
  // Every pass draws the baked quads as they are stored, with one texture bind.
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderFront(float dt, EmwDungeonBase* scene) override;
  void RenderBack(float dt, EmwDungeonBase* scene) override;
  void RenderTop(float dt, EmwDungeonBase* scene) override;
  void RenderPreview(float dt, const Vyr::GUIRect& view) override;
  // Shifts the baked quads with the object: y in drawing units, divided by the vertical scale.
  void MoveBy(float dx, float dy, EmwDungeonBase* scene) override;

  Vyr::Texture* GetTexture() const { return texture_; }
  const std::vector<DX8::Vertex>& GetVertices() const { return vertices_; }
  uint32_t GetQuadCount() const { return quadCount_; }

 private:
  void DrawQuads();

  Vyr::Texture* texture_ = nullptr;  // one reference
  std::vector<DX8::Vertex> vertices_;
  uint32_t quadCount_ = 0;
};
