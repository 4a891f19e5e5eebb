#pragma once
// A tileset element that bakes one sprite into the board's foreground layer (layer 9), drawn over the
// figures: pillars, hanging chains and other near scenery. It makes no board object.
#include <cstdint>

#include "dungeon/tileset/tileset_element.h"
#include "engine/core/geometry.h"

namespace Vyr {
class Texture;
}

class DskFirstPlanSpriteElement : public EmwTilesetElement {
  VYR_DECLARE_CLASS(DskFirstPlanSpriteElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr uint8_t kLayer = 9;

  explicit DskFirstPlanSpriteElement(std::string name = std::string()) : EmwTilesetElement(std::move(name)) {}
  ~DskFirstPlanSpriteElement() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  // The sprite's quads on layer 9, each with its own entry in the builder's layer-9 texture list. A
  // sprite outside the texture's table, or a colour slot above 5, builds nothing.
  void Build(EmwDungeonBuilder& builder) override;
  bool UsesPrefab(EmwPrefab*) override { return false; }
  void Mirror() override { position.x = -position.x; }
  void Translate(int32_t dx, int32_t dy) override {
    position.x += dx;
    position.y += dy;
  }

  Vyr::Texture* GetTexture() const { return texture_; }
  // Takes a reference on the new texture and releases the old one.
  void SetTexture(Vyr::Texture* texture);

  uint32_t spriteId = 0;
  Vyr::Point2D<int32_t> position{0, 0};
  Vyr::Point2D<float> scale{1.0f, 1.0f};
  Vyr::Color color{0xFFFFFFFFu};
  int32_t renderMode = 1;
  uint8_t colorSlot = 0;

 private:
  Vyr::Texture* texture_ = nullptr;  // one reference
};
