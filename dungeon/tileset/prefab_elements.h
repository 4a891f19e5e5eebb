#pragma once
// Elements that build prefabs by reference: an instance repeated on a small isometric grid, and a
// painter that builds a grid of possibly different prefabs, one per cell.
#include <cstdint>
#include <vector>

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

class EmwPrefabPainterElement : public EmwPrefabInstElement {
  VYR_DECLARE_CLASS(EmwPrefabPainterElement)
 public:
  static constexpr uint8_t kPainterVersion = 1;
  explicit EmwPrefabPainterElement(std::string name = std::string());
  ~EmwPrefabPainterElement() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AfterLoad() override;
  void Build(EmwDungeonBuilder& builder) override;
  void Mirror() override;
  float GetPathLength() override;
  // Ignored for a size of 0 or less; otherwise the cells inside both sizes are kept.
  void SetCount(int32_t columns, int32_t rows) override;

  EmwPrefab* GetCell(int32_t column, int32_t row) const;
  // Takes a reference on the new cell prefab and releases the old one.
  void SetCell(int32_t column, int32_t row, EmwPrefab* prefab);

 protected:
  // Saturates: counts from a file whose record could be in no stream must not wrap to a small size.
  uint64_t GridRecordBytes(int64_t columns, int64_t rows) const override {
    unsigned __int128 bytes = static_cast<unsigned __int128>(columns) * static_cast<uint64_t>(rows) *
                              static_cast<uint64_t>(columns) * 4u;
    return bytes > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(bytes);
  }

 private:
  void ReleaseCells();
  std::vector<EmwPrefab*> cells_;  // rows x columns, one reference each
  std::vector<Vyr::Object*> loadedCells_;
};
