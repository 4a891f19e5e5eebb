#pragma once
// A tileset element that places an animated, light-emitting prop on the battle board: a brazier, a
// torch, a chest.
#include <cstdint>
#include <string>

#include "dungeon/tileset/tileset_element.h"
#include "engine/core/geometry.h"

class DskObjPropElement : public EmwTilesetElement {
  VYR_DECLARE_CLASS(DskObjPropElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 5;
  static constexpr uint32_t kObjectFlags = 0x511B;

  explicit DskObjPropElement(std::string name = std::string()) : EmwTilesetElement(std::move(name)) {}

  // Versions 1 to 5; the oldest three carry a legacy element type that must be 30 to 38.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  // A light prop at the element's position with its hierarchy, facing, light and collision settings.
  void Build(EmwDungeonBuilder& builder) override;
  bool UsesPrefab(EmwPrefab*) override { return false; }
  void Mirror() override;
  void Translate(int32_t dx, int32_t dy) override {
    position.x += dx;
    position.y += dy;
  }

  static constexpr const char* kDefaultHierarchy = "props\\brazier1.vyr";
  std::string hierarchy = kDefaultHierarchy;
  Vyr::Color lightColor{0xFFFFFFFFu};
  float lightSize = 1.0f;
  uint8_t lightType = 0;
  Vyr::Point2D<int32_t> position{0, 0};
  uint32_t radius = 20;
  int8_t direction = -1;
  bool open = false;
  bool collideWithWalls = true;
  bool skipFloorTest = false;
};
