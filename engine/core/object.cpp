#include "engine/core/object.h"

#include "engine/core/block_pool.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"

namespace Vyr {

namespace {
// Every child in a group has a link: pooled, as loading a tree makes one per object.
constinit SlotPool parentLinks(sizeof(ParentLink), alignof(ParentLink), 256, false);
void FreeLink(ParentLink* link) { parentLinks.Give(link); }
}  // namespace

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
  // A container must never keep a pointer to a dead child; DeleteThis detaches, but an object
  // destroyed some other way (a member object, a stack object) still frees its links.
  while (parents_) {
    ParentLink* next = parents_->next;
    FreeLink(parents_);
    parents_ = next;
  }
}

void Object::DeleteThis() {
  DetachFromParents();
  delete this;
}

void Object::SetName(std::string name) { name_ = std::move(name); }
int Object::Update(VyrTime) { return 1; }
VyrGroup Object::InsertObject(Object*, VyrGroup, uint32_t, Object*) { return VYR_GROUP_NONE; }
int Object::RemoveObject(Object*, VyrGroup, uint32_t) { return 0; }

uint32_t Object::EnumParents(std::list<Object*>& out) {
  uint32_t n = 0;
  for (ParentLink* link = parents_; link; link = link->next, ++n) out.push_back(link->parent);
  return n;
}

uint32_t Object::EnumObjects(VyrGroup, std::vector<Object*>&) { return 0; }
uint32_t Object::EnumObjects(VyrGroup, std::list<Object*>&) { return 0; }
Object* Object::FindObject(const char*, const Class*, VyrGroup) { return nullptr; }
Object* Object::FindObjectByPath(const char*, char, const Class*) { return nullptr; }
int Object::ProcessEvent(VyrEvent*) { return 1; }
bool Object::IsSerializable() { return true; }
bool Object::Serialize(ObjectSerializator*) { return true; }
void Object::AfterLoad() {}
uint32_t Object::AdjustPropertyFlags(uint32_t flags, Property*) { return flags; }
uint32_t Object::AdjustPropertyFlagsEx(uint32_t flags, Property*) { return flags; }
void Object::GetEditorColor(uint8_t&, uint8_t&, uint8_t&, uint8_t&) {}
bool Object::HoldsReference(Object*, VyrGroup) { return true; }

std::string Object::GetClassName() const { return GetClass()->GetName(); }

bool Object::IsKindOf(const Class* cls) const { return GetClass()->IsKindOf(cls); }

bool ObjectIsKindOf(const Object* object, const Class* cls) { return object && object->IsKindOf(cls); }

uint32_t Object::GetParentCount() const {
  uint32_t n = 0;
  for (ParentLink* link = parents_; link; link = link->next) ++n;
  return n;
}

Object* Object::FindParent(const char* name, const Class* cls, bool recursive) {
  if (name) {
    for (ParentLink* link = parents_; link; link = link->next) {
      if (link->parent->GetName() == name) {
        if (!cls || link->parent->IsKindOf(cls)) return link->parent;
        return nullptr;  // the first parent with the name decides
      }
    }
  } else if (cls) {
    for (ParentLink* link = parents_; link; link = link->next)
      if (link->parent->IsKindOf(cls)) return link->parent;
  }
  if (!recursive) return nullptr;
  // Breadth-first over all ancestors, nearest first.
  std::list<Object*> queue;
  EnumParents(queue);
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    Object* candidate = *it;
    bool matches = name ? candidate->GetName() == name && (!cls || candidate->IsKindOf(cls))
                        : cls && candidate->IsKindOf(cls);
    if (matches) return candidate;
    candidate->EnumParents(queue);
  }
  return nullptr;
}

void Object::DetachFromParents() {
  AddRef();  // survive the removal of the last holding link
  while (parents_) {
    ParentLink* head = parents_;
    ParentLink* successor = head->next;
    head->parent->RemoveObject(this, head->group, 0);
    if (parents_ == head) {
      Log(LOG_WARNING, "Parent failed to remove itself from parent list");
      parents_ = successor;
      FreeLink(head);
    }
  }
  Release();
}

void Object::LinkChild(Object* child, VyrGroup group, bool holdsReference) {
  if (holdsReference) child->AddRef();
  auto* link = new (parentLinks.Take()) ParentLink;
  link->parent = this;
  link->group = group;
  link->holdsReference = holdsReference ? 1u : 0u;
  link->next = child->parents_;
  child->parents_ = link;
}

bool Object::UnlinkChild(Object* child, VyrGroup group) {
  ParentLink** at = &child->parents_;
  for (; *at; at = &(*at)->next) {
    ParentLink* link = *at;
    if (link->parent == this && link->group == group) {
      *at = link->next;
      bool held = link->holdsReference != 0;
      FreeLink(link);
      if (held) child->Release();
      return true;
    }
  }
  return false;
}

int Object::SendEventToParents(VyrEvent* event) {
  for (ParentLink* link = parents_; link; link = link->next)
    if (link->parent->ProcessEvent(event) == 0) return 0;
  return 1;
}

void Object::RegisterProperties(CppClass* cls) {
  cls->AddValueProperty(new MemberProp<int32_t>("Reference count", 1, static_cast<uint32_t>(RefObj::RefCountOffset())));
  cls->AddValueProperty(new GetSetMemberProp<Object, uint32_t>(
      "Parent Count", 1, [](Object& o) { return o.GetParentCount(); }));
  cls->AddValueProperty(new GetSetMemberProp<Object, std::string>(
      "Name", 0, [](Object& o) { return o.GetName(); }, [](Object& o, const std::string& v) { o.SetName(v); }));
  cls->AddValueProperty(new GetSetMemberProp<Object, std::string>(
      "Class name", 1, [](Object& o) { return o.GetClassName(); }));
}

VYR_IMPLEMENT_CLASS(Object, "Object", nullptr, nullptr, nullptr, &Object::RegisterProperties, VYR_BASE(Object, RefObj))

}  // namespace Vyr
