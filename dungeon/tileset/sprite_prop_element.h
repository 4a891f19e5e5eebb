#pragma once
// The prop element that builds a static sprite object, one of its sprites at random with a varied
// scale, baked into the board's quads unless it is saved with the board.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/tileset/prop_elements.h"
#include "engine/core/geometry.h"

namespace Vyr {
class Texture;
}

class EmwDungeonBuilder;

class EmwSpritePropElement : public EmwPropElementBase {
  VYR_DECLARE_CLASS(EmwSpritePropElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 7;
  explicit EmwSpritePropElement(std::string name = std::string()) : EmwPropElementBase(std::move(name)) {}
  ~EmwSpritePropElement() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Build(EmwDungeonBuilder& builder) override;
  void Mirror() override { position.x = -position.x; }

  Vyr::Texture* GetTexture() const { return texture_; }
  void SetTexture(Vyr::Texture* texture);

  Vyr::Point2D<int32_t> offset{0, 0};
  std::vector<uint32_t> spriteIds;
  Vyr::Point2D<float> scale{1.0f, 1.0f};
  float scaleVariation = 0.0f;
  float objRadius = 20.0f;
  uint32_t layerFlags = 8;
  bool wallCollisions = false;
  bool objCollisions = false;
  bool floorTest = true;
  bool noMissileCollisions = true;
  bool serializable = false;

 private:
  Vyr::Texture* texture_ = nullptr;  // one reference
};
