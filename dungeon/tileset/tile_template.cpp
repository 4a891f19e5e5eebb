/*
 * Extends a prefab with an outline, connectors and function groups, and keeps them in step with
 * its elements. The constructor registers the two additional groups beside the inherited one, and
 * the destructor empties them all. Translate and Mirror have to reach every one of these parts, or
 * the outline and connectors would no longer match the tile's contents.
 */
#include "dungeon/tileset/tile_template.h"

#include <algorithm>
#include <utility>

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/tile_function.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;
using namespace EmwPrefabShared;

VYR_CLASS(EmwTileTemplate, EmwPrefab)
VYR_BUILDABLE_FROM_STREAMS(EmwTileTemplate)

void EmwTileTemplate::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Connectors", EmwTileTemplate::CONNECTORS,
                                               EmwPrefabInstElement::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Functions", EmwTileTemplate::FUNCTIONS, EmwTileFunction::StaticClass()));
  Vyr::AddMemberField<EmwTileTemplate, float>(cls, "Path Length Multi", &EmwTileTemplate::pathLengthMultiplier);
  cls->AddFunctionProperty(new Vyr::FunctionProperty<EmwTileTemplate>("Mirror Tile", [](EmwTileTemplate& t) { t.Mirror(); }));
}

EmwTileTemplate::EmwTileTemplate(std::string name) : EmwPrefab(std::move(name)) {
  connectors_.flags = kGroupFlags;
  functions_.flags = kGroupFlags;
  // The count must be set before the slots are filled; the inherited elements group is entered
  // again next to the two new ones.
  SetGroupCount(3);
  SetGroup(ELEMENTS, &Elements());
  SetGroup(CONNECTORS, &connectors_);
  SetGroup(FUNCTIONS, &functions_);
}

// The groups are emptied here because connectors_ and functions_ are destroyed before the base
// class destructor runs.
EmwTileTemplate::~EmwTileTemplate() { RemoveAllGroups(true); }

bool EmwTileTemplate::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwPrefab::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kTemplateVersion, 1, version) || !R::U8(s, tileFunction)) return false;
  uint32_t count = static_cast<uint32_t>(outline.size());
  if (!R::U32(s, count)) return false;
  if (s->IsLoading()) {
    // Each point takes 8 bytes, two 32-bit coordinates; the count is tested before the outline is
    // sized.
    if (!R::CountFits(s, count, 8)) return false;
    outline.assign(count, {});
  }
  for (auto& p : outline)
    if (!R::Point(s, p)) return false;
  if (version >= 2) return R::F32(s, pathLengthMultiplier);
  // Version 1 has no multiplier, and 1 leaves the prefab's path length unchanged.
  pathLengthMultiplier = 1.0f;
  return true;
}

void EmwTileTemplate::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  if (tileFunction == kFunctionsTile) {
    r = 205;
    g = 16;
    b = 205;
    a = 255;
    return;
  }
  EmwPrefab::GetEditorColor(r, g, b, a);
}

float EmwTileTemplate::GetPathLength() { return EmwPrefab::GetPathLength() * pathLengthMultiplier; }

void EmwTileTemplate::Translate(int32_t dx, int32_t dy) {
  EmwPrefab::Translate(dx, dy);
  for (auto& p : outline) {
    p.x += dx;
    p.y += dy;
  }
  for (EmwPrefabInstElement* c : connectors_.Members()) c->Translate(dx, dy);
  for (EmwTileFunction* f : functions_.Members()) f->Translate(dx, dy);
}

void EmwTileTemplate::Mirror() {
  // Mirrors about x = 0, so (300, 50) becomes (-300, 50). The points keep their order, which
  // reverses the direction in which the outline runs.
  for (auto& p : outline) p.x = -p.x;
  for (EmwTilesetElement* e : Elements().Members()) e->Mirror();
  for (EmwPrefabInstElement* c : connectors_.Members()) c->Mirror();
  for (EmwTileFunction* f : functions_.Members()) f->Mirror();
}

void EmwTileTemplate::GetBoundingRect(Vyr::Point2D<int32_t>& min, Vyr::Point2D<int32_t>& max) const {
  if (outline.empty()) {
    min = max = {0, 0};
    return;
  }
  // Starting from a real point rather than zero keeps the origin out of the box: (-5, 2) and (-3,
  // -1) give (-5, -1) and (-3, 2).
  min = max = outline.front();
  for (const auto& p : outline) {
    min.x = std::min(min.x, p.x);
    min.y = std::min(min.y, p.y);
    max.x = std::max(max.x, p.x);
    max.y = std::max(max.y, p.y);
  }
}
