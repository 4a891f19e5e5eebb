/*
 * Keeps a list of tileset elements as one reusable unit and controls what may enter it.
 * InsertObject wraps a bare prefab in an instance element and attaches an instance to its prefab
 * only once it sits in the group, because the cycle check needs to find the new holder. Path
 * length, translation, usage and building are passed on to the elements, which can lead into
 * further prefabs. A loaded mirror is set aside by the record and attached in AfterLoad.
 */
#include "dungeon/tileset/prefab.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/prefab_painter_element.h"
#include "dungeon/tileset/tileset.h"
#include "engine/core/property.h"

namespace R = EmwTileRecord;
using namespace EmwPrefabShared;

namespace {
// Called while the class's own descriptor is made: the class is `cls`, never its StaticClass().
void RegisterPrefabFields(Vyr::CppClass* cls) {
  cls->AddValueProperty(new Vyr::GetSetPointerProp<EmwPrefab, EmwPrefab>(
      "Mirror Ptr.", 0, cls, [](EmwPrefab& p) { return p.GetMirror(); },
      [](EmwPrefab& p, EmwPrefab* v) { p.SetMirror(v); }));
  Vyr::AddMemberField<EmwPrefab, Vyr::Point2D<int32_t>>(cls, "Ref. Point Back (red)", &EmwPrefab::refBack);
  Vyr::AddMemberField<EmwPrefab, Vyr::Point2D<int32_t>>(cls, "Ref. Point Front (blue)", &EmwPrefab::refFront);
  Vyr::AddMemberField<EmwPrefab, bool>(cls, "Skip Prefab Record", &EmwPrefab::skipRecord);
}
}  // namespace

void EmwPrefab::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Elements", EmwPrefab::ELEMENTS, EmwTilesetElement::StaticClass()));
  RegisterPrefabFields(cls);
}

VYR_CLASS(EmwPrefab, Vyr::Object, Vyr::CPreviewable, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(EmwPrefab)

// ---- EmwPrefab ----

EmwPrefab::EmwPrefab(std::string name) : DynGroupHelper(std::move(name)) {
  elements_.flags = kGroupFlags;
  SetGroupCount(1);
  SetGroup(ELEMENTS, &elements_);
}

// Empties the groups while elements_ still exists, since the base was given its address and
// outlives it.
EmwPrefab::~EmwPrefab() { RemoveAllGroups(true); }

bool EmwPrefab::SerializePrefabFields(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 2, version)) return false;
  if (s->IsLoading()) {
    // Clears the old mirror first, so a record that names none leaves none behind.
    mirror_.Reset();
    loadedMirror_ = nullptr;
  }
  if (!R::Ref(s, GetMirror(), loadedMirror_)) return false;
  if (!R::Point(s, refBack) || !R::Point(s, refFront)) return false;
  uint32_t block = 0;
  if (!R::U32(s, block)) return false;
  if (s->IsLoading() && block > 0) {
    // The length comes from the stream, so it is checked before a buffer of that size is
    // allocated. The bytes are read only to move past them.
    if (!R::CountFits(s, block, 1)) return false;
    std::vector<uint8_t> skipped(block);
    if (!s->SerializeBytes(skipped.data(), block)) return false;
  }
  if (version >= 3) return R::Bool(s, skipRecord);
  // Older records carry no flag, and false replaces whatever the object held before.
  skipRecord = false;
  return true;
}

bool EmwPrefab::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return SerializePrefabFields(s);
}

void EmwPrefab::AfterLoad() {
  if (loadedMirror_) SetMirror(Vyr::Cast<EmwPrefab>(loadedMirror_));
  loadedMirror_ = nullptr;
}

void EmwPrefab::SetMirror(EmwPrefab* mirror) {
  if (mirror == this) {
    Vyr::Log(Vyr::LOG_WARNING, "Can't set prefab mirror to self");
    return;
  }
  mirror_.Assign(mirror);
}

