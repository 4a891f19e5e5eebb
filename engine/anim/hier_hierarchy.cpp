#include "engine/anim/hier_hierarchy.h"

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "engine/storage/serializator.h"
#include "engine/storage/file.h"

namespace Vyr {

namespace {
Object* HierarchyManagerAccessor() { return HierarchyManager::Get(); }

void RegisterHierarchyProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<HierHierarchy, float>(
      "Reference speed ", 0, [](HierHierarchy& h) { return h.reference_speed; },
      [](HierHierarchy& h, const float& v) { h.reference_speed = v; }));
}

void RegisterHierarchyManagerProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("HierHierarchys", 0, HierHierarchy::StaticClass()));
}
}  // namespace

VYR_IMPLEMENT_CLASS(HierHierarchy, "HierHierarchy", &NamedFactoryOf<HierHierarchy>, &DefaultFactoryOf<HierHierarchy>,
                    &HierarchyManagerAccessor, &RegisterHierarchyProperties, VYR_BASE(HierHierarchy, Resource),
                    VYR_BASE(HierHierarchy, IDuplicatable))
VYR_BUILDABLE_FROM_STREAMS(HierHierarchy)
VYR_IMPLEMENT_CLASS(HierarchyManager, "HierarchyManager", nullptr, nullptr, nullptr,
                    &RegisterHierarchyManagerProperties, VYR_BASE(HierarchyManager, ResourceManagerBase))

HierHierarchy::HierHierarchy(std::string name) : Resource(std::move(name)) {}
HierHierarchy::~HierHierarchy() = default;

bool HierHierarchy::Serialize(ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version < 1 || version > kVersion) return false;
  if (!s->SerializeString(textureName)) return false;
  if (version == 2) {
    if (!s->IsLoading()) ++revision;
    if (!s->SerializeBytes(&revision, 1)) return false;
  }
  Object* defaultState = nullptr;
  bool ok = s->SerializeString(note) && s->Serialize32(reinterpret_cast<uint32_t*>(&direction_count), 1) &&
            s->Serialize32(reinterpret_cast<uint32_t*>(&reference_speed), 1);
  if (!ok) return false;
  // States are not built here: the default state is always written as none. The serializer reports
  // a read of none as a failure, which the record is not.
  if (!s->IsLoading()) return s->WriteObjectRef(nullptr);
  s->ReadObjectRef(&defaultState);
  return true;
}

HierHierarchyInstance* HierHierarchy::CreateInstance() {
  auto* instance = new HierHierarchyInstance();
  instance->SetReferenceSpeed(reference_speed);
  return instance;
}

HierarchyManager* HierarchyManager::Get() {
  if (HierarchyManager* manager = Instance()) return manager;
  auto* manager = new HierarchyManager();
  Root::Get()->InsertObject(manager, Root::RESOURCE_MANAGERS);
  return manager;
}

Object* HierarchyManager::GetResource(const std::string& name, bool addReference, Class*) {
  bool missing = false;
  Object* hierarchy = LoadTreeResource(name, addReference, HierHierarchy::StaticClass(), &missing);
  if (missing) Root::Log(LOG_WARNING, "Hierarchy Resource <%s> not found...", name.c_str());
  return hierarchy;
}

bool HierarchyManager::ReloadResource(Object* resource) {
  auto* hierarchy = Cast<HierHierarchy>(resource);
  if (!hierarchy) return false;
  File* file = Root::Get()->OpenFile(hierarchy->GetName(), true);
  if (!file) return false;
  file->AddRef();
  std::string name = hierarchy->GetName();
  BasicSerializator reader(file);
  Class* rootClass = reader.GetLoadHierarchyRootClass();
  bool ok = rootClass && rootClass->IsKindOf(HierHierarchy::StaticClass()) &&
            reader.LoadHierarchy(hierarchy, false, false) != nullptr;
  file->Release();
  hierarchy->SetName(name);
  return ok;
}

}  // namespace Vyr
