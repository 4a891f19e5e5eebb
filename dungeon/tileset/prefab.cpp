#include "dungeon/tileset/prefab.h"

#include <algorithm>

#include "dungeon/scene/tile_record.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/tileset.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"

namespace R = EmwTileRecord;
using Vyr::Root;

namespace {
constexpr uint32_t kGroupFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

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

void EmwConnector::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Geoms", EmwPrefab::ELEMENTS, EmwGeomElement::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<EmwConnector, EmwConnector>(
      "Other side connector", 0, cls, [](EmwConnector& c) { return c.GetOtherSide(); },
      [](EmwConnector& c, EmwConnector* v) { c.SetOtherSide(v); }));
  Vyr::AddMemberField<EmwConnector, Vyr::Point2D<int32_t>>(cls, "Ref Point", &EmwConnector::refPoint);
}

void EmwTileTemplate::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Connectors", EmwTileTemplate::CONNECTORS,
                                               EmwPrefabInstElement::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Functions", EmwTileTemplate::FUNCTIONS, EmwTileFunction::StaticClass()));
  Vyr::AddMemberField<EmwTileTemplate, float>(cls, "Path Length Multi", &EmwTileTemplate::pathLengthMultiplier);
  cls->AddFunctionProperty(new Vyr::FunctionProperty<EmwTileTemplate>("Mirror Tile", [](EmwTileTemplate& t) { t.Mirror(); }));
}

void EmwTileFunction::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField<EmwTileFunction, uint8_t>(cls, "Function", &EmwTileFunction::function);
}

void EmwPrefab::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Elements", EmwPrefab::ELEMENTS, EmwTilesetElement::StaticClass()));
  RegisterPrefabFields(cls);
}

VYR_CLASS(EmwPrefab, Vyr::Object, Vyr::CPreviewable, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(EmwPrefab)
VYR_CLASS(EmwConnector, EmwPrefab)
VYR_BUILDABLE_FROM_STREAMS(EmwConnector)
VYR_CLASS(EmwTileTemplate, EmwPrefab)
VYR_BUILDABLE_FROM_STREAMS(EmwTileTemplate)
VYR_CLASS(EmwTileFunction, EmwGroupElement)
VYR_BUILDABLE_FROM_STREAMS(EmwTileFunction)

// ---- EmwPrefab ----

EmwPrefab::EmwPrefab(std::string name) : DynGroupHelper(std::move(name)) {
  elements_.flags = kGroupFlags;
  SetGroupCount(1);
  SetGroup(ELEMENTS, &elements_);
}

EmwPrefab::~EmwPrefab() { RemoveAllGroups(true); }

bool EmwPrefab::SerializePrefabFields(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!R::Version(s, kVersion, 2, version)) return false;
  if (s->IsLoading()) {
    mirror_.Reset();
    loadedMirror_ = nullptr;
  }
  if (!R::Ref(s, GetMirror(), loadedMirror_)) return false;
  if (!R::Point(s, refBack) || !R::Point(s, refFront)) return false;
  uint32_t block = 0;
  if (!R::U32(s, block)) return false;
  if (s->IsLoading() && block > 0) {
    if (!R::CountFits(s, block, 1)) return false;
    std::vector<uint8_t> skipped(block);
    if (!s->SerializeBytes(skipped.data(), block)) return false;
  }
  if (version >= 3) return R::Bool(s, skipRecord);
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
      if (floor && floor->GetClass() == EmwPrefab::StaticClass()) painter->SetPrefab(Vyr::Cast<EmwPrefab>(floor));
    }
  }
  if (auto* prefab = Vyr::Cast<EmwPrefab>(object)) {
    Vyr::StrongRef<EmwPrefabInstElement> element(new EmwPrefabInstElement(object->GetName() + "_inst"));
    Vyr::VyrGroup result;
    if (Vyr::Cast<EmwConnector>(object)) {
      Vyr::IDynGroup* connectors = GetGroup(EmwTileTemplate::CONNECTORS);
      if (connectors && connectors->Insert(element.Get(), 1)) {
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
    element->SetPrefab(prefab);
    if (element->GetPrefab() == prefab) {
      Vyr::Log(Vyr::LOG_INFO, "Prefab converted to PrefabInstance on the fly");
      return result;
    }
    DynGroupHelper::RemoveObject(element.Get());
    return Vyr::VYR_GROUP_NONE;
  }
  if (auto* instance = Vyr::Cast<EmwPrefabInstElement>(object); instance && instance->GetPrefab()) {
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
  if (prefab == this) return true;
  for (EmwTilesetElement* e : elements_.Members())
    if (e->UsesPrefab(prefab)) return true;
  return false;
}

void EmwPrefab::BuildElements(EmwDungeonBuilder& builder) { EmwBuildElements(elements_, builder); }

// ---- EmwConnector ----

EmwConnector::~EmwConnector() { otherSide_.Reset(); }

bool EmwConnector::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwPrefab::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kConnectorVersion, 1, version)) return false;
  if (s->IsLoading()) {
    otherSide_.Reset();
    loadedOtherSide_ = nullptr;
  }
  if (!R::Ref(s, GetOtherSide(), loadedOtherSide_)) return false;
  return R::Point(s, refPoint);
}

void EmwConnector::AfterLoad() {
  EmwPrefab::AfterLoad();
  if (loadedOtherSide_) SetOtherSide(Vyr::Cast<EmwConnector>(loadedOtherSide_));
  loadedOtherSide_ = nullptr;
}

void EmwConnector::SetOtherSide(EmwConnector* other) {
  if (other == this) {
    Vyr::Log(Vyr::LOG_WARNING, "Can't set prefab mirror to self");
    return;
  }
  otherSide_.Assign(other);
}

// ---- EmwTileFunction ----

bool EmwTileFunction::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return R::Version(s, kFunctionVersion, 1, version) && SerializeGroup(s) && R::U8(s, function);
}

// ---- EmwTileTemplate ----

EmwTileTemplate::EmwTileTemplate(std::string name) : EmwPrefab(std::move(name)) {
  connectors_.flags = kGroupFlags;
  functions_.flags = kGroupFlags;
  SetGroupCount(3);
  SetGroup(ELEMENTS, &Elements());
  SetGroup(CONNECTORS, &connectors_);
  SetGroup(FUNCTIONS, &functions_);
}

EmwTileTemplate::~EmwTileTemplate() { RemoveAllGroups(true); }

bool EmwTileTemplate::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwPrefab::Serialize(s)) return false;
  uint8_t version = 0;
  if (!R::Version(s, kTemplateVersion, 1, version) || !R::U8(s, tileFunction)) return false;
  uint32_t count = static_cast<uint32_t>(outline.size());
  if (!R::U32(s, count)) return false;
  if (s->IsLoading()) {
    if (!R::CountFits(s, count, 8)) return false;
    outline.assign(count, {});
  }
  for (auto& p : outline)
    if (!R::Point(s, p)) return false;
  if (version >= 2) return R::F32(s, pathLengthMultiplier);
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
  min = max = outline.front();
  for (const auto& p : outline) {
    min.x = std::min(min.x, p.x);
    min.y = std::min(min.y, p.y);
    max.x = std::max(max.x, p.x);
    max.y = std::max(max.y, p.y);
  }
}
