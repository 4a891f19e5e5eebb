/*
 * Routes object operations to a table of group pointers, where a slot may be null. A successful
 * insert or removal in a group is followed by the matching link or unlink on the owner, which
 * keeps the two in step. The table clears groups but does not delete them. Besides a plain index,
 * callers may pass the default or the multiple selector, whose meaning depends on the operation.
 */
#include "engine/core/dyn_group.h"

#include <string>

#include "engine/core/log_sink.h"

namespace Vyr {

// Clears the old groups while their indices still hold, then leaves `count` null slots to be
// filled through SetGroup.
void DynGroupTable::SetGroupCount(Object* owner, uint32_t count) {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i]) groups_[i]->Clear(owner, static_cast<VyrGroup>(i));
  groups_.assign(count, nullptr);
}

// An index outside the table is ignored, so SetGroupCount has to come first. The group being
// replaced is emptied, even when the same one is set again.
void DynGroupTable::SetGroup(Object* owner, VyrGroup index, IDynGroup* group) {
  if (index < 0 || static_cast<size_t>(index) >= groups_.size()) return;
  if (groups_[index]) groups_[index]->Clear(owner, index);
  groups_[index] = group;
}

// Without `freeTable` the emptied groups keep their slots and can take objects again.
void DynGroupTable::RemoveAllGroups(Object* owner, bool freeTable) {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i]) groups_[i]->Clear(owner, static_cast<VyrGroup>(i));
  if (freeTable) groups_.clear();
}

// The first flagged group that returns 0 ends the pass, and the groups after it are not updated.
int DynGroupTable::Update(VyrTime elapsed) {
  for (IDynGroup* group : groups_)
    if (group && group->HasFlag(IDynGroup::FLAG_UPDATE) && group->Update(elapsed) == 0) return 0;
  return 1;
}

VyrGroup DynGroupTable::InsertObject(Object* owner, Object* object, VyrGroup group, uint32_t flags) {
  // The group's flag decides whether the owner's link holds a reference, so set the flag before
  // inserting.
  auto link = [&](VyrGroup index) {
    owner->LinkChild(object, index, groups_[index]->HasFlag(IDynGroup::FLAG_HOLDS_REFERENCES));
  };
  // The first group in index order that takes the object wins.
  if (group == VYR_GROUP_DEFAULT) {
    for (size_t i = 0; i < groups_.size(); ++i) {
      if (groups_[i] && groups_[i]->Insert(object, flags)) {
        link(static_cast<VyrGroup>(i));
        return static_cast<VyrGroup>(i);
      }
    }
    Log(LOG_WARNING, "DynGroupHelper::InsertObject into default group failed...");
    return VYR_GROUP_NONE;
  }
  // Offers the object to each group. Taken by groups 0 and 2 it returns VYR_GROUP_MULTIPLE; taken
  // by group 2 alone it returns 2.
  if (group == VYR_GROUP_MULTIPLE) {
    int inserted = 0;
    VyrGroup last = VYR_GROUP_NONE;
    for (size_t i = 0; i < groups_.size(); ++i) {
      if (groups_[i] && groups_[i]->Insert(object, flags)) {
        link(static_cast<VyrGroup>(i));
        ++inserted;
        last = static_cast<VyrGroup>(i);
      }
    }
    if (inserted == 0) return VYR_GROUP_NONE;
    return inserted == 1 ? last : VYR_GROUP_MULTIPLE;
  }
  if (group >= 0 && static_cast<size_t>(group) < groups_.size() && groups_[group] &&
      groups_[group]->Insert(object, flags)) {
    link(group);
    return group;
  }
  Log(LOG_WARNING, "DynGroupHelper::InsertObject failed...");
  return VYR_GROUP_NONE;
}

// The group lets go before the owner unlinks, as unlinking may drop the last reference; the
// single-group paths do not touch the object afterwards. Returns the number of groups it left.
int DynGroupTable::RemoveObject(Object* owner, Object* object, VyrGroup group) {
  if (!object) return 0;
  if (group == VYR_GROUP_DEFAULT) {
    for (size_t i = 0; i < groups_.size(); ++i) {
      if (groups_[i] && groups_[i]->Remove(object)) {
        owner->UnlinkChild(object, static_cast<VyrGroup>(i));
        return 1;
      }
    }
    return 0;
  }
  if (group == VYR_GROUP_MULTIPLE) {
    object->AddRef();  // the last holding link may go inside the loop
    int removed = 0;
    for (size_t i = 0; i < groups_.size(); ++i) {
      if (groups_[i] && groups_[i]->Remove(object)) {
        owner->UnlinkChild(object, static_cast<VyrGroup>(i));
        ++removed;
      }
    }
    object->Release();
    return removed;
  }
  if (group < 0 || static_cast<size_t>(group) >= groups_.size() || !groups_[group]) return 0;
  if (!groups_[group]->Remove(object)) return 0;
  owner->UnlinkChild(object, group);
  return 1;
}

