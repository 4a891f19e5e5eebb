#pragma once
// Numbered child groups of objects: the group interface, its list, vector and single-slot forms and
// the helper that gives a class its groups.
#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/object_serializator.h"

namespace Vyr {

// Same test as Object::IsKindOf, usable before the registry header is seen.
bool ObjectIsKindOf(const Object* object, const Class* cls);

// One numbered child group of an object.
class IDynGroup {
 public:
  enum Flags : uint32_t {
    FLAG_UPDATE = 1,          // the owner's Update ticks the members
    FLAG_HOLDS_REFERENCES = 2,  // members are held by a strong reference
    FLAG_SERIALIZED = 4,      // members are written with the owner
    FLAG_CHANGED = 8,         // set by Clear and Remove; stops an Update in progress
  };

  virtual ~IDynGroup() = default;
  virtual bool Insert(Object* object, uint32_t insertFlags) = 0;
  virtual bool Accepts(Object* object) = 0;
  virtual void Clear(Object* owner, VyrGroup index) = 0;
  virtual bool Remove(Object* object) = 0;
  virtual int Update(VyrTime elapsed) = 0;
  virtual Object* Find(const char* name, const Class* cls) = 0;
  virtual uint32_t EnumInto(std::vector<Object*>& out) = 0;
  virtual uint32_t EnumInto(std::list<Object*>& out) = 0;
  virtual void SerializeMembers(ObjectSerializator* serializator, VyrGroup index) = 0;

  uint32_t flags = FLAG_UPDATE | FLAG_HOLDS_REFERENCES;
  bool HasFlag(uint32_t f) const { return (flags & f) != 0; }
};

namespace detail {
inline bool NameMatches(const Object* object, const char* name, const Class* cls) {
  if (name) return object->GetName() == name && (!cls || ObjectIsKindOf(object, cls));
  return cls && ObjectIsKindOf(object, cls);
}

// What the list and the vector groups share: the class test on insertion (bit 0 of the insert flags
// appends, else the member goes first), removal, lookup, enumeration and writing. Each walks its own
// storage on Update, as the two allow different changes while a member runs.
template <class T, class StorageType>
class SequenceDynGroup : public IDynGroup {
 public:
  using Storage = StorageType;

  bool Insert(Object* object, uint32_t insertFlags) override {
    T* member = Cast<T>(object);
    if (!member) return false;
    members_.insert(insertFlags & 1 ? members_.end() : members_.begin(), member);
    return true;
  }
  bool Accepts(Object* object) override { return Cast<T>(object) != nullptr; }
  void Clear(Object* owner, VyrGroup index) override {
    if (owner) {
      Storage copy;
      copy.swap(members_);
      for (T* m : copy) owner->UnlinkChild(AsObject(m), index);
    }
    members_.clear();
    flags |= FLAG_CHANGED;
  }
  bool Remove(Object* object) override {
    T* member = Cast<T>(object);
    if (!member) return false;
    for (auto it = members_.begin(); it != members_.end(); ++it) {
      if (*it == member) {
        members_.erase(it);
        flags |= FLAG_CHANGED;
        return true;
      }
    }
    return false;
  }
  Object* Find(const char* name, const Class* cls) override {
    for (T* m : members_)
      if (NameMatches(AsObject(m), name, cls)) return AsObject(m);
    return nullptr;
  }
  uint32_t EnumInto(std::vector<Object*>& out) override {
    out.reserve(out.size() + members_.size());
    for (T* m : members_) out.push_back(AsObject(m));
    return static_cast<uint32_t>(members_.size());
  }
  uint32_t EnumInto(std::list<Object*>& out) override {
    for (T* m : members_) out.push_back(AsObject(m));
    return static_cast<uint32_t>(members_.size());
  }
  void SerializeMembers(ObjectSerializator* serializator, VyrGroup index) override {
    for (T* m : members_) serializator->AddChild(AsObject(m), index);
  }

  Storage& Members() { return members_; }
  const Storage& Members() const { return members_; }
  size_t Size() const { return members_.size(); }

 protected:
  static constexpr int kWalkOn = -1;
  // Updates one member, held while it runs: what the group's Update returns when its walk stops here
  // (0 when the member asked, 1 when the group changed meanwhile), else kWalkOn.
  int UpdateMember(T* member, VyrTime elapsed) {
    Object* current = AsObject(member);
    current->AddRef();
    int result = current->Update(elapsed);
    current->Release();
    if (result == 0) return 0;
    if (flags & FLAG_CHANGED) return 1;
    return kWalkOn;
  }

