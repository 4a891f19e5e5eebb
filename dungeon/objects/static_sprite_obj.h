#pragma once
// A single sprite of level decoration that never animates, drawn at its place in opaque white.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"

namespace Vyr {
class Texture;
}

class EmwStaticSpriteObj : public EmwDungObj, public Vyr::Allocator<EmwStaticSpriteObj, 32, 4, EmwStaticSpriteObj> {
  VYR_DECLARE_CLASS(EmwStaticSpriteObj)
 public:
  EmwStaticSpriteObj() = default;
  ~EmwStaticSpriteObj() override;

  void Setup(float posX, float posY, Vyr::Texture* spriteTexture, uint32_t spriteId, float spriteScale);
  // The sprite at the position, its y squeezed by the board's vertical scale, opaque white.
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderFront(float dt, EmwDungeonBase* scene) override;
  void RenderBack(float dt, EmwDungeonBase* scene) override;
  void RenderTop(float dt, EmwDungeonBase* scene) override;
  // The same, with y squeezed by the preview's aspect.
  void RenderPreview(float dt, const Vyr::GUIRect& view) override;
  // After the base record: the texture's file name, the sprite and the scale.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  Vyr::Texture* GetTexture() const { return texture_; }
  uint32_t sprite = 0;
  float scale = 1.0f;

 private:
  void DrawSprite(float yScale);

  Vyr::Texture* texture_ = nullptr;  // one reference
};
