/*
 * Repeats another prefab over a grid of cells inside its holder. Edits, loading and mirroring
 * attach the prefab through SetPrefab, whose cycle check keeps the recursion through nested
 * prefabs finite. Build moves the shared builder from cell to cell and restores its state at the
 * end.
 */
#include "dungeon/tileset/prefab_inst_element.h"

#include <utility>

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/prefab.h"
#include "dungeon/tileset/prefab_elements.h"
#include "dungeon/tileset/tileset.h"
#include "engine/core/log_fail.h"

namespace R = EmwTileRecord;
using namespace EmwPrefabElementsShared;

VYR_CLASS(EmwPrefabInstElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwPrefabInstElement)

EmwPrefabInstElement::EmwPrefabInstElement(std::string name) : EmwTilesetElement(std::move(name)) {}

EmwPrefabInstElement::~EmwPrefabInstElement() { Hold(prefab_, nullptr); }

void EmwPrefabInstElement::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  r = 32;
  g = 32;
  b = 225;
  a = 255;
}

void EmwPrefabInstElement::SetCount(int32_t columns, int32_t rows) {
  // Keeps both sides at 1 or more: (0, 4) becomes (1, 4).
  count.x = columns > 0 ? columns : 1;
  count.y = rows > 0 ? rows : 1;
}

EmwPrefab* EmwPrefabInstElement::CheckedPrefab(EmwPrefab* prefab) {
  if (!prefab) return nullptr;
  auto* holder = Vyr::Cast<EmwPrefab>(EmwFindAncestor(this, EmwPrefab::StaticClass()));
  // An element outside any prefab cannot be checked yet, which is why EmwPrefab::InsertObject
  // attaches the prefab after inserting.
  if (!holder) return prefab;
  if (holder == prefab) {
    return Vyr::Fail("Can't instance parent");
  }
  // If B already contains an instance of A, placing B inside A would make building either one
  // endless.
  if (prefab->UsesPrefab(holder)) {
    return Vyr::Fail("Can't create circular instances with prefab instances");
  }
  return prefab;
}

void EmwPrefabInstElement::SetPrefab(EmwPrefab* prefab) {
  if (!prefab) {
    Hold(prefab_, nullptr);
    return;
  }
  // A refused prefab leaves the earlier one in place.
  if (CheckedPrefab(prefab)) Hold(prefab_, prefab);
}

bool EmwPrefabInstElement::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 1, version) || !R::Point(s, position)) return false;
  // A copy, so that loaded numbers reach `count` only through the size check and SetCount.
  Vyr::Point2D<int32_t> size = count;
  if (!R::Point(s, size)) return false;
  if (s->IsLoading()) {
    if (size.x > 0 && size.y > 0 && !R::CountFits(s, GridRecordBytes(size.x, size.y), 1)) return false;
    SetCount(size.x, size.y);
    Hold(prefab_, nullptr);
    loadedPrefab_ = nullptr;
  }
  return R::Ref(s, prefab_, loadedPrefab_) && R::Bool(s, noGeometry) && R::Bool(s, secondFlag);
}

void EmwPrefabInstElement::AfterLoad() {
  // A file can name any prefab, so the cycle checks of an edit apply here too.
  if (loadedPrefab_) SetPrefab(Vyr::Cast<EmwPrefab>(loadedPrefab_));
  loadedPrefab_ = nullptr;
}

bool EmwPrefabInstElement::UsesPrefab(EmwPrefab* prefab) {
  if (!prefab_) return false;
  return prefab_ == prefab || prefab_->UsesPrefab(prefab);
}

void EmwPrefabInstElement::Mirror() {
  position.x = -position.x;
  // Swapping the sides mirrors the grid, since a cell's x follows j - i and its y follows i + j:
  // the cell two strides right becomes the one two strides left at the same height.
  count = {count.y, count.x};
  if (prefab_)
    if (EmwPrefab* mirror = prefab_->GetMirror()) SetPrefab(mirror);
}

float EmwPrefabInstElement::GetPathLength() {
  if (noGeometry || !prefab_) return 0.0f;
  // A 2 by 3 grid of a prefab with a path of 100 gives 600.
  return static_cast<float>(count.x) * prefab_->GetPathLength() * static_cast<float>(count.y);
}

void EmwPrefabInstElement::BuildCell(EmwDungeonBuilder& builder, EmwPrefab* prefab, int32_t ox, int32_t oy, int32_t j,
                                     int32_t i) {
  const Vyr::Point2D<int32_t>& stride = builder.tileset->subTileStride;
  // With a stride of (40, 20), j = 2 and i = 1 shift the cell by (40, 60).
  builder.tileX = ox + position.x + (j - i) * stride.x;
  builder.tileY = oy + position.y + (i + j) * stride.y;
  // BeginBatch and EndBatch depend on the same flag and must stay paired.
  if (!prefab->skipRecord)
    builder.BeginBatch(prefab->refBack.x, prefab->refBack.y, prefab->refFront.x, prefab->refFront.y);
  prefab->BuildElements(builder);
  if (!prefab->skipRecord) builder.EndBatch();
}

void EmwPrefabInstElement::Build(EmwDungeonBuilder& builder) {
  if (!prefab_ || !builder.tileset || !InWindow(builder)) return;
  // Each cell starts from this saved origin, because BuildCell and nested instances overwrite the
  // builder's position.
  int32_t ox = builder.tileX, oy = builder.tileY;
  bool geometry = builder.geometrySwitch;
  // Only ever switched off here, so instances nested in one without geometry stay without it too.
  if (noGeometry) builder.geometrySwitch = false;
  // The prefab may be released by nothing during the build, but a held reference keeps it certain.
  Vyr::StrongRef<EmwPrefab> prefab(prefab_);
  for (int32_t i = 0; i < count.y; ++i)
    for (int32_t j = 0; j < count.x; ++j) BuildCell(builder, prefab.Get(), ox, oy, j, i);
  builder.geometrySwitch = geometry;
  builder.tileX = ox;
  builder.tileY = oy;
}
