#pragma once
// The tileset element that builds a grid of possibly different prefabs, one per cell.
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/tileset/prefab_inst_element.h"

class EmwDungeonBuilder;
class EmwPrefab;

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