template <class Out>
uint32_t DynGroupTable::Enum(VyrGroup group, Out& out) {
  if (group == VYR_GROUP_MULTIPLE) {
    uint32_t total = 0;
    for (IDynGroup* g : groups_)
      if (g) total += g->EnumInto(out);
    return total;
  }
  // Here the default selector means group 0 alone, even if that slot is null, whereas insertion
  // and removal try the groups in turn. With an empty table it falls through to the warning.
  if (group == VYR_GROUP_DEFAULT && !groups_.empty()) group = 0;
  if (group >= 0 && static_cast<size_t>(group) < groups_.size()) return groups_[group] ? groups_[group]->EnumInto(out) : 0;
  Log(LOG_WARNING, "DynGroupTable::Enum -> Improper call");
  return 0;
}

uint32_t DynGroupTable::EnumObjects(VyrGroup group, std::vector<Object*>& out) { return Enum(group, out); }
uint32_t DynGroupTable::EnumObjects(VyrGroup group, std::list<Object*>& out) { return Enum(group, out); }

// Both selectors search in index order and return the first match; a miss is not logged.
Object* DynGroupTable::FindObject(const char* name, const Class* cls, VyrGroup group) {
  if (group == VYR_GROUP_DEFAULT || group == VYR_GROUP_MULTIPLE) {
    for (IDynGroup* g : groups_)
      if (g)
        if (Object* found = g->Find(name, cls)) return found;
    return nullptr;
  }
  if (group >= 0 && static_cast<size_t>(group) < groups_.size() && groups_[group]) return groups_[group]->Find(name, cls);
  return nullptr;
}

// Splits the path into names, then descends one object per name. With '/' as separator, "a//b/c"
// gives "a/b" and "c". A null or empty path returns `start` without checking it against `cls`, and
// a trailing separator adds an empty last name.
Object* DynGroupTable::FindObjectByPath(Object* start, const char* path, char separator, const Class* cls) {
  std::vector<std::string> names;
  if (path && *path) {
    std::string current;
    for (const char* p = path; *p; ++p) {
      if (*p != separator) {
        current += *p;
      } else if (p[1] == separator) {
        current += separator;  // a doubled separator stands for itself
        ++p;
      } else {
        names.push_back(current);
        current.clear();
      }
    }
    names.push_back(current);
  }
  Object* object = start;
  for (size_t i = 0; i < names.size() && object; ++i) {
    bool last = i + 1 == names.size();
    // Only the last name is held to `cls`, so the objects along the way may be of other classes. A
    // miss makes `object` null and ends the loop.
    object = object->FindObject(names[i].c_str(), last ? cls : nullptr, VYR_GROUP_MULTIPLE);
  }
  return object;
}

bool DynGroupTable::Serialize(ObjectSerializator* serializator) {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i] && groups_[i]->HasFlag(IDynGroup::FLAG_SERIALIZED))
      groups_[i]->SerializeMembers(serializator, static_cast<VyrGroup>(i));
  return true;
}

// Judges by whether a group accepts the object and carries the flag; membership is not looked up,
// so it can be asked before an insert.
bool DynGroupTable::HoldsReference(Object* object, VyrGroup group) {
  if (group == VYR_GROUP_DEFAULT || group == VYR_GROUP_MULTIPLE) {
    for (IDynGroup* g : groups_)
      if (g && g->Accepts(object) && g->HasFlag(IDynGroup::FLAG_HOLDS_REFERENCES)) return true;
    return false;
  }
  if (group >= 0 && static_cast<size_t>(group) < groups_.size() && groups_[group])
    return groups_[group]->Accepts(object) && groups_[group]->HasFlag(IDynGroup::FLAG_HOLDS_REFERENCES);
  return false;
}

}  // namespace Vyr