Vyr::VyrGroup EmwPrefab::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags, Vyr::Object* parameter) {
  if (!object || object == static_cast<Vyr::Object*>(this)) return Vyr::VYR_GROUP_NONE;
  auto* painter = Vyr::Cast<EmwPrefabPainterElement>(object);
  if (painter && !painter->GetPrefab()) {
    if (EmwTileset* tileset = Vyr::Cast<EmwTileset>(EmwFindAncestor(this, EmwTileset::StaticClass()))) {
      Vyr::Object* floor = tileset->Prefabs(EmwTileset::PREFABS_FLOOR).Find("floor", EmwPrefab::StaticClass());
      // Compares the exact class, so an object of a derived class named "floor" is not used as the
      // default.
      if (floor && floor->GetClass() == EmwPrefab::StaticClass()) painter->SetPrefab(Vyr::Cast<EmwPrefab>(floor));
    }
  }
  if (auto* prefab = Vyr::Cast<EmwPrefab>(object)) {
    // A prefab named "door" enters as an element named "door_inst".
    Vyr::StrongRef<EmwPrefabInstElement> element(new EmwPrefabInstElement(object->GetName() + "_inst"));
    Vyr::VyrGroup result;
    if (Vyr::Cast<EmwConnector>(object)) {
      Vyr::IDynGroup* connectors = GetGroup(EmwTileTemplate::CONNECTORS);
      if (connectors && connectors->Insert(element.Get(), 1)) {
        // The group was filled directly and not through DynGroupHelper, so the child is linked by
        // hand.
        LinkChild(element.Get(), EmwTileTemplate::CONNECTORS,
                  connectors->HasFlag(Vyr::IDynGroup::FLAG_HOLDS_REFERENCES));
        result = EmwTileTemplate::CONNECTORS;
      } else {
        Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
        result = Vyr::VYR_GROUP_NONE;
      }
    } else {
      result = DynGroupHelper::InsertObject(element.Get(), group, flags, parameter);
    }
    if (result == Vyr::VYR_GROUP_NONE) return result;
    // Must follow the insertion: until the element has a holder, the check in SetPrefab finds no
    // ancestor prefab and accepts anything. A refusal shows only as an unchanged GetPrefab, and
    // the insertion is then undone.
    element->SetPrefab(prefab);
    if (element->GetPrefab() == prefab) {
      Vyr::Log(Vyr::LOG_INFO, "Prefab converted to PrefabInstance on the fly");
      return result;
    }
    DynGroupHelper::RemoveObject(element.Get());
    return Vyr::VYR_GROUP_NONE;
  }
  if (auto* instance = Vyr::Cast<EmwPrefabInstElement>(object); instance && instance->GetPrefab()) {
    // Keeps the prefab alive while the instance lets go of what may be the last reference.
    // Detaching and attaching again runs the cycle check against the new holder.
    Vyr::StrongRef<EmwPrefab> held(instance->GetPrefab());
    instance->SetPrefab(nullptr);
    Vyr::VyrGroup result = DynGroupHelper::InsertObject(object, group, flags, parameter);
    instance->SetPrefab(held.Get());
    if (instance->GetPrefab() == held.Get()) {
      Vyr::Log(Vyr::LOG_INFO, "Prefab converted to PrefabInstance on the fly");
      return result;
    }
    DynGroupHelper::RemoveObject(object);
    return Vyr::VYR_GROUP_NONE;
  }
  return DynGroupHelper::InsertObject(object, group, flags, parameter);
}

float EmwPrefab::GetPathLength() {
  float length = 0;
  for (EmwTilesetElement* e : elements_.Members())
    if (e->weight >= 1.0f) length += e->GetPathLength();
  return length;
}

void EmwPrefab::Translate(int32_t dx, int32_t dy) {
  for (EmwTilesetElement* e : elements_.Members()) e->Translate(dx, dy);
}

bool EmwPrefab::UsesPrefab(EmwPrefab* prefab) {
  // A prefab counts as using itself, which lets the cycle check catch direct and nested use alike.
  // The recursion ends because SetPrefab refuses cycles.
  if (prefab == this) return true;
  for (EmwTilesetElement* e : elements_.Members())
    if (e->UsesPrefab(prefab)) return true;
  return false;
}

void EmwPrefab::BuildElements(EmwDungeonBuilder& builder) { EmwBuildElements(elements_, builder); }
