/*
 * Holds what every tileset element shares: its stored record, the window and chance tests, and the
 * climb to an ancestor. EmwBuildElements rolls the chance of an element and then calls its Build.
 * The window is not tested there, so a Build that is to respect it has to call InWindow itself.
 */
#include "dungeon/tileset/tileset_element.h"

#include <deque>
#include <unordered_set>

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset.h"
#include "engine/core/property.h"

void EmwTilesetElement::RegisterProperties(Vyr::CppClass* cls) {
  using E = EmwTilesetElement;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, float>(
      "Chance / Weight", 0, [](E& e) { return e.weight; }, [](E& e, const float& v) { e.weight = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, float>(
      "Start Mod Norm", 0, [](E& e) { return e.GetStartModNorm(); }, [](E& e, const float& v) { e.SetStartModNorm(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, float>(
      "End Mod Norm", 0, [](E& e) { return e.GetEndModNorm(); }, [](E& e, const float& v) { e.SetEndModNorm(v); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<E>("Mirror Element", [](E& e) { e.Mirror(); }));
}

VYR_CLASS(EmwTilesetElement, Vyr::Object, Vyr::CPreviewable, Vyr::IDuplicatable)

EmwTilesetElement::EmwTilesetElement(std::string name) : Object(std::move(name)) {}
EmwTilesetElement::~EmwTilesetElement() = default;

bool EmwTilesetElement::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  // A version other than kVersion ends the read before any field is touched. The order of the
  // fields is the layout of the record: one float, then two bytes.
  return EmwTileRecord::U8(s, version) && version == kVersion && EmwTileRecord::F32(s, weight) &&
         EmwTileRecord::U8(s, windowStart) && EmwTileRecord::U8(s, windowEnd);
}

bool EmwTilesetElement::UsesPrefab(EmwPrefab*) { return false; }

uint8_t EmwTilesetElement::WindowByte(float value) {
  // The negated comparison also sends NaN to 0, so it cannot reach the integer cast below.
  if (!(value > 0)) return 0;
  // 0.5 is stored as 100 and reads back as 0.5; 0.333 gives 66.6, is cut to 66 and reads back as
  // 0.33.
  float scaled = value * 200.0f;
  return scaled >= 200.0f ? 200 : static_cast<uint8_t>(scaled);
}

// Both ends count as inside. With a start above the end no modifier lies in the window.
bool EmwTilesetElement::InWindow(float m) const { return !(windowStart / 200.0f > m || m > windowEnd / 200.0f); }

bool EmwTilesetElement::InWindow(const EmwDungeonBuilder& builder) const { return InWindow(builder.BuildModifier()); }

bool EmwTilesetElement::PassesChance(EmwDungeonBuilder& builder) const {
  // Returning here draws nothing from the generator, so moving a weight across 1 shifts every
  // later draw of the build.
  if (weight >= 1.0f) return true;
  return weight > builder.Uniform();
}

EmwTileset* EmwTilesetElement::FindTileset() {
  return Vyr::Cast<EmwTileset>(EmwFindAncestor(this, EmwTileset::StaticClass()));
}

void EmwBuildElements(Vyr::StdListDynGroup<EmwTilesetElement>& elements, EmwDungeonBuilder& builder) {
  for (EmwTilesetElement* element : elements.Members())
    if (element->PassesChance(builder)) element->Build(builder);
}

Vyr::Object* EmwFindAncestor(Vyr::Object* object, const Vyr::Class* cls) {
  std::deque<Vyr::Object*> queue;
  std::unordered_set<Vyr::Object*> seen;
  // An object can be reached through several parents. The set queues each one once, which also
  // ends the search if the links form a loop.
  auto pushParents = [&](Vyr::Object* o) {
    for (const Vyr::ParentLink* link = o->FirstParentLink(); link; link = link->next)
      if (seen.insert(link->parent).second) queue.push_back(link->parent);
  };
  pushParents(object);
  while (!queue.empty()) {
    Vyr::Object* current = queue.front();
    queue.pop_front();
    if (current->IsKindOf(cls)) return current;
    pushParents(current);
  }
  return nullptr;
}
