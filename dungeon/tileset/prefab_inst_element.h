#pragma once
// The tileset element that builds a prefab by reference, repeated on a small isometric grid.
#include <cstdint>
#include <string>

#include "dungeon/tileset/tileset_element.h"
#include "engine/core/geometry.h"

class EmwPrefabInstElement : public EmwTilesetElement {
  VYR_DECLARE_CLASS(EmwPrefabInstElement)
 public:
  static constexpr uint8_t kVersion = 2;
  explicit EmwPrefabInstElement(std::string name = std::string());
  ~EmwPrefabInstElement() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Takes a reference on the loaded prefab; a prefab that would instance itself is refused.
  void AfterLoad() override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;

  void Build(EmwDungeonBuilder& builder) override;
  bool UsesPrefab(EmwPrefab* prefab) override;
  void Mirror() override;
  void Translate(int32_t dx, int32_t dy) override {
    position.x += dx;
    position.y += dy;
  }
  float GetPathLength() override;
  // Values of 0 or less become 1.
  virtual void SetCount(int32_t columns, int32_t rows);

  // Refuses, with an error, the prefab that holds this element and one that would instance it back.
  void SetPrefab(EmwPrefab* prefab);
  EmwPrefab* GetPrefab() const { return prefab_; }

  Vyr::Point2D<int32_t> position{0, 0};
  Vyr::Point2D<int32_t> count{1, 1};
  bool noGeometry = false;
  bool secondFlag = false;

 protected:
  // Builds one prefab with the builder's tile position at cell (column j, row i) of the grid.
  void BuildCell(EmwDungeonBuilder& builder, EmwPrefab* prefab, int32_t originX, int32_t originY, int32_t j, int32_t i);
  // The bytes the record holds after its count for a grid of that size, to bound counts read.
  virtual uint64_t GridRecordBytes(int64_t columns, int64_t rows) const { return 0; }
  // A prefab checked against the cycles this element would close; null when refused (logged).
  EmwPrefab* CheckedPrefab(EmwPrefab* prefab);

  EmwPrefab* prefab_ = nullptr;  // one reference
  Vyr::Object* loadedPrefab_ = nullptr;
};
