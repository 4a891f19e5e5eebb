#pragma once
// The tileset element that adds a polyline of board geometry (a path, a wall or another of the
// builder's kinds) to the board's segment lists.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/tileset/tileset_element.h"
#include "engine/core/geometry.h"

class EmwGeomElement : public EmwTilesetElement {
  VYR_DECLARE_CLASS(EmwGeomElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit EmwGeomElement(std::string name = std::string()) : EmwTilesetElement(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  // The polyline's edges into the segment list of its kind; a kind above 4 builds nothing.
  void Build(EmwDungeonBuilder& builder) override;
  bool UsesPrefab(EmwPrefab*) override { return false; }
  void Mirror() override;
  void Translate(int32_t dx, int32_t dy) override;
  // The walkable length of a path (kind 1) polyline, its y stretched by the tileset's stride ratio.
  float GetPathLength() override;
  void Reverse();

  std::vector<Vyr::Point2D<int32_t>> points;
  uint8_t kind = 0;
  bool closed = false;
};
