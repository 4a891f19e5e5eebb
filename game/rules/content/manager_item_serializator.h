#pragma once
// The object-tree reader and writer of every content file.
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"

// Differs from the engine's writer in two points:
// - ids come from a counter that starts at 0 for each serializer and advances with every object
//   header and every child reference in writing order, so unchanged content saves to the same bytes;
//   a child reference never names an earlier id, so the reader always reads the record after it;
// - pointer-valued fields are neither written nor read: content stores names and resolves them.
class DskManagerItemSerializator : public Vyr::BasicSerializator {
  VYR_DECLARE_CLASS(DskManagerItemSerializator)
 public:
  explicit DskManagerItemSerializator(Vyr::File* file = nullptr);

  bool WriteObjectHeader(Vyr::Object* object) override;
  bool SaveObjectRecursive(Vyr::Object* object) override;
  bool AddChild(Vyr::Object* object, Vyr::VyrGroup group) override;
  void DetachChildList() override { children_ = nullptr; }
  bool WriteObjectRef(Vyr::Object* object) override;
  bool ReadObjectRef(Vyr::Object** slot) override;

 private:
  uint32_t nextId_ = 0;
  std::vector<std::pair<Vyr::Object*, Vyr::VyrGroup>>* children_ = nullptr;
  // The records being written, root first: an object inside its own tree fails the save.
  std::unordered_set<Vyr::Object*> path_;
};
