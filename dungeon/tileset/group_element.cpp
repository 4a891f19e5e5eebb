/*
 * Forwards building, mirroring, moving, prefab queries and path length to a list of child
 * elements, so a group nested in a group works through the same virtual calls. Children enter
 * through InsertObject, which wraps a bare prefab in an instance element and checks that an
 * instance keeps its prefab once inside. The constructor registers the list as group ELEMENTS.
 */
#include "dungeon/tileset/group_element.h"

#include <utility>

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/prefab.h"
#include "dungeon/tileset/prefab_inst_element.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;

VYR_CLASS(EmwGroupElement, EmwTilesetElement)
VYR_BUILDABLE_FROM_STREAMS(EmwGroupElement)

void EmwGroupElement::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Elements", EmwGroupElement::ELEMENTS, EmwTilesetElement::StaticClass()));
}

EmwGroupElement::EmwGroupElement(std::string name) : DynGroupHelper(std::move(name)) {
  elements_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(ELEMENTS, &elements_);
}

// The list must be emptied here: elements_ is a member and is gone by the time the base destructor
// runs.
EmwGroupElement::~EmwGroupElement() { RemoveAllGroups(true); }

bool EmwGroupElement::SerializeGroup(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  if (!EmwTilesetElement::Serialize(s)) return false;
  uint8_t version = 0;
  return R::Version(s, kVersion, 1, version);
}

bool EmwGroupElement::Serialize(Vyr::ObjectSerializator* s) { return SerializeGroup(s); }

Vyr::VyrGroup EmwGroupElement::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                            Vyr::Object* parameter) {
  if (!object || object == static_cast<Vyr::Object*>(this)) return Vyr::VYR_GROUP_NONE;
  // The class must match exactly, so an object of a class derived from EmwPrefab is not wrapped.
  if (object->GetClass() == EmwPrefab::StaticClass()) {
    auto* prefab = Vyr::Cast<EmwPrefab>(object);
    Vyr::StrongRef<EmwPrefabInstElement> element(new EmwPrefabInstElement(object->GetName() + "_inst"));
    Vyr::VyrGroup result = DynGroupHelper::InsertObject(element.Get(), group, flags, parameter);
    // The prefab is set after the insertion, and reading it back tells whether the element
    // accepted it. If not, the new element is taken out again and the caller gets VYR_GROUP_NONE.
    element->SetPrefab(prefab);
    if (element->GetPrefab() == prefab) {
      Vyr::Log(Vyr::LOG_INFO, "Prefab converted to PrefabInstance on the fly");
      return result;
    }
    DynGroupHelper::RemoveObject(element.Get());
    return Vyr::VYR_GROUP_NONE;
  }
  if (auto* instance = Vyr::Cast<EmwPrefabInstElement>(object); instance && instance->GetPrefab()) {
    // The reference keeps the prefab alive while the instance lets go of it. Unlike a fresh
    // wrapper, an instance that doesn't get its prefab back stays in the group.
    Vyr::StrongRef<EmwPrefab> prefab(instance->GetPrefab());
    instance->SetPrefab(nullptr);
    Vyr::VyrGroup result = DynGroupHelper::InsertObject(object, group, flags, parameter);
    instance->SetPrefab(prefab.Get());
    if (instance->GetPrefab() == prefab.Get())
      Vyr::Log(Vyr::LOG_INFO, "Prefab converted to PrefabInstance on the fly");
    else
      Vyr::Log(Vyr::LOG_WARNING, "Prefab set to NULL to avoid circular prefab references");
    return result;
  }
  return DynGroupHelper::InsertObject(object, group, flags, parameter);
}

void EmwGroupElement::Build(EmwDungeonBuilder& builder) {
  if (InWindow(builder)) EmwBuildElements(elements_, builder);
}

bool EmwGroupElement::UsesPrefab(EmwPrefab* prefab) {
  for (EmwTilesetElement* e : elements_.Members())
    if (e->UsesPrefab(prefab)) return true;
  return false;
}

void EmwGroupElement::Mirror() {
  for (EmwTilesetElement* e : elements_.Members()) e->Mirror();
}

void EmwGroupElement::Translate(int32_t dx, int32_t dy) {
  for (EmwTilesetElement* e : elements_.Members()) e->Translate(dx, dy);
}

float EmwGroupElement::GetPathLength() {
  // Children with a weight below 1 add nothing: weights 1, 0.5 and 1 with lengths 100, 40 and 60
  // give 160.
  float length = 0;
  for (EmwTilesetElement* e : elements_.Members())
    if (e->weight >= 1.0f) length += e->GetPathLength();
  return length;
}
