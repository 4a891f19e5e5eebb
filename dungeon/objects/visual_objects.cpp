#include "dungeon/objects/visual_objects.h"

#include "dungeon/scene/dungeon_scene.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"

namespace {
Vyr::RefObj* CreateHierProp() { return new EmwHierPropObj; }
Vyr::RefObj* CreateLightProp() { return new EmwLightPropObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwVisualBaseObj, "EmwVisualBaseObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwVisualBaseObj, EmwDungObj))
VYR_IMPLEMENT_CLASS(EmwHierPropObj, "EmwHierPropObj", nullptr, &CreateHierProp, nullptr, nullptr,
                    VYR_BASE(EmwHierPropObj, EmwVisualBaseObj))
VYR_IMPLEMENT_CLASS(EmwLightPropObj, "EmwLightPropObj", nullptr, &CreateLightProp, nullptr, nullptr,
                    VYR_BASE(EmwLightPropObj, EmwVisualBaseObj))

EmwVisualBaseObj::~EmwVisualBaseObj() { delete instance_; }

bool EmwVisualBaseObj::SetHierarchy(const char* name, uint8_t direction) {
  delete instance_;
  instance_ = nullptr;
  hierarchyName_.clear();
  Vyr::HierHierarchy* hierarchy = name && *name ? Vyr::HierarchyManager::Get()->GetHierarchy(name, false) : nullptr;
  if (!hierarchy) return false;
  instance_ = hierarchy->CreateInstance();
  if (!instance_) return false;
  hierarchyName_ = name;
  instance_->SetCurrentDir(direction);
  return true;
}

bool EmwVisualBaseObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (instance_) instance_->Update(dt, x, y / (scene && scene->verticalScale != 0 ? scene->verticalScale : 1.0f));
  return true;
}

bool EmwVisualBaseObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  std::string name = instance_ ? hierarchyName_ : std::string();
  if (!s->SerializeString(name)) return false;
  if (name.empty()) return true;
  uint8_t direction = instance_ ? instance_->GetCurrentDir() : 0;
  if (s->IsLoading() && !SetHierarchy(name.c_str(), 0)) return false;
  if (!s->SerializeBytes(&direction, 1)) return false;
  if (s->IsLoading()) instance_->SetCurrentDir(direction);
  return true;
}

bool EmwLightPropObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwVisualBaseObj::Serialize(s, scene)) return false;
  return s->SerializeBytes(&tag, 1) && s->SerializeBools(&lit, 1);
}
