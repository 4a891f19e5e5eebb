#pragma once
// The tileset element that adds one sprite of a draw layer's texture at its position, tinted by one
// of the builder's filter colours, to the board's quads.
#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/tileset/tileset_element.h"
#include "engine/core/geometry.h"

class EmwSpriteElement : public EmwTilesetElement {
  VYR_DECLARE_CLASS(EmwSpriteElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  explicit EmwSpriteElement(std::string name = std::string()) : EmwTilesetElement(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  // The quads of the sprite on its layer, in a batch of their own; a layer above 9 or a filter
  // colour id above 5 builds nothing.
  void Build(EmwDungeonBuilder& builder) override;
  bool UsesPrefab(EmwPrefab*) override { return false; }
  void Mirror() override { position.x = -position.x; }
  void Translate(int32_t dx, int32_t dy) override {
    position.x += dx;
    position.y += dy;
  }

  uint32_t spriteId = 0;
  Vyr::Point2D<int32_t> position{0, 0};
  Vyr::Point2D<float> scale{1.0f, 1.0f};
  Vyr::Color color{0xFFFFFFFFu};
  uint32_t spriteTag = 1;
  uint8_t layer = 0;
  uint8_t filterColorId = 0;
};