  Storage members_;

 private:
  static Object* AsObject(T* m) { return static_cast<Object*>(m); }
};
}  // namespace detail

// Members in a doubly linked list.
template <class T>
class StdListDynGroup : public detail::SequenceDynGroup<T, std::list<T*>> {
  using Base = detail::SequenceDynGroup<T, std::list<T*>>;

 public:
  int Update(VyrTime elapsed) override {
    this->flags &= ~IDynGroup::FLAG_CHANGED;
    for (auto it = this->members_.begin(); it != this->members_.end();) {
      T* current = *it;
      ++it;  // taken before the call; the member may remove itself
      if (int stop = this->UpdateMember(current, elapsed); stop != Base::kWalkOn) return stop;
    }
    return 1;
  }
  // Appends without the class test (for callers that know the type while classes still register).
  void PushBack(T* member) { this->members_.push_back(member); }
};

// Members in a vector, with the same insertion rule as the list.
template <class T, int Unused = 0>
class StdVectorDynGroup : public detail::SequenceDynGroup<T, std::vector<T*>> {
  using Base = detail::SequenceDynGroup<T, std::vector<T*>>;

 public:
  int Update(VyrTime elapsed) override {
    this->flags &= ~IDynGroup::FLAG_CHANGED;
    // By index: a member may insert into the group while it runs.
    for (size_t i = 0; i < this->members_.size(); ++i)
      if (int stop = this->UpdateMember(this->members_[i], elapsed); stop != Base::kWalkOn) return stop;
    return 1;
  }
};

// At most one member.
template <class T>
class SingleObjectDynGroup : public IDynGroup {
 public:
  bool Insert(Object* object, uint32_t) override {
    if (member_) return false;
    T* member = Cast<T>(object);
    if (!member) return false;
    member_ = member;
    return true;
  }
  bool Accepts(Object* object) override { return Cast<T>(object) != nullptr; }
  void Clear(Object* owner, VyrGroup index) override {
    T* m = member_;
    member_ = nullptr;
    if (owner && m) owner->UnlinkChild(static_cast<Object*>(m), index);
  }
  bool Remove(Object* object) override {
    if (!member_ || static_cast<Object*>(member_) != object) return false;
    member_ = nullptr;
    return true;
  }
  int Update(VyrTime elapsed) override {
    if (!member_) return 1;
    Object* current = static_cast<Object*>(member_);
    current->AddRef();
    int result = current->Update(elapsed);
    current->Release();
    return result == 0 ? 0 : 1;
  }
  Object* Find(const char* name, const Class* cls) override {
    if (member_ && detail::NameMatches(static_cast<Object*>(member_), name, cls)) return static_cast<Object*>(member_);
    return nullptr;
  }
  uint32_t EnumInto(std::vector<Object*>& out) override {
    if (!member_) return 0;
    out.push_back(static_cast<Object*>(member_));
    return 1;
  }
  uint32_t EnumInto(std::list<Object*>& out) override {
    if (!member_) return 0;
    out.push_back(static_cast<Object*>(member_));
    return 1;
  }
  void SerializeMembers(ObjectSerializator* serializator, VyrGroup index) override {
    if (member_) serializator->AddChild(static_cast<Object*>(member_), index);
  }

  T* Get() const { return member_; }

 private:
  T* member_ = nullptr;
};

// Non-template part of the group helper, so the algorithms are compiled once.
class DynGroupTable {
 public:
  void SetGroupCount(Object* owner, uint32_t count);
  void SetGroup(Object* owner, VyrGroup index, IDynGroup* group);
  void RemoveAllGroups(Object* owner, bool freeTable);

  int Update(VyrTime elapsed);
  VyrGroup InsertObject(Object* owner, Object* object, VyrGroup group, uint32_t flags);
  int RemoveObject(Object* owner, Object* object, VyrGroup group);
  uint32_t EnumObjects(VyrGroup group, std::vector<Object*>& out);
  uint32_t EnumObjects(VyrGroup group, std::list<Object*>& out);
  Object* FindObject(const char* name, const Class* cls, VyrGroup group);
  static Object* FindObjectByPath(Object* start, const char* path, char separator, const Class* cls);
  bool Serialize(ObjectSerializator* serializator);
  bool HoldsReference(Object* object, VyrGroup group);

