#pragma once
// The tileset element that marks a reference point, with a direction, for the populators to place
// objects at.
#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/tileset/tileset_element.h"
#include "engine/core/geometry.h"

class EmwRefPointElement : public EmwTilesetElement {
  VYR_DECLARE_CLASS(EmwRefPointElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit EmwRefPointElement(std::string name = std::string()) : EmwTilesetElement(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  void Build(EmwDungeonBuilder& builder) override;
  bool UsesPrefab(EmwPrefab*) override { return false; }
  void Mirror() override;
  void Translate(int32_t dx, int32_t dy) override {
    position.x += dx;
    position.y += dy;
  }
  // Keeps the low four bits.
  void SetDirection(uint8_t d) { direction = d & 0x0F; }

  Vyr::Point2D<int32_t> position{0, 0};
  uint8_t direction = 0;
};
