/*
 * Writes a tree depth first: each record is a header, the object's fields, a child count, then for
 * each child an id and group followed by the child's own record. Fields and children come from one
 * SerializeObject call, during which AddChild collects the children.
 */
#include "game/rules/content/manager_item_serializator.h"

#include "engine/storage/file.h"

DskManagerItemSerializator::DskManagerItemSerializator(Vyr::File* file) : BasicSerializator(file) {}

bool DskManagerItemSerializator::WriteObjectHeader(Vyr::Object* object) {
  // Headers and child entries draw on the same counter. A root with two leaf children gets 0, the
  // entries get 1 and 3, and the children's headers 2 and 4.
  uint32_t id = nextId_++;
  Vyr::File* file = GetFile();
  return file->WriteString(object->GetClassName()) && file->WriteU32Array(&id, 1) == 1 &&
         file->WriteString(object->GetName());
}

bool DskManagerItemSerializator::SaveObjectRecursive(Vyr::Object* object) {
  if (!path_.insert(object).second) return false;
  bool ok = WriteObjectHeader(object);
  std::vector<std::pair<Vyr::Object*, Vyr::VyrGroup>> children;
  if (ok) {
    children_ = &children;
    ok = SerializeObject(object);
    // Cleared before the recursion, where each nested call points it at its own local list.
    children_ = nullptr;
  }
  Vyr::File* file = GetFile();
  uint32_t count = static_cast<uint32_t>(children.size());
  ok = ok && file->WriteU32Array(&count, 1) == 1;
  for (size_t i = 0; ok && i < children.size(); ++i) {
    uint32_t entry[2] = {nextId_++, static_cast<uint32_t>(children[i].second)};
    ok = file->WriteU32Array(entry, 2) == 2 && SaveObjectRecursive(children[i].first);
  }
  // Leaving the path lets the same object appear again in another branch; only an object nested
  // inside itself is refused.
  path_.erase(object);
  return ok;
}

bool DskManagerItemSerializator::AddChild(Vyr::Object* object, Vyr::VyrGroup group) {
  if (!object || !object->IsSerializable()) return false;
  if (children_) children_->emplace_back(object, group);
  return true;
}

// Reports success without writing, so a pointer field does not fail the save.
bool DskManagerItemSerializator::WriteObjectRef(Vyr::Object*) { return true; }

bool DskManagerItemSerializator::ReadObjectRef(Vyr::Object** slot) {
  if (slot) *slot = nullptr;
  return false;
}

VYR_IMPLEMENT_CLASS(DskManagerItemSerializator, "DskManagerItemSerializator",
                    [](const char*) -> Vyr::Object* { return nullptr; },
                    []() -> Vyr::RefObj* { return new DskManagerItemSerializator(); }, nullptr, nullptr,
                    VYR_BASE(DskManagerItemSerializator, Vyr::BasicSerializator))
