#pragma once
// Object, the named and reference-counted base of the object model, with its time, group and event types.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"

namespace Vyr {

class Object;
class Property;
class ObjectSerializator;

// Elapsed time in seconds.
using VyrTime = float;

// Index of a child group; the negative values are special.
using VyrGroup = int32_t;
enum VyrGroupSpecialType : VyrGroup {
  VYR_GROUP_DEFAULT = -1,   // the first group that accepts the object
  VYR_GROUP_NONE = -2,      // no group / inserted nowhere
  VYR_GROUP_MULTIPLE = -3,  // every accepting group / inserted into several
};

// An event record. Each sender defines its own record deriving from this one; `kind` is the
// address of a static marker that tells receivers which record they hold.
struct VyrEvent {
  const void* kind = nullptr;
};

// Back-link from a child to one container that holds it.
struct ParentLink {
  Object* parent;
  int32_t group : 31;
  uint32_t holdsReference : 1;
  ParentLink* next;
};

// A named, reference-counted object that knows the containers holding it.
class Object : public RefObj {
  VYR_DECLARE_CLASS(Object)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit Object(std::string name = std::string());
  ~Object() override;
  void DeleteThis() override;

  virtual void SetName(std::string name);
  virtual int Update(VyrTime elapsed);
  virtual VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                                Object* parameter = nullptr);
  virtual int RemoveObject(Object* object, VyrGroup group = VYR_GROUP_MULTIPLE, uint32_t flags = 0);
  virtual Object* FindParent(const char* name, const Class* cls, bool recursive);
  virtual uint32_t EnumParents(std::list<Object*>& out);
  virtual uint32_t EnumObjects(VyrGroup group, std::vector<Object*>& out);
  virtual uint32_t EnumObjects(VyrGroup group, std::list<Object*>& out);
  virtual Object* FindObject(const char* name, const Class* cls = nullptr, VyrGroup group = VYR_GROUP_MULTIPLE);
  virtual Object* FindObjectByPath(const char* path, char separator, const Class* cls);
  virtual int ProcessEvent(VyrEvent* event);
  virtual bool IsSerializable();
  virtual bool Serialize(ObjectSerializator* serializator);
  virtual void AfterLoad();
  virtual uint32_t AdjustPropertyFlags(uint32_t flags, Property* property);
  virtual uint32_t AdjustPropertyFlagsEx(uint32_t flags, Property* property);
  virtual void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a);
  virtual bool HoldsReference(Object* object, VyrGroup group);

  const std::string& GetName() const { return name_; }
  std::string GetClassName() const;
  bool IsKindOf(const Class* cls) const;

  // Removes this object from every container holding it.
  void DetachFromParents();
  // Called by a container that has taken `child` into group `group`.
  void LinkChild(Object* child, VyrGroup group, bool holdsReference);
  // Called by a container when `child` has left group `group`; false when no such link exists.
  bool UnlinkChild(Object* child, VyrGroup group);
  int SendEventToParents(VyrEvent* event);

  uint32_t GetParentCount() const;
  const ParentLink* FirstParentLink() const { return parents_; }

 private:
  ParentLink* parents_ = nullptr;
  std::string name_;
};

// The object seen as class T, or null (null objects give null).
template <class T, class S>
T* Cast(S* object) {
  return object ? static_cast<T*>(object->CastTo(T::StaticClass())) : nullptr;
}

template <class T>
T* WeakRef::GetAs() const {
  return Cast<T>(Get());
}

}  // namespace Vyr
