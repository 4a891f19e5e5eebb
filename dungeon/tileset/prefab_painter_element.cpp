/*
 * Keeps a grid of prefab references, stored row after row in `cells_`, and builds each filled cell
 * at its own grid position. `cells_` holds `count.x * count.y` slots, so whatever changes `count`
 * has to replace the grid as well. Loading takes two steps: `Serialize` fills `loadedCells_` with
 * plain object pointers, and `AfterLoad` casts them and takes the references. `Build` borrows the
 * builder's tile position and geometry switch and puts both back at the end.
 */
#include "dungeon/tileset/prefab_painter_element.h"

#include <cstddef>
#include <utility>

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/prefab.h"
#include "dungeon/tileset/prefab_elements.h"
#include "engine/core/log_fail.h"

namespace R = EmwTileRecord;
using namespace EmwPrefabElementsShared;

VYR_CLASS(EmwPrefabPainterElement, EmwPrefabInstElement)
VYR_BUILDABLE_FROM_STREAMS(EmwPrefabPainterElement)

EmwPrefabPainterElement::EmwPrefabPainterElement(std::string name) : EmwPrefabInstElement(std::move(name)) {
  count = {5, 5};
  // 25 slots match the 5 x 5 `count` above; the index arithmetic in the cell methods relies on the
  // two agreeing.
  cells_.assign(25, nullptr);
}

EmwPrefabPainterElement::~EmwPrefabPainterElement() { ReleaseCells(); }

void EmwPrefabPainterElement::ReleaseCells() {
  // Empties the slots but keeps their number, so the grid still matches `count` afterwards.
  for (EmwPrefab*& cell : cells_) Hold(cell, nullptr);
}

EmwPrefab* EmwPrefabPainterElement::GetCell(int32_t column, int32_t row) const {
  if (column < 0 || row < 0 || column >= count.x || row >= count.y) return nullptr;
  // Row-major index: with 5 columns, column 2 of row 1 is slot 1 * 5 + 2 = 7.
  return cells_[static_cast<size_t>(row) * count.x + column];
}

void EmwPrefabPainterElement::SetCell(int32_t column, int32_t row, EmwPrefab* prefab) {
  if (column < 0 || row < 0 || column >= count.x || row >= count.y) return;
  Hold(cells_[static_cast<size_t>(row) * count.x + column], prefab);
}

void EmwPrefabPainterElement::SetCount(int32_t columns, int32_t rows) {
  if (columns <= 0 || rows <= 0) return;
  std::vector<EmwPrefab*> grid(static_cast<size_t>(columns) * rows, nullptr);
  // The new grid takes its references before the old one lets go, so a prefab held only by this
  // grid survives the move. Going from 5 x 5 to 3 x 7 keeps 3 columns of 5 rows and leaves the
  // last two rows empty.
  for (int32_t i = 0; i < rows && i < count.y; ++i)
    for (int32_t j = 0; j < columns && j < count.x; ++j) Hold(grid[static_cast<size_t>(i) * columns + j], GetCell(j, i));
  ReleaseCells();
  cells_.swap(grid);
  count = {columns, rows};
}

bool EmwPrefabPainterElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwPrefabInstElement::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kPainterVersion, 1, version)) return false;
  size_t cellCount = cells_.size();
  if (s->IsLoading()) {
    ReleaseCells();
    loadedCells_.assign(cellCount, nullptr);
  }
  // The record repeats the whole cell list once per column: 5 x 5 cells make 5 passes of 25
  // references. `GridRecordBytes` counts on the same layout. On loading, each pass overwrites the
  // one before, so the last one stands.
  for (int32_t pass = 0; pass < count.x; ++pass)
    for (size_t c = 0; c < cellCount; ++c) {
      // When saving, `loadedCells_` may be empty, so it is not indexed and a dummy slot is passed
      // instead.
      Vyr::Object* unused = nullptr;
      if (!R::Ref(s, cells_[c], s->IsLoading() ? loadedCells_[c] : unused)) return false;
    }
  return true;
}

void EmwPrefabPainterElement::AfterLoad() {
  EmwPrefabInstElement::AfterLoad();
  // Both sizes bound the loop, in case the grid was resized between reading and this call.
  for (size_t c = 0; c < loadedCells_.size() && c < cells_.size(); ++c)
    Hold(cells_[c], Vyr::Cast<EmwPrefab>(loadedCells_[c]));
  loadedCells_.clear();
}

void EmwPrefabPainterElement::Build(EmwDungeonBuilder& builder) {
  // The inherited `prefab_` has to be set for anything to be built, although only the cells supply
  // the content.
  if (!prefab_ || !builder.tileset || !InWindow(builder)) return;
  int32_t ox = builder.tileX, oy = builder.tileY;
  bool geometry = builder.geometrySwitch;
  // The switch is only ever turned off here, so an enclosing build that already disabled geometry
  // keeps it disabled.
  if (noGeometry) builder.geometrySwitch = false;
  for (int32_t i = 0; i < count.y; ++i)
    for (int32_t j = 0; j < count.x; ++j)
      if (EmwPrefab* cell = GetCell(j, i)) {
        // Keeps the prefab alive through its own build, even if the grid drops its reference
        // meanwhile.
        Vyr::StrongRef<EmwPrefab> held(cell);
        BuildCell(builder, cell, ox, oy, j, i);
      }
  builder.geometrySwitch = geometry;
  builder.tileX = ox;
  builder.tileY = oy;
}

void EmwPrefabPainterElement::Mirror() {
  int32_t columns = count.x, rows = count.y;
  // Mirroring transposes the grid. With 2 columns and 3 rows, old column 1, row 0 (slot 1) becomes
  // column 0, row 1 of a 3-column grid (slot 3).
  std::vector<EmwPrefab*> grid(cells_.size(), nullptr);
  // New cell (column j, row i) is old cell (column i, row j); the new grid has `rows` columns.
  for (int32_t i = 0; i < columns; ++i)
    for (int32_t j = 0; j < rows; ++j) {
      EmwPrefab* cell = GetCell(i, j);
      // A cell whose prefab has no mirror keeps the prefab it had.
      if (cell && cell->GetMirror()) cell = cell->GetMirror();
      Hold(grid[static_cast<size_t>(i) * rows + j], cell);
    }
  ReleaseCells();
  cells_.swap(grid);
  count = {rows, columns};
  position.x = -position.x;
  if (prefab_)
    if (EmwPrefab* mirror = prefab_->GetMirror()) SetPrefab(mirror);
}

float EmwPrefabPainterElement::GetPathLength() {
  if (noGeometry) return 0.0f;
  float length = 0;
  for (EmwPrefab* cell : cells_)
    if (cell) length += cell->GetPathLength();
  return length;
}