  uint32_t GetGroupCount() const { return static_cast<uint32_t>(groups_.size()); }
  IDynGroup* GetGroup(VyrGroup index) const {
    return index >= 0 && static_cast<size_t>(index) < groups_.size() ? groups_[index] : nullptr;
  }

 private:
  template <class Out>
  uint32_t Enum(VyrGroup group, Out& out);

  // The group pointers; most objects have one to three groups, held in place without a heap
  // allocation per object.
  class Slots {
   public:
    Slots() = default;
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    IDynGroup*& operator[](size_t i) { return data()[i]; }
    IDynGroup* const& operator[](size_t i) const { return data()[i]; }
    IDynGroup** begin() { return data(); }
    IDynGroup** end() { return data() + size_; }
    void assign(size_t count, IDynGroup* value) {
      heap_.reset(count > kInline ? new IDynGroup*[count] : nullptr);
      size_ = count;
      std::fill(begin(), end(), value);
    }
    void clear() { assign(0, nullptr); }

   private:
    static constexpr size_t kInline = 3;
    IDynGroup** data() { return heap_ ? heap_.get() : inline_; }
    IDynGroup* const* data() const { return heap_ ? heap_.get() : inline_; }
    IDynGroup* inline_[kInline] = {};
    std::unique_ptr<IDynGroup*[]> heap_;
    size_t size_ = 0;
  };
  Slots groups_;
};

// Gives a class derived from Object a table of numbered child groups and implements the group
// operations of the object protocol over it.
template <class T>
class DynGroupHelper : public T {
 public:
  template <class... Args>
  explicit DynGroupHelper(Args&&... args) : T(std::forward<Args>(args)...) {}
  ~DynGroupHelper() override = default;

  void SetGroupCount(uint32_t count) { table_.SetGroupCount(this, count); }
  void SetGroup(VyrGroup index, IDynGroup* group) { table_.SetGroup(this, index, group); }
  void RemoveAllGroups(bool freeTable) { table_.RemoveAllGroups(this, freeTable); }
  uint32_t GetGroupCount() const { return table_.GetGroupCount(); }
  IDynGroup* GetGroup(VyrGroup index) const { return table_.GetGroup(index); }

  int Update(VyrTime elapsed) override { return table_.Update(elapsed); }
  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override {
    return table_.InsertObject(this, object, group, flags);
  }
  int RemoveObject(Object* object, VyrGroup group = VYR_GROUP_MULTIPLE, uint32_t flags = 0) override {
    return table_.RemoveObject(this, object, group);
  }
  uint32_t EnumObjects(VyrGroup group, std::vector<Object*>& out) override { return table_.EnumObjects(group, out); }
  uint32_t EnumObjects(VyrGroup group, std::list<Object*>& out) override { return table_.EnumObjects(group, out); }
  Object* FindObject(const char* name, const Class* cls = nullptr, VyrGroup group = VYR_GROUP_MULTIPLE) override {
    return table_.FindObject(name, cls, group);
  }
  Object* FindObjectByPath(const char* path, char separator, const Class* cls) override {
    return DynGroupTable::FindObjectByPath(this, path, separator, cls);
  }
  bool Serialize(ObjectSerializator* serializator) override { return table_.Serialize(serializator); }
  bool HoldsReference(Object* object, VyrGroup group) override { return table_.HoldsReference(object, group); }

 private:
  DynGroupTable table_;
};

// Hands the members of the owner's serialized groups to a writer back to front: the reader inserts
// each child at the front of its group, so the members load in the order they had. Nothing while
// loading.
template <class Owner>
void HandOverMembersBackToFront(Owner& owner, ObjectSerializator* serializator) {
  if (serializator->IsLoading()) return;
  for (VyrGroup index = 0; index < static_cast<VyrGroup>(owner.GetGroupCount()); ++index) {
    IDynGroup* group = owner.GetGroup(index);
    if (!group || !group->HasFlag(IDynGroup::FLAG_SERIALIZED)) continue;
    std::vector<Object*> members;
    group->EnumInto(members);
    for (auto it = members.rbegin(); it != members.rend(); ++it) serializator->AddChild(*it, index);
  }
}

}  // namespace Vyr
