/*
 * Builds a single child of the group, picked by weight among the children whose window admits the
 * current build modifier.
 */
#include "dungeon/tileset/element_randomizer.h"

#include <cstdint>

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset_element.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;

VYR_CLASS(EmwElementRandomizer, EmwGroupElement)
VYR_BUILDABLE_FROM_STREAMS(EmwElementRandomizer)

bool EmwElementRandomizer::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return SerializeGroup(s) && R::Version(s, kVersion, 1, version);
}

void EmwElementRandomizer::Build(EmwDungeonBuilder& builder) {
  if (!InWindow(builder)) return;
  float m = builder.BuildModifier();
  double total = 0;
  for (EmwTilesetElement* e : Elements().Members())
    if (e->InWindow(m)) total += e->weight;
  // Drawn before the empty check, so the generator advances by one even when no child qualifies.
  // With weights 1 and 3 a draw of 0.5 gives x = 2: the first child is passed, x drops to 1, and
  // the second is built.
  double x = builder.Uniform() * total;
  if (total <= 0) return;
  for (EmwTilesetElement* e : Elements().Members()) {
    if (!e->InWindow(m)) continue;
    if (x < e->weight) {
      e->Build(builder);
      return;
    }
    x -= e->weight;
  }
}

float EmwElementRandomizer::GetPathLength() {
  for (EmwTilesetElement* e : Elements().Members())
    if (e->weight >= 1.0f) return e->GetPathLength();
  return 0.0f;
}
